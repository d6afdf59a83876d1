# The data tests decode table_haunt's generated data; the validation tests run the generator's
# checks on small hand-made tables; the shot lab runs the engine's physics on the haunted table
# with its simulation values (no rules: the lab applies the ramp levels itself).
target_link_libraries(${test_target} PRIVATE table_haunt_data engine artgen)
target_sources(${test_target} PRIVATE ${PROJECT_SOURCE_DIR}/tables/haunt/simulation_config.cpp)
