target_link_libraries(${test_target} PRIVATE launcher_core music_driver engine)
if(TARGET launcher_child)
  add_dependencies(${test_target} launcher_child)
  target_compile_definitions(${test_target} PRIVATE LAUNCHER_CHILD="$<TARGET_FILE:launcher_child>")
endif()
# The tests run as a user would start them use the launcher and the table programs as built.
add_dependencies(${test_target} branto table_haunt_program)
# The mix test plays the music driver's output through the audio device's mixer.
target_link_libraries(${test_target} PRIVATE platform_frontend)
