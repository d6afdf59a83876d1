# add_table(<name>): builds one table from its folder tables/<name>/, as far as the folder has
# the parts:
#   table_<name>          the rules library: tables/<name>/*.cpp, linked with the engine;
#   <name>_generate       the data generator: tables/<name>/art/*.cpp, linked with artgen;
#   table_<name>_data     the generated TableData, written by the generator at build time (the
#                         build fails when its validation finds a fault);
#   table_<name>_program  the program tables/<name>/program/main.cpp, whose output is called
#                         table_<name> (the rules library already holds that target name).
# A folder without art/ stays a rules library; the program needs the data as well.
# Every table with generated data is listed in the global property PINBALL_TABLES, from which the
# table tests and the per-table benchmarks (bench/tables/) are built.
set(TABLES_SOURCE_DIR ${CMAKE_CURRENT_LIST_DIR})

function(add_table name)
  set(dir ${TABLES_SOURCE_DIR}/${name})

  file(GLOB rules_sources CONFIGURE_DEPENDS ${dir}/*.cpp)
  if(NOT rules_sources)
    return()
  endif()
  add_library(table_${name} STATIC ${rules_sources})
  target_include_directories(table_${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(table_${name} PUBLIC engine pinball_options)

  file(GLOB art_sources CONFIGURE_DEPENDS ${dir}/art/*.cpp)
  if(NOT art_sources)
    return()
  endif()
  file(GLOB art_headers CONFIGURE_DEPENDS ${dir}/art/*.h)
  add_executable(${name}_generate ${art_sources} ${art_headers})
  target_link_libraries(${name}_generate PRIVATE artgen)

  set(generated_dir ${CMAKE_CURRENT_BINARY_DIR}/generated)
  set(data_source ${generated_dir}/${name}_table_data.cpp)
  add_custom_command(
    OUTPUT ${data_source}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${generated_dir}
    COMMAND ${name}_generate --art-dir ${ARTGEN_ART_DIR} --out ${data_source}
            --docs ${PROJECT_SOURCE_DIR}/docs
    DEPENDS ${name}_generate ${ARTGEN_ART_FILES}
    COMMENT "Generating table_${name} data"
    VERBATIM)
  add_library(table_${name}_data STATIC ${data_source})
  target_include_directories(table_${name}_data PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(table_${name}_data PUBLIC engine pinball_options)
  set_property(GLOBAL APPEND PROPERTY PINBALL_TABLES ${name})

  if(NOT EXISTS ${dir}/program/main.cpp)
    return()
  endif()
  add_executable(table_${name}_program ${dir}/program/main.cpp)
  set_target_properties(table_${name}_program PROPERTIES OUTPUT_NAME table_${name})
  target_link_libraries(table_${name}_program PRIVATE table_${name} table_${name}_data table_main
                        pinball_options)
  add_dependencies(programs table_${name}_program)
endfunction()
