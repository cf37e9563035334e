/*
 * Turns a co_await on one of the wait objects into a wait at the scheduler found through the
 * frame's promise. The void versions always suspend; the bool versions pass on the scheduler's
 * answer, where false means go on at once.
 */
#include "engine/routine/RoutineWaits.h"

#include "engine/core/Log.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineScheduler.h"

#include <cmath>
#include <limits>

namespace Engine {

void NextFrame::await_suspend(RoutineFrame frame) const {
    RoutineScheduler& scheduler = *frame.promise().mScheduler;
    // The lowest double makes the time test pass always, so only the frame count holds this wait.
    scheduler.SuspendTimed(frame, scheduler.FrameCount() + 1, std::numeric_limits<double>::lowest());
}

void WaitForSeconds::await_suspend(RoutineFrame frame) const {
    RoutineScheduler& scheduler = *frame.promise().mScheduler;
    double wait = static_cast<double>(seconds);
    if (std::isnan(wait)) {
        // Durations often come from settings data; a NaN would hold the routine forever.
        Log::Error("WaitForSeconds given NaN seconds: waiting 0 s instead");
        wait = 0.0;
    }
    // Frame 0 leaves only the time test: 0.5 s asked at 12.0 is due at 12.5.
    scheduler.SuspendTimed(frame, 0, scheduler.Now() + wait);
}

void WaitForEndOfFrame::await_suspend(RoutineFrame frame) const {
    frame.promise().mScheduler->SuspendEndOfFrame(frame);
}

bool TweenWait::await_suspend(RoutineFrame frame) const {
    return frame.promise().mScheduler->SuspendOnTween(frame, mTween);
}

bool RoutineEndWait::await_suspend(RoutineFrame frame) const {
    return frame.promise().mScheduler->SuspendOnRoutine(frame, mHandle);
}

} // namespace Engine
