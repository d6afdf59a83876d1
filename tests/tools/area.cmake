# The data tests decode the tables' generated data; the validation tests run the generator's
# checks on small hand-made tables; the outline tests draw encoded flipper outlines with each
# table's simulation values; the shot labs run the engine's physics on a table's collision
# picture with its simulation values (no rules: a lab applies the ramp levels itself).
target_link_libraries(${test_target} PRIVATE ${TABLE_RULES_LIBRARIES} ${TABLE_DATA_LIBRARIES} engine
                                             platform artgen)
# The space demo test runs the table in-process with the playfield harness of tests/tables.
target_sources(${test_target} PRIVATE ${PROJECT_SOURCE_DIR}/tests/tables/playfield_harness.cpp)
target_link_libraries(${test_target} PRIVATE launcher_core music_driver)
