/*
 * Holds a callable of a type known only at construction in a fixed buffer, with two function
 * pointers that remember how to treat it: one calls it, the other copies, moves or destroys it.
 * The converting constructor sets both, and later copies, moves and calls go through them. An
 * empty object has both pointers null, and its storage then holds nothing to destroy.
 */
#pragma once
#include "engine/core/Assert.h"

#include <cstddef>
#include <new>
#include <type_traits>
#include <utility>

namespace Engine {

// A callable stored inside the object: never allocates. Used for tween callbacks, button
// handlers and other hot-path callbacks, so starting a tween allocates nothing. A callable
// larger than Capacity bytes is a compile error (capture a pointer to the state instead).
template <class Signature, size_t Capacity = 48> class InplaceFunction;

template <class R, class... Args, size_t Capacity> class InplaceFunction<R(Args...), Capacity> {
public:
    InplaceFunction() = default;
    InplaceFunction(std::nullptr_t) {}

    // Disabled for InplaceFunction itself; otherwise copying a non-const one would match this
    // template better than the copy constructor and try to nest it.
    template <class F, class = std::enable_if_t<!std::is_same_v<std::decay_t<F>, InplaceFunction>>>
    InplaceFunction(F&& callable) {
        using Stored = std::decay_t<F>;
        static_assert(sizeof(Stored) <= Capacity, "callable too large for InplaceFunction: capture less");
        static_assert(alignof(Stored) <= alignof(std::max_align_t), "callable over-aligned");
        new (mStorage) Stored(std::forward<F>(callable));
        // The lambda captures nothing, so it converts to a plain function pointer; Stored is fixed
        // inside it.
        mInvoke = [](void* storage, Args... args) -> R {
            return (*static_cast<Stored*>(storage))(std::forward<Args>(args)...);
        };
        mManage = [](void* destination, void* source, Operation operation) {
            switch (operation) {
            // This case is compiled for each callable, so one that can only be moved does not
            // compile, even if it is never copied.
            case Operation::Copy: new (destination) Stored(*static_cast<const Stored*>(source)); break;
            case Operation::Move: new (destination) Stored(std::move(*static_cast<Stored*>(source))); break;
            case Operation::Destroy: static_cast<Stored*>(source)->~Stored(); break;
            }
        };
    }

    InplaceFunction(const InplaceFunction& other) { CopyFrom(other); }
    InplaceFunction(InplaceFunction&& other) noexcept { MoveFrom(other); }
    InplaceFunction& operator=(const InplaceFunction& other) {
        // Without this check, Reset would destroy the callable before it is copied.
        if (this != &other) {
            Reset();
            CopyFrom(other);
        }
        return *this;
    }
    InplaceFunction& operator=(InplaceFunction&& other) noexcept {
        if (this != &other) {
            Reset();
            MoveFrom(other);
        }
        return *this;
    }
    InplaceFunction& operator=(std::nullptr_t) {
        Reset();
        return *this;
    }
    ~InplaceFunction() { Reset(); }

    explicit operator bool() const { return mInvoke != nullptr; }

    // Const here does not reach the callable: it is called as non-const, so a mutable lambda keeps
    // changes to its captures between calls.
    R operator()(Args... args) const {
        ENGINE_ASSERT(mInvoke, "calling an empty InplaceFunction");
        return mInvoke(const_cast<unsigned char*>(mStorage), std::forward<Args>(args)...);
    }

    void Reset() {
        if (mManage) mManage(nullptr, mStorage, Operation::Destroy);
        mInvoke = nullptr;
        mManage = nullptr;
    }

private:
    enum class Operation { Copy, Move, Destroy };
    using Invoke = R (*)(void*, Args...);
    using Manage = void (*)(void*, void*, Operation);

    // Needs this object to be empty, as the storage is overwritten without destroying anything.
    // The pointers are set last, so if the callable's copy throws, the object stays empty.
    void CopyFrom(const InplaceFunction& other) {
        if (!other.mInvoke) return;
        other.mManage(mStorage, const_cast<unsigned char*>(other.mStorage), Operation::Copy);
        mInvoke = other.mInvoke;
        mManage = other.mManage;
    }
    void MoveFrom(InplaceFunction& other) {
        if (!other.mInvoke) return;
        other.mManage(mStorage, other.mStorage, Operation::Move);
        mInvoke = other.mInvoke;
        mManage = other.mManage;
        // The moved-from callable still exists in the other storage; this destroys it and leaves
        // the other object empty.
        other.Reset();
    }

    alignas(std::max_align_t) unsigned char mStorage[Capacity];
    Invoke mInvoke = nullptr;
    Manage mManage = nullptr;
};

} // namespace Engine
