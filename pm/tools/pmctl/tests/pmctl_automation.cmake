# pmctl's automation commands end to end against a private desktop with the input helper.
pm_add_test(pmctl_automation_test ${CMAKE_CURRENT_LIST_DIR}/pmctl_automation_test.cpp LIBS pmtesting)
target_include_directories(pmctl_automation_test PRIVATE ${CMAKE_SOURCE_DIR}/pm ${CMAKE_SOURCE_DIR}/pm/shell/tests)
add_dependencies(pmctl_automation_test pmctl pmshell pm_input_helper)
