#include "app/window/SdlInputBackend.h"

#include "app/window/SdlWindow.h"

#include <SDL.h>

#include <algorithm>

namespace WeldRun {

SdlInputBackend::SdlInputBackend(const SdlWindow& window) : mWindow(window) {}

void SdlInputBackend::HandleEvent(const SDL_Event& event) {
    switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
        if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) break;
        Press(cMouseFinger, FromWindowPoint(static_cast<float>(event.button.x), static_cast<float>(event.button.y)));
        break;
    case SDL_MOUSEMOTION:
        if (event.motion.which == SDL_TOUCH_MOUSEID) break;
        Move(cMouseFinger, FromWindowPoint(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)));
        break;
    case SDL_MOUSEBUTTONUP:
        if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) break;
        Release(cMouseFinger, FromWindowPoint(static_cast<float>(event.button.x), static_cast<float>(event.button.y)),
                Engine::TouchPhase::Ended);
        break;
    case SDL_FINGERDOWN:
        if (event.tfinger.touchId == SDL_MOUSE_TOUCHID) break;
        Press(event.tfinger.fingerId, FromNormalized(event.tfinger.x, event.tfinger.y));
        break;
    case SDL_FINGERMOTION:
        if (event.tfinger.touchId == SDL_MOUSE_TOUCHID) break;
        Move(event.tfinger.fingerId, FromNormalized(event.tfinger.x, event.tfinger.y));
        break;
    case SDL_FINGERUP:
        if (event.tfinger.touchId == SDL_MOUSE_TOUCHID) break;
        Release(event.tfinger.fingerId, FromNormalized(event.tfinger.x, event.tfinger.y), Engine::TouchPhase::Ended);
        break;
    default:
        break;
    }
}

void SdlInputBackend::CancelAll() {
    while (!mFingers.empty()) {
        const Finger finger = mFingers.back();
        mFingers.pop_back();
        mEvents.push_back({finger.id, Engine::TouchPhase::Canceled, finger.position});
    }
}

void SdlInputBackend::Press(int64_t source, Engine::Vec2 position) {
    if (FindFinger(source)) return; // a second press of a finger that is down: keep the first
    int id = 0;
    while (std::any_of(mFingers.begin(), mFingers.end(), [id](const Finger& f) { return f.id == id; }))
        ++id;
    mFingers.push_back({source, id, position});
    mEvents.push_back({id, Engine::TouchPhase::Began, position});
}

void SdlInputBackend::Move(int64_t source, Engine::Vec2 position) {
    Finger* finger = FindFinger(source);
    if (!finger) return; // the mouse moving with no button down
    finger->position = position;
    mEvents.push_back({finger->id, Engine::TouchPhase::Moved, position});
}

void SdlInputBackend::Release(int64_t source, Engine::Vec2 position, Engine::TouchPhase phase) {
    auto it = std::find_if(mFingers.begin(), mFingers.end(), [source](const Finger& f) { return f.source == source; });
    if (it == mFingers.end()) return;
    mEvents.push_back({it->id, phase, position});
    mFingers.erase(it);
}

SdlInputBackend::Finger* SdlInputBackend::FindFinger(int64_t source) {
    for (Finger& finger : mFingers)
        if (finger.source == source) return &finger;
    return nullptr;
}

void SdlInputBackend::Poll(const Engine::Clock&, std::vector<Engine::Touch>& touches) {
    mTracker.BeginFrame();
    // Events held back last frame go first, then this frame's, in arrival order. Once one event
    // must wait, every later one waits too, so a finger's events never change order.
    std::swap(mEvents, mLaterEvents);
    mEvents.insert(mEvents.end(), mLaterEvents.begin(), mLaterEvents.end());
    mLaterEvents.clear();
    bool waiting = false;
    for (const Event& event : mEvents) {
        if (!waiting) {
            using Result = Engine::TouchTracker::Result;
            waiting = mTracker.Apply(event.fingerId, event.phase, event.position, "window") == Result::NextFrame;
        }
        if (waiting) mLaterEvents.push_back(event);
    }
    mEvents.clear();
    mTracker.Collect(touches);
}

Engine::Vec2 SdlInputBackend::ScreenSize() const { return mWindow.DrawableSize(); }

float SdlInputBackend::Dpi() const { return mWindow.Dpi(); }

Engine::Vec2 SdlInputBackend::FromWindowPoint(float x, float y) const {
    const Engine::Vec2 window = mWindow.WindowSize();
    const Engine::Vec2 drawable = mWindow.DrawableSize();
    const float scaleX = window.x > 0.0f ? drawable.x / window.x : 1.0f;
    const float scaleY = window.y > 0.0f ? drawable.y / window.y : 1.0f;
    return {x * scaleX, drawable.y - y * scaleY};
}

Engine::Vec2 SdlInputBackend::FromNormalized(float x, float y) const {
    const Engine::Vec2 drawable = mWindow.DrawableSize();
    return {x * drawable.x, (1.0f - y) * drawable.y};
}

} // namespace WeldRun
