#pragma once
#include "engine/core/Math.h"

namespace WeldRun {

// What the renderer draws into: the window's framebuffer or the page's canvas.
class RenderSurface {
public:
    virtual ~RenderSurface() = default;
    virtual Engine::Vec2 DrawableSize() const = 0; // framebuffer pixels
};

} // namespace WeldRun
