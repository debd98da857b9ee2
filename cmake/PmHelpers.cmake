# Helpers for the targets of this tree: tests, modules and programs of the platform layer.

# pm_add_test(NAME SOURCES... [LIBS libs...]): a GoogleTest executable registered with CTest.
# Tests run with the build's bin/ on the module path (programs of the build are found beside
# the test executables, which lie in bin/ too).
function(pm_add_test name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES} ${T_UNPARSED_ARGUMENTS})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main Threads::Threads)
  gtest_discover_tests(${name}
    DISCOVERY_TIMEOUT 60
    PROPERTIES TIMEOUT 300
               ENVIRONMENT "PM_LIBPATH=${CMAKE_BINARY_DIR}/bin")
endfunction()

# pm_add_module(NAME SOURCES...): a module NAME.so in bin/, loadable with DosLoadModule.
function(pm_add_module name)
  add_library(${name} MODULE ${ARGN})
  set_target_properties(${name} PROPERTIES PREFIX "" SUFFIX ".so"
    LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
  target_link_libraries(${name} PRIVATE pm)
endfunction()
