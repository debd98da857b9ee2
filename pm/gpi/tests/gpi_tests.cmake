# Tests of the screen and drawing code, on screens of private in-process sessions.
pm_add_test(gpi_draw_test ${CMAKE_CURRENT_LIST_DIR}/draw_test.cpp ${CMAKE_CURRENT_LIST_DIR}/screen_fixture.cpp LIBS pm)
target_include_directories(gpi_draw_test PRIVATE ${CMAKE_SOURCE_DIR}/pm)
pm_add_test(gpi_text_test ${CMAKE_CURRENT_LIST_DIR}/text_test.cpp ${CMAKE_CURRENT_LIST_DIR}/screen_fixture.cpp LIBS pm)
target_include_directories(gpi_text_test PRIVATE ${CMAKE_SOURCE_DIR}/pm)
pm_add_test(gpi_screen_state_test ${CMAKE_CURRENT_LIST_DIR}/screen_state_test.cpp ${CMAKE_CURRENT_LIST_DIR}/screen_fixture.cpp LIBS pm)
target_include_directories(gpi_screen_state_test PRIVATE ${CMAKE_SOURCE_DIR}/pm)
pm_add_test(gpi_screenshot_test ${CMAKE_CURRENT_LIST_DIR}/screenshot_test.cpp ${CMAKE_CURRENT_LIST_DIR}/screen_fixture.cpp LIBS pm PNG::PNG)
target_include_directories(gpi_screenshot_test PRIVATE ${CMAKE_SOURCE_DIR}/pm)
