/*
 * Replays two sorted event lists, one keyed by frame and one by time, each with a cursor to its
 * first event not yet applied. Poll feeds the due events to the tracker, which merges them into
 * the frame's touches.
 */
#include "engine/input/ScriptedInputBackend.h"

#include "engine/core/Clock.h"

#include <algorithm>

namespace Engine {

ScriptedInputBackend::ScriptedInputBackend(const std::vector<TouchEvent>& events) {
    for (const TouchEvent& event : events) Add(event);
}

void ScriptedInputBackend::Add(const TouchEvent& event) {
    // Equal keys keep the order added (upper_bound).
    if (event.frame >= 1) {
        // Searching from the cursor keeps a late event out of the part already done. With frames
        // 2, 5, 9 and the cursor at 2, an event for frame 3 goes in at index 2, before 9, and is
        // applied by the next Poll.
        const auto at = std::upper_bound(mByFrame.begin() + static_cast<std::ptrdiff_t>(mNextByFrame), mByFrame.end(),
                                         event, [](const TouchEvent& a, const TouchEvent& b) { return a.frame < b.frame; });
        mByFrame.insert(at, event);
    } else {
        const auto at = std::upper_bound(mByTime.begin() + static_cast<std::ptrdiff_t>(mNextByTime), mByTime.end(),
                                         event, [](const TouchEvent& a, const TouchEvent& b) { return a.time < b.time; });
        mByTime.insert(at, event);
    }
}

template <class IsDue>
bool ScriptedInputBackend::ApplyDue(const std::vector<TouchEvent>& events, size_t& next, IsDue isDue) {
    for (; next < events.size() && isDue(events[next]); ++next) {
        const TouchEvent& event = events[next];
        // Returning here skips the increment, so next still points at this event and the following
        // Poll tries it again.
        if (mTracker.Apply(event.fingerId, event.phase, event.position, "input script") ==
            TouchTracker::Result::NextFrame)
            return false;
    }
    return true;
}

void ScriptedInputBackend::Poll(const Clock& clock, std::vector<Touch>& touches) {
    mTracker.BeginFrame();
    const int64_t frame = clock.FrameCount();
    const double now = clock.Time() + cTimeTolerance;
    // When a frame-timed event has to wait, the time-timed list is not touched either.
    if (ApplyDue(mByFrame, mNextByFrame, [frame](const TouchEvent& e) { return e.frame <= frame; }))
        ApplyDue(mByTime, mNextByTime, [now](const TouchEvent& e) { return e.time <= now; });
    mTracker.Collect(touches);
}

} // namespace Engine
