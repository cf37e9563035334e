/*
 * Runs tweens from a pool of slots: creation fills a slot and lists it in mActive, and Update
 * advances the listed top-level tweens in creation order. UpdateTopLevel waits out the delay, then
 * GoTo reads the start value on first use, applies the value and fires the callbacks. A sequence
 * passes its position on to its children, forwards through GoTo and backwards through RenderTween,
 * which fires neither onUpdate nor onComplete. Callbacks may kill or restart the very tween being
 * advanced, so the timeline methods remember its generation and version, and false from them means
 * the caller must stop touching it.
 */
#include "engine/tween/TweenManager.h"

#include "engine/core/Assert.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/TweenSlot.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Engine {
namespace {

// Sums of float frame times drift by a few ulps: a frame that lands this close to the end completes.
constexpr float cEndTolerance = 1e-5f;
// Passed as the end position of an infinite tween: no finite position reaches it, so GoTo does not
// mark the tween complete.
constexpr float cForever = std::numeric_limits<float>::infinity();

uint64_t HashId(std::string_view text) {
    uint64_t hash = 14695981039346656037ull; // FNV-1a
    for (const char c : text) {
        // Without the cast a negative char would sign-extend and flip the upper 56 bits of the
        // hash.
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211ull;
    }
    return hash;
}

// a·(1 − t) + b·t lands exactly on a at t = 0 and on b at t = 1.
float Mix(float a, float b, float t) { return a * (1.0f - t) + b * t; }
Vec4 Mix(const Vec4& a, const Vec4& b, float t) { return a * (1.0f - t) + b * t; }
// Quat's constructor takes w first, while the Vec4 form keeps w last.
Quat ToQuat(const Vec4& v) { return Quat(v.w, v.x, v.y, v.z); }
Vec4 FromQuat(const Quat& q) { return Vec4(q.x, q.y, q.z, q.w); }
float SafeDuration(float seconds) { return seconds > 0.0f ? seconds : 0.0f; } // also NaN → 0

// The loop a position falls in; a position exactly on a loop boundary is the end of the loop before.
int LoopAt(const TweenSlot& s, float position) {
    if (s.duration <= 0.0f || position <= 0.0f) return 0;
    // With a duration of 2, position 2 gives ceil(1) - 1 = loop 0 and position 2.5 gives
    // ceil(1.25) - 1 = loop 1.
    int loop = static_cast<int>(std::ceil(position / s.duration)) - 1;
    if (!s.Infinite()) loop = std::min(loop, s.loops - 1);
    return std::max(loop, 0);
}

// Loops count from 0, so the second, fourth and so on run back.
bool Backward(const TweenSlot& s, int loop) { return s.loopType == LoopType::Yoyo && (loop & 1) != 0; }

// Linear time fraction of the current loop at a position, yoyo loops flipped.
float FractionAt(const TweenSlot& s, float position) {
    // Tested before the duration, so a zero-length tween is at its start at position 0 and at its
    // end for anything later.
    if (position <= 0.0f) return 0.0f;
    if (s.duration <= 0.0f) return 1.0f;
    const int loop = LoopAt(s, position);
    // With a duration of 2, position 2.5 lies in loop 1 at (2.5 - 2) / 2 = 0.25; a yoyo tween
    // running back there gives 0.75.
    const float fraction = Clamp01((position - static_cast<float>(loop) * s.duration) / s.duration);
    return Backward(s, loop) ? 1.0f - fraction : fraction;
}

// The loop whose end is at endPosition.
int EndLoop(const TweenSlot& s, float endPosition) {
    if (s.duration <= 0.0f) return 0;
    if (!s.Infinite()) return s.loops - 1;
    // An infinite tween's end is a whole number of durations, so rounding to the nearest absorbs
    // float error: an end of 6 with a duration of 2 is the end of loop 2.
    return std::max(0, static_cast<int>(std::lround(endPosition / s.duration)) - 1);
}

// Position of a sequence's timeline inside one loop.
float SequenceLocal(const TweenSlot& s, float position) {
    if (s.duration <= 0.0f) return 0.0f;
    return FractionAt(s, position) * s.duration;
}

float JumpArcs(float fraction, int jumps) {
    // With two jumps, fraction 0.25 gives k = 0.5 and height 1, the top of the first arc; fraction
    // 1 gives k = 2, whose fractional part is 0, so the last jump lands at height 0.
    const float k = fraction * static_cast<float>(jumps);
    const float f = k - std::floor(k);
    return 4.0f * f * (1.0f - f); // one parabola per jump, 1 at its middle
}

} // namespace

