# The libraries of the browser build. Debian's header-only libraries (JSON, glm, fmt, spdlog,
# CLI11, stb) are used from /usr/include through a folder that holds only them, so no host
# header (glibc, Bullet's host build) reaches em++. Bullet and Dear ImGui come compiled with
# em++ from their Debian sources by scripts/web-deps.sh, which passes WELDRUN_WEB_DEPS.
if(NOT WELDRUN_WEB_DEPS OR NOT EXISTS "${WELDRUN_WEB_DEPS}/lib/libbullet.a")
  message(FATAL_ERROR "WELDRUN_WEB_DEPS must name the folder scripts/web-deps.sh prints (build with scripts/web.sh)")
endif()

set(WEB_HOST_HEADERS ${CMAKE_BINARY_DIR}/host-headers)
file(MAKE_DIRECTORY ${WEB_HOST_HEADERS})
foreach(library nlohmann glm fmt spdlog CLI stb)
  if(NOT EXISTS /usr/include/${library})
    message(FATAL_ERROR "/usr/include/${library} is missing (run scripts/deps.sh)")
  endif()
  file(CREATE_LINK /usr/include/${library} ${WEB_HOST_HEADERS}/${library} SYMBOLIC)
endforeach()

add_library(web_headers INTERFACE)
target_include_directories(web_headers SYSTEM INTERFACE ${WEB_HOST_HEADERS} ${WEB_HOST_HEADERS}/stb)
# fmt and spdlog are compiled in from their headers (Debian's spdlog uses the external fmt).
target_compile_definitions(web_headers INTERFACE FMT_HEADER_ONLY)
foreach(alias nlohmann_json::nlohmann_json glm::glm fmt::fmt spdlog::spdlog CLI11::CLI11)
  add_library(${alias} ALIAS web_headers)
endforeach()

add_library(web_bullet STATIC IMPORTED GLOBAL)
set_target_properties(web_bullet PROPERTIES IMPORTED_LOCATION ${WELDRUN_WEB_DEPS}/lib/libbullet.a
                      INTERFACE_INCLUDE_DIRECTORIES ${WELDRUN_WEB_DEPS}/include/bullet)
add_library(PkgConfig::BULLET ALIAS web_bullet)

add_library(web_imgui STATIC IMPORTED GLOBAL)
set_target_properties(web_imgui PROPERTIES IMPORTED_LOCATION ${WELDRUN_WEB_DEPS}/lib/libimgui.a
                      INTERFACE_INCLUDE_DIRECTORIES ${WELDRUN_WEB_DEPS}/include/imgui)

# C++ exceptions are part of the engine's error handling (damaged files, routines): WebAssembly
# exceptions, which every browser with WebGL 2 and wasm has had since 2022. Routines hand over to
# the routine they wait for by a tail call (symmetric transfer): wasm tail calls (Chrome 112,
# Firefox 121, Safari 18.2).
add_compile_options(-fwasm-exceptions -mtail-call)
# The same sources give the same bytes wherever they are checked out: source paths (in asserts'
# messages) are written relative to the tree.
add_compile_options(-ffile-prefix-map=${CMAKE_SOURCE_DIR}/=)
add_link_options(-fwasm-exceptions -mtail-call)
# Emscripten's libc++ keeps the coroutines in <experimental/coroutine> (engine/routine/Coroutine.h
# picks it), and clang 14 warns that it will go away in LLVM 15.
add_compile_options(-Wno-deprecated-experimental-coroutine)
