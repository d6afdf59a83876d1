# bench_<table>_demo: the table's demo game in-process, as the launcher starts it (what the
# launcher lends the program comes from the playfield harness of the table tests).
add_table_bench(${table} demo)
target_sources(bench_${table}_demo PRIVATE ${PROJECT_SOURCE_DIR}/tests/tables/playfield_harness.cpp)
target_include_directories(bench_${table}_demo PRIVATE ${PROJECT_SOURCE_DIR}/tests/tables)
target_link_libraries(bench_${table}_demo PRIVATE music_driver launcher_core artgen)