TweenManager::TweenManager(World& world) : mWorld(world) {}

TweenManager::~TweenManager() = default;

// ---- storage --------------------------------------------------------------------------------

TweenSlot& TweenManager::SlotAt(uint32_t index) const { return mSlots[index]; }

TweenSlot* TweenManager::Find(const Tween& handle) const {
    // A default handle has a null manager and stops here too; the pool lookup then rejects an
    // outdated generation.
    if (handle.mManager != this) return nullptr;
    return mSlots.Find(SlotId{handle.mIndex, handle.mGeneration});
}

// Null for a tween inside a sequence as well as for a stale handle, so callers treat both alike.
TweenSlot* TweenManager::FindTopLevel(const Tween& handle) const {
    TweenSlot* slot = Find(handle);
    return slot && slot->parent == cNoTween ? slot : nullptr;
}

Tween TweenManager::HandleOf(uint32_t index) const {
    return Tween(const_cast<TweenManager*>(this), index, mSlots.Generation(index));
}

// The generation tells whether the slot still holds the same tween. The version also catches a
// rewind or a forced completion, which leave the tween alive but make a pass in progress out of
// date.
bool TweenManager::IsSame(uint32_t index, uint32_t generation, uint32_t version) const {
    return mSlots.IsLive(SlotId{index, generation}) && SlotAt(index).version == version;
}

// Entries stay in mActive after a tween is freed or placed in a sequence, so each one has to be
// tested before use.
bool TweenManager::TopLevelAlive(const Entry& entry) const {
    const TweenSlot* slot = mSlots.Find(SlotId{entry.index, entry.generation});
    return slot && slot->parent == cNoTween;
}

void TweenManager::SetCapacity(size_t tweens, size_t sequences) {
    // At least 1, because Allocate grows by doubling and zero would stay zero.
    mTweenCapacity = std::max<size_t>(tweens, 1);
    mSequenceCapacity = std::max<size_t>(sequences, 1);
    Reserve();
}

void TweenManager::Reserve() {
    // Tweens and sequences are counted apart but share one pool and one active list, so the room
    // needed is the sum.
    const size_t slots = mTweenCapacity + mSequenceCapacity;
    mSlots.Reserve(slots);
    mActive.reserve(slots);
}

uint32_t TweenManager::Allocate(bool sequence) {
    // References to the members, so the assignment below updates the limit of the chosen kind:
    // with a capacity of 4, the fifth live tween raises it to 8.
    size_t& live = sequence ? mLiveSequences : mLiveTweens;
    size_t& capacity = sequence ? mSequenceCapacity : mTweenCapacity;
    if (live + 1 > capacity) {
        const size_t grown = capacity * 2;
        Log::Warning("Tweens: more than {} {} alive at once; the capacity grows to {}", capacity,
                     sequence ? "sequences" : "tweens", grown);
        capacity = grown;
        Reserve();
    }
    ++live;
    const SlotId id = mSlots.Acquire();
    // Dead entries are dropped before the vector has to grow. During Update its loop walks mActive
    // by index, so the list may then grow but must not shift.
    if (!mUpdating && mActive.size() == mActive.capacity()) CompactActive();
    mActive.push_back({id.index, id.generation});
    return id.index;
}

// Releases a tween and, for a sequence, its whole subtree, without firing onComplete. The slot is
// not unlinked from a parent, so pass a top-level tween; children are freed through the recursion
// here.
void TweenManager::Free(uint32_t index) {
    TweenSlot& slot = SlotAt(index);
    for (uint32_t child = slot.firstChild; child != cNoTween;) {
        // Read first, because freeing the child resets its links.
        const uint32_t next = SlotAt(child).nextSibling;
        Free(child);
        child = next;
    }
    // Must come before the reset below, which wipes the kind that selects the counter.
    --(slot.IsSequence() ? mLiveSequences : mLiveTweens);
    // The version is carried across the reset so that it goes on rising instead of repeating an
    // earlier number.
    const uint32_t version = slot.version + 1;
    slot = TweenSlot{}; // releases the callbacks' captures now
    slot.version = version;
    mSlots.Release(index);
}

void TweenManager::CompactActive() {
    // Also drops tweens that became sequence children, which are reached through their parent's
    // links from then on. The order of the remaining entries is kept.
    std::erase_if(mActive, [this](const Entry& entry) { return !TopLevelAlive(entry); });
}

