target_link_libraries(bench_haunt_demo PRIVATE table_haunt table_haunt_data engine platform
                      music_driver launcher_core)
