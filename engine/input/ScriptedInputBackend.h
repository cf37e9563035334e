#pragma once
#include "engine/input/InputBackend.h"
#include "engine/input/TouchTracker.h"

#include <vector>

namespace Engine {

// Touches from a list of timed events, for headless runs and tests.
//
// Event times are seconds since the start of the run, unscaled: Clock::UnscaledTime(), which
// equals game time while the time scale is 1 but keeps running while the game is paused with a
// time scale of 0 (a script can still tap through a paused panel). With a fixed frame time dt,
// frame N (1-based) has time N × dt. An event takes effect on the first frame whose time has
// reached it (within 1 µs, so N × dt lands on frame N despite rounding). Events of one frame
// are merged per finger as TouchTracker describes; a press of a finger that already lifted in
// that frame, and every event after it, wait for the next frame.
class ScriptedInputBackend : public InputBackend {
public:
    ScriptedInputBackend() = default;
    explicit ScriptedInputBackend(std::vector<TouchEvent> events);

    // Adds an event; events are kept in time order, equal times in the order added.
    // An event whose time has already passed takes effect on the next frame.
    void Add(const TouchEvent& event);
    size_t PendingCount() const { return mEvents.size() - mNext; }

    void Poll(const Clock& clock, std::vector<Touch>& touches) override;
    Vec2 ScreenSize() const override { return mScreenSize; }
    float Dpi() const override { return mDpi; }
    void SetScreenSize(Vec2 pixels) { mScreenSize = pixels; }
    void SetDpi(float dpi) { mDpi = dpi; }

private:
    static constexpr double cTimeTolerance = 1e-6; // seconds

    std::vector<TouchEvent> mEvents; // time order; [0, mNext) are done
    size_t mNext = 0;
    TouchTracker mTracker;
    Vec2 mScreenSize = DefaultInputBackend::cDefaultScreenSize;
    float mDpi = DefaultInputBackend::cDefaultDpi;
};

} // namespace Engine