// ---- creation -------------------------------------------------------------------------------

Tween TweenManager::MakeTransformTween(TweenKind kind, Transform& transform, const Vec4& to, float duration) {
    const uint32_t index = Allocate(false);
    TweenSlot& slot = SlotAt(index);
    slot.kind = kind;
    slot.transform = &transform;
    // The target lets Kill find the tween by its transform; the owner lets OnObjectsDestroyed end
    // it with the object.
    slot.target = &transform;
    slot.owner = &transform.GetGameObject();
    slot.end = to;
    slot.duration = SafeDuration(duration);
    return HandleOf(index);
}

Tween TweenManager::Move(Transform& transform, const Vec3& to, float duration) {
    return MakeTransformTween(TweenKind::Move, transform, Vec4(to, 0.0f), duration);
}

Tween TweenManager::MoveLocal(Transform& transform, const Vec3& to, float duration) {
    return MakeTransformTween(TweenKind::MoveLocal, transform, Vec4(to, 0.0f), duration);
}

Tween TweenManager::MoveY(Transform& transform, float to, float duration) {
    // The single height travels in x, which is where StartUp and Apply look for it.
    return MakeTransformTween(TweenKind::MoveY, transform, Vec4(to, 0.0f, 0.0f, 0.0f), duration);
}

Tween TweenManager::Jump(Transform& transform, const Vec3& to, float height, int jumps, float duration) {
    Tween tween = MakeTransformTween(TweenKind::Jump, transform, Vec4(to, 0.0f), duration);
    TweenSlot& slot = SlotAt(tween.mIndex);
    slot.jumpHeight = height;
    // Zero jumps would make JumpArcs return 0 throughout, a flat move.
    slot.jumps = std::max(jumps, 1);
    return tween;
}

Tween TweenManager::Scale(Transform& transform, const Vec3& to, float duration) {
    return MakeTransformTween(TweenKind::Scale, transform, Vec4(to, 0.0f), duration);
}

Tween TweenManager::Rotate(Transform& transform, const Quat& to, float duration) {
    // Normalized here because Apply sets the end rotation as it is once the eased fraction reaches
    // 1.
    return MakeTransformTween(TweenKind::Rotate, transform, FromQuat(glm::normalize(to)), duration);
}

Tween TweenManager::RotateLocal(Transform& transform, const Quat& to, float duration) {
    return MakeTransformTween(TweenKind::RotateLocal, transform, FromQuat(glm::normalize(to)), duration);
}

// Neither target nor owner is set, so Kill by target and the destruction of an object do not reach
// this tween unless SetTarget supplies them. Whatever the getter and setter capture must live as
// long as the tween.
Tween TweenManager::Float(FloatGetter get, FloatSetter set, float to, float duration) {
    ENGINE_ASSERT(get && set, "a float tween needs a getter and a setter");
    const uint32_t index = Allocate(false);
    TweenSlot& slot = SlotAt(index);
    slot.kind = TweenKind::Float;
    slot.access = TweenFloatAccess{std::move(get), std::move(set)};
    slot.end.x = to;
    slot.duration = SafeDuration(duration);
    return HandleOf(index);
}

Tween TweenManager::Int(IntGetter get, IntSetter set, int to, float duration) {
    ENGINE_ASSERT(get && set, "an int tween needs a getter and a setter");
    const uint32_t index = Allocate(false);
    TweenSlot& slot = SlotAt(index);
    slot.kind = TweenKind::Int;
    slot.access = TweenIntAccess{std::move(get), std::move(set)};
    slot.end.x = static_cast<float>(to);
    slot.duration = SafeDuration(duration);
    return HandleOf(index);
}

Tween TweenManager::Color(ColorGetter get, ColorSetter set, const Vec4& to, float duration) {
    ENGINE_ASSERT(get && set, "a colour tween needs a getter and a setter");
    const uint32_t index = Allocate(false);
    TweenSlot& slot = SlotAt(index);
    slot.kind = TweenKind::Color;
    slot.access = TweenColorAccess{std::move(get), std::move(set)};
    slot.end = to;
    slot.duration = SafeDuration(duration);
    return HandleOf(index);
}

// Writes straight through the reference, so the float must outlive the tween. Its address is the
// target, so Kill(&value) ends the tween before the float goes away.
Tween TweenManager::Value(float& value, float to, float duration) {
    const uint32_t index = Allocate(false);
    TweenSlot& slot = SlotAt(index);
    slot.kind = TweenKind::FloatValue;
    slot.reference = &value;
    slot.target = &value;
    slot.end.x = to;
    slot.duration = SafeDuration(duration);
    return HandleOf(index);
}

