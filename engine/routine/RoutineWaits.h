#pragma once
#include "engine/routine/RoutineHandle.h"
#include "engine/tween/Tween.h"

#include "engine/routine/Coroutine.h"

// What a routine can wait for. Each wait object keeps no state of its own between waits, so a
// component may hold one (`WaitForSeconds mWaitForSecond{0.1f};`) and co_await it again and
// again. All of them only work inside a routine (a function returning Engine::Routine).
namespace Engine {

class RoutinePromise;
using RoutineFrame = Coro::coroutine_handle<RoutinePromise>;

// co_await NextFrame{}: resumes at step 4 of the next frame (never in the frame it waited in).
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(RoutineFrame frame) const;
    void await_resume() const noexcept {}
};

// co_await WaitForEndOfFrame{}: resumes at step 8 (after late hooks and render). Waiting again
// from step 8 resumes at the next frame's step 8.
struct WaitForEndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(RoutineFrame frame) const;
    void await_resume() const noexcept {}
};

// co_await WaitForSeconds{0.5f}: resumes at the first step 4 at which game time has reached
// the time of the wait + seconds. Game time is scaled: a time scale of 0 holds it.
struct WaitForSeconds {
    float seconds = 0.0f;

    bool await_ready() const noexcept { return false; }
    void await_suspend(RoutineFrame frame) const;
    void await_resume() const noexcept {}
};

// co_await tween: resumes at step 5 once the tween is complete or no longer active (killed or
// recycled). A tween that is already done does not suspend.
class TweenWait {
public:
    explicit TweenWait(const Tween& tween) : mTween(tween) {}
    bool await_ready() const { return !mTween.IsActive() || mTween.IsComplete(); }
    bool await_suspend(RoutineFrame frame) const;
    void await_resume() const noexcept {}

private:
    Tween mTween;
};
inline TweenWait operator co_await(const Tween& tween) { return TweenWait(tween); }

// co_await handle: resumes right after that routine ends (returns, is stopped, or throws);
// at once when it is not running (ended, stale or default handle).
class RoutineEndWait {
public:
    explicit RoutineEndWait(RoutineHandle handle) : mHandle(handle) {}
    bool await_ready() const noexcept { return !mHandle.Valid(); }
    bool await_suspend(RoutineFrame frame) const;
    void await_resume() const noexcept {}

private:
    RoutineHandle mHandle;
};
inline RoutineEndWait operator co_await(RoutineHandle handle) { return RoutineEndWait(handle); }

} // namespace Engine
