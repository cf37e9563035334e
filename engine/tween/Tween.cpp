/*
 * Implements the tween handle as a thin front to slots owned by the manager. Calls look the slot
 * up afresh, so copies of a handle act on the same state and a stale one finds nothing. Options
 * and queries use Find and so also reach tweens inside a sequence, while control calls use
 * FindTopLevel. Sequence building is passed to the manager's Place, with the kind of placement and
 * a time.
 */
#include "engine/tween/Tween.h"

#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenSlot.h"

#include <cstdint>
#include <limits>

namespace Engine {

bool Tween::IsActive() const { return mManager && mManager->Find(*this); }

bool Tween::IsComplete() const {
    const TweenSlot* slot = mManager ? mManager->Find(*this) : nullptr;
    return slot && slot->complete;
}

bool Tween::IsPlaying() const {
    const TweenSlot* slot = mManager ? mManager->Find(*this) : nullptr;
    // The tween's own completion is tested before climbing, because a child can be finished while
    // its sequence still runs.
    if (!slot || slot->complete) return false;
    // Parents are slot indices, and sequences may be nested, so the climb ends at the outermost
    // one, whose playing flag decides.
    while (slot->parent != cNoTween)
        slot = &mManager->SlotAt(slot->parent); // a child plays with its sequence
    return slot->playing && !slot->complete;
}

float Tween::Duration(bool includeLoops) const {
    const TweenSlot* slot = mManager ? mManager->Find(*this) : nullptr;
    if (!slot) return 0.0f;
    if (!includeLoops) return slot->duration;
    // Infinite loops have no finite total, so they are answered before Total is asked.
    return slot->Infinite() ? std::numeric_limits<float>::infinity() : slot->Total();
}

float Tween::Elapsed() const {
    const TweenSlot* slot = mManager ? mManager->Find(*this) : nullptr;
    return slot ? slot->elapsed : 0.0f;
}

Tween Tween::SetEase(Ease ease) {
    // A handle without a manager yields a null slot, so the setter falls through and still returns
    // the handle for chaining. Sequences keep their ease untouched.
    if (TweenSlot* slot = mManager ? mManager->Find(*this) : nullptr; slot && !slot->IsSequence()) slot->ease = ease;
    return *this;
}

Tween Tween::SetDelay(float seconds) {
    // Written as a test for greater than zero, so NaN becomes 0 along with negative delays.
    if (TweenSlot* slot = mManager ? mManager->Find(*this) : nullptr) slot->delay = seconds > 0.0f ? seconds : 0.0f;
    return *this;
}

Tween Tween::SetRelative(bool relative) {
    if (TweenSlot* slot = mManager ? mManager->Find(*this) : nullptr) slot->relative = relative;
    return *this;
}

Tween Tween::SetId(std::string_view id) {
    if (TweenSlot* slot = mManager ? mManager->Find(*this) : nullptr) {
        // Text hashes and object addresses share the one id field, so the kind must be set
        // together with it to tell which it holds.
        slot->idKind = TweenIdKind::Text;
        slot->id = TweenManager::TextId(id);
    }
    return *this;
}

Tween Tween::SetId(const void* id) {
    if (TweenSlot* slot = mManager ? mManager->Find(*this) : nullptr) {
        // A null pointer clears the id, a text id included.
        slot->idKind = id ? TweenIdKind::Object : TweenIdKind::None;
        slot->id = static_cast<uint64_t>(reinterpret_cast<uintptr_t>(id));
    }
    return *this;
}

Tween Tween::SetTarget(const void* target, GameObject* owner) {
    if (TweenSlot* slot = mManager ? mManager->Find(*this) : nullptr) {
        slot->target = target;
        slot->owner = owner;
    }
    return *this;
}

Tween Tween::SetAutoKill(bool autoKill) {
    if (TweenSlot* slot = mManager ? mManager->Find(*this) : nullptr) slot->autoKill = autoKill;
    return *this;
}

Tween Tween::SetLoops(int count, LoopType type) {
    if (TweenSlot* slot = mManager ? mManager->Find(*this) : nullptr) {
        // Any negative count is stored as -1, the endless value, and 0 is raised to 1: -5 gives
        // -1, 0 gives 1, 3 stays 3.
        slot->loops = count < 0 ? -1 : (count == 0 ? 1 : count);
        slot->loopType = type;
    }
    return *this;
}

Tween Tween::OnComplete(Callback callback) {
    // Replaces the earlier callback; only one is kept per tween.
    if (TweenSlot* slot = mManager ? mManager->Find(*this) : nullptr) slot->onComplete = std::move(callback);
    return *this;
}

Tween Tween::OnUpdate(Callback callback) {
    if (TweenSlot* slot = mManager ? mManager->Find(*this) : nullptr) slot->onUpdate = std::move(callback);
    return *this;
}

Tween Tween::Pause() {
    if (TweenSlot* slot = mManager ? mManager->FindTopLevel(*this) : nullptr) slot->playing = false;
    return *this;
}

Tween Tween::Play() {
    if (TweenSlot* slot = mManager ? mManager->FindTopLevel(*this) : nullptr) slot->playing = true;
    return *this;
}

Tween Tween::Restart() {
    // The lookup must come first: the manager receives a bare index, which carries no generation
    // and could otherwise name a recycled slot. Kill and Complete follow the same order.
    if (mManager && mManager->FindTopLevel(*this)) mManager->RestartTopLevel(mIndex);
    return *this;
}

void Tween::Kill(bool complete) {
    if (!mManager || !mManager->FindTopLevel(*this)) return;
    // The flag makes the tween go away after completing even with auto-kill off; Complete passes
    // false and leaves that choice to the option.
    if (complete)
        mManager->CompleteTopLevel(mIndex, true);
    else
        mManager->Free(mIndex);
}

void Tween::Complete() {
    if (mManager && mManager->FindTopLevel(*this)) mManager->CompleteTopLevel(mIndex, false);
}

Tween Tween::Append(Tween child) {
    // Only a handle without a manager returns here directly; a stale one that still has its
    // manager is left for Place to deal with.
    return mManager ? mManager->Place(*this, TweenManager::Placement::Append, 0.0f, child) : *this;
}

Tween Tween::Join(Tween child) {
    return mManager ? mManager->Place(*this, TweenManager::Placement::Join, 0.0f, child) : *this;
}

Tween Tween::Insert(float atTime, Tween child) {
    return mManager ? mManager->Place(*this, TweenManager::Placement::Insert, atTime, child) : *this;
}

Tween Tween::AppendInterval(float seconds) {
    // An interval has no child, so an empty handle fills that argument and the time argument
    // carries the length.
    return mManager ? mManager->Place(*this, TweenManager::Placement::Interval, seconds, Tween()) : *this;
}

Tween Tween::AppendCallback(Callback callback) {
    const TweenSlot* slot = mManager ? mManager->Find(*this) : nullptr;
    // Checked first so that a refused call does not leave a stray callback tween behind.
    if (!slot || !slot->IsSequence() || slot->started)
        return mManager ? mManager->Place(*this, TweenManager::Placement::Interval, 0.0f, Tween()) : *this;
    // The callback becomes a tween of its own and is appended like any other child, so it holds
    // its place in the sequence's order.
    return mManager->Place(*this, TweenManager::Placement::Append, 0.0f, mManager->MakeCallback(std::move(callback)));
}

} // namespace Engine
