# The physics benchmark runs the engine with table_haunt's simulation values.
target_link_libraries(bench_physics PRIVATE engine)
target_sources(bench_physics PRIVATE ${PROJECT_SOURCE_DIR}/tables/haunt/simulation_config.cpp)
target_include_directories(bench_physics PRIVATE ${PROJECT_SOURCE_DIR})
