# Benchmarks of the hook library: the walk over eight registrations that do not match, and a
# traced message end to end against a plain cross-process send measured in the same run.
add_executable(hooklib_bench ${CMAKE_CURRENT_SOURCE_DIR}/hooklib_bench.cpp)
target_include_directories(hooklib_bench PRIVATE ${CMAKE_SOURCE_DIR}/hooklib
                                                 ${CMAKE_SOURCE_DIR}/hooklib/tests)
target_link_libraries(hooklib_bench PRIVATE pm pmtesting benchmark::benchmark Threads::Threads)
add_dependencies(hooklib_bench TRAVEXHK tvx_monitor)
