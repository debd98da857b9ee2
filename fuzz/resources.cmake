# Fuzz targets of the resource and settings pieces: the resource script compiler, the
# decoders of the binary resource forms, and the settings-file reader. Each has its corpus
# in corpus/<target>/, which scripts/fuzz.sh runs.
find_package(PNG REQUIRED)
set(pm_fuzz_flags -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined)

file(GLOB pm_fuzz_pmrc_sources ${PROJECT_SOURCE_DIR}/pm/tools/pmrc/*.cpp)
list(FILTER pm_fuzz_pmrc_sources EXCLUDE REGEX "/main\\.cpp$")
add_executable(fuzz_rc_script ${CMAKE_CURRENT_LIST_DIR}/rc_script_fuzz.cpp ${pm_fuzz_pmrc_sources}
  ${PROJECT_SOURCE_DIR}/pm/core/resource_formats.cpp)
target_include_directories(fuzz_rc_script PRIVATE ${PROJECT_SOURCE_DIR}/pm/tools/pmrc
  ${PROJECT_SOURCE_DIR}/pm ${PROJECT_SOURCE_DIR}/pm/include)
target_link_libraries(fuzz_rc_script PRIVATE PNG::PNG)

add_executable(fuzz_res_forms ${CMAKE_CURRENT_LIST_DIR}/res_forms_fuzz.cpp
  ${PROJECT_SOURCE_DIR}/pm/core/resource_formats.cpp)
target_include_directories(fuzz_res_forms PRIVATE ${PROJECT_SOURCE_DIR}/pm)

add_executable(fuzz_prf_text ${CMAKE_CURRENT_LIST_DIR}/prf_text_fuzz.cpp
  ${PROJECT_SOURCE_DIR}/pm/core/prf_text.cpp)
target_include_directories(fuzz_prf_text PRIVATE ${PROJECT_SOURCE_DIR}/pm)

foreach(t fuzz_rc_script fuzz_res_forms fuzz_prf_text)
  target_compile_options(${t} PRIVATE ${pm_fuzz_flags})
  target_link_options(${t} PRIVATE ${pm_fuzz_flags})
endforeach()
