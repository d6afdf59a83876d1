# The engine and one table's video constants (without the rest of the table).
target_link_libraries(bench_drawing PRIVATE engine)
target_sources(bench_drawing PRIVATE ${PROJECT_SOURCE_DIR}/tables/haunt/video_config.cpp)
target_include_directories(bench_drawing PRIVATE ${PROJECT_SOURCE_DIR})
