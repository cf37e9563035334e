#include "engine/input/TouchTracker.h"

#include "engine/core/Log.h"

#include <algorithm>

namespace Engine {

namespace {
bool IsLift(TouchPhase phase) { return phase == TouchPhase::Ended || phase == TouchPhase::Canceled; }
} // namespace

void TouchTracker::BeginFrame() {
    std::erase_if(mFingers, [](const Finger& finger) { return IsLift(finger.phase); });
    for (Finger& finger : mFingers) {
        finger.phase = TouchPhase::Stationary;
        finger.previousPosition = finger.position;
    }
}

TouchTracker::Finger* TouchTracker::Find(int fingerId) {
    for (Finger& finger : mFingers)
        if (finger.id == fingerId) return &finger;
    return nullptr;
}

TouchTracker::Result TouchTracker::Apply(int fingerId, TouchPhase phase, Vec2 position, const char* source) {
    Finger* finger = Find(fingerId);
    if (finger && IsLift(finger->phase)) {
        // One touch per finger and frame: a new press after a lift waits for the next frame,
        // so a quick second tap is not lost.
        if (phase == TouchPhase::Began) return Result::NextFrame;
        Log::Error("{}: finger {} {} after it was lifted in the same frame; ignored", source, fingerId,
                   ToString(phase));
        return Result::Ignored;
    }
    if (!finger) {
        if (phase != TouchPhase::Began) {
            Log::Error("{}: finger {} {} while it is not down; ignored", source, fingerId, ToString(phase));
            return Result::Ignored;
        }
        mFingers.push_back({fingerId, TouchPhase::Began, position, position});
        return Result::Applied;
    }
    // A finger that goes down and up within one frame (a quick click) shows its press first and
    // its lift in the next frame, so readers of the touch list see a whole tap.
    if (finger->phase == TouchPhase::Began && IsLift(phase)) return Result::NextFrame;
    switch (phase) {
    case TouchPhase::Began:
        Log::Error("{}: finger {} Began while already down; taken as a move", source, fingerId);
        [[fallthrough]];
    case TouchPhase::Moved:
        if (finger->phase != TouchPhase::Began) finger->phase = TouchPhase::Moved;
        break;
    case TouchPhase::Stationary:
        break;
    case TouchPhase::Ended:
    case TouchPhase::Canceled:
        finger->phase = phase;
        break;
    }
    finger->position = position;
    // A finger that went down this frame has no previous frame to move from.
    if (finger->phase == TouchPhase::Began) finger->previousPosition = position;
    return Result::Applied;
}

void TouchTracker::Collect(std::vector<Touch>& out) const {
    for (const Finger& finger : mFingers)
        out.push_back({finger.id, finger.phase, finger.position, finger.position - finger.previousPosition});
}

} // namespace Engine
