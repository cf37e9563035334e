#pragma once
#include "app/window/RenderSurface.h"

namespace WeldRun {

// The page's canvas (#canvas) and its WebGL 2 context. The canvas fills the page (our CSS);
// its drawing buffer is kept at the canvas's CSS size × the device pixel ratio, so the game
// draws at the phone's real resolution and aspect (tall phones, landscape tablets alike).
class WebCanvas final : public RenderSurface {
public:
    static constexpr const char* cSelector = "#canvas";

    // Creates the WebGL 2 context and makes it current; false (after an error line) when the
    // browser has none. The page checks WebGL 2 before it loads the game, so this is rare.
    bool Open();
    // Matches the drawing buffer to the canvas's size on the page; once per frame.
    void Update();

    Engine::Vec2 DrawableSize() const override { return mDrawable; }
    Engine::Vec2 CssSize() const { return mCss; }
    float Dpi() const { return 96.0f * mPixelRatio; } // CSS pixels are 1/96 inch

private:
    Engine::Vec2 mCss{1.0f};
    Engine::Vec2 mDrawable{1.0f};
    float mPixelRatio = 1.0f;
};

} // namespace WeldRun
