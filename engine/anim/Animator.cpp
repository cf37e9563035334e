/*
 * Steps a layered state machine and reports the timed marks it passes. The shared controller is a
 * read-only description; what changes is one LayerRuntime per layer plus mValues, both indexed in
 * the controller's own order and rebuilt by Bind when the controller pointer differs. Advance
 * moves a layer's time, FireEvents sends the passed marks through Deliver, and TryTransitions may
 * then call EnterState. Listeners run in the middle of that step and may call back in, so
 * EnterState bumps an epoch that FireEvents compares after each delivery.
 */
#include "engine/anim/Animator.h"

#include "engine/anim/AnimatorSystem.h"
#include "engine/core/Assert.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/World.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace Engine {

void Animator::Awake() {
    GetWorld().Animators().Register(*this);
    mRegistered = true;
}

// The system keeps raw pointers, so the entry has to go before this object does. The flag skips
// Unregister for an animator that never reached Awake.
void Animator::OnDestroy() {
    if (mRegistered) GetWorld().Animators().Unregister(*this);
    mRegistered = false;
}

// Compares pointers only. Methods that read layers or parameters for a caller come through here
// first, so an index or reference taken before this call may be stale after it. The const_cast
// requires that the Animator itself is not declared const.
void Animator::EnsureBound() const {
    // Binding is a lazy refresh of what `controller` already says, so const readers may do it.
    if (controller != mBound) const_cast<Animator*>(this)->Bind();
}

void Animator::Rebind() {
    Bind();
}

Animator::Animator() {
    mLayers.reserve(cUsualLayers);
    mValues.reserve(cUsualParameters);
    mListeners.reserve(cUsualListeners);
}

// Leaves both vectors empty without a controller, which is what makes the range checks in the
// getters fail and return their fallbacks. Triggers start at 0 whatever their defaultValue says.
void Animator::Bind() {
    mBound = controller;
    mLayers.clear();
    mValues.clear();
    if (!mBound) return;
    for (const AnimatorParameter& parameter : mBound->Parameters())
        mValues.push_back(parameter.kind == AnimatorParameterKind::Integer ? parameter.defaultValue : 0);
    // Sized before the loop because EnterState indexes mLayers unchecked. A layer without a
    // default state keeps state -1 and is skipped by Advance.
    mLayers.resize(mBound->Layers().size());
    for (size_t i = 0; i < mLayers.size(); ++i)
        if (const int state = mBound->Layers()[i].defaultState; state >= 0) EnterState(static_cast<int>(i), state, 0.0f);
}

// Turns a hash into an index valid for both Parameters() and mValues, or logs and returns -1. The
// kind must match too, so SetInteger cannot put a value such as 5 into a trigger.
int Animator::ParameterIndex(uint32_t hash, AnimatorParameterKind kind, const char* operation) const {
    EnsureBound();
    if (!mBound) {
        Log::Error("animator on '{}': {} of parameter 0x{:08x} without a controller", GetGameObject().Name(),
                   operation, hash);
        return -1;
    }
    const int index = mBound->FindParameter(hash);
    if (index < 0 || mBound->Parameters()[index].kind != kind) {
        Log::Error("animator on '{}': {}: no {} parameter with hash 0x{:08x}", GetGameObject().Name(), operation,
                   kind == AnimatorParameterKind::Trigger ? "trigger" : "integer", hash);
        return -1;
    }
    return index;
}

void Animator::SetInteger(uint32_t hash, int value) {
    if (const int index = ParameterIndex(hash, AnimatorParameterKind::Integer, "SetInteger"); index >= 0)
        mValues[index] = value;
}
void Animator::SetInteger(std::string_view name, int value) { SetInteger(NameHash(name), value); }

int Animator::GetInteger(uint32_t hash) const {
    const int index = ParameterIndex(hash, AnimatorParameterKind::Integer, "GetInteger");
    return index >= 0 ? mValues[index] : 0;
}
int Animator::GetInteger(std::string_view name) const { return GetInteger(NameHash(name)); }

void Animator::SetTrigger(uint32_t hash) {
    if (const int index = ParameterIndex(hash, AnimatorParameterKind::Trigger, "SetTrigger"); index >= 0)
        mValues[index] = 1;
}
void Animator::SetTrigger(std::string_view name) { SetTrigger(NameHash(name)); }

void Animator::ResetTrigger(uint32_t hash) {
    if (const int index = ParameterIndex(hash, AnimatorParameterKind::Trigger, "ResetTrigger"); index >= 0)
        mValues[index] = 0;
}
void Animator::ResetTrigger(std::string_view name) { ResetTrigger(NameHash(name)); }

bool Animator::IsTriggerSet(uint32_t hash) const {
    const int index = ParameterIndex(hash, AnimatorParameterKind::Trigger, "IsTriggerSet");
    return index >= 0 && mValues[index] != 0;
}

