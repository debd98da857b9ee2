# Input routing of pmshell: real helper processes on private headless desktops get injected
# mouse and keyboard input; the window list switches their windows.
add_executable(pm_input_helper ${CMAKE_CURRENT_LIST_DIR}/input_helper.cpp)
target_link_libraries(pm_input_helper PRIVATE pm)

pm_add_test(pm_input_router_test ${CMAKE_CURRENT_LIST_DIR}/input_router_test.cpp LIBS pmtesting)
target_include_directories(pm_input_router_test PRIVATE ${CMAKE_SOURCE_DIR}/pm ${CMAKE_CURRENT_LIST_DIR})
add_dependencies(pm_input_router_test pm_input_helper pmshell)

# The SDL display end to end on a virtual X server, where xvfb-run is installed.
find_program(PM_XVFB_RUN xvfb-run)
if(PM_XVFB_RUN)
  add_test(NAME pm_input_sdl_check
           COMMAND ${PM_XVFB_RUN} -a -s "-screen 0 1024x768x24"
                   ${CMAKE_CURRENT_LIST_DIR}/sdl_input_check.sh ${CMAKE_BINARY_DIR}/bin)
  set_tests_properties(pm_input_sdl_check PROPERTIES TIMEOUT 120)
endif()

# The window list, driven from a test process whose own windows are listed.
pm_add_test(pm_window_list_test ${CMAKE_CURRENT_LIST_DIR}/window_list_test.cpp LIBS pmtesting)
target_include_directories(pm_window_list_test PRIVATE ${CMAKE_SOURCE_DIR}/pm)
add_dependencies(pm_window_list_test pmshell)
