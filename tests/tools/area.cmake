# The data tests decode the tables' generated data; the validation tests
# run the generator's checks on small hand-made tables; the outline tests draw encoded flipper outlines with each
# table's simulation values; the shot lab runs the engine's physics on the haunted table with its
# simulation values (no rules: the lab applies the ramp levels itself).
target_link_libraries(${test_target} PRIVATE table_haunt_data table_sorcery_data table_myth_data
                      table_space_data table_haunt table_space table_myth
                      table_billiards table_sorcery engine platform artgen)
# The billiards table's data test and shot lab decode its generated data.
target_link_libraries(${test_target} PRIVATE table_billiards_data)
# The space demo test runs the table in-process with the playfield harness of tests/tables.
target_sources(${test_target} PRIVATE ${PROJECT_SOURCE_DIR}/tests/tables/playfield_harness.cpp)
target_link_libraries(${test_target} PRIVATE table_space_data launcher_core music_driver)
