#pragma once
#include "app/window/Gl.h"

namespace WeldRun {

// An offscreen colour and depth target for the 3D scene, of a size and sample count of its
// own, and its stretch onto the framebuffer (linear filtering) before the UI is drawn there.
// A multisampled target is resolved into a plain one of the same size first (a multisampled
// blit cannot scale). Buffers are made again only when the size or the samples change.
class SceneTarget {
public:
    SceneTarget() = default;
    ~SceneTarget();
    SceneTarget(const SceneTarget&) = delete;
    SceneTarget& operator=(const SceneTarget&) = delete;

    // Binds the target for drawing at width × height; false (and the framebuffer left bound)
    // when the driver refuses the buffers.
    bool Begin(int width, int height, int samples);
    // Stretches what was drawn over the framebuffer's width × height and binds the framebuffer.
    void End(int framebufferWidth, int framebufferHeight);

private:
    void Release();

    int mWidth = 0, mHeight = 0, mSamples = -1;
    GLuint mDrawFramebuffer = 0, mColor = 0, mDepth = 0;   // what the scene is drawn into
    GLuint mResolveFramebuffer = 0, mResolveColor = 0;     // a multisampled target's plain copy
    bool mComplete = false;
};

} // namespace WeldRun
