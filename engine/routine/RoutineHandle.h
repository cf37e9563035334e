#pragma once
#include <compare>
#include <cstdint>

namespace Engine {

// Names one started routine. Small and copyable; the default handle names nothing. The
// generation tells a handle of a routine that has ended (and whose slot may already host a
// newer routine) from a live one: a stale handle is harmless everywhere it is accepted.
class RoutineHandle {
public:
    RoutineHandle() = default;

    // True for a handle that was returned by a successful start (running or not any more).
    // Whether the routine still runs: RoutineScheduler::IsRunning.
    bool Valid() const { return mGeneration != 0; }
    uint32_t Index() const { return mIndex; }
    uint32_t Generation() const { return mGeneration; }

    friend bool operator==(const RoutineHandle&, const RoutineHandle&) = default;
    friend auto operator<=>(const RoutineHandle&, const RoutineHandle&) = default;

private:
    friend class RoutineScheduler;
    RoutineHandle(uint32_t index, uint32_t generation) : mIndex(index), mGeneration(generation) {}

    uint32_t mIndex = 0;
    uint32_t mGeneration = 0;
};

} // namespace Engine