Tween TweenManager::Value(Vec4& colour, const Vec4& to, float duration) {
    const uint32_t index = Allocate(false);
    TweenSlot& slot = SlotAt(index);
    slot.kind = TweenKind::ColorValue;
    slot.reference = &colour;
    slot.target = &colour;
    slot.end = to;
    slot.duration = SafeDuration(duration);
    return HandleOf(index);
}

Tween TweenManager::NewSequence() {
    const uint32_t index = Allocate(true);
    TweenSlot& slot = SlotAt(index);
    slot.kind = TweenKind::Sequence;
    slot.ease = Ease::Linear;
    return HandleOf(index);
}

// The call is stored as onComplete, so GoTo fires it when the sequence position reaches this
// child's end. Apply has no value to write for it.
Tween TweenManager::MakeCallback(Callback callback) {
    const uint32_t index = Allocate(false);
    TweenSlot& slot = SlotAt(index);
    slot.kind = TweenKind::Callback;
    slot.onComplete = std::move(callback);
    return HandleOf(index);
}

// Common step behind adding a child or an interval. It returns the sequence handle on every path,
// also when the request is refused, so that chains continue.
Tween TweenManager::Place(const Tween& sequence, Placement placement, float atTime, const Tween& child) {
    TweenSlot* seq = Find(sequence);
    if (!seq) return sequence;
    ENGINE_ASSERT(seq->IsSequence(), "Append, Join and Insert need a sequence handle");
    ENGINE_ASSERT(!seq->started, "a sequence cannot grow once it has started");
    if (!seq->IsSequence() || seq->started) return sequence;

    // The default place is the current end. After appending A (1 s) and joining B (2 s), both
    // start at 0 and the duration is 2, so an appended C starts at 2.
    float at = seq->duration;
    if (placement == Placement::Join) at = seq->lastPlacedAt;
    if (placement == Placement::Insert) at = SafeDuration(atTime);
    // Recorded for an interval too: a Join after AppendInterval starts where the empty time
    // starts, not where it ends.
    seq->lastPlacedAt = at;
    if (placement == Placement::Interval) {
        seq->duration += SafeDuration(atTime);
        return sequence;
    }

    TweenSlot* slot = Find(child);
    if (!slot) return sequence;
    // Refuses the sequence itself, a child of another sequence, and a tween that has started or
    // has already waited out part of its delay.
    const bool fresh = slot != seq && slot->parent == cNoTween && !slot->started && slot->delayElapsed == 0.0f;
    ENGINE_ASSERT(fresh, "a sequence child must be a fresh tween: not started, not in a sequence");
    if (!fresh) return sequence;

    // The child's delay moves it along the sequence instead of being waited out on its own.
    slot->parent = sequence.mIndex;
    // A child placed at 2 with a delay of 0.5 and three loops of 1 s spans 2.5 to 5.5.
    slot->placedAt = at + slot->delay;
    slot->delayDone = true;
    // The maximum keeps a short joined or inserted child from shortening the sequence.
    seq->duration = std::max(seq->duration, slot->placedAt + slot->Total());
    // Siblings are linked in the order they were added, not by start time. Both directions are
    // needed: playing forwards walks from the first child, rendering back and rewinding from the
    // last.
    slot->prevSibling = seq->lastChild;
    if (seq->lastChild != cNoTween)
        SlotAt(seq->lastChild).nextSibling = child.mIndex;
    else
        seq->firstChild = child.mIndex;
    seq->lastChild = child.mIndex;
    return sequence;
}

// ---- timeline -------------------------------------------------------------------------------

