#pragma once
// OpenGL for the renderer: 3.3 core through libepoxy in the window, OpenGL ES 3.0 (WebGL 2) in
// the browser. The drawing code keeps to what both have.
#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif

namespace WeldRun {

// The first lines of every shader: our shaders are written in the common part of GLSL 3.30
// and GLSL ES 3.00, so only the version (and ES's default precision) differ.
#ifdef __EMSCRIPTEN__
inline constexpr const char* cShaderPrelude = "#version 300 es\nprecision highp float;\nprecision highp int;\n";
#else
inline constexpr const char* cShaderPrelude = "#version 330 core\n";
#endif

} // namespace WeldRun
