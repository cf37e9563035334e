#pragma once
#include "app/FingerQueue.h"
#include "engine/input/InputBackend.h"

#include <functional>

namespace WeldRun {

class WebCanvas;

// Touches from the page (emscripten's html5.h): every finger of a touch screen, and the left
// mouse button as a finger, numbered by FingerQueue (the lowest free id at touch-down, as in the
// window). Positions are drawing-buffer pixels, origin bottom-left, y up. The page's own touch
// handling (scrolling, zooming, the mouse events a browser makes up from touches) is turned off
// on the canvas. Leaving the page (hidden, blurred) cancels every finger.
//
// The first gesture (a key, a mouse press, a touch lifted: what browsers count as the player's
// consent to sound) calls `onFirstGesture` once, from inside the event.
class WebInputBackend final : public Engine::InputBackend {
public:
    WebInputBackend(const WebCanvas& canvas, std::function<void()> onFirstGesture);
    ~WebInputBackend() override;
    WebInputBackend(const WebInputBackend&) = delete;
    WebInputBackend& operator=(const WebInputBackend&) = delete;

    void Poll(const Engine::Clock& clock, std::vector<Engine::Touch>& touches) override;
    Engine::Vec2 ScreenSize() const override;
    float Dpi() const override;

    // Event handlers (html5.h callbacks); `css` positions are CSS pixels from the page's top-left.
    void Press(long source, Engine::Vec2 css);
    void Move(long source, Engine::Vec2 css);
    void Release(long source, Engine::Vec2 css, Engine::TouchPhase phase);
    void CancelAll() { mFingers.CancelAll(); }
    void Gesture();

    static constexpr long cMouseFinger = -1; // our key for the mouse among touch identifiers

private:
    Engine::Vec2 ToPixels(Engine::Vec2 css) const;

    const WebCanvas& mCanvas;
    FingerQueue mFingers;
    std::function<void()> mOnFirstGesture;
};

} // namespace WeldRun
