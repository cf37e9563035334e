#pragma once
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineHandle.h"
#include "engine/tween/Tween.h"

#include "engine/core/SlotPool.h"
#include "engine/routine/Coroutine.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Engine {

class Component;
class World;

// Runs every timed routine of the world (see Routine.h and README.md beside this file).
//
// A routine ends when it returns, throws (the exception is logged as an error), is stopped
// (by handle or all of its host's), or when its host object is deactivated or destroyed. Its
// frames are destroyed once control is back in the scheduler, so a routine may stop itself
// or deactivate its own object: it then runs on to its next wait and is gone.
//
// Memory: slots are a SlotPool, wait lists vectors that are cleared, never shrunk; frames come
// from FrameAllocator. A steady state of routines allocates nothing per frame.
class RoutineScheduler {
public:
    explicit RoutineScheduler(World& world);
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    // Runs the routine at once up to its first wait, hosted by host. On a host whose object is
    // not active in the hierarchy (or is being destroyed) it logs an error naming the object,
    // drops the routine and returns an invalid handle. A routine that ends before its first
    // wait returns a handle that is already not running.
    RoutineHandle Start(Component& host, Routine routine);
    // Ends the routine (nothing for a stale or default handle).
    void Stop(RoutineHandle handle);
    // Ends every routine hosted by host. Cost: one pass over the slots.
    void StopAllOf(Component& host);
    bool IsRunning(RoutineHandle handle) const;
    // The host of a running routine; null when it is not running.
    Component* HostOf(RoutineHandle handle) const;
    size_t RunningCount() const { return mRunningCount; }
    // Makes room for this many routines (and waits) at once, so the first frames grow nothing.
    void Reserve(size_t routines);

    // Frame steps, called by World::Step.
    void ResumeTimed();      // 4: next-frame waits, and second waits whose time has come
    void ResumeTweenWaits(); // 5: waits on tweens that are complete or dead
    void ResumeEndOfFrame(); // 8: end-of-frame waits

private:
    friend struct NextFrame;
    friend struct WaitForEndOfFrame;
    friend struct WaitForSeconds;
    friend class TweenWait;
    friend class RoutineEndWait;
    friend struct RoutinePromise::FinalWait;
    friend class Routine::NestedWait;

    // A slot in use holds a routine that runs, or one that has ended and whose frames are not
    // destroyed yet; it is released (and its handles go stale) once they are.
    enum class SlotState : uint8_t { Free, Running, Ended };

    struct Slot {
        RoutineFrame root;       // the outermost frame (owns the nested ones through its locals)
        RoutineFrame current;    // the innermost frame: the one to resume
        Component* host = nullptr;
        uint64_t ticket = 0;     // names the current wait; 0 while not waiting
        SlotState state = SlotState::Free;
        bool executing = false;  // its code is on the stack right now
    };
    struct TimedWait {
        uint64_t ticket;
        uint32_t slot;
        int64_t earliestFrame; // frame count from which it may resume
        double resumeAt;       // game time from which it may resume
    };
    struct Wait {
        uint64_t ticket;
        uint32_t slot;
    };
    struct TweenWaitEntry {
        uint64_t ticket;
        uint32_t slot;
        Tween tween;
    };
    struct EndWait {
        uint64_t ticket;
        uint32_t slot;
        RoutineHandle target;
    };

    // Called by the wait objects. `frame` is the innermost frame, which is what resumes.
    void SuspendTimed(RoutineFrame frame, int64_t earliestFrame, double resumeAt);
    void SuspendEndOfFrame(RoutineFrame frame);
    bool SuspendOnTween(RoutineFrame frame, const Tween& tween);
    bool SuspendOnRoutine(RoutineFrame frame, RoutineHandle target);
    Coro::coroutine_handle<> EnterNested(RoutineFrame parent, RoutineFrame child);
    Coro::coroutine_handle<> LeaveFrame(RoutineFrame frame);
    double Now() const;
    int64_t FrameCount() const;

    // Marks the slot for a wait and returns the wait's ticket; 0 when the routine was stopped
    // and must not wait any more (its frames are destroyed once it is back here).
    uint64_t BeginWait(RoutineFrame frame);
    bool IsWaiting(uint32_t slot, uint64_t ticket) const;
    void Run(uint32_t index);
    void End(uint32_t index);
    void ReleaseWaitersOf(RoutineHandle ended);
    // Destroys the frames of ended routines and resumes the routines that waited on them.
    // Only at the outermost level: never while routine code is on the stack.
    void Settle();
    void ReportException(uint32_t index);

    World& mWorld;
    SlotPool<Slot> mSlots;
    std::vector<uint32_t> mEndedSlots;  // frames waiting to be destroyed
    std::vector<TimedWait> mTimed;      // in suspension order
    std::vector<TimedWait> mTimedDue;
    std::vector<Wait> mEndOfFrame;      // in suspension order
    std::vector<Wait> mEndOfFrameDue;
    std::vector<TweenWaitEntry> mTweenWaits;
    std::vector<TweenWaitEntry> mTweenDue;
    std::vector<EndWait> mEndWaits;
    std::vector<Wait> mReady;           // waiters of ended routines, to resume in Settle
    size_t mRunningCount = 0;
    uint64_t mNextTicket = 1;
    int mDepth = 0;                     // routine code (or frame teardown) on the stack
    bool mSettling = false;
};

} // namespace Engine
