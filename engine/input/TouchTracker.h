#pragma once
#include "engine/input/Touch.h"

#include <vector>

namespace Engine {

// Turns raw finger events into the per-frame touch list, for any backend (window or script):
//  - a finger that is down and gets no event in a frame is Stationary with zero delta;
//  - Ended/Canceled show for one frame, then the finger is gone;
//  - deltaPosition is the move since the previous frame (zero on Began);
//  - several events of one finger in one frame merge into one touch: the last position wins,
//    Began wins over Moved, and an Ended/Canceled wins over a Moved; a lift of a finger that went
//    down in the same frame waits for the next frame, so a quick click is still a press and a
//    release;
//  - fingers are listed in order of touch-down.
// Allocation-free once the finger list has reached its largest size.
class TouchTracker {
public:
    enum class Result {
        Applied,
        Ignored,   // bad event (logged): moving or lifting a finger that is not down
        NextFrame, // apply the event after the next BeginFrame: the finger already lifted this
                   // frame, or it went down this frame and the event lifts it
    };

    // Starts a frame: drops fingers that ended in the previous one, makes the others Stationary.
    void BeginFrame();
    // Applies one event to the current frame. `source` names the sender in error lines.
    Result Apply(int fingerId, TouchPhase phase, Vec2 position, const char* source);
    // Appends the current frame's touches to `out`.
    void Collect(std::vector<Touch>& out) const;

    size_t FingerCount() const { return mFingers.size(); }
    void Clear() { mFingers.clear(); }

private:
    struct Finger {
        int id;
        TouchPhase phase;
        Vec2 position;
        Vec2 previousPosition; // position at the end of the previous frame
    };
    Finger* Find(int fingerId);

    std::vector<Finger> mFingers; // touch-down order
};

} // namespace Engine
