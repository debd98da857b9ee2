# Input routing of pmshell: real helper processes on private headless desktops get injected
# mouse and keyboard input; the window list switches their windows.
add_executable(pm_input_helper ${CMAKE_CURRENT_LIST_DIR}/input_helper.cpp)
target_link_libraries(pm_input_helper PRIVATE pm)

pm_add_test(pm_input_router_test ${CMAKE_CURRENT_LIST_DIR}/input_router_test.cpp LIBS pmtesting)
target_include_directories(pm_input_router_test PRIVATE ${CMAKE_SOURCE_DIR}/pm ${CMAKE_CURRENT_LIST_DIR})
add_dependencies(pm_input_router_test pm_input_helper pmshell)
