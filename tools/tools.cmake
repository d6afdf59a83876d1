# The table data generator's library: drawing vocabulary, image encoders, the shared graphics,
# validation, PNG previews and the C++ writer. Each table links it into its own generator
# executable (add_table in tables/add_table.cmake), which runs at build time.
find_package(PNG REQUIRED)
file(GLOB artgen_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/artgen/*.cpp)
add_library(artgen STATIC ${artgen_sources})
target_include_directories(artgen PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(artgen PUBLIC pinball_options PNG::PNG engine)
set(ARTGEN_ART_DIR ${CMAKE_CURRENT_SOURCE_DIR}/art CACHE INTERNAL "shared text-art sources")
file(GLOB ARTGEN_ART_FILES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/art/*.txt)
set(ARTGEN_ART_FILES ${ARTGEN_ART_FILES} CACHE INTERNAL "shared text-art files")