void TweenManager::StartUp(TweenSlot& s) {
    // Set once and kept by Rewind, so a restarted tween reuses its first start value and a
    // relative end is not added a second time.
    s.started = true;
    switch (s.kind) {
    case TweenKind::Move:
    case TweenKind::Jump:
        s.start = Vec4(s.transform->Position(), 0.0f);
        break;
    case TweenKind::MoveLocal:
        s.start = Vec4(s.transform->LocalPosition(), 0.0f);
        break;
    case TweenKind::MoveY:
        s.start = Vec4(s.transform->Position().y, 0.0f, 0.0f, 0.0f);
        break;
    case TweenKind::Scale:
        s.start = Vec4(s.transform->LocalScale(), 0.0f);
        break;
    case TweenKind::Rotate:
        s.start = FromQuat(s.transform->Rotation());
        break;
    case TweenKind::RotateLocal:
        s.start = FromQuat(s.transform->LocalRotation());
        break;
    case TweenKind::Float:
        s.start.x = std::get<TweenFloatAccess>(s.access).get();
        break;
    case TweenKind::Int:
        s.start.x = static_cast<float>(std::get<TweenIntAccess>(s.access).get());
        break;
    case TweenKind::Color:
        s.start = std::get<TweenColorAccess>(s.access).get();
        break;
    case TweenKind::FloatValue:
        s.start.x = *static_cast<float*>(s.reference);
        break;
    case TweenKind::ColorValue:
        s.start = *static_cast<Vec4*>(s.reference);
        break;
    case TweenKind::Callback:
    case TweenKind::Sequence:
        // These kinds have no start or end value, so the relative step is skipped.
        return;
    }
    if (!s.relative) return;
    // Rotations combine by multiplication and are normalized again; other values add, so a start
    // of 3 and a relative value of 2 end at 5.
    if (s.kind == TweenKind::Rotate || s.kind == TweenKind::RotateLocal)
        s.end = FromQuat(glm::normalize(ToQuat(s.start) * ToQuat(s.end)));
    else
        s.end = s.start + s.end;
}

void TweenManager::Apply(TweenSlot& s, float fraction) {
    // Writes the value alone and leaves elapsed and complete to the callers, so it serves playing,
    // rendering and rewinding alike.
    const float e = Evaluate(s.ease, fraction);
    switch (s.kind) {
    case TweenKind::Move:
        s.transform->SetPosition(Vec3(Mix(s.start, s.end, e)));
        break;
    case TweenKind::MoveLocal:
        s.transform->SetLocalPosition(Vec3(Mix(s.start, s.end, e)));
        break;
    case TweenKind::MoveY: {
        // The current position is read on every call, so x and z stay free for other code or
        // tweens to drive.
        Vec3 position = s.transform->Position();
        position.y = Mix(s.start.x, s.end.x, e);
        s.transform->SetPosition(position);
        break;
    }
    case TweenKind::Jump: {
        Vec3 position(Mix(s.start, s.end, e));
        // The arc follows the linear fraction, not the eased one, so the jumps take equal time
        // whatever the ease does to the travel.
        position.y += s.jumpHeight * JumpArcs(fraction, s.jumps);
        s.transform->SetPosition(position);
        break;
    }
    case TweenKind::Scale:
        s.transform->SetLocalScale(Vec3(Mix(s.start, s.end, e)));
        break;
    case TweenKind::Rotate:
    case TweenKind::RotateLocal: {
        const Quat from = ToQuat(s.start);
        const Quat to = ToQuat(s.end);
        // The ends are used exactly, without slerp. The overshoot of a Back curve is therefore cut
        // off for rotations.
        const Quat rotation = e <= 0.0f ? from : e >= 1.0f ? to : glm::normalize(glm::slerp(from, to, e));
        if (s.kind == TweenKind::Rotate)
            s.transform->SetRotation(rotation);
        else
            s.transform->SetLocalRotation(rotation);
        break;
    }
    case TweenKind::Float:
        std::get<TweenFloatAccess>(s.access).set(Mix(s.start.x, s.end.x, e));
        break;
    case TweenKind::Int:
        // Rounds to the nearest integer: from 0 to 10 at an eased 0.58, 5.8 gives 6 where
        // truncation would give 5.
        std::get<TweenIntAccess>(s.access).set(static_cast<int>(std::lround(Mix(s.start.x, s.end.x, e))));
        break;
    case TweenKind::Color:
        std::get<TweenColorAccess>(s.access).set(Mix(s.start, s.end, e));
        break;
    case TweenKind::FloatValue:
        *static_cast<float*>(s.reference) = Mix(s.start.x, s.end.x, e);
        break;
    case TweenKind::ColorValue:
        *static_cast<Vec4*>(s.reference) = Mix(s.start, s.end, e);
        break;
    case TweenKind::Callback:
    case TweenKind::Sequence:
        break;
    }
}

