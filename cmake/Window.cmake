# The windowed runner: SDL2 window and input, OpenGL 3.3 through libepoxy, Dear ImGui (drawing
# the UI canvas and labels), OpenAL for sound, stb for PNG screenshots. Built only when all of
# them are present, so the headless build needs none of them.
pkg_check_modules(SDL2 IMPORTED_TARGET sdl2)
pkg_check_modules(EPOXY IMPORTED_TARGET epoxy)
pkg_check_modules(OPENAL IMPORTED_TARGET openal)
pkg_check_modules(STB IMPORTED_TARGET stb)
pkg_check_modules(FONTCONFIG IMPORTED_TARGET fontconfig)

if(NOT SDL2_FOUND OR NOT EPOXY_FOUND OR NOT OPENAL_FOUND OR NOT STB_FOUND OR NOT FONTCONFIG_FOUND)
  message(STATUS "Window libraries missing: building the headless runner only")
  return()
endif()

file(GLOB_RECURSE WINDOW_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/app/window/*.cpp)
if(NOT WINDOW_SOURCES)
  return()
endif()

# Dear ImGui, compiled from Debian's source package with the game's own flags (a release's
# hardening included, which Debian's prebuilt static library lacks in part), as Debian builds it:
# the font rasteriser and rectangle packer from libstb.
set(WELDRUN_IMGUI_SOURCE "" CACHE PATH "Dear ImGui's sources (empty: the Debian source that scripts/imgui-source.sh unpacks)")
set(imgui_source "${WELDRUN_IMGUI_SOURCE}")
if(NOT imgui_source)
  execute_process(COMMAND ${CMAKE_SOURCE_DIR}/scripts/imgui-source.sh OUTPUT_VARIABLE imgui_source
                  OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE imgui_status)
  if(NOT imgui_status EQUAL 0)
    message(FATAL_ERROR "Dear ImGui's sources could not be fetched (scripts/imgui-source.sh, above). "
                        "Name a folder with -DWELDRUN_IMGUI_SOURCE=, or build without the window: -DWELDRUN_WINDOW=OFF")
  endif()
endif()
# Copied into the build tree, whose paths a release maps away like the game's own.
set(IMGUI_DIR ${CMAKE_BINARY_DIR}/imgui)
set(IMGUI_SOURCES)
foreach(file imgui.cpp imgui_draw.cpp imgui_tables.cpp imgui_widgets.cpp
             imgui.h imconfig.h imgui_internal.h imstb_textedit.h imstb_rectpack.h imstb_truetype.h LICENSE.txt)
  if(NOT EXISTS ${imgui_source}/${file})
    message(FATAL_ERROR "${imgui_source} is not Dear ImGui's source: it has no ${file}")
  endif()
  configure_file(${imgui_source}/${file} ${IMGUI_DIR}/${file} COPYONLY)
  if(file MATCHES "\\.cpp$")
    list(APPEND IMGUI_SOURCES ${IMGUI_DIR}/${file})
  endif()
endforeach()
add_library(imgui STATIC ${IMGUI_SOURCES})
target_include_directories(imgui SYSTEM PUBLIC ${IMGUI_DIR})
target_compile_definitions(imgui PRIVATE IMGUI_DISABLE_STB_RECT_PACK_IMPLEMENTATION
                           IMGUI_STB_RECT_PACK_FILENAME=<stb/stb_rect_pack.h> IMGUI_DISABLE_STB_TRUETYPE_IMPLEMENTATION
                           IMGUI_STB_TRUETYPE_FILENAME=<stb/stb_truetype.h>)
target_compile_options(imgui PRIVATE -w) # its warnings are its own
target_link_libraries(imgui PUBLIC PkgConfig::STB)
add_library(window STATIC ${WINDOW_SOURCES})
# Dear ImGui, SDL and OpenAL headers are the libraries' own, included as system headers so their
# warnings do not fail our build.
target_link_libraries(window PUBLIC app
                      PRIVATE PkgConfig::SDL2 PkgConfig::EPOXY PkgConfig::OPENAL imgui PkgConfig::STB PkgConfig::FONTCONFIG)
target_compile_options(window PRIVATE ${WELDRUN_WARNINGS})
# Where Debian keeps DejaVu: the fallback when fontconfig finds no usable file.
target_compile_definitions(window PRIVATE WELDRUN_FONT_DIR="/usr/share/fonts/truetype/dejavu")
weldrun_build_speed(window)
