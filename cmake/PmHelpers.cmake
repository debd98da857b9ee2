# Helpers for the targets of this tree: tests, their helper programs and modules of the
# platform layer. Every test of the tree is declared with pm_add_test.

# pm_add_test(NAME SOURCES src... [LIBS lib...] [DEPENDS target...]): a GoogleTest program
# registered with CTest. DEPENDS names the programs and modules the test starts or loads;
# they are built with it. Tests run with the build's bin/ on the module path (programs of
# the build are found beside the test programs, which lie in bin/ too).
function(pm_add_test name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS;DEPENDS" ${ARGN})
  if(T_UNPARSED_ARGUMENTS OR NOT T_SOURCES)
    message(FATAL_ERROR "pm_add_test(${name}): give the sources after SOURCES")
  endif()
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main Threads::Threads)
  if(T_DEPENDS)
    add_dependencies(${name} ${T_DEPENDS})
  endif()
  gtest_discover_tests(${name}
    DISCOVERY_TIMEOUT 60
    PROPERTIES TIMEOUT 300
               ENVIRONMENT "PM_LIBPATH=${CMAKE_BINARY_DIR}/bin")
endfunction()

# pm_add_helper(NAME SOURCES src... [LIBS lib...]): a program that tests start in their
# sessions; it lands in bin/ beside them.
function(pm_add_helper name)
  cmake_parse_arguments(H "" "" "SOURCES;LIBS" ${ARGN})
  if(H_UNPARSED_ARGUMENTS OR NOT H_SOURCES)
    message(FATAL_ERROR "pm_add_helper(${name}): give the sources after SOURCES")
  endif()
  add_executable(${name} ${H_SOURCES})
  target_link_libraries(${name} PRIVATE ${H_LIBS} Threads::Threads)
endfunction()

# pm_add_module(NAME SOURCES...): a module NAME.so in bin/, loadable with DosLoadModule.
function(pm_add_module name)
  add_library(${name} MODULE ${ARGN})
  set_target_properties(${name} PROPERTIES PREFIX "" SUFFIX ".so"
    LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
  target_link_libraries(${name} PRIVATE pm)
endfunction()
