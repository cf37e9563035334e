#pragma once
#include "engine/core/InplaceFunction.h"
#include "engine/tween/Ease.h"

#include <cstdint>
#include <string_view>

namespace Engine {

class GameObject;
class TweenManager;

enum class LoopType {
    Restart, // every loop runs from the start value to the end value
    Yoyo,    // odd loops run back from the end value to the start value
};

// A handle to a tween or a sequence made by the TweenManager (see engine/tween/README.md).
// It is 16 bytes, copied freely. It carries a generation: once the tween is killed or recycled
// the handle is stale, and every call on it is a harmless no-op (queries answer false / 0).
// A default-constructed handle is stale. Handles must not outlive the manager (the World).
//
// Setters return the handle so they chain:
//     tweens.Move(transform, target, 0.8f).SetEase(Ease::InOutQuad).SetDelay(0.2f).OnComplete(done);
// Options are read when the tween starts (after its delay, at its first update), so set them in
// the frame the tween is made. A tween appended to a sequence is driven by the sequence: its
// Play, Pause, Restart, Complete and Kill are ignored (control the sequence instead).
class Tween {
public:
    using Callback = InplaceFunction<void()>;

    Tween() = default;

    // Alive: not killed and not recycled. With auto-kill on (the default) a tween stops being
    // active in the frame it completes, right after its completion callback.
    bool IsActive() const;
    // Reached its end. With auto-kill off it stays alive and complete until restarted or killed.
    bool IsComplete() const;
    // Alive, not paused and not complete (a tween waiting out its delay is playing).
    bool IsPlaying() const;
    // Length in seconds, without the delay. includeLoops: times the loop count (infinite loops:
    // +infinity). 0 for a stale handle.
    float Duration(bool includeLoops = true) const;
    // Seconds played since the start (after the delay), loops included (infinite loops: counted
    // within the last two loops). 0 for a stale handle.
    float Elapsed() const;

    // Options (chainable).
    Tween SetEase(Ease ease);                // = Ease::OutQuad; sequences run their timeline linearly
    Tween SetDelay(float seconds);           // = 0; game time before the start values are read
    Tween SetRelative(bool relative = true); // end = start + value (rotations: start * value)
    Tween SetId(std::string_view id);        // a text id (only its 64-bit hash is kept)
    Tween SetId(const void* id);             // an object id; one id per tween, the last set wins
    // The object the tween works on (Kill(target) finds it) and the object whose destruction
    // kills it. Transform tweens set both to the transform and its object.
    Tween SetTarget(const void* target, GameObject* owner = nullptr);
    Tween SetAutoKill(bool autoKill); // = true; off: kept when complete, so it can be restarted
    Tween SetLoops(int count, LoopType type = LoopType::Restart); // = 1; -1 loops forever
    // Called once when the tween completes, in the tween step, after the end value is applied.
    // It may create, kill or restart tweens, this one included.
    Tween OnComplete(Callback callback);
    // Called after the value is applied, every frame the tween advances (the completing frame too).
    Tween OnUpdate(Callback callback);

    // Control (ignored on a tween inside a sequence).
    Tween Pause(); // stays where it is; a tween paused before its first update does not start
    Tween Play();  // resumes a paused tween; does nothing to a complete one
    // Back to the start value at once (when it has started), then plays again from the start,
    // including its delay. Start values read at the first start are kept.
    Tween Restart();
    // Removes the tween. complete = true first jumps to the end and fires OnComplete.
    void Kill(bool complete = false);
    // Jumps to the end (end of the last loop; infinite loops: end of the current one), fires
    // OnComplete, and kills the tween unless auto-kill is off.
    void Complete();

    // Sequences (the handle of NewSequence()). Children must be fresh: made this frame, not
    // started, not in another sequence; a sequence that has started cannot grow. A child's delay
    // shifts it along the sequence, its loops lengthen its span (infinite loops count once) and
    // its ease applies within its span. Returns the sequence handle.
    Tween Append(Tween child);               // at the current end
    Tween Join(Tween child);                 // at the start of the previously added child
    Tween Insert(float atTime, Tween child); // at atTime seconds from the sequence start
    Tween AppendInterval(float seconds);     // empty time at the end
    Tween AppendCallback(Callback callback); // a call at the current end (uses a tween slot)

    friend bool operator==(const Tween&, const Tween&) = default;

private:
    friend class TweenManager;
    Tween(TweenManager* manager, uint32_t index, uint32_t generation)
        : mManager(manager), mIndex(index), mGeneration(generation) {}

    TweenManager* mManager = nullptr;
    uint32_t mIndex = 0;
    uint32_t mGeneration = 0; // 0 is never a live generation
};

} // namespace Engine