// Runs one callback of a slot and tells whether the pass may continue: false when the callback
// killed, rewound or force-completed the tween. An empty callback counts as success.
bool TweenManager::FireCallback(uint32_t index, Callback TweenSlot::*which) {
    TweenSlot& slot = SlotAt(index);
    if (!(slot.*which)) return true;
    const uint32_t generation = mSlots.Generation(index);
    const uint32_t version = slot.version;
    // Moved out while it runs: the callback may kill this tween, which clears the slot.
    Callback callback = std::move(slot.*which);
    callback();
    // Put back if the tween still lives, so it can fire again after a restart. A callback
    // installed meanwhile is kept instead. The test relies on a moved-from callback reading as
    // empty.
    if (mSlots.IsLive(SlotId{index, generation}) && !(slot.*which)) slot.*which = std::move(callback);
    return IsSame(index, generation, version);
}

bool TweenManager::GoTo(uint32_t index, float position, float endPosition, bool fireCallbacks) {
    // This reference is used again after callbacks that may create tweens, so the pool must keep
    // slot addresses stable when it grows.
    TweenSlot& s = SlotAt(index);
    const uint32_t generation = mSlots.Generation(index);
    const uint32_t version = s.version;
    const bool reachesEnd = position >= endPosition - cEndTolerance;
    // Snaps to the exact end: with an end of 0.5, a position of 0.499995 lies within the tolerance
    // and completes.
    if (reachesEnd) position = endPosition;
    // Start values are read this late so that a sequence child begins from whatever the children
    // before it have left.
    if (!s.started) StartUp(s);

    const float from = s.elapsed;
    // Stored before any child or callback runs, so code called from here already sees the new
    // position.
    s.elapsed = position;
    if (s.IsSequence()) {
        // Forwards plays the children with their callbacks; backwards only puts them into place.
        if (position >= from) {
            if (!AdvanceSequence(index, from, position, reachesEnd)) return false;
        } else {
            RenderChildren(index, SequenceLocal(s, position));
        }
    } else {
        // The end is applied as an exact 0 or 1, not through the division of FractionAt.
        Apply(s, reachesEnd ? (Backward(s, EndLoop(s, endPosition)) ? 0.0f : 1.0f) : FractionAt(s, position));
    }
    if (reachesEnd) s.complete = true;
    if (!fireCallbacks) return IsSame(index, generation, version);
    // onUpdate comes first, and if it kills or restarts the tween, onComplete does not fire for
    // this pass.
    if (!FireCallback(index, &TweenSlot::onUpdate)) return false;
    if (reachesEnd && !FireCallback(index, &TweenSlot::onComplete)) return false;
    return true;
}

bool TweenManager::AdvanceSequence(uint32_t index, float from, float to, bool toEnd) {
    TweenSlot& s = SlotAt(index);
    // With no length all children sit at 0, so a single pass at 0 plays them and loops are not
    // counted.
    if (s.duration <= 0.0f) return ForwardChildren(index, 0.0f);
    const uint32_t generation = mSlots.Generation(index);
    const uint32_t version = s.version;
    // With a duration of 1, a step from 0.9 to 1.2 covers loops 0 and 1: loop 0 is finished up to
    // 1 first, then loop 1 plays to 0.2. Callbacks near the end of a loop are thus not lost.
    int first = LoopAt(s, from);
    const int last = toEnd ? EndLoop(s, to) : LoopAt(s, to);
    // A frame longer than two whole loops skips the loops in between (their callbacks do not fire).
    if (last - first > 2) first = last - 2;
    for (int loop = first; loop <= last; ++loop) {
        // The first loop continues where the children are. A yoyo sequence needs no rewind, since
        // its backward loop has already brought them to the start.
        if (loop > first && s.loopType == LoopType::Restart) RewindChildren(index);
        float local = s.duration;
        if (loop == last && !toEnd) local = std::clamp(to - static_cast<float>(loop) * s.duration, 0.0f, s.duration);
        // Children fire their callbacks on forward loops only.
        if (Backward(s, loop)) {
            RenderChildren(index, s.duration - local);
        } else if (!ForwardChildren(index, local)) {
            return false;
        }
        // Setters run while rendering backwards can kill or restart the sequence too, so this is
        // tested after either branch.
        if (!IsSame(index, generation, version)) return false;
    }
    return true;
}

bool TweenManager::ForwardChildren(uint32_t index, float position) {
    const TweenSlot& s = SlotAt(index);
    const uint32_t generation = mSlots.Generation(index);
    const uint32_t version = s.version;
    for (uint32_t child = s.firstChild; child != cNoTween;) {
        const TweenSlot& c = SlotAt(child);
        // Read before GoTo, whose callbacks may free the sequence and reset the links.
        const uint32_t next = c.nextSibling;
        // Finished children are skipped, so their onComplete does not fire again on each later
        // frame of the same loop.
        if (!c.complete && position >= c.placedAt) {
            const float total = c.Total();
            // A frame that runs past the child is cut at its end: placed at 1 with a length of
            // 0.5, position 2 gives 0.5, not 1, and the child completes.
            if (!GoTo(child, std::min(position - c.placedAt, total), total, true)) return false;
            if (!IsSame(index, generation, version)) return false;
        }
        child = next;
    }
    return true;
}

