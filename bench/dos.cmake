# Benchmarks of the Dos services on the hook path and around it: the module image lookup a
# hook call makes, procedure lookup by ordinal, and taking a reference on named memory.
add_executable(dos_bench ${CMAKE_CURRENT_LIST_DIR}/dos_bench.cpp)
target_link_libraries(dos_bench PRIVATE pm benchmark::benchmark Threads::Threads)
target_include_directories(dos_bench PRIVATE ${PROJECT_SOURCE_DIR}/pm)
add_dependencies(dos_bench DOSTMODA)
