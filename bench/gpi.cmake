# Benchmarks of drawing: a full-screen fill, painting a full-screen window with 50 lines of
# text, and scrolling a 50-line view through 400 lines of text.
add_executable(gpi_bench ${CMAKE_CURRENT_LIST_DIR}/gpi_bench.cpp)
target_link_libraries(gpi_bench PRIVATE pm benchmark::benchmark)
target_include_directories(gpi_bench PRIVATE ${CMAKE_SOURCE_DIR}/pm)
