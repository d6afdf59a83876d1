# The replays run the launcher and the table programs that the build puts next to the tests.
add_dependencies(${test_target} branto table_haunt_program)
