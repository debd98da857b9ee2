# Tests of the window manager core: real processes on private headless desktops.
add_executable(pm_core_helper ${CMAKE_CURRENT_LIST_DIR}/core_helper.cpp)
target_link_libraries(pm_core_helper PRIVATE pm)

pm_add_module(core_test_hooks ${CMAKE_CURRENT_LIST_DIR}/core_test_hooks.cpp)

foreach(t window queue send process timer hook)
  pm_add_test(pm_core_${t}_test ${CMAKE_CURRENT_LIST_DIR}/${t}_test.cpp LIBS pmtesting)
  target_include_directories(pm_core_${t}_test PRIVATE ${CMAKE_SOURCE_DIR}/pm)
  add_dependencies(pm_core_${t}_test pm_core_helper pmshell core_test_hooks)
endforeach()
