# Tests of the displays: key translation and the headless display under CTest; the SDL
# display in a program that scripts/display-test.sh runs under Xvfb.
pm_add_test(pmdisplay_test ${CMAKE_CURRENT_LIST_DIR}/display_test.cpp LIBS pmdisplay SDL2::SDL2)
target_include_directories(pmdisplay_test PRIVATE ${CMAKE_SOURCE_DIR}/pm)
add_executable(pmdisplay_sdl_check ${CMAKE_CURRENT_LIST_DIR}/sdl_check.cpp)
target_link_libraries(pmdisplay_sdl_check PRIVATE pmdisplay SDL2::SDL2)
target_include_directories(pmdisplay_sdl_check PRIVATE ${CMAKE_SOURCE_DIR}/pm)