void TweenManager::RenderChildren(uint32_t index, float position) {
    // Last to first, so that where several children drive the same value the earliest is applied
    // last and wins. With moves A to B and then B to C, a position inside the first move sets B
    // first and then the point between A and B.
    for (uint32_t child = SlotAt(index).lastChild; child != cNoTween;) {
        TweenSlot& c = SlotAt(child);
        // A child that has not started has no start value to render from.
        if (c.started) RenderTween(child, std::clamp(position - c.placedAt, 0.0f, c.Total()));
        child = c.prevSibling;
    }
}

void TweenManager::RenderTween(uint32_t index, float position) {
    TweenSlot& s = SlotAt(index);
    if (s.IsSequence())
        RenderChildren(index, SequenceLocal(s, position));
    else
        Apply(s, FractionAt(s, position));
    s.elapsed = position;
    // Moving back before the end clears the flag, so ForwardChildren plays the child again. The
    // test for a position above 0 keeps a zero-length child, such as a callback, ready for the
    // next forward loop.
    s.complete = position >= s.Total() - cEndTolerance && position > 0.0f;
}

void TweenManager::RewindChildren(uint32_t index) {
    // Same reverse order as RenderChildren: the first child's start value is written last and
    // stays.
    for (uint32_t child = SlotAt(index).lastChild; child != cNoTween; child = SlotAt(child).prevSibling)
        Rewind(child);
}

void TweenManager::Rewind(uint32_t index) {
    TweenSlot& s = SlotAt(index);
    // Makes IsSame fail for any pass of this tween still running further up the stack, so that
    // pass does not overwrite the rewound state.
    ++s.version;
    if (s.IsSequence())
        RewindChildren(index);
    else if (s.started)
        Apply(s, 0.0f);
    s.elapsed = 0.0f;
    s.complete = false;
}

// One frame of a top-level tween: the delay, the advance, then auto-kill or the wrap of an endless
// position.
void TweenManager::UpdateTopLevel(uint32_t index, float deltaTime) {
    TweenSlot& s = SlotAt(index);
    if (!s.playing || s.complete) return;
    if (!s.delayDone) {
        s.delayElapsed += deltaTime;
        if (s.delayElapsed < s.delay - cEndTolerance) return;
        // With a delay of 0.2 and frames of 0.15, the first frame only waits; the second brings
        // the wait to 0.3 and plays the remaining 0.1.
        deltaTime = std::max(s.delayElapsed - s.delay, 0.0f); // the rest of the frame plays
        s.delayElapsed = s.delay;
        s.delayDone = true;
    }
    const uint32_t generation = mSlots.Generation(index);
    const uint32_t version = s.version;
    const float end = s.Infinite() ? cForever : s.Total();
    if (!GoTo(index, s.elapsed + deltaTime, end, true)) return;
    if (!IsSame(index, generation, version)) return;
    if (s.complete) {
        // Freed after onComplete has run; a restart from that callback has already left through
        // the false result of GoTo.
        if (s.autoKill) Free(index);
        return;
    }
    if (s.Infinite() && s.duration > 0.0f) {
        // Keep the position small and of the same loop parity; a boundary stays the end of a loop.
        const float period = 2.0f * s.duration;
        // With a duration of 1, 2.3 becomes 0.3: loop 2 turns into loop 0, both forward. Exactly 4
        // would become 0, the start of a loop, so it is set to 2, the end of loop 1.
        if (s.elapsed > period) {
            s.elapsed = std::fmod(s.elapsed, period);
            if (s.elapsed <= 0.0f) s.elapsed = period;
        }
    }
}

// One destroyed owner anywhere in the subtree is enough, so a sequence ends as a whole rather than
// losing a single child.
bool TweenManager::OwnerPending(uint32_t index) const {
    const TweenSlot& s = SlotAt(index);
    if (s.owner && s.owner->IsDestroyPending()) return true;
    for (uint32_t child = s.firstChild; child != cNoTween; child = SlotAt(child).nextSibling)
        if (OwnerPending(child)) return true;
    return false;
}

