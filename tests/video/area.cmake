# The engine, and every table's video constants (without the rest of each table).
target_link_libraries(${test_target} PRIVATE engine)
foreach(table_name IN LISTS PINBALL_TABLES)
  target_sources(${test_target} PRIVATE ${PROJECT_SOURCE_DIR}/tables/${table_name}/video_config.cpp)
endforeach()
# The platform's PNG reader and writer for the screen pictures.
target_link_libraries(${test_target} PRIVATE platform_frontend)
