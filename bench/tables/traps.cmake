# bench_<table>_traps, for each table whose trap sweep setup is tests/tables/<table>_sweep.h
# (shared with the sweep's sample in the table tests), on the playfield harness of those tests.
if(EXISTS ${PROJECT_SOURCE_DIR}/tests/tables/${table}_sweep.h)
  add_table_bench(${table} traps)
  target_sources(bench_${table}_traps PRIVATE ${PROJECT_SOURCE_DIR}/tests/tables/playfield_harness.cpp
                                              ${PROJECT_SOURCE_DIR}/tests/tables/trap_sweep.cpp
                                              ${PROJECT_SOURCE_DIR}/tests/tables/report_art.cpp)
  target_include_directories(bench_${table}_traps PRIVATE ${PROJECT_SOURCE_DIR}/tests/tables)
  target_compile_definitions(bench_${table}_traps PRIVATE TABLE_SWEEP=${table}_sweep
                             TABLE_SWEEP_HEADER="${table}_sweep.h" DOCS_DIR="${PROJECT_SOURCE_DIR}/docs")
  target_link_libraries(bench_${table}_traps PRIVATE launcher_core music_driver artgen)
endif()
