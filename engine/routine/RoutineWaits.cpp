#include "engine/routine/RoutineWaits.h"

#include "engine/routine/Routine.h"
#include "engine/routine/RoutineScheduler.h"

#include <limits>

namespace Engine {

void NextFrame::await_suspend(RoutineFrame frame) const {
    RoutineScheduler& scheduler = *frame.promise().mScheduler;
    scheduler.SuspendTimed(frame, scheduler.FrameCount() + 1, std::numeric_limits<double>::lowest());
}

void WaitForSeconds::await_suspend(RoutineFrame frame) const {
    RoutineScheduler& scheduler = *frame.promise().mScheduler;
    scheduler.SuspendTimed(frame, 0, scheduler.Now() + static_cast<double>(seconds));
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
