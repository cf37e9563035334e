#pragma once
#include "engine/core/InplaceFunction.h"
#include "engine/core/Math.h"
#include "engine/core/SlotPool.h"
#include "engine/tween/Tween.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace Engine {

class Transform;
class World;
struct TweenSlot; // TweenSlot.h, internal
enum class TweenKind : uint8_t;
enum class TweenIdKind : uint8_t;

// Makes, runs and recycles every tween of the world (see engine/tween/README.md).
//
// A tween starts playing at once. Its start value is read when it actually starts: at its first
// update, after its delay. World::Step advances tweens in step 5 by the scaled frame time, so a
// time scale of 0 freezes them. A tween made before step 5 of a frame advances in that frame;
// one made inside step 5 (a completion callback) first advances in the next frame.
//
// Tweens live in fixed slots recycled through a free list: once the capacity is reached,
// making, running and finishing tweens allocates nothing. Every call is main-thread only.
class TweenManager {
public:
    using Callback = InplaceFunction<void()>;
    // Getters and setters are called every frame the tween advances. They must only read and
    // write the value (no making or killing tweens from inside them).
    using FloatGetter = InplaceFunction<float()>;
    using FloatSetter = InplaceFunction<void(float)>;
    using IntGetter = InplaceFunction<int()>;
    using IntSetter = InplaceFunction<void(int)>;
    using ColorGetter = InplaceFunction<Vec4()>;
    using ColorSetter = InplaceFunction<void(const Vec4&)>;

    static constexpr size_t cDefaultTweenCapacity = 200;
    static constexpr size_t cDefaultSequenceCapacity = 50;

    explicit TweenManager(World& world);
    ~TweenManager();
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    // Room for this many live tweens and sequences, made at once (about 0.5 KB a slot). Set it at
    // start-up. Going past it later never fails: the capacity doubles with a warning line.
    void SetCapacity(size_t tweens, size_t sequences);
    size_t TweenCapacity() const { return mTweenCapacity; }
    size_t SequenceCapacity() const { return mSequenceCapacity; }

    // Transform tweens: target = the transform, owner = its object. Durations in seconds of game time.
    Tween Move(Transform& transform, const Vec3& to, float duration);      // world position
    Tween MoveLocal(Transform& transform, const Vec3& to, float duration); // local position
    Tween MoveY(Transform& transform, float to, float duration);           // world y only
    // A jump to a world position: x and z (and the straight line in y) follow the ease; y adds
    // `jumps` arcs of `height` world units, spread evenly over linear time, so the top of a single
    // jump is at half the duration.
    Tween Jump(Transform& transform, const Vec3& to, float height, int jumps, float duration);
    Tween Scale(Transform& transform, const Vec3& to, float duration);  // local scale
    Tween Rotate(Transform& transform, const Quat& to, float duration); // world rotation (slerp)
    Tween RotateLocal(Transform& transform, const Quat& to, float duration);

    // Values through a getter and a setter (no target until SetTarget). The getter is read once,
    // when the tween starts.
    Tween Float(FloatGetter get, FloatSetter set, float to, float duration);
    Tween Int(IntGetter get, IntSetter set, int to, float duration); // rounds to the nearest
    Tween Color(ColorGetter get, ColorSetter set, const Vec4& to, float duration);
    // Values by reference: the referenced value must outlive the tween; give SetTarget an owner
    // when it lives on a scene object. The target defaults to the address of the value.
    Tween Value(float& value, float to, float duration);
    Tween Value(Vec4& colour, const Vec4& to, float duration);

    // A new, empty sequence (see Tween::Append). Its length is the end of its last child.
    Tween NewSequence();

    // Kills every tween (or sequence) whose target is `target`. Tweens inside sequences are
    // reached only through their sequence. complete = true jumps each to its end first and
    // fires its OnComplete. Returns how many were killed.
    int Kill(const void* target, bool complete = false);
    // Restarts every tween with this id (see Tween::Restart), including its delay.
    int Restart(std::string_view id);
    int Restart(const void* id);
    // Kills everything, without callbacks.
    void KillAll();
    // Live tweens and sequences, children of sequences included.
    size_t ActiveCount() const { return mLiveTweens + mLiveSequences; }

    // Frame step 5 (World::Step): advances every playing tween by the scaled frame time.
    void Update(float scaledDeltaTime);
    // Called by the scene at the end of the frame, before it deletes the destroyed objects:
    // kills every tween whose owner is pending destruction (a sequence goes when any owner in
    // it does). No callbacks fire.
    void OnObjectsDestroyed();

private:
    friend class Tween;
    struct Entry {
        uint32_t index;
        uint32_t generation;
    };
    enum class Placement { Append, Join, Insert, Interval };

    // Storage.
    TweenSlot& SlotAt(uint32_t index) const;
    TweenSlot* Find(const Tween& handle) const;         // null when stale
    TweenSlot* FindTopLevel(const Tween& handle) const; // null when stale or inside a sequence
    Tween HandleOf(uint32_t index) const;
    bool IsSame(uint32_t index, uint32_t generation, uint32_t version) const;
    bool TopLevelAlive(const Entry& entry) const;
    void Reserve();
    uint32_t Allocate(bool sequence);
    void Free(uint32_t index);
    void CompactActive();

    // Creation.
    Tween MakeTransformTween(TweenKind kind, Transform& transform, const Vec4& to, float duration);
    Tween MakeCallback(Callback callback);
    Tween Place(const Tween& sequence, Placement placement, float atTime, const Tween& child);

    // Timeline. The bool results are false when a callback killed or reset the tween being
    // driven: the caller then stops touching it.
    void UpdateTopLevel(uint32_t index, float deltaTime);
    bool GoTo(uint32_t index, float position, float endPosition, bool fireCallbacks);
    bool AdvanceSequence(uint32_t index, float from, float to, bool toEnd);
    bool ForwardChildren(uint32_t index, float position);
    void RenderChildren(uint32_t index, float position);
    void RenderTween(uint32_t index, float position);
    void RewindChildren(uint32_t index);
    void Rewind(uint32_t index);
    void StartUp(TweenSlot& slot);
    void Apply(TweenSlot& slot, float fraction);
    // Runs the slot's onUpdate or onComplete; false when the callback ended or recycled the tween.
    bool FireCallback(uint32_t index, Callback TweenSlot::*which);
    bool OwnerPending(uint32_t index) const;

    // Operations.
    void RestartTopLevel(uint32_t index);
    void CompleteTopLevel(uint32_t index, bool kill);
    int RestartMatching(TweenIdKind kind, uint64_t id);
    static uint64_t TextId(std::string_view id);

    [[maybe_unused]] World& mWorld;
    mutable SlotPool<TweenSlot> mSlots; // slots never move when more are made
    std::vector<Entry> mActive;  // top-level tweens in creation order; stale entries dropped lazily
    size_t mTweenCapacity = cDefaultTweenCapacity;
    size_t mSequenceCapacity = cDefaultSequenceCapacity;
    size_t mLiveTweens = 0;
    size_t mLiveSequences = 0;
    bool mUpdating = false;
};

} // namespace Engine
