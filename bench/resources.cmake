# Benchmarks of resource access and settings files.
add_executable(resources_bench ${CMAKE_CURRENT_LIST_DIR}/resources_bench.cpp)
target_link_libraries(resources_bench PRIVATE pm benchmark::benchmark benchmark::benchmark_main)
pm_add_resources(resources_bench ${PROJECT_SOURCE_DIR}/pm/core/tests/data/resources_all.rc)
