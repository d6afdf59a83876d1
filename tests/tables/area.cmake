target_link_libraries(${test_target} PRIVATE table_haunt table_haunt_data engine platform launcher_core)
