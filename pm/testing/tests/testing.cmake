# The test desktop itself: it comes up, finds windows and leaves nothing behind.
pm_add_test(pm_testing_desktop_test ${CMAKE_CURRENT_LIST_DIR}/desktop_test.cpp LIBS pmtesting)
target_include_directories(pm_testing_desktop_test PRIVATE ${CMAKE_SOURCE_DIR}/pm ${CMAKE_SOURCE_DIR}/pm/core/tests)
add_dependencies(pm_testing_desktop_test pmshell pm_core_helper)
