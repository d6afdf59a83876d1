target_link_libraries(${test_target} PRIVATE table_haunt_data)
