#pragma once
#include <cstdint>

namespace Engine {

class TweenManager;

// Placeholder handle: filled in by its own change. A small handle with a generation; a stale
// handle (tween finished and recycled, or killed) is detected, never dereferenced.
class Tween {
public:
    Tween() = default;
    bool IsActive() const { return false; }   // alive: not killed and not recycled
    bool IsComplete() const { return false; } // reached its end (auto-kill off keeps it alive)

private:
    TweenManager* mManager = nullptr;
    uint32_t mIndex = 0;
    uint32_t mGeneration = 0;
};

} // namespace Engine
