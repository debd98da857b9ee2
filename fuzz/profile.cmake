# fuzz_profile_reader: any bytes as a profile file, read and cleared again.
add_executable(fuzz_profile_reader ${CMAKE_CURRENT_LIST_DIR}/profile_reader_fuzz.cpp)
target_compile_options(fuzz_profile_reader PRIVATE -fsanitize=fuzzer,address,undefined)
target_link_options(fuzz_profile_reader PRIVATE -fsanitize=fuzzer,address,undefined)
target_link_libraries(fuzz_profile_reader PRIVATE travex_profile_testing)
# The reader itself is instrumented for coverage and checked by the sanitizers.
foreach(lib travex_profile travex_profile_testing travex_shell travex_list)
  target_compile_options(${lib} PRIVATE -fsanitize=fuzzer-no-link,address,undefined)
endforeach()
