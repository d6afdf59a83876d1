# The stand-in launcher: a library with everything but main (also used by tests_launcher) and the
# executable branto next to the table programs in bin/.
add_library(launcher_core STATIC
  ${CMAKE_CURRENT_SOURCE_DIR}/launch_options.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/launch_block.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/effect_records.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/launcher.cpp)
target_include_directories(launcher_core PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(launcher_core PUBLIC pinball_options)

add_executable(branto ${CMAKE_CURRENT_SOURCE_DIR}/main.cpp)
target_link_libraries(branto PRIVATE launcher_core)
add_dependencies(programs branto)
