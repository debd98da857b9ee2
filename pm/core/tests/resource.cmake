# Resource access: a test program and a test module that each carry compiled resources.
pm_add_module(RESTESTM ${CMAKE_CURRENT_LIST_DIR}/resource_test_module.cpp)
pm_add_resources(RESTESTM ${CMAKE_CURRENT_LIST_DIR}/data/resources_module.rc)

pm_add_test(resource_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/resource_test.cpp
  ${PROJECT_SOURCE_DIR}/pm/core/resource_formats.cpp ${PROJECT_SOURCE_DIR}/pm/core/resource_load.cpp
  LIBS pm ${CMAKE_DL_LIBS})
target_include_directories(resource_test PRIVATE ${PROJECT_SOURCE_DIR}/pm ${CMAKE_CURRENT_LIST_DIR})
target_compile_definitions(resource_test PRIVATE
  RESOURCE_TEST_DATA="${CMAKE_CURRENT_LIST_DIR}/data/"
  RESOURCE_TEST_MODULE="$<TARGET_FILE:RESTESTM>")
pm_add_resources(resource_test ${CMAKE_CURRENT_LIST_DIR}/data/resources_all.rc)
add_dependencies(resource_test RESTESTM)
pm_add_resources(resource_test ${CMAKE_CURRENT_LIST_DIR}/data/resources_extra.rc)
