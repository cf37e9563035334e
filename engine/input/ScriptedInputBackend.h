#pragma once
#include "engine/input/InputBackend.h"
#include "engine/input/TouchTracker.h"

#include <vector>

namespace Engine {

// Touches from a list of timed events, for headless runs and tests.
//
// An event is timed either by game time (`time`, seconds of Clock::Time()) or by frame number
// (`frame` >= 1, Clock::FrameCount()). It takes effect on the first frame whose time (or
// number) has reached it; times are compared within 1 µs, so with a fixed frame time dt an
// event at N × dt lands on frame N despite rounding. Game time stops at a time scale of 0, so
// a script that must act while the game is paused times those events by frame.
// Within one frame, frame-timed events apply before time-timed ones, each list in the order
// added, merged per finger as TouchTracker describes. A press of a finger that already lifted in
// that frame, and every event after it, wait for the next frame.
class ScriptedInputBackend : public InputBackend {
public:
    ScriptedInputBackend() = default;
    explicit ScriptedInputBackend(const std::vector<TouchEvent>& events);

    // Adds an event. One whose time has already passed takes effect on the next frame.
    void Add(const TouchEvent& event);
    size_t PendingCount() const { return mByTime.size() - mNextByTime + mByFrame.size() - mNextByFrame; }

    void Poll(const Clock& clock, std::vector<Touch>& touches) override;
    Vec2 ScreenSize() const override { return mScreenSize; }
    float Dpi() const override { return mDpi; }
    void SetScreenSize(Vec2 pixels) { mScreenSize = pixels; }
    void SetDpi(float dpi) { mDpi = dpi; }

private:
    static constexpr double cTimeTolerance = 1e-6; // seconds

    // Applies due events from [next, end); false when the rest of the frame must wait.
    template <class IsDue> bool ApplyDue(const std::vector<TouchEvent>& events, size_t& next, IsDue isDue);

    std::vector<TouchEvent> mByTime;  // sorted by time; [0, mNextByTime) are done
    std::vector<TouchEvent> mByFrame; // sorted by frame; [0, mNextByFrame) are done
    size_t mNextByTime = 0;
    size_t mNextByFrame = 0;
    TouchTracker mTracker;
    Vec2 mScreenSize = DefaultInputBackend::cDefaultScreenSize;
    float mDpi = DefaultInputBackend::cDefaultDpi;
};

} // namespace Engine
