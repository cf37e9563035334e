/*
 * Turns SDL mouse and finger events into presses, moves and releases on one FingerQueue, keyed by
 * SDL's finger id or by cMouseFinger for the mouse. Positions are converted to drawable pixels
 * with y up before they enter the queue, so both kinds look alike from there on. HandleEvent feeds
 * the queue as events arrive, and Poll later lets it fill the engine's touch list.
 */
#include "app/window/SdlInputBackend.h"

#include "app/window/SdlWindow.h"

#include <SDL.h>

namespace WeldRun {

SdlInputBackend::SdlInputBackend(const SdlWindow& window) : mWindow(window) {}

void SdlInputBackend::HandleEvent(const SDL_Event& event) {
    switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
        // SDL also reports a finger as a mouse; taking both would press two fingers for one
        // contact.
        if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) break;
        mFingers.Press(cMouseFinger, FromWindowPoint(static_cast<float>(event.button.x), static_cast<float>(event.button.y)));
        break;
    case SDL_MOUSEMOTION:
        // Motion is not filtered by button, so the queue also gets moves while the mouse is up.
        if (event.motion.which == SDL_TOUCH_MOUSEID) break;
        mFingers.Move(cMouseFinger, FromWindowPoint(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)));
        break;
    case SDL_MOUSEBUTTONUP:
        if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) break;
        mFingers.Release(cMouseFinger, FromWindowPoint(static_cast<float>(event.button.x), static_cast<float>(event.button.y)),
                Engine::TouchPhase::Ended);
        break;
    case SDL_FINGERDOWN:
        if (event.tfinger.touchId == SDL_MOUSE_TOUCHID) break;
        mFingers.Press(event.tfinger.fingerId, FromNormalized(event.tfinger.x, event.tfinger.y));
        break;
    case SDL_FINGERMOTION:
        if (event.tfinger.touchId == SDL_MOUSE_TOUCHID) break;
        mFingers.Move(event.tfinger.fingerId, FromNormalized(event.tfinger.x, event.tfinger.y));
        break;
    case SDL_FINGERUP:
        if (event.tfinger.touchId == SDL_MOUSE_TOUCHID) break;
        mFingers.Release(event.tfinger.fingerId, FromNormalized(event.tfinger.x, event.tfinger.y), Engine::TouchPhase::Ended);
        break;
    default:
        break;
    }
}

void SdlInputBackend::CancelAll() { mFingers.CancelAll(); }

void SdlInputBackend::Poll(const Engine::Clock&, std::vector<Engine::Touch>& touches) { mFingers.Poll(touches, "window"); }

Engine::Vec2 SdlInputBackend::ScreenSize() const { return mWindow.DrawableSize(); }

float SdlInputBackend::Dpi() const { return mWindow.Dpi(); }

// On a 800x600 window with a 1600x1200 drawable, (100, 50) scales by 2 and flips to (200, 1100). A
// zero-sized window keeps scale 1 instead of dividing by zero.
Engine::Vec2 SdlInputBackend::FromWindowPoint(float x, float y) const {
    const Engine::Vec2 window = mWindow.WindowSize();
    const Engine::Vec2 drawable = mWindow.DrawableSize();
    const float scaleX = window.x > 0.0f ? drawable.x / window.x : 1.0f;
    const float scaleY = window.y > 0.0f ? drawable.y / window.y : 1.0f;
    return {x * scaleX, drawable.y - y * scaleY};
}

// On a 1600x1200 drawable, (0.25, 0.25) becomes (400, 900).
Engine::Vec2 SdlInputBackend::FromNormalized(float x, float y) const {
    const Engine::Vec2 drawable = mWindow.DrawableSize();
    return {x * drawable.x, (1.0f - y) * drawable.y};
}

} // namespace WeldRun
