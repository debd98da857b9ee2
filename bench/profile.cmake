# bench_profile_find: ProfileFindMessage on the built-in default profile.
add_executable(bench_profile_find ${CMAKE_CURRENT_LIST_DIR}/profile_find_bench.cpp)
target_link_libraries(bench_profile_find PRIVATE travex_profile_testing benchmark::benchmark)
