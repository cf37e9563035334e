#pragma once
#include "app/window/Gl.h"

namespace WeldRun {

// A linked vertex + fragment shader program. Compile or link errors are logged with the
// program's name; the program is then 0 and Valid() false (drawing with it draws nothing).
class GlProgram {
public:
    GlProgram(const char* name, const char* vertexSource, const char* fragmentSource);
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    bool Valid() const { return mProgram != 0; }
    GLuint Id() const { return mProgram; }
    GLint Uniform(const char* name) const { return glGetUniformLocation(mProgram, name); }

private:
    GLuint mProgram = 0;
};

} // namespace WeldRun
