/*
 * Runs coroutines in pooled slots, one slot for a routine and all the routines it awaits inline.
 * Start fills a slot and runs it to its first wait; the Suspend functions then file a slot and
 * ticket in one of the wait lists, and the frame steps pass due entries to Run. A ticket that no
 * longer matches its slot marks an entry as dead, so stopping a routine never searches the timed,
 * tween or end-of-frame lists. End only marks and queues; Settle destroys frames and resumes
 * waiters once no routine code is on the stack.
 */
#include "engine/routine/RoutineScheduler.h"

#include "engine/core/Assert.h"
#include "engine/core/Log.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/World.h"

#include <exception>
#include <utility>

namespace Engine {
namespace {

constexpr double cTimeEpsilon = Clock::cTimeEpsilon;

// A tween that was killed counts as done too; otherwise its waiter would stay suspended for ever.
bool TweenDone(const Tween& tween) { return !tween.IsActive() || tween.IsComplete(); }

} // namespace

RoutineScheduler::RoutineScheduler(World& world) : mWorld(world) {}

RoutineScheduler::~RoutineScheduler() {
    // The scene is cleared before the services go, so this finds nothing in a normal shutdown.
    ++mDepth;
    // With mDepth raised, a Settle reached from a local's destructor returns at once, so this loop
    // stays the only place that destroys frames.
    for (uint32_t i = 0; i < mSlots.Size(); ++i)
        if (RoutineFrame root = std::exchange(mSlots[i].root, {})) root.destroy();
}

// A slot has at most one current wait, so one number suits every list. Entries of stopped routines
// stay until the next sweep and can still push a list past it.
void RoutineScheduler::Reserve(size_t routines) {
    mSlots.Reserve(routines);
    mEndedSlots.reserve(routines);
    mTimed.reserve(routines);
    mTimedDue.reserve(routines);
    mEndOfFrame.reserve(routines);
    mEndOfFrameDue.reserve(routines);
    mTweenWaits.reserve(routines);
    mTweenDue.reserve(routines);
    mEndWaits.reserve(routines);
    mReady.reserve(routines);
}

RoutineHandle RoutineScheduler::Start(Component& host, Routine routine) {
    ENGINE_ASSERT(routine.Valid(), "starting an empty routine (moved from, or started already)");
    ENGINE_ASSERT(host.mObject, "starting a routine on a component that is not on an object");
    const GameObject& object = host.GetGameObject();
    if (object.IsDestroyPending() || !object.ActiveInHierarchy()) {
        Log::Error("routine not started: object '{}' is {}", object.Name(),
                   object.IsDestroyPending() ? "being destroyed" : "not active in the hierarchy");
        return {};
    }

    const SlotId id = mSlots.Acquire();
    const uint32_t index = id.index;
    // From here the slot owns the frame, and Settle destroys it after the routine has ended.
    RoutineFrame frame = routine.Release();
    frame.promise().mScheduler = this;
    frame.promise().mSlot = index;

    Slot& slot = mSlots[index];
    slot.root = frame;
    slot.current = frame;
    slot.host = &host;
    slot.ticket = 0;
    slot.state = SlotState::Running;
    // Both counts go up before Run, because the routine may end inside it and End takes them down
    // again.
    ++host.mRoutineCount;
    ++mRunningCount;
    // Built before Run: by the time Settle returns, the slot may have been released and even taken
    // by another routine.
    const RoutineHandle handle(index, id.generation);

    Run(index);
    // Does nothing when Start was called from routine code; the outermost caller settles later.
    Settle();
    return handle;
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    if (!IsRunning(handle)) return;
    End(handle.mIndex);
    Settle();
}

void RoutineScheduler::StopAllOf(Component& host) {
    // End runs no routine code, so the slots cannot change under this pass. It also lowers
    // mRoutineCount, which stops the loop at the host's last routine.
    for (uint32_t i = 0; i < mSlots.Size() && host.mRoutineCount > 0; ++i)
        if (mSlots[i].state == SlotState::Running && mSlots[i].host == &host) End(i);
    Settle();
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
    const Slot* slot = mSlots.Find(SlotId{handle.mIndex, handle.mGeneration});
    // The state test matters: an ended routine keeps its slot and generation until its frames are
    // destroyed.
    return slot && slot->state == SlotState::Running;
}

Component* RoutineScheduler::HostOf(RoutineHandle handle) const {
    return IsRunning(handle) ? mSlots[handle.mIndex].host : nullptr;
}

// ---- frame steps ------------------------------------------------------------------------------
// Each step first picks the waits that are due, then resumes them in suspension order. A routine
// that waits again while the step runs lands behind everything picked, so it is not resumed
// twice in one step and keeps its place in the order for the next frame.

void RoutineScheduler::ResumeTimed() {
    // The tolerance lets a wait come due this frame when rounding leaves the clock a hair short of
    // resumeAt.
    const double now = Now() + cTimeEpsilon;
    const int64_t frame = FrameCount();
    mTimedDue.clear();
    size_t kept = 0;
    for (size_t i = 0; i < mTimed.size(); ++i) {
        const TimedWait& wait = mTimed[i];
        // End zeroes the slot's ticket, so entries of stopped routines are dropped here.
        if (!IsWaiting(wait.slot, wait.ticket)) continue;
        // Both limits must be met. With earliestFrame 11 and resumeAt 5.0, a wait stays at frame
        // 11 if now is 4.9 and resumes at frame 12 if now is 5.02.
        if (frame >= wait.earliestFrame && now >= wait.resumeAt)
            mTimedDue.push_back(wait);
        else
            mTimed[kept++] = wait;
    }
    // Must come before the first Run: resumed routines append new waits to mTimed, and a later
    // resize would cut them off.
    mTimed.resize(kept);
    for (size_t i = 0; i < mTimedDue.size(); ++i) {
        const TimedWait wait = mTimedDue[i];
        if (!IsWaiting(wait.slot, wait.ticket)) continue; // stopped by a routine resumed before it
        Run(wait.slot);
        // Settling after each routine lets those waiting for its end resume before the next due
        // entry.
        Settle();
    }
    mTimedDue.clear();
}

void RoutineScheduler::ResumeTweenWaits() {
    mTweenDue.clear();
    size_t kept = 0;
    for (size_t i = 0; i < mTweenWaits.size(); ++i) {
        const TweenWaitEntry& wait = mTweenWaits[i];
        if (!IsWaiting(wait.slot, wait.ticket)) continue;
        // Tested for all entries before any routine resumes, so a tween finished by a routine
        // resumed below is noticed at the next call.
        if (TweenDone(wait.tween))
            mTweenDue.push_back(wait);
        else
            mTweenWaits[kept++] = wait;
    }
    mTweenWaits.resize(kept);
    for (size_t i = 0; i < mTweenDue.size(); ++i) {
        const TweenWaitEntry wait = mTweenDue[i];
        if (!IsWaiting(wait.slot, wait.ticket)) continue;
        Run(wait.slot);
        Settle();
    }
    mTweenDue.clear();
}

void RoutineScheduler::ResumeEndOfFrame() {
    // Every entry is due, so the lists are swapped instead of filtered. Waits filed during the
    // loop land in the emptied list and stay for the next call.
    mEndOfFrameDue.swap(mEndOfFrame);
    mEndOfFrame.clear();
    for (size_t i = 0; i < mEndOfFrameDue.size(); ++i) {
        const Wait wait = mEndOfFrameDue[i];
        if (!IsWaiting(wait.slot, wait.ticket)) continue;
        Run(wait.slot);
        Settle();
    }
    mEndOfFrameDue.clear();
}

// ---- waits ------------------------------------------------------------------------------------

double RoutineScheduler::Now() const { return mWorld.GetClock().Time(); }
int64_t RoutineScheduler::FrameCount() const { return mWorld.GetClock().FrameCount(); }

// Tickets count up from 1 and are not reused, which leaves 0 free to mean "not waiting". A stopped
// routine gets 0 and files no entry; it still suspends, which brings control back to Run.
uint64_t RoutineScheduler::BeginWait(RoutineFrame frame) {
    Slot& slot = mSlots[frame.promise().mSlot];
    if (slot.state != SlotState::Running) return 0;
    slot.current = frame;
    slot.ticket = mNextTicket++;
    return slot.ticket;
}

// Example: an entry holds ticket 7, its routine is stopped and the slot's next routine waits with
// ticket 9. The slot is running again, but 7 does not match 9, so the old entry cannot wake the
// newcomer.
bool RoutineScheduler::IsWaiting(uint32_t slot, uint64_t ticket) const {
    const Slot& entry = mSlots[slot];
    return entry.state == SlotState::Running && entry.ticket == ticket;
}

void RoutineScheduler::SuspendTimed(RoutineFrame frame, int64_t earliestFrame, double resumeAt) {
    if (const uint64_t ticket = BeginWait(frame))
        mTimed.push_back({ticket, frame.promise().mSlot, earliestFrame, resumeAt});
}

void RoutineScheduler::SuspendEndOfFrame(RoutineFrame frame) {
    if (const uint64_t ticket = BeginWait(frame)) mEndOfFrame.push_back({ticket, frame.promise().mSlot});
}

bool RoutineScheduler::SuspendOnTween(RoutineFrame frame, const Tween& tween) {
    if (const uint64_t ticket = BeginWait(frame)) mTweenWaits.push_back({ticket, frame.promise().mSlot, tween});
    // True even when no entry was filed: false would let a stopped routine carry on past its wait.
    return true;
}

bool RoutineScheduler::SuspendOnRoutine(RoutineFrame frame, RoutineHandle target) {
    // False lets the caller continue at once. An ended target does not pass through
    // ReleaseWaitersOf again, so an entry for it would never be released.
    if (!IsRunning(target)) return false;
    const uint32_t index = frame.promise().mSlot;
    ENGINE_ASSERT(target.mIndex != index, "a routine waits for its own end");
    if (const uint64_t ticket = BeginWait(frame)) mEndWaits.push_back({ticket, index, target});
    return true;
}

// The returned handle is resumed next, without going back through Run. The child shares its
// parent's slot, so a wait inside it suspends the whole routine and one Stop ends all its frames.
Coro::coroutine_handle<> RoutineScheduler::EnterNested(RoutineFrame parent, RoutineFrame child) {
    const uint32_t index = parent.promise().mSlot;
    Slot& slot = mSlots[index];
    if (slot.state != SlotState::Running) return Coro::noop_coroutine(); // stopped: go no deeper
    RoutinePromise& promise = child.promise();
    ENGINE_ASSERT(!promise.mScheduler, "a routine awaited while it runs elsewhere");
    promise.mScheduler = this;
    promise.mSlot = index;
    promise.mParent = parent;
    slot.current = child;
    return child;
}

Coro::coroutine_handle<> RoutineScheduler::LeaveFrame(RoutineFrame frame) {
    RoutinePromise& promise = frame.promise();
    Slot& slot = mSlots[promise.mSlot];
    // The no-op handle gives control back to Run. That happens for the outermost frame, and for a
    // stopped routine, whose parent code must not continue.
    if (!promise.mParent || slot.state != SlotState::Running) return Coro::noop_coroutine();
    slot.current = promise.mParent;
    return promise.mParent;
}

// ---- running and ending -----------------------------------------------------------------------

void RoutineScheduler::Run(uint32_t index) {
    RoutineFrame frame;
    {
        Slot& slot = mSlots[index];
        slot.executing = true;
        // No ticket while executing, so a leftover list entry cannot resume a coroutine that is
        // already running.
        slot.ticket = 0;
        frame = slot.current;
    }
    // Holds off Settle, so that a routine stopping itself does not have its frames destroyed under
    // it.
    ++mDepth;
    frame.resume();
    --mDepth;
    // Routines started meanwhile may have grown the slot array: look the slot up again.
    Slot& slot = mSlots[index];
    slot.executing = false;
    // Not done means it suspended at a wait, or was stopped and suspended; in the second case End
    // has already queued it.
    if (!slot.root.done()) return;
    // Reported before End, which clears the host that the message names.
    if (slot.root.promise().mException) ReportException(index);
    // A routine that stopped itself and then ran to its end has been through End already.
    if (slot.state == SlotState::Running) End(index);
}

void RoutineScheduler::ReportException(uint32_t index) {
    Slot& slot = mSlots[index];
    const std::exception_ptr exception = std::exchange(slot.root.promise().mException, nullptr);
    const std::string_view where =
        slot.state == SlotState::Running ? std::string_view(slot.host->GetGameObject().Name()) : "(stopped)";
    try {
        std::rethrow_exception(exception);
    } catch (const std::exception& error) {
        Log::Error("routine on object '{}' ended by an exception: {}", where, error.what());
    } catch (...) {
        Log::Error("routine on object '{}' ended by an exception of unknown type", where);
    }
}

// Only bookkeeping, because the routine's own code may be on the stack. The state changes before
// the waiters are released, so the ended routine's own entry in mEndWaits is dropped as well.
void RoutineScheduler::End(uint32_t index) {
    Slot& slot = mSlots[index];
    ENGINE_ASSERT(slot.state == SlotState::Running, "ending a routine that is not running");
    const RoutineHandle ended(index, mSlots.Generation(index));
    slot.state = SlotState::Ended;
    slot.ticket = 0;
    --slot.host->mRoutineCount;
    slot.host = nullptr;
    --mRunningCount;
    mEndedSlots.push_back(index);
    ReleaseWaitersOf(ended);
}

// Waiters move to mReady with their tickets, in order, and are not resumed here. Settle checks the
// ticket again, as a waiter may be stopped in between.
void RoutineScheduler::ReleaseWaitersOf(RoutineHandle ended) {
    size_t kept = 0;
    for (size_t i = 0; i < mEndWaits.size(); ++i) {
        const EndWait& wait = mEndWaits[i];
        if (!IsWaiting(wait.slot, wait.ticket)) continue;
        if (wait.target == ended)
            mReady.push_back({wait.ticket, wait.slot});
        else
            mEndWaits[kept++] = wait;
    }
    mEndWaits.resize(kept);
}

void RoutineScheduler::Settle() {
    if (mDepth > 0 || mSettling) return;
    mSettling = true;
    size_t nextReady = 0;
    for (;;) {
        // Teardown goes before waiters, so a resumed waiter finds the locals of the routine it
        // waited for already destroyed.
        if (!mEndedSlots.empty()) {
            const uint32_t index = mEndedSlots.back();
            mEndedSlots.pop_back();
            ENGINE_ASSERT(!mSlots[index].executing, "destroying the frames of a routine that runs");
            RoutineFrame root = std::exchange(mSlots[index].root, {});
            mSlots[index].current = {};
            // Locals' destructors run here and may start or stop routines: they are settled too.
            ++mDepth;
            root.destroy();
            --mDepth;
            // Released only after destroy, so a routine started by a local's destructor cannot be
            // given this slot. The slot is looked up again because such a start may grow the
            // array.
            mSlots[index].state = SlotState::Free;
            mSlots.Release(index);
            continue;
        }
        if (nextReady < mReady.size()) {
            // Copied, since Run may append to mReady. If A waits for B and C for A, B's end
            // resumes A here; should A return, C is appended, A's frames are destroyed on the next
            // pass and then C runs, all without recursion.
            const Wait wait = mReady[nextReady++];
            if (IsWaiting(wait.slot, wait.ticket)) Run(wait.slot);
            continue;
        }
        break;
    }
    mReady.clear();
    mSettling = false;
}

} // namespace Engine
