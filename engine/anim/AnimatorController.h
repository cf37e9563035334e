#pragma once
#include "engine/anim/NameHash.h"

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

enum class AnimatorParameterKind { Integer, Trigger };

// A named value of the controller. Triggers are set by SetTrigger and cleared by the
// transition that consumes them (or by ResetTrigger).
struct AnimatorParameter {
    std::string name;
    uint32_t hash = 0;
    AnimatorParameterKind kind = AnimatorParameterKind::Integer;
    int defaultValue = 0; // integers only
};

enum class AnimatorConditionMode { Trigger, Equals, NotEquals, Greater, Less };

struct AnimatorCondition {
    AnimatorConditionMode mode = AnimatorConditionMode::Trigger;
    int parameter = -1; // index into Parameters()
    int value = 0;      // compared with the integer; unused for triggers
};

// A jump from one state (or from any state of the target's layer) to another. It fires when
// every condition holds and, if exitTime >= 0, once the current state's normalised time has
// reached exitTime. Transitions are instant: the target starts at normalised time 0.
struct AnimatorTransition {
    static constexpr int cAnyState = -1;
    int from = cAnyState; // state index, or cAnyState
    int to = -1;          // state index
    float exitTime = -1.0f; // normalised time of the source state; < 0: none
    std::vector<AnimatorCondition> conditions;
};

// A named mark at a normalised time of a state (0 = its start, 1 = its end).
struct AnimatorStateEvent {
    std::string name;
    uint32_t hash = 0;
    float normalizedTime = 0.0f;
};

struct AnimatorState {
    std::string name;
    uint32_t hash = 0;
    float length = 1.0f; // seconds of one pass at speed 1; > 0
    bool loop = false;
    int layer = 0;
    std::vector<int> transitions;           // indices into Transitions(), in checking order
    std::vector<AnimatorStateEvent> events; // sorted by normalised time
};

struct AnimatorLayer {
    std::string name;
    int defaultState = -1;                  // state the layer starts in; -1 while it has none
    std::vector<int> anyStateTransitions;   // checked before the current state's own
};

// The shared, immutable-once-built description of a state machine: states on layers,
// parameters, transitions and events. Build it in code with the Add* functions or from JSON;
// animators hold it through a shared_ptr<const AnimatorController>.
//
// JSON form (every member but "states" is optional):
//   { "layers": ["Base", "Face"],
//     "parameters": [ { "name": "State", "default": 0 } ],
//     "triggers": [ "Open" ],
//     "states": [ { "name": "Idle", "length": 1.0, "loop": true, "layer": 0, "default": true } ],
//     "transitions": [ { "from": "Idle", "to": "Run", "exitTime": 0.5,
//                        "conditions": [ { "parameter": "State", "equals": 1 },
//                                        { "trigger": "Open" } ] } ],
//     "events": [ { "state": "Open", "time": 1.0, "name": "Opened" } ] }
// "from": "*" is the any-state. Integer conditions use one of "equals", "notEquals",
// "greater", "less". "layer" is an index; layers not named in "layers" are called "Layer N".
class AnimatorController {
public:
    // Each returns the new index. Names must be unique: states among states, parameters and
    // triggers among parameters.
    int AddLayer(std::string_view name);
    int AddState(std::string_view name, float length, bool loop, int layer = 0);
    int AddInteger(std::string_view name, int defaultValue = 0);
    int AddTrigger(std::string_view name);
    // from may be AnimatorTransition::cAnyState; both states must be on the same layer.
    int AddTransition(int from, int to, float exitTime = -1.0f);
    void AddCondition(int transition, AnimatorConditionMode mode, int parameter, int value = 0);
    void AddEvent(int state, float normalizedTime, std::string_view name);
    void SetDefaultState(int state);

    // Lookups (linear: controllers have a handful of states). -1 when absent.
    // With layer >= 0, a state on another layer is not found.
    int FindState(uint32_t hash, int layer = -1) const;
    int FindParameter(uint32_t hash) const;
    int FindLayer(std::string_view name) const;

    const std::vector<AnimatorLayer>& Layers() const { return mLayers; }
    const std::vector<AnimatorState>& States() const { return mStates; }
    const std::vector<AnimatorParameter>& Parameters() const { return mParameters; }
    const std::vector<AnimatorTransition>& Transitions() const { return mTransitions; }

    // Fills out from the JSON form above. On bad data returns false with error naming the field
    // (for example "states[2].length: must be a number > 0"); out is then unspecified.
    [[nodiscard]] static bool FromJson(const nlohmann::json& json, AnimatorController& out, std::string& error);
    // Reads a JSON file. On failure logs an error naming the file and field and returns null.
    static std::shared_ptr<const AnimatorController> LoadFile(const std::filesystem::path& file);

private:
    void EnsureLayer(int layer);

    std::vector<AnimatorLayer> mLayers;
    std::vector<AnimatorState> mStates;
    std::vector<AnimatorParameter> mParameters;
    std::vector<AnimatorTransition> mTransitions;
};

} // namespace Engine
