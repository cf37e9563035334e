#pragma once
#include "engine/core/Math.h"
#include "engine/input/Touch.h"

#include <vector>

namespace Engine {

class Clock;

// Where touches and the screen description come from: the window (SDL events), an input
// script in headless runs, or nothing. Input polls it once per frame, in step 1.
class InputBackend {
public:
    virtual ~InputBackend() = default;

    // Appends this frame's touches to `touches` (which arrives empty), in order of touch-down.
    // `clock` has already been advanced to this frame.
    virtual void Poll(const Clock& clock, std::vector<Touch>& touches) = 0;
    virtual Vec2 ScreenSize() const = 0; // pixels
    virtual float Dpi() const = 0;       // dots per inch
};

// The backend a world starts with: never any touches, a fixed screen.
class DefaultInputBackend : public InputBackend {
public:
    static constexpr Vec2 cDefaultScreenSize{1080.0f, 1920.0f};
    static constexpr float cDefaultDpi = 440.0f;

    void Poll(const Clock&, std::vector<Touch>&) override {}
    Vec2 ScreenSize() const override { return mScreenSize; }
    float Dpi() const override { return mDpi; }
    void SetScreenSize(Vec2 pixels) { mScreenSize = pixels; }
    void SetDpi(float dpi) { mDpi = dpi; }

private:
    Vec2 mScreenSize = cDefaultScreenSize;
    float mDpi = cDefaultDpi;
};

} // namespace Engine
