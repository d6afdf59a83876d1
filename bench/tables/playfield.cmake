# bench_<table>_playfield, for each table whose play checks are tests/tables/<table>_play.h
# (shared with the table tests), on the playfield harness of those tests.
if(EXISTS ${PROJECT_SOURCE_DIR}/tests/tables/${table}_play.h)
  add_table_bench(${table} playfield)
  target_sources(bench_${table}_playfield PRIVATE ${PROJECT_SOURCE_DIR}/tests/tables/playfield_harness.cpp
                                                 ${PROJECT_SOURCE_DIR}/tests/tables/play_checks.cpp
                                                 ${PROJECT_SOURCE_DIR}/tests/tables/shot_map.cpp
                                                 ${PROJECT_SOURCE_DIR}/tests/tables/report_art.cpp)
  target_include_directories(bench_${table}_playfield PRIVATE ${PROJECT_SOURCE_DIR}/tests/tables)
  target_compile_definitions(bench_${table}_playfield PRIVATE TABLE_PLAY=${table}_play
                             TABLE_PLAY_HEADER="${table}_play.h" DOCS_DIR="${PROJECT_SOURCE_DIR}/docs")
  target_link_libraries(bench_${table}_playfield PRIVATE launcher_core music_driver artgen)
endif()
