target_link_libraries(${test_target} PRIVATE launcher_core music_driver)
if(TARGET launcher_child)
  add_dependencies(${test_target} launcher_child)
endif()
