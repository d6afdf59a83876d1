# bench_<table>_demo: the table's demo game in-process, as the launcher starts it.
add_table_bench(${table} demo)
target_link_libraries(bench_${table}_demo PRIVATE music_driver launcher_core)
