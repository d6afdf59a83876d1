# The simulation tests run the engine against each table's simulation values; they compile the
# tables' value files directly so that no table's rules are needed.
target_link_libraries(${test_target} PRIVATE engine)
foreach(table IN LISTS PINBALL_TABLES)
  target_sources(${test_target} PRIVATE ${PROJECT_SOURCE_DIR}/tables/${table}/simulation_config.cpp)
endforeach()
