# pmctl against a private desktop with the core test helper.
pm_add_test(pmctl_test ${CMAKE_CURRENT_LIST_DIR}/pmctl_test.cpp LIBS pmtesting)
target_include_directories(pmctl_test PRIVATE ${CMAKE_SOURCE_DIR}/pm ${CMAKE_SOURCE_DIR}/pm/core/tests)
add_dependencies(pmctl_test pmctl pmshell pm_core_helper)
