# The whole trap sweep of table_haunt, on the playfield harness of the table tests.
target_sources(bench_haunt_traps PRIVATE ${PROJECT_SOURCE_DIR}/tests/tables/playfield_harness.cpp
                                         ${PROJECT_SOURCE_DIR}/tests/tables/trap_sweep.cpp
                                         ${PROJECT_SOURCE_DIR}/tests/tables/report_art.cpp)
target_include_directories(bench_haunt_traps PRIVATE ${PROJECT_SOURCE_DIR}
                                                     ${PROJECT_SOURCE_DIR}/tests/tables)
target_link_libraries(bench_haunt_traps PRIVATE table_haunt table_haunt_data engine platform
                                                launcher_core music_driver artgen)
