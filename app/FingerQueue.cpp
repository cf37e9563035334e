#include "app/FingerQueue.h"

#include <algorithm>

namespace WeldRun {

void FingerQueue::Press(int64_t source, Engine::Vec2 position) {
    if (FindFinger(source)) return; // a second press of a finger that is down: keep the first
    int id = 0;
    while (std::any_of(mFingers.begin(), mFingers.end(), [id](const Finger& f) { return f.id == id; }))
        ++id;
    mFingers.push_back({source, id, position});
    mEvents.push_back({id, Engine::TouchPhase::Began, position});
}

void FingerQueue::Move(int64_t source, Engine::Vec2 position) {
    Finger* finger = FindFinger(source);
    if (!finger) return; // the mouse moving with no button down
    finger->position = position;
    mEvents.push_back({finger->id, Engine::TouchPhase::Moved, position});
}

void FingerQueue::Release(int64_t source, Engine::Vec2 position, Engine::TouchPhase phase) {
    auto it = std::find_if(mFingers.begin(), mFingers.end(), [source](const Finger& f) { return f.source == source; });
    if (it == mFingers.end()) return;
    mEvents.push_back({it->id, phase, position});
    mFingers.erase(it);
}

void FingerQueue::CancelAll() {
    while (!mFingers.empty()) {
        const Finger finger = mFingers.back();
        mFingers.pop_back();
        mEvents.push_back({finger.id, Engine::TouchPhase::Canceled, finger.position});
    }
}

FingerQueue::Finger* FingerQueue::FindFinger(int64_t source) {
    for (Finger& finger : mFingers)
        if (finger.source == source) return &finger;
    return nullptr;
}

void FingerQueue::Poll(std::vector<Engine::Touch>& touches, const char* origin) {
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
            waiting = mTracker.Apply(event.fingerId, event.phase, event.position, origin) == Result::NextFrame;
        }
        if (waiting) mLaterEvents.push_back(event);
    }
    mEvents.clear();
    mTracker.Collect(touches);
}

} // namespace WeldRun
