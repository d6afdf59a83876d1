target_link_libraries(${test_target} PRIVATE platform platform_frontend)
if(TARGET vga_demo)
  add_dependencies(${test_target} vga_demo)
endif()
