# The table tests run every table's rules on its generated data, with the playfield harness.
target_link_libraries(${test_target} PRIVATE ${TABLE_RULES_LIBRARIES} ${TABLE_DATA_LIBRARIES} engine
                                             platform launcher_core music_driver artgen)
# The sorcery animations' screen pictures are compared with committed PNG captures.
target_link_libraries(${test_target} PRIVATE platform_frontend)
