/*
 * Creates the WebGL 2 context of the page's canvas and keeps its drawing buffer in step with the
 * page. Open makes the context current and measures once; after that Update measures anew on each
 * call, or passes to UpdateFixed when a fixed size is set. Both paths resize the canvas element
 * only when its whole-pixel size changed, then store the CSS size, buffer size and ratios that the
 * getters return.
 */
#include "app/web/WebCanvas.h"

#include "engine/core/Log.h"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>

namespace WeldRun {

bool WebCanvas::Open() {
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.majorVersion = 2;
    attributes.minorVersion = 0;
    attributes.alpha = EM_FALSE;
    attributes.depth = EM_TRUE;
    attributes.stencil = EM_FALSE;
    attributes.antialias = EM_FALSE; // the scene target multisamples; the UI needs none
    attributes.powerPreference = EM_WEBGL_POWER_PREFERENCE_HIGH_PERFORMANCE;
    const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = emscripten_webgl_create_context(cSelector, &attributes);
    if (context <= 0 || emscripten_webgl_make_context_current(context) != EMSCRIPTEN_RESULT_SUCCESS) {
        Engine::Log::Error("this browser has no WebGL 2 context for the game");
        return false;
    }
    Update();
    return true;
}

void WebCanvas::Update() {
    if (mFixed.x >= 1.0f && mFixed.y >= 1.0f) {
        UpdateFixed();
        return;
    }
    double cssWidth = 0.0, cssHeight = 0.0;
    emscripten_get_element_css_size(cSelector, &cssWidth, &cssHeight);
    const double device = std::clamp(emscripten_get_device_pixel_ratio(), 0.5, 4.0);
    // A 390 x 844 canvas at device ratio 3 with maxPixelRatio 2 gets ratio 2 and a 780 x 1688
    // buffer.
    const double ratio = std::min(device, static_cast<double>(mQuality.maxPixelRatio));
    const int width = std::max(1, static_cast<int>(std::lround(cssWidth * ratio)));
    const int height = std::max(1, static_cast<int>(std::lround(cssHeight * ratio)));
    // Setting a canvas's size clears its drawing buffer even when the numbers are the same, so it
    // is done only on a change.
    if (width != static_cast<int>(mDrawable.x) || height != static_cast<int>(mDrawable.y))
        emscripten_set_canvas_element_size(cSelector, width, height);
    mCss = {static_cast<float>(std::max(cssWidth, 1.0)), static_cast<float>(std::max(cssHeight, 1.0))};
    mDrawable = {static_cast<float>(width), static_cast<float>(height)};
    mPixelRatio = static_cast<float>(ratio);
    mDeviceRatio = static_cast<float>(device);
}

void WebCanvas::UpdateFixed() {
    const double pageWidth = std::max(EM_ASM_DOUBLE({ return window.innerWidth; }), 1.0);
    const double pageHeight = std::max(EM_ASM_DOUBLE({ return window.innerHeight; }), 1.0);
    // The smaller ratio fits the whole picture on the page: 540 x 960 on a 1920 x 1080 page gives
    // min(3.56, 1.125) = 1.125, shown at 607.5 x 1080 with 656.25 CSS pixels free on the left and
    // right.
    const double scale = std::min(pageWidth / mFixed.x, pageHeight / mFixed.y);
    const Engine::Vec2 css{static_cast<float>(mFixed.x * scale), static_cast<float>(mFixed.y * scale)};
    const int width = static_cast<int>(std::lround(mFixed.x));
    const int height = static_cast<int>(std::lround(mFixed.y));
    if (width != static_cast<int>(mDrawable.x) || height != static_cast<int>(mDrawable.y))
        emscripten_set_canvas_element_size(cSelector, width, height);
    if (css.x != mCss.x || css.y != mCss.y) {
        EM_ASM(
            {
                var style = document.querySelector(UTF8ToString($0)).style;
                style.width = $1 + 'px';
                style.height = $2 + 'px';
                style.left = $3 + 'px';
                style.top = $4 + 'px';
            },
            cSelector, css.x, css.y, (pageWidth - css.x) / 2.0, (pageHeight - css.y) / 2.0);
    }
    mCss = css;
    mDrawable = {static_cast<float>(width), static_cast<float>(height)};
    // Here the ratio follows from the size shown, not from the device: 540 / 607.5 is about 0.89.
    mPixelRatio = static_cast<float>(width / std::max(static_cast<double>(css.x), 1.0));
    mDeviceRatio = static_cast<float>(std::clamp(emscripten_get_device_pixel_ratio(), 0.5, 4.0));
}

} // namespace WeldRun
