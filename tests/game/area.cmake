target_link_libraries(${test_target} PRIVATE ${TABLE_RULES_LIBRARIES} engine platform)
