# The replays run the launcher and the program of every table that has cases under data/, which
# the build puts next to the tests.
add_dependencies(${test_target} branto)
file(GLOB replay_tables LIST_DIRECTORIES true CONFIGURE_DEPENDS
     ${CMAKE_CURRENT_SOURCE_DIR}/replay/data/*)
foreach(table_dir IN LISTS replay_tables)
  if(IS_DIRECTORY ${table_dir})
    get_filename_component(table ${table_dir} NAME)
    if(NOT TARGET table_${table}_program)
      message(FATAL_ERROR "tests/replay/data/${table} holds replays of a table without a program")
    endif()
    add_dependencies(${test_target} table_${table}_program)
  endif()
endforeach()
