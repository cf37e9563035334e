#pragma once
#include "engine/anim/AnimatorController.h"
#include "engine/anim/AnimatorEvent.h"
#include "engine/core/InplaceFunction.h"
#include "engine/scene/Component.h"

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace Engine {

// Runs a controller's state machine for one object: a current state and a normalised time per
// layer, the parameter values, and the event listeners. The AnimatorSystem advances every
// enabled animator of an active object once per frame, after tweens, by the scaled frame time
// × speed (see Advance for the order within a step).
//
// Normalised time: 0 at a state's start, 1 after `length` seconds. A one-shot state stops at 1
// and holds there; a looping state keeps growing (the integer part counts completed passes).
//
// Events: an event at point p fires when the time moves past p, that is, p in (before, after]
// of one advance; for loops, once per pass. When a state is entered (by a transition or by
// Play) at time s, its first advance also includes s itself, so an event at 0 fires on the
// first advance after entering, and Play onto an event's exact point fires it on the next
// advance (never inside Play). Time moving backwards (negative speed) fires nothing.
class Animator : public Component {
public:
    using Listener = InplaceFunction<void(const AnimatorEvent&)>;

    Animator();

    // The state machine. Assigning another controller resets the parameters to their defaults
    // and every layer to its default state, at the next call on this animator.
    std::shared_ptr<const AnimatorController> controller;
    float speed = 1.0f; // = 1; multiplies the frame time; 0 holds the time; < 0 runs it backwards

    // Parameters. An unknown name or hash logs an error and does nothing (GetInteger gives 0).
    void SetInteger(uint32_t hash, int value);
    void SetInteger(std::string_view name, int value);
    int GetInteger(uint32_t hash) const;
    int GetInteger(std::string_view name) const;
    void SetTrigger(uint32_t hash);
    void SetTrigger(std::string_view name);
    void ResetTrigger(uint32_t hash);
    void ResetTrigger(std::string_view name);
    bool IsTriggerSet(uint32_t hash) const;

    // Enters a state at once. layer < 0: the state's own layer; otherwise the state must be on
    // that layer. normalizedTime < 0 keeps the time when the state is already current (and
    // does nothing else), or starts it at 0. A one-shot state's time is clamped to 0..1.
    // An unknown state logs an error naming the hash and changes nothing.
    void Play(uint32_t stateHash, int layer = -1, float normalizedTime = 0.0f);
    void Play(std::string_view stateName, int layer = -1, float normalizedTime = 0.0f);

    // Current state of a layer (0 when the layer has no state or there is no controller).
    uint32_t CurrentStateHash(int layer = 0) const;
    std::string_view CurrentStateName(int layer = 0) const;
    float NormalizedTime(int layer = 0) const;
    bool IsInState(uint32_t stateHash, int layer = 0) const { return CurrentStateHash(layer) == stateHash; }
    bool IsInState(std::string_view stateName, int layer = 0) const { return IsInState(NameHash(stateName), layer); }
    int LayerCount() const;

    // Listeners receive every event of this animator, in the order they were added. Returns an
    // id for RemoveEventListener. Adding from inside a listener is not allowed; removing is.
    uint32_t AddEventListener(Listener listener);
    void RemoveEventListener(uint32_t id);

    // Back to the defaults: parameters, triggers cleared, every layer in its default state at 0.
    void Rebind();

    // One step of deltaTime × speed seconds. Per layer, in layer order: the time moves and the
    // events it passes fire; then the first transition whose requirements hold fires (any-state
    // transitions first, then the state's own, in the order they were added), consuming its
    // triggers; the new state starts at 0 and moves from the next step. A listener that plays
    // another state ends that layer's step. Called by the AnimatorSystem; tests may call it.
    void Advance(float deltaTime);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    struct LayerRuntime {
        int state = -1;
        double time = 0.0;     // normalised
        bool entered = true;   // the next advance includes its starting time
        uint32_t epoch = 0;    // bumped on every state entry, so listeners' jumps are noticed
    };
    struct ListenerSlot {
        uint32_t id = 0;       // 0: removed
        Listener listener;
    };

    // Re-reads the controller when the shared pointer changed. Cheap when it did not.
    void EnsureBound() const;
    void Bind();
    int ParameterIndex(uint32_t hash, AnimatorParameterKind kind, const char* operation) const;
    void EnterState(int layer, int state, float normalizedTime);
    bool FireEvents(int layer, const AnimatorState& state, double before, double after, bool inclusive);
    void Deliver(const AnimatorEvent& event);
    bool ConditionsHold(const AnimatorTransition& transition, const LayerRuntime& runtime) const;
    bool TryTransitions(int layer);
    void PlayState(uint32_t stateHash, std::string_view nameForErrors, int layer, float normalizedTime);

    // Room for a usual controller and a few listeners is set aside when the animator is made (while
    // its level is built), so binding on the first frame it shows allocates nothing.
    static constexpr size_t cUsualLayers = 2;
    static constexpr size_t cUsualParameters = 8;
    static constexpr size_t cUsualListeners = 2;

    std::shared_ptr<const AnimatorController> mBound; // held so its address cannot be reused
    std::vector<LayerRuntime> mLayers;
    std::vector<int> mValues; // per parameter; triggers are 0 or 1
    std::vector<ListenerSlot> mListeners;
    uint32_t mNextListenerId = 1;
    bool mDispatching = false;
    bool mRegistered = false;
};

} // namespace Engine
