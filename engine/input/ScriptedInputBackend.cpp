#include "engine/input/ScriptedInputBackend.h"

#include "engine/core/Clock.h"

#include <algorithm>

namespace Engine {

ScriptedInputBackend::ScriptedInputBackend(std::vector<TouchEvent> events) : mEvents(std::move(events)) {
    std::stable_sort(mEvents.begin(), mEvents.end(),
                     [](const TouchEvent& a, const TouchEvent& b) { return a.time < b.time; });
}

void ScriptedInputBackend::Add(const TouchEvent& event) {
    const auto at = std::upper_bound(mEvents.begin() + static_cast<std::ptrdiff_t>(mNext), mEvents.end(), event,
                                     [](const TouchEvent& a, const TouchEvent& b) { return a.time < b.time; });
    mEvents.insert(at, event);
}

void ScriptedInputBackend::Poll(const Clock& clock, std::vector<Touch>& touches) {
    mTracker.BeginFrame();
    const double now = clock.UnscaledTime() + cTimeTolerance;
    while (mNext < mEvents.size() && mEvents[mNext].time <= now) {
        const TouchEvent& event = mEvents[mNext];
        if (mTracker.Apply(event.fingerId, event.phase, event.position, "input script") ==
            TouchTracker::Result::NextFrame)
            break;
        ++mNext;
    }
    mTracker.Collect(touches);
}

} // namespace Engine
