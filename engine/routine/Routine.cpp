/*
 * Passes finished frames and nested waits to the scheduler; the handle it returns is resumed next,
 * without growing the call stack.
 */
#include "engine/routine/Routine.h"

#include "engine/routine/RoutineScheduler.h"

namespace Engine {

Coro::coroutine_handle<> RoutinePromise::FinalWait::await_suspend(RoutineFrame frame) const noexcept {
    return frame.promise().mScheduler->LeaveFrame(frame);
}

Coro::coroutine_handle<> Routine::NestedWait::await_suspend(RoutineFrame parent) const {
    return parent.promise().mScheduler->EnterNested(parent, mChild);
}

} // namespace Engine
