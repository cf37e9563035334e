#pragma once
#include "engine/core/Math.h"

namespace WeldRun {

// What the renderer draws into: the window's framebuffer or the page's canvas.
class RenderSurface {
public:
    virtual ~RenderSurface() = default;
    virtual Engine::Vec2 DrawableSize() const = 0; // framebuffer pixels
    // The 3D scene is drawn at this fraction of the framebuffer (in a target of its own, with
    // this many samples) and stretched over it before the UI; 1 and 0 draw it straight in.
    virtual float SceneScale() const { return 1.0f; }
    virtual int SceneSamples() const { return 0; }
};

} // namespace WeldRun
