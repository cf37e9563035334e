#pragma once
#include "engine/input/Touch.h"
#include "engine/input/TouchTracker.h"

#include <cstdint>
#include <vector>

namespace Engine {
class Clock;
}

namespace WeldRun {

// The pointer events of a platform (touch-screen fingers, the mouse) turned into the engine's
// touch list. Each finger gets the lowest free id at touch-down, so the first finger down is 0
// and ids stay small whatever the platform numbers its fingers with. Events between two frames
// are kept in order; a quick tap (down and up before the next frame) still shows as Began on one
// frame and Ended on the next (see TouchTracker). Steady state allocates nothing.
class FingerQueue {
public:
    // `source` is the platform's own finger id (any value; the mouse takes one of its own).
    // Positions are pixels, origin bottom-left, y up.
    void Press(int64_t source, Engine::Vec2 position);
    void Move(int64_t source, Engine::Vec2 position); // ignored for a finger that is not down
    void Release(int64_t source, Engine::Vec2 position, Engine::TouchPhase phase = Engine::TouchPhase::Ended);
    void CancelAll(); // every finger down ends as Canceled (focus lost, page hidden)

    // The frame's touches; `origin` names the platform in the tracker's warnings.
    void Poll(std::vector<Engine::Touch>& touches, const char* origin);

private:
    struct Finger {
        int64_t source;
        int id;                // engine finger id
        Engine::Vec2 position; // last known, pixels
    };
    struct Event {
        int fingerId;
        Engine::TouchPhase phase;
        Engine::Vec2 position;
    };
    Finger* FindFinger(int64_t source);

    std::vector<Finger> mFingers;    // fingers down, order of touch-down
    std::vector<Event> mEvents;      // received since the last Poll
    std::vector<Event> mLaterEvents; // must wait for the next frame (see TouchTracker)
    Engine::TouchTracker mTracker;
};

} // namespace WeldRun
