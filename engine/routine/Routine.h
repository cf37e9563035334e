#pragma once
#include "engine/routine/FrameAllocator.h"
#include "engine/routine/RoutineHandle.h"
#include "engine/routine/RoutineWaits.h"

#include "engine/routine/Coroutine.h"
#include <cstdint>
#include <exception>
#include <utility>

namespace Engine {

class RoutineScheduler;

// A timed routine: a C++20 coroutine hosted by a component.
//
//     Routine Blink(int times) {
//         for (int i = 0; i < times; ++i) {
//             Toggle();
//             co_await WaitForSeconds{0.2f};
//         }
//     }
//     StartRoutine(Blink(3));
//
// Calling the function only creates the routine (nothing runs yet); it runs once it is given
// to Component::StartRoutine (or RoutineScheduler::Start), which runs it at once up to its first
// wait. Besides the waits in RoutineWaits.h, a routine can `co_await Other(...)`: the other
// routine runs at once inside the same host and, when it ends, this one continues in the same
// step; an exception escaping the other routine is rethrown here.
//
// Cost: the frame comes from FrameAllocator (recycled, no system allocation in steady state);
// a Routine object is one pointer and owns the frame until it is started.
class Routine {
public:
    using promise_type = RoutinePromise;

    Routine() = default;
    Routine(Routine&& other) noexcept : mFrame(std::exchange(other.mFrame, {})) {}
    Routine& operator=(Routine&& other) noexcept;
    ~Routine();

    // Holds a frame that was not handed to the scheduler yet.
    bool Valid() const { return static_cast<bool>(mFrame); }

    class NestedWait;
    NestedWait operator co_await() const& noexcept;
    NestedWait operator co_await() const&& noexcept;

private:
    friend class RoutinePromise;
    friend class RoutineScheduler;
    explicit Routine(RoutineFrame frame) : mFrame(frame) {}
    RoutineFrame Release() { return std::exchange(mFrame, {}); }

    RoutineFrame mFrame;
};

// The coroutine promise of Routine. Engine internals; game code never names it.
class RoutinePromise {
public:
    static void* operator new(size_t size) { return FrameAllocator::Allocate(size); }
    static void operator delete(void* block, size_t size) noexcept { FrameAllocator::Free(block, size); }

    Routine get_return_object() noexcept { return Routine(RoutineFrame::from_promise(*this)); }
    Coro::suspend_always initial_suspend() const noexcept { return {}; }
    struct FinalWait {
        bool await_ready() const noexcept { return false; }
        Coro::coroutine_handle<> await_suspend(RoutineFrame frame) const noexcept;
        void await_resume() const noexcept {}
    };
    FinalWait final_suspend() const noexcept { return {}; }
    void return_void() const noexcept {}
    void unhandled_exception() noexcept { mException = std::current_exception(); }

private:
    friend class RoutineScheduler;
    friend class Routine;
    friend struct NextFrame;
    friend struct WaitForEndOfFrame;
    friend struct WaitForSeconds;
    friend class TweenWait;
    friend class RoutineEndWait;

    RoutineScheduler* mScheduler = nullptr; // set when started (or entered as a nested routine)
    RoutineFrame mParent;                   // the routine waiting on this one, when nested
    std::exception_ptr mException;          // what escaped the body, if anything
    uint32_t mSlot = 0;                     // the scheduler slot of the outermost routine
};

// co_await on a Routine: runs it as a nested routine of the awaiting one.
class Routine::NestedWait {
public:
    explicit NestedWait(RoutineFrame child) : mChild(child) {}
    bool await_ready() const noexcept { return !mChild || mChild.done(); }
    Coro::coroutine_handle<> await_suspend(RoutineFrame parent) const;
    void await_resume() const;

private:
    RoutineFrame mChild;
};

inline Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (mFrame) mFrame.destroy();
        mFrame = std::exchange(other.mFrame, {});
    }
    return *this;
}

inline Routine::~Routine() {
    if (mFrame) mFrame.destroy();
}

inline Routine::NestedWait Routine::operator co_await() const& noexcept { return NestedWait(mFrame); }
inline Routine::NestedWait Routine::operator co_await() const&& noexcept { return NestedWait(mFrame); }

inline void Routine::NestedWait::await_resume() const {
    if (mChild && mChild.promise().mException)
        std::rethrow_exception(std::exchange(mChild.promise().mException, nullptr));
}

} // namespace Engine
