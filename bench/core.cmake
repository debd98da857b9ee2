# Benchmarks of the window manager core: the futex floor between two processes, sends
# across processes and within one thread, and the cost of a hook that matches nothing.
add_executable(core_bench ${CMAKE_CURRENT_LIST_DIR}/core_bench.cpp)
target_link_libraries(core_bench PRIVATE pmtesting benchmark::benchmark)
target_include_directories(core_bench PRIVATE ${CMAKE_SOURCE_DIR}/pm ${CMAKE_SOURCE_DIR}/pm/core/tests)
add_dependencies(core_bench pmshell pm_core_helper core_test_hooks)
