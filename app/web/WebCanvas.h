#pragma once
#include "app/RenderQuality.h"
#include "app/window/RenderSurface.h"

namespace WeldRun {

// The page's canvas (#canvas) and its WebGL 2 context. The canvas fills the page (our CSS);
// its drawing buffer is kept at the canvas's CSS size × the device pixel ratio, capped by the
// render quality (at most 2: a 3x phone's full resolution costs more GPU time than it shows),
// so the game draws at the phone's aspect (tall phones, landscape tablets alike). The context
// has no multisampling of its own: the renderer draws the 3D scene into a target of the
// quality's scale and samples, and the UI over it at the buffer's resolution.
class WebCanvas final : public RenderSurface {
public:
    static constexpr const char* cSelector = "#canvas";

    // Creates the WebGL 2 context and makes it current; false (after an error line) when the
    // browser has none. The page checks WebGL 2 before it loads the game, so this is rare.
    bool Open();
    // Matches the drawing buffer to the canvas's size on the page; once per frame.
    void Update();
    // The quality to draw at from the next Update (the buffer) and the next frame (the scene).
    void SetQuality(const RenderQuality& quality) { mQuality = quality; }
    // A drawing buffer of exactly these pixels from the next Update, shown as large as the page
    // holds it at its own aspect, centred (a replay draws the screen it was recorded on); a
    // zero size follows the page again.
    void SetFixedSize(Engine::Vec2 pixels) { mFixed = pixels; }

    Engine::Vec2 DrawableSize() const override { return mDrawable; }
    float SceneScale() const override { return mQuality.sceneScale; }
    int SceneSamples() const override { return mQuality.sceneSamples; }
    Engine::Vec2 CssSize() const { return mCss; }
    float PixelRatio() const { return mPixelRatio; } // drawing-buffer pixels per CSS pixel
    float DevicePixelRatio() const { return mDeviceRatio; }
    // A CSS pixel counts as a density-independent pixel (1/160 inch): phone browsers size it so,
    // whatever their screens' real density.
    float Dpi() const { return 160.0f * mPixelRatio; }

private:
    void UpdateFixed();

    Engine::Vec2 mFixed{0.0f};
    Engine::Vec2 mCss{1.0f};
    Engine::Vec2 mDrawable{1.0f};
    float mPixelRatio = 1.0f;
    float mDeviceRatio = 1.0f;
    RenderQuality mQuality;
};

} // namespace WeldRun