void Animator::Play(uint32_t stateHash, int layer, float normalizedTime) {
    PlayState(stateHash, {}, layer, normalizedTime);
}
void Animator::Play(std::string_view stateName, int layer, float normalizedTime) {
    PlayState(NameHash(stateName), stateName, layer, normalizedTime);
}

// The state is resolved before anything is changed, so a failed lookup leaves the layer as it was.
// The layer actually entered is the state's own, since the argument may be negative.
void Animator::PlayState(uint32_t stateHash, std::string_view nameForErrors, int layer, float normalizedTime) {
    EnsureBound();
    const int state = mBound ? mBound->FindState(stateHash, layer) : -1;
    if (state < 0) {
        const std::string named = nameForErrors.empty() ? std::string() : fmt::format(" '{}'", nameForErrors);
        const std::string onLayer = layer >= 0 ? fmt::format(" on layer {}", layer) : std::string();
        Log::Error("animator on '{}': Play: no state{} with hash 0x{:08x}{}{}", GetGameObject().Name(), named,
                   stateHash, onLayer, mBound ? "" : " (no controller)");
        return;
    }
    const AnimatorState& target = mBound->States()[state];
    if (normalizedTime < 0.0f) {
        // Returns before EnterState, so neither the epoch nor the entered flag changes and events
        // at the current time are not fired again.
        if (mLayers[target.layer].state == state) return;
        normalizedTime = 0.0f;
    }
    // A one-shot asked to start at 1.5 starts at 1; a looping state keeps 2.25, meaning a quarter
    // into its third pass.
    if (!target.loop) normalizedTime = std::min(normalizedTime, 1.0f);
    EnterState(target.layer, state, normalizedTime);
}

// Both indices must be valid; nothing is checked here. Entering the state that is already current
// counts as a new entry and bumps the epoch as well.
void Animator::EnterState(int layer, int state, float normalizedTime) {
    LayerRuntime& runtime = mLayers[layer];
    runtime.state = state;
    runtime.time = normalizedTime;
    runtime.entered = true;
    ++runtime.epoch;
}

uint32_t Animator::CurrentStateHash(int layer) const {
    EnsureBound();
    if (layer < 0 || layer >= static_cast<int>(mLayers.size()) || mLayers[layer].state < 0) return 0;
    return mBound->States()[mLayers[layer].state].hash;
}

// The view points into the bound controller's text, so it should not be kept past a change of
// controller.
std::string_view Animator::CurrentStateName(int layer) const {
    EnsureBound();
    if (layer < 0 || layer >= static_cast<int>(mLayers.size()) || mLayers[layer].state < 0) return {};
    return mBound->States()[mLayers[layer].state].name;
}

float Animator::NormalizedTime(int layer) const {
    EnsureBound();
    if (layer < 0 || layer >= static_cast<int>(mLayers.size())) return 0.0f;
    return static_cast<float>(mLayers[layer].time);
}

int Animator::LayerCount() const {
    EnsureBound();
    return static_cast<int>(mLayers.size());
}

// Appending can reallocate mListeners and move the very callable that is running, hence the ban
// during delivery.
uint32_t Animator::AddEventListener(Listener listener) {
    ENGINE_ASSERT(mDispatching == false, "adding an animator event listener from inside a listener");
    ENGINE_ASSERT(static_cast<bool>(listener), "empty animator event listener");
    const uint32_t id = mNextListenerId++;
    mListeners.push_back({id, std::move(listener)});
    return id;
}

void Animator::RemoveEventListener(uint32_t id) {
    for (ListenerSlot& slot : mListeners)
        if (slot.id == id) slot.id = 0;
    // While delivering, the slot stays in place and is dropped once delivery is over.
    if (!mDispatching) std::erase_if(mListeners, [](const ListenerSlot& slot) { return slot.id == 0; });
}

// Calls may nest when a listener advances this animator. Only the outermost one clears the flag
// and erases removed slots, because erasing earlier would shift the indices of the loops still
// running.
void Animator::Deliver(const AnimatorEvent& event) {
    const bool outermost = !mDispatching;
    mDispatching = true;
    for (size_t i = 0; i < mListeners.size(); ++i)
        if (mListeners[i].id != 0) mListeners[i].listener(event);
    if (outermost) {
        mDispatching = false;
        std::erase_if(mListeners, [](const ListenerSlot& slot) { return slot.id == 0; });
    }
}

