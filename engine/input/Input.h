#pragma once
#include "engine/core/Math.h"
#include "engine/input/InputBackend.h"
#include "engine/input/Touch.h"

#include <memory>
#include <vector>

namespace Engine {

class World;

// The touches of the current frame, fixed once at the start of the frame (step 1) from the
// backend, plus the screen size and density. Positions are pixels, origin bottom-left, y up.
// References returned stay valid until the next frame's BeginFrame.
class Input {
public:
    explicit Input(World& world);
    ~Input();
    Input(const Input&) = delete;
    Input& operator=(const Input&) = delete;

    // Frame step 1: polls the backend for this frame's touches and screen description.
    void BeginFrame();

    size_t TouchCount() const { return mTouches.size(); }
    const Touch& GetTouch(size_t index) const; // index < TouchCount(); order of touch-down
    const std::vector<Touch>& Touches() const { return mTouches; }
    const Touch* FindTouch(int fingerId) const; // null when that finger is not in this frame

    Vec2 ScreenSize() const { return mScreenSize; } // pixels; = 1080 × 1920 by default
    float Dpi() const { return mDpi; }              // = 440 by default

    // Replaces the backend (the window runner, the headless script, tests). The screen
    // description is taken at once; touches from the next BeginFrame.
    void SetBackend(std::unique_ptr<InputBackend> backend);
    InputBackend& Backend() { return *mBackend; }
    // While set, this frame's touches come from `source` instead (an autoplay bot, in the window or
    // headless); the screen description stays the backend's, which is still polled so its own
    // events do not pile up. Null gives the touches back to the backend. Not owned.
    void SetTouchOverride(InputBackend* source) { mTouchOverride = source; }

private:
    World& mWorld;
    std::unique_ptr<InputBackend> mBackend;
    InputBackend* mTouchOverride = nullptr;
    std::vector<Touch> mTouches;
    Vec2 mScreenSize{0.0f};
    float mDpi = 0.0f;
};

} // namespace Engine
