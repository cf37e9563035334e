/*
 * Lets a scene be drawn into offscreen renderbuffers and copies its colour to framebuffer 0. A
 * frame calls Begin, draws, then calls End, which relies on Begin having returned true and on the
 * size it stored. With samples in use the colour passes through a resolve buffer on its way;
 * without them it is copied directly. Depth is not copied.
 */
#include "app/window/SceneTarget.h"

#include "engine/core/Log.h"

namespace WeldRun {
namespace {

GLuint MakeRenderbuffer(GLenum format, int width, int height, int samples) {
    GLuint buffer = 0;
    glGenRenderbuffers(1, &buffer);
    glBindRenderbuffer(GL_RENDERBUFFER, buffer);
    if (samples > 0)
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, format, width, height);
    else
        glRenderbufferStorage(GL_RENDERBUFFER, format, width, height);
    return buffer;
}

} // namespace

SceneTarget::~SceneTarget() { Release(); }

// OpenGL ignores the name 0 when deleting, so this also works on a target that was never built or
// only partly built. Zeroing the names makes a second call harmless and lets End tell whether a
// resolve buffer exists.
void SceneTarget::Release() {
    const GLuint framebuffers[] = {mDrawFramebuffer, mResolveFramebuffer};
    const GLuint renderbuffers[] = {mColor, mDepth, mResolveColor};
    glDeleteFramebuffers(2, framebuffers);
    glDeleteRenderbuffers(3, renderbuffers);
    mDrawFramebuffer = mResolveFramebuffer = mColor = mDepth = mResolveColor = 0;
    mComplete = false;
}

bool SceneTarget::Begin(int width, int height, int samples) {
    // The sample count kept is the one asked for, not the clamped one; otherwise a request above
    // the driver's limit would rebuild the buffers every frame. A size that failed is likewise not
    // tried again until something changes.
    if (width != mWidth || height != mHeight || samples != mSamples) {
        Release();
        mWidth = width;
        mHeight = height;
        mSamples = samples;
        GLint most = 0;
        glGetIntegerv(GL_MAX_SAMPLES, &most);
        // With a limit of 4, a request for 8 samples gets 4.
        const int used = samples > most ? static_cast<int>(most) : samples;
        glGenFramebuffers(1, &mDrawFramebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, mDrawFramebuffer);
        mColor = MakeRenderbuffer(GL_RGBA8, width, height, used);
        mDepth = MakeRenderbuffer(GL_DEPTH_COMPONENT24, width, height, used);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, mColor);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, mDepth);
        mComplete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
        if (mComplete && used > 0) {
            glGenFramebuffers(1, &mResolveFramebuffer);
            glBindFramebuffer(GL_FRAMEBUFFER, mResolveFramebuffer);
            mResolveColor = MakeRenderbuffer(GL_RGBA8, width, height, 0);
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, mResolveColor);
            mComplete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
        }
        if (!mComplete) Engine::Log::Error("renderer: no {}x{} scene target ({} samples); drawing straight in", width, height, samples);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, mComplete ? mDrawFramebuffer : 0);
    return mComplete;
}

void SceneTarget::End(int framebufferWidth, int framebufferHeight) {
    GLuint source = mDrawFramebuffer;
    if (mResolveFramebuffer) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, mDrawFramebuffer);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, mResolveFramebuffer);
        // A multisampled source needs equal rectangles, so this step copies at the same size.
        glBlitFramebuffer(0, 0, mWidth, mHeight, 0, 0, mWidth, mHeight, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        source = mResolveFramebuffer;
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, source);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, mWidth, mHeight, 0, 0, framebufferWidth, framebufferHeight, GL_COLOR_BUFFER_BIT,
                      mWidth == framebufferWidth && mHeight == framebufferHeight ? GL_NEAREST : GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

} // namespace WeldRun