// ---- operations -----------------------------------------------------------------------------

void TweenManager::RestartTopLevel(uint32_t index) {
    // Shows the start value at once if the tween has started; the delay then runs again from zero.
    // Children keep theirs, which is part of their place in the sequence.
    Rewind(index);
    TweenSlot& s = SlotAt(index);
    s.delayDone = false;
    s.delayElapsed = 0.0f;
    s.playing = true;
}

void TweenManager::CompleteTopLevel(uint32_t index, bool kill) {
    TweenSlot& s = SlotAt(index);
    const uint32_t generation = mSlots.Generation(index);
    // A tween kept after completion does not fire onComplete a second time; with kill set it is
    // merely freed below.
    if (!s.complete) {
        ++s.version; // a timeline pass of this tween further up the stack stops here
        s.delayDone = true;
        s.delayElapsed = s.delay;
        float end = s.Total();
        // With a duration of 2 and 3 seconds elapsed, the tween is in loop 1, so it jumps to 4.
        if (s.Infinite()) end = static_cast<float>(LoopAt(s, s.elapsed) + 1) * s.duration;
        GoTo(index, end, end, true);
    }
    if (!mSlots.IsLive(SlotId{index, generation})) return;
    // Read again after the callbacks: a restart from onComplete has cleared complete, so the tween
    // lives on unless kill was asked for.
    if (kill || (s.complete && s.autoKill)) Free(index);
}

void TweenManager::Update(float scaledDeltaTime) {
    // With no time passing, no tween advances and no onUpdate fires; the list is still compacted.
    if (scaledDeltaTime > 0.0f) {
        mUpdating = true;
        // Tweens made by callbacks of this pass are appended and first advance next frame.
        const size_t count = mActive.size();
        for (size_t i = 0; i < count; ++i) {
            // Copied, because a callback that creates a tween may reallocate the vector.
            const Entry entry = mActive[i];
            if (TopLevelAlive(entry)) UpdateTopLevel(entry.index, scaledDeltaTime);
        }
        mUpdating = false;
    }
    CompactActive();
}

// Reads each owner's pending flag, so it has to run while the objects marked for destruction still
// exist. The tweens are freed without onComplete.
void TweenManager::OnObjectsDestroyed() {
    for (size_t i = 0; i < mActive.size(); ++i) {
        const Entry entry = mActive[i];
        if (TopLevelAlive(entry) && OwnerPending(entry.index)) Free(entry.index);
    }
    if (!mUpdating) CompactActive();
}

int TweenManager::Kill(const void* target, bool complete) {
    if (!target) return 0; // tweens without a target are not one group
    int killed = 0;
    const size_t count = mActive.size();
    for (size_t i = 0; i < count; ++i) {
        const Entry entry = mActive[i];
        // Matches the target of top-level tweens only; a child with this target does not bring
        // down its sequence.
        if (!TopLevelAlive(entry) || SlotAt(entry.index).target != target) continue;
        if (complete)
            CompleteTopLevel(entry.index, true);
        else
            Free(entry.index);
        ++killed;
    }
    return killed;
}

int TweenManager::RestartMatching(TweenIdKind kind, uint64_t id) {
    int restarted = 0;
    const size_t count = mActive.size();
    for (size_t i = 0; i < count; ++i) {
        const Entry entry = mActive[i];
        if (!TopLevelAlive(entry)) continue;
        const TweenSlot& slot = SlotAt(entry.index);
        // The kind is compared as well, since a text hash and an object address could be the same
        // number.
        if (slot.idKind != kind || slot.id != id) continue;
        RestartTopLevel(entry.index);
        ++restarted;
    }
    return restarted;
}

int TweenManager::Restart(std::string_view id) { return RestartMatching(TweenIdKind::Text, HashId(id)); }

int TweenManager::Restart(const void* id) {
    return RestartMatching(TweenIdKind::Object, static_cast<uint64_t>(reinterpret_cast<uintptr_t>(id)));
}

// Ends everything without completing it: no end values are applied and no onComplete fires.
// Sequence children go with their parents.
void TweenManager::KillAll() {
    for (size_t i = 0; i < mActive.size(); ++i)
        if (TopLevelAlive(mActive[i])) Free(mActive[i].index);
    if (!mUpdating) CompactActive();
}

// The same hash that Restart uses for text, so an id stored through it can be matched there.
uint64_t TweenManager::TextId(std::string_view id) { return HashId(id); }

} // namespace Engine
