# pmctl's screen and input commands against a private desktop.
pm_add_test(pmctl_screen_test ${CMAKE_CURRENT_LIST_DIR}/pmctl_screen_test.cpp LIBS pmtesting)
target_include_directories(pmctl_screen_test PRIVATE ${CMAKE_SOURCE_DIR}/pm)
add_dependencies(pmctl_screen_test pmctl pmshell pm_paint_helper)