// Returns false when a listener changed the controller or entered a state on this layer, telling
// Advance to drop the rest of the layer's step.
bool Animator::FireEvents(int layer, const AnimatorState& state, double before, double after, bool inclusive) {
    if (state.events.empty() || mListeners.empty()) return true;
    const AnimatorController* bound = mBound.get();
    const uint32_t epoch = mLayers[layer].epoch;
    // Loops: a pass k holds the points k + t. One pass earlier than `before` is visited too, so
    // an event at 1 that coincides with the starting point is seen.
    const double firstPass = state.loop ? std::max(0.0, std::floor(before) - 1.0) : 0.0;
    const double lastPass = state.loop ? std::floor(after) : 0.0;
    // Written as a negation so that a NaN pass number also leaves here, before the conversion to
    // an integer.
    if (!(lastPass >= firstPass)) return true;
    // Passes are counted in whole numbers (a floating counter could stall on a huge time); a frame
    // spans a few at most, so the cap only guards against a time that is not a number of loops.
    const auto passes = static_cast<int64_t>(std::min(lastPass - firstPass, 1.0e6));
    for (int64_t i = 0; i <= passes; ++i) {
        const double pass = firstPass + static_cast<double>(i);
        for (const AnimatorStateEvent& mark : state.events) {
            const double point = pass + mark.normalizedTime;
            // Going from 2.3 to 3.1 in a loop visits passes 1 to 3. A mark at 1 gives points 2, 3
            // and 4, and only 3 is in range, so it fires once. A finished one-shot has before and
            // after both at 1, so its end mark does not repeat.
            if (point > after || (inclusive ? point < before : point <= before)) continue;
            Deliver({mark.hash, mark.name, state.hash, layer, mark.normalizedTime, this});
            if (mBound.get() != bound || controller.get() != bound || mLayers[layer].epoch != epoch) return false;
        }
    }
    return true;
}

// All conditions must hold; an empty list holds at once. A looping state's time keeps growing, so
// an exitTime of 2 waits for two full passes, while a one-shot stops at 1 and never reaches it.
bool Animator::ConditionsHold(const AnimatorTransition& transition, const LayerRuntime& runtime) const {
    if (transition.exitTime >= 0.0f && runtime.time < transition.exitTime) return false;
    for (const AnimatorCondition& condition : transition.conditions) {
        const int value = mValues[condition.parameter];
        bool holds = false;
        switch (condition.mode) {
        case AnimatorConditionMode::Trigger: holds = value != 0; break;
        case AnimatorConditionMode::Equals: holds = value == condition.value; break;
        case AnimatorConditionMode::NotEquals: holds = value != condition.value; break;
        case AnimatorConditionMode::Greater: holds = value > condition.value; break;
        case AnimatorConditionMode::Less: holds = value < condition.value; break;
        }
        if (!holds) return false;
    }
    return true;
}

// Fires at most one transition. Needs a bound controller and a current state, both checked by
// Advance.
bool Animator::TryTransitions(int layer) {
    const AnimatorController& bound = *mBound;
    const LayerRuntime& runtime = mLayers[layer];
    auto fire = [&](int index) {
        const AnimatorTransition& transition = bound.Transitions()[index];
        if (!ConditionsHold(transition, runtime)) return false;
        // Triggers are consumed only once the whole transition holds, so one stays set while
        // another condition fails. Values are shared by all layers: a trigger used by layer 0 is
        // already 0 when layer 1 is tested in the same step.
        for (const AnimatorCondition& condition : transition.conditions)
            if (condition.mode == AnimatorConditionMode::Trigger) mValues[condition.parameter] = 0;
        EnterState(layer, transition.to, 0.0f);
        return true;
    };
    // An any-state transition never re-enters the state it leads to; otherwise a held integer
    // condition would restart that state every frame.
    for (const int index : bound.Layers()[layer].anyStateTransitions)
        if (bound.Transitions()[index].to != runtime.state && fire(index)) return true;
    for (const int index : bound.States()[runtime.state].transitions)
        if (fire(index)) return true;
    return false;
}

void Animator::Advance(float deltaTime) {
    EnsureBound();
    if (!mBound) return;
    // Held for the step: a listener may replace the controller while its states are in use.
    const std::shared_ptr<const AnimatorController> bound = mBound;
    const double step = static_cast<double>(deltaTime) * static_cast<double>(speed);
    for (size_t i = 0; i < mLayers.size(); ++i) {
        const int layer = static_cast<int>(i);
        LayerRuntime& runtime = mLayers[i];
        if (runtime.state < 0) continue;
        const AnimatorState& state = bound->States()[runtime.state];
        const double before = runtime.time;
        // With length 2, a step of 0.5 s adds 0.25, so 0.9 becomes 1.15, which a one-shot then
        // cuts to 1. Running backwards stops at 0, even for loops.
        double after = std::max(0.0, before + step / state.length);
        if (!state.loop) after = std::min(after, 1.0);
        // The flag and the time are stored before events fire, because a listener's Play writes
        // the same fields and a later store would overwrite its new state.
        const bool inclusive = runtime.entered;
        runtime.entered = false;
        runtime.time = after;
        // A step of 0 still calls FireEvents, so a freshly entered state reports a mark at its
        // starting point. A negative step skips events but still tests transitions.
        if (step >= 0.0 && !FireEvents(layer, state, before, after, inclusive)) {
            if (mBound != bound) return; // rebound by a listener: the layers are new
            continue;
        }
        TryTransitions(layer);
    }
}

} // namespace Engine
