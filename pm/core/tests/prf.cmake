# Settings files: the text form on its own, and the Prf calls with several processes.
pm_add_test(prf_text_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/prf_text_test.cpp
  ${PROJECT_SOURCE_DIR}/pm/core/prf_text.cpp)
target_include_directories(prf_text_test PRIVATE ${PROJECT_SOURCE_DIR}/pm)
pm_add_test(prf_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/prf_test.cpp LIBS pm)
