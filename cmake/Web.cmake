# The browser build's program: the game with the web platform layer (app/web/) and the window
# backend's renderer, painter and sound (app/window/), which are written against OpenGL ES 3.0
# as much as OpenGL 3.3. Linked into weldrun.js + weldrun.wasm + weldrun.data (the content and
# fonts); scripts/web.sh puts our own page, manifest and service worker beside them.
# scripts/web-pack.py fills pack/ (compact JSON, fonts cut to the atlas's characters) first.
set(WEB_PACK ${CMAKE_BINARY_DIR}/pack)
# Every window source but those of SDL, libepoxy's context, fontconfig, the desktop's runner and
# its message box for a display without OpenGL.
file(GLOB WEB_SHARED_WINDOW_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/app/window/*.cpp)
list(FILTER WEB_SHARED_WINDOW_SOURCES EXCLUDE REGEX
     "/(Sdl[A-Za-z]*|WindowRunner|DebugBoard|KeepLibrariesLoaded|FontLookup|NoOpenGlNotice)\\.cpp$")
file(GLOB WEB_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/app/web/*.cpp)

add_executable(weldrun ${WEB_SOURCES} ${WEB_SHARED_WINDOW_SOURCES})
target_link_libraries(weldrun PRIVATE app web_imgui)
target_compile_options(weldrun PRIVATE ${WELDRUN_WARNINGS})
set_property(TARGET weldrun APPEND PROPERTY LINK_DEPENDS ${CMAKE_SOURCE_DIR}/app/web/storage.pre.js ${WEB_PACK}/stamp)
target_compile_definitions(weldrun PRIVATE WELDRUN_FONT_DIR="/fonts")

set(WEB_LINK_FLAGS
    -sUSE_WEBGL2=1 -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
    -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB
    -sFORCE_FILESYSTEM=1 -lidbfs.js -lopenal
    -sEXPORTED_RUNTIME_METHODS=ccall,UTF8ToString
    -sENVIRONMENT=web
    "SHELL:--pre-js ${CMAKE_SOURCE_DIR}/app/web/storage.pre.js"
    "SHELL:--preload-file ${WEB_PACK}/content@/content"
    "SHELL:--preload-file ${WEB_PACK}/fonts@/fonts"
    "SHELL:--preload-file ${WEB_PACK}/content.hash@/content.hash")
target_link_options(weldrun PRIVATE ${WEB_LINK_FLAGS})
set_target_properties(weldrun PROPERTIES SUFFIX ".js")
