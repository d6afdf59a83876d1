target_link_libraries(${test_target} PRIVATE table_haunt table_haunt_data table_space table_myth
                      table_sorcery_data table_myth_data
                      table_billiards table_sorcery engine platform launcher_core
                      music_driver artgen)
# The billiards table's trap sweep and demo soak run on its generated data.
target_link_libraries(${test_target} PRIVATE table_billiards_data)
