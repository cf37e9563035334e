/*
 * Compiles two shader stages, links them and keeps the program id, or 0 after an error.
 * Construction and destruction both need a current GL context.
 */
#include "app/window/GlProgram.h"

#include "engine/core/Log.h"

#include <string>

namespace WeldRun {
namespace {

GLuint Compile(const char* programName, GLenum stage, const char* source) {
    const GLuint shader = glCreateShader(stage);
    // The prelude goes first because #version must precede other shader code; null lengths mean
    // both strings end in NUL.
    const char* parts[] = {cShaderPrelude, source};
    glShaderSource(shader, 2, parts, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok == GL_TRUE) return shader;
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    // The reported length includes the NUL and is 0 without a log; one character is allocated even
    // then.
    std::string log(static_cast<size_t>(length > 0 ? length : 1), '\0');
    glGetShaderInfoLog(shader, length, nullptr, log.data());
    Engine::Log::Error("shader '{}' ({}): {}", programName, stage == GL_VERTEX_SHADER ? "vertex" : "fragment", log);
    glDeleteShader(shader);
    return 0;
}

} // namespace

GlProgram::GlProgram(const char* name, const char* vertexSource, const char* fragmentSource) {
    const GLuint vertex = Compile(name, GL_VERTEX_SHADER, vertexSource);
    const GLuint fragment = Compile(name, GL_FRAGMENT_SHADER, fragmentSource);
    // Checked only after both compiles, so one run logs the errors of both stages.
    if (vertex == 0 || fragment == 0) {
        if (vertex) glDeleteShader(vertex);
        if (fragment) glDeleteShader(fragment);
        return;
    }
    mProgram = glCreateProgram();
    glAttachShader(mProgram, vertex);
    glAttachShader(mProgram, fragment);
    glLinkProgram(mProgram);
    // Attached shaders are only marked here; GL frees them once the program is deleted.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = GL_FALSE;
    glGetProgramiv(mProgram, GL_LINK_STATUS, &ok);
    if (ok == GL_TRUE) return;
    GLint length = 0;
    glGetProgramiv(mProgram, GL_INFO_LOG_LENGTH, &length);
    std::string log(static_cast<size_t>(length > 0 ? length : 1), '\0');
    glGetProgramInfoLog(mProgram, length, nullptr, log.data());
    Engine::Log::Error("shader '{}' (link): {}", name, log);
    glDeleteProgram(mProgram);
    // Zero makes Valid() false and keeps the destructor from deleting the id again.
    mProgram = 0;
}

GlProgram::~GlProgram() {
    if (mProgram) glDeleteProgram(mProgram);
}

} // namespace WeldRun
