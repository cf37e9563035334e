# The windowed runner: SDL2 window and input, OpenGL 3.3 through libepoxy, Dear ImGui (drawing
# the UI canvas and labels), OpenAL for sound, stb for PNG screenshots. Built only when all of
# them are present, so the headless build needs none of them.
pkg_check_modules(SDL2 IMPORTED_TARGET sdl2)
pkg_check_modules(EPOXY IMPORTED_TARGET epoxy)
pkg_check_modules(OPENAL IMPORTED_TARGET openal)
pkg_check_modules(STB IMPORTED_TARGET stb)
pkg_check_modules(FONTCONFIG IMPORTED_TARGET fontconfig)
find_path(IMGUI_INCLUDE_DIR imgui.h PATH_SUFFIXES imgui)
find_library(IMGUI_LIBRARY imgui)

if(NOT SDL2_FOUND OR NOT EPOXY_FOUND OR NOT OPENAL_FOUND OR NOT STB_FOUND OR NOT FONTCONFIG_FOUND
   OR NOT IMGUI_INCLUDE_DIR OR NOT IMGUI_LIBRARY)
  message(STATUS "Window libraries missing: building the headless runner only")
  return()
endif()

file(GLOB_RECURSE WINDOW_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/app/window/*.cpp)
if(NOT WINDOW_SOURCES)
  return()
endif()
add_library(window STATIC ${WINDOW_SOURCES})
# Dear ImGui, SDL and OpenAL headers are the libraries' own: include them as system headers so
# their warnings do not fail our build.
target_include_directories(window SYSTEM PRIVATE ${IMGUI_INCLUDE_DIR})
# Debian's libimgui takes its font rasteriser and rectangle packer from libstb.
target_link_libraries(window PUBLIC app
                      PRIVATE PkgConfig::SDL2 PkgConfig::EPOXY PkgConfig::OPENAL ${IMGUI_LIBRARY} PkgConfig::STB
                              PkgConfig::FONTCONFIG)
target_compile_options(window PRIVATE ${WELDRUN_WARNINGS})
# Where Debian keeps DejaVu: the fallback when fontconfig finds no usable file.
target_compile_definitions(window PRIVATE WELDRUN_FONT_DIR="/usr/share/fonts/truetype/dejavu")
