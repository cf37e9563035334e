/*
 * Turns the browser's touch, mouse, key and focus events into finger events for the engine. The
 * callbacks get the backend as their user pointer and pass CSS positions to Press, Move and
 * Release, which convert them to buffer pixels and queue them in FingerQueue until Poll hands them
 * over. Touch identifiers and one fixed mouse key tell the fingers apart. The first gesture also
 * fires a one-time callback, and losing the page cancels what is held.
 */
#include "app/web/WebInputBackend.h"

#include "app/web/WebCanvas.h"

#include <emscripten/html5.h>

namespace WeldRun {
namespace {

const char* const cWindow = EMSCRIPTEN_EVENT_TARGET_WINDOW;

Engine::Vec2 ClientPoint(long x, long y) { return {static_cast<float>(x), static_cast<float>(y)}; }

EM_BOOL OnTouch(int type, const EmscriptenTouchEvent* event, void* user) {
    auto& input = *static_cast<WebInputBackend*>(user);
    for (int n = 0; n < event->numTouches; ++n) {
        const EmscriptenTouchPoint& touch = event->touches[n];
        // The list also holds fingers that are merely still down; without this test an event for
        // one finger would press, move or release the others.
        if (!touch.isChanged) continue;
        const Engine::Vec2 at = ClientPoint(touch.clientX, touch.clientY);
        switch (type) {
        case EMSCRIPTEN_EVENT_TOUCHSTART: input.Press(touch.identifier, at); break;
        case EMSCRIPTEN_EVENT_TOUCHMOVE: input.Move(touch.identifier, at); break;
        case EMSCRIPTEN_EVENT_TOUCHEND: input.Release(touch.identifier, at, Engine::TouchPhase::Ended); break;
        default: input.Release(touch.identifier, at, Engine::TouchPhase::Canceled); break;
        }
    }
    // Called once per event, after the releases, and not for a cancelled touch.
    if (type == EMSCRIPTEN_EVENT_TOUCHEND) input.Gesture();
    return EM_TRUE; // no scrolling, zooming or made-up mouse events
}

EM_BOOL OnMouse(int type, const EmscriptenMouseEvent* event, void* user) {
    auto& input = *static_cast<WebInputBackend*>(user);
    // Only the left button counts. Moves are let through because a move event's button field does
    // not say which button is held.
    if (event->button != 0 && type != EMSCRIPTEN_EVENT_MOUSEMOVE) return EM_FALSE;
    const Engine::Vec2 at = ClientPoint(event->clientX, event->clientY);
    switch (type) {
    case EMSCRIPTEN_EVENT_MOUSEDOWN:
        input.Press(WebInputBackend::cMouseFinger, at);
        input.Gesture();
        return EM_TRUE;
    case EMSCRIPTEN_EVENT_MOUSEMOVE: input.Move(WebInputBackend::cMouseFinger, at); return EM_FALSE;
    // Moves and releases are heard on the whole window, so they are not consumed and the rest of
    // the page still gets them.
    case EMSCRIPTEN_EVENT_MOUSEUP: input.Release(WebInputBackend::cMouseFinger, at, Engine::TouchPhase::Ended); return EM_FALSE;
    default: return EM_FALSE;
    }
}

EM_BOOL OnKey(int, const EmscriptenKeyboardEvent*, void* user) {
    static_cast<WebInputBackend*>(user)->Gesture();
    return EM_FALSE;
}

EM_BOOL OnBlur(int, const EmscriptenFocusEvent*, void* user) {
    // Once the page loses focus the release may never arrive, and a finger would stay down.
    static_cast<WebInputBackend*>(user)->CancelAll();
    return EM_FALSE;
}

EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* event, void* user) {
    if (event->hidden) static_cast<WebInputBackend*>(user)->CancelAll();
    return EM_FALSE;
}

// Sets every handler to the backend, or (null) removes them all.
void Listen(WebInputBackend* input) {
    // Handlers belong to the target and not to a backend, so passing null clears them whichever
    // backend set them. Each event set here must also be covered by the removal.
    const char* target = WebCanvas::cSelector;
    const bool on = input != nullptr;
    emscripten_set_touchstart_callback(target, input, EM_TRUE, on ? OnTouch : nullptr);
    emscripten_set_touchmove_callback(target, input, EM_TRUE, on ? OnTouch : nullptr);
    emscripten_set_touchend_callback(target, input, EM_TRUE, on ? OnTouch : nullptr);
    emscripten_set_touchcancel_callback(target, input, EM_TRUE, on ? OnTouch : nullptr);
    emscripten_set_mousedown_callback(target, input, EM_TRUE, on ? OnMouse : nullptr);
    // Moves and the release are followed on the whole page, so a drag that leaves the canvas ends.
    emscripten_set_mousemove_callback(cWindow, input, EM_TRUE, on ? OnMouse : nullptr);
    emscripten_set_mouseup_callback(cWindow, input, EM_TRUE, on ? OnMouse : nullptr);
    emscripten_set_keydown_callback(cWindow, input, EM_TRUE, on ? OnKey : nullptr);
    emscripten_set_blur_callback(cWindow, input, EM_TRUE, on ? OnBlur : nullptr);
    emscripten_set_visibilitychange_callback(input, EM_TRUE, on ? OnVisibility : nullptr);
}

} // namespace

WebInputBackend::WebInputBackend(const WebCanvas& canvas, std::function<void()> onFirstGesture)
    : mCanvas(canvas), mOnFirstGesture(std::move(onFirstGesture)) {
    // The browser now holds a raw pointer to this object, so it must stay at its address until the
    // destructor removes the handlers. The canvas is kept by reference and must outlive it.
    Listen(this);
}

WebInputBackend::~WebInputBackend() { Listen(nullptr); }

// Positions are converted when the event arrives, with the canvas sizes of the last Update.
void WebInputBackend::Press(long source, Engine::Vec2 css) { mFingers.Press(source, ToPixels(css)); }
void WebInputBackend::Move(long source, Engine::Vec2 css) { mFingers.Move(source, ToPixels(css)); }
void WebInputBackend::Release(long source, Engine::Vec2 css, Engine::TouchPhase phase) {
    mFingers.Release(source, ToPixels(css), phase);
}

void WebInputBackend::Gesture() {
    if (!mOnFirstGesture) return;
    // The callback is moved out and the member cleared before the call, so a gesture raised from
    // inside it finds nothing to run. The explicit null is needed because a moved-from
    // std::function has an unspecified state.
    auto once = std::move(mOnFirstGesture);
    mOnFirstGesture = nullptr;
    once();
}

void WebInputBackend::Poll(const Engine::Clock&, std::vector<Engine::Touch>& touches) { mFingers.Poll(touches, "page"); }

Engine::Vec2 WebInputBackend::ScreenSize() const { return mCanvas.DrawableSize(); }

float WebInputBackend::Dpi() const { return mCanvas.Dpi(); }

// The canvas covers the page from its top-left corner, so client points are canvas points.
Engine::Vec2 WebInputBackend::ToPixels(Engine::Vec2 css) const {
    // With a canvas of 400 by 800 CSS pixels and a buffer of 800 by 1600, the scale is 2, and the
    // point (100, 200) becomes (200, 1200): y is flipped because the page counts down from the top
    // and the engine up from the bottom.
    const Engine::Vec2 drawable = mCanvas.DrawableSize();
    const Engine::Vec2 scale = drawable / mCanvas.CssSize();
    return {css.x * scale.x, drawable.y - css.y * scale.y};
}

} // namespace WeldRun
