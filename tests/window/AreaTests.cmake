# Included by tests/CMakeLists.txt for test_window. The window tests open a real window: they
# link the windowed runner and run under xvfb-run (a virtual X server; Mesa draws OpenGL in
# software). Where the build has no window the tests are compiled without it and skip.
if(TARGET window)
  target_link_libraries(test_window PRIVATE window)
  target_compile_definitions(test_window PRIVATE WELDRUN_HAS_WINDOW=1)
  # The tests push SDL events and read the PNGs back (the targets come from cmake/Window.cmake).
  target_link_libraries(test_window PRIVATE PkgConfig::SDL2 PkgConfig::STB)
  # The debug board test reads Dear ImGui's window list (the library cmake/Window.cmake compiles).
  target_link_libraries(test_window PRIVATE imgui)
endif()
set_target_properties(test_window PROPERTIES
  CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_SOURCE_DIR}/window/under-xvfb.sh)
# One virtual X server at a time: xvfb-run -a picks its display number racily.
list(APPEND AREA_TEST_PROPERTIES RESOURCE_LOCK xvfb)
