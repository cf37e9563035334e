/*
 * Builds an animator's state machine as flat vectors that refer to each other by index, either
 * call by call or from JSON. The Add functions append, return the new index and only assert their
 * preconditions. FromJson therefore tests the file's data first, so bad input comes back as an
 * error text and not as an assert. Parsing runs from layers to parameters, triggers, states,
 * transitions and events, because later sections look up earlier ones by name hash. LoadFile wraps
 * this for a file on disk and hands the finished controller out as const.
 */
#include "engine/anim/AnimatorController.h"

#include "engine/core/Assert.h"
#include "engine/core/Log.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <climits>
#include <fstream>

namespace Engine {

// Grows the layer list until the index is valid, so a state may name a layer nobody added. With
// one layer present, asking for layer 2 appends "Layer 1" and "Layer 2". Existing layers keep
// their index and name.
void AnimatorController::EnsureLayer(int layer) {
    ENGINE_ASSERT(layer >= 0, "negative animator layer");
    while (static_cast<int>(mLayers.size()) <= layer)
        mLayers.push_back({fmt::format("Layer {}", mLayers.size()), -1, {}});
}

// Layer names are compared as text, unlike states and parameters, which are compared by hash. The
// new layer has no default state until a state is added to it.
int AnimatorController::AddLayer(std::string_view name) {
    ENGINE_ASSERT(FindLayer(name) < 0, "duplicate animator layer name");
    mLayers.push_back({std::string(name), -1, {}});
    return static_cast<int>(mLayers.size()) - 1;
}

int AnimatorController::AddState(std::string_view name, float length, bool loop, int layer) {
    ENGINE_ASSERT(length > 0.0f, "animator state length must be > 0");
    // Uniqueness is tested on the hash because lookups use nothing else: two names with one hash
    // could not be told apart, and FindState would return only the first.
    ENGINE_ASSERT(FindState(NameHash(name)) < 0, "duplicate animator state name");
    // Must come before mLayers is indexed below, since the layer may not exist yet.
    EnsureLayer(layer);
    AnimatorState state;
    state.name = std::string(name);
    state.hash = NameHash(name);
    state.length = length;
    state.loop = loop;
    state.layer = layer;
    mStates.push_back(std::move(state));
    const int index = static_cast<int>(mStates.size()) - 1;
    // The first state added to a layer becomes its default, so a layer with states always has one
    // to start in. SetDefaultState can replace it later.
    if (mLayers[layer].defaultState < 0) mLayers[layer].defaultState = index;
    return index;
}

int AnimatorController::AddInteger(std::string_view name, int defaultValue) {
    ENGINE_ASSERT(FindParameter(NameHash(name)) < 0, "duplicate animator parameter name");
    mParameters.push_back({std::string(name), NameHash(name), AnimatorParameterKind::Integer, defaultValue});
    return static_cast<int>(mParameters.size()) - 1;
}

// Triggers share one list with the integers, so an index identifies either kind and a trigger
// cannot reuse an integer's name. The default of 0 means not set.
int AnimatorController::AddTrigger(std::string_view name) {
    ENGINE_ASSERT(FindParameter(NameHash(name)) < 0, "duplicate animator parameter name");
    mParameters.push_back({std::string(name), NameHash(name), AnimatorParameterKind::Trigger, 0});
    return static_cast<int>(mParameters.size()) - 1;
}

int AnimatorController::AddTransition(int from, int to, float exitTime) {
    const int count = static_cast<int>(mStates.size());
    ENGINE_ASSERT(to >= 0 && to < count, "transition target out of range");
    ENGINE_ASSERT(from == AnimatorTransition::cAnyState || (from >= 0 && from < count), "transition source out of range");
    // An any-state transition has no source to compare, so only a real source state is checked
    // against the target's layer.
    ENGINE_ASSERT(from == AnimatorTransition::cAnyState || mStates[from].layer == mStates[to].layer,
                  "transition between layers");
    AnimatorTransition transition;
    transition.from = from;
    transition.to = to;
    transition.exitTime = exitTime;
    mTransitions.push_back(std::move(transition));
    const int index = static_cast<int>(mTransitions.size()) - 1;
    // The index is filed where it will be looked up: with the target's layer for any-state,
    // otherwise with the source state. Appending keeps the order of the calls, and that order
    // decides which transition is tried first. Indices stay valid when mTransitions grows, where
    // pointers would not.
    if (from == AnimatorTransition::cAnyState)
        mLayers[mStates[to].layer].anyStateTransitions.push_back(index);
    else
        mStates[from].transitions.push_back(index);
    return index;
}

void AnimatorController::AddCondition(int transition, AnimatorConditionMode mode, int parameter, int value) {
    ENGINE_ASSERT(transition >= 0 && transition < static_cast<int>(mTransitions.size()), "transition out of range");
    ENGINE_ASSERT(parameter >= 0 && parameter < static_cast<int>(mParameters.size()), "parameter out of range");
    // The two sides must agree: trigger mode with a trigger parameter, or a comparison with an
    // integer. Greater on a trigger gives false == true and asserts.
    ENGINE_ASSERT((mode == AnimatorConditionMode::Trigger) ==
                      (mParameters[parameter].kind == AnimatorParameterKind::Trigger),
                  "trigger conditions need a trigger, comparisons an integer");
    mTransitions[transition].conditions.push_back({mode, parameter, value});
}

void AnimatorController::AddEvent(int state, float normalizedTime, std::string_view name) {
    ENGINE_ASSERT(state >= 0 && state < static_cast<int>(mStates.size()), "event state out of range");
    auto& events = mStates[state].events;
    // Finds the first event later than the new one and inserts before it, which keeps the list
    // sorted without a separate sort. Events at equal times stay in the order they were added:
    // with events at 0, 0.5 and 1, another at 0.5 goes to index 2, after the existing 0.5.
    const auto at = std::upper_bound(events.begin(), events.end(), normalizedTime,
                                     [](float time, const AnimatorStateEvent& e) { return time < e.normalizedTime; });
    events.insert(at, {std::string(name), NameHash(name), normalizedTime});
}

// Replaces whatever default the state's layer had, including the one AddState chose by itself. The
// layer is taken from the state, so the two cannot disagree.
void AnimatorController::SetDefaultState(int state) {
    ENGINE_ASSERT(state >= 0 && state < static_cast<int>(mStates.size()), "default state out of range");
    mLayers[mStates[state].layer].defaultState = state;
}

int AnimatorController::FindState(uint32_t hash, int layer) const {
    // Hashes are unique across all layers, so the first match settles the answer. If it is on
    // another layer than the one asked for, the search ends with -1, as no later state can match.
    for (size_t i = 0; i < mStates.size(); ++i)
        if (mStates[i].hash == hash) return (layer < 0 || mStates[i].layer == layer) ? static_cast<int>(i) : -1;
    return -1;
}

int AnimatorController::FindParameter(uint32_t hash) const {
    for (size_t i = 0; i < mParameters.size(); ++i)
        if (mParameters[i].hash == hash) return static_cast<int>(i);
    return -1;
}

int AnimatorController::FindLayer(std::string_view name) const {
    for (size_t i = 0; i < mLayers.size(); ++i)
        if (mLayers[i].name == name) return static_cast<int>(i);
    return -1;
}

namespace {

using Json = nlohmann::json;

// Reads of one JSON member; each returns false with the error set when the member is unusable.
struct Reader {
    // Refers to the caller's string, which is written only on failure; after a success it still
    // holds whatever it held before.
    std::string& error;

    // Always returns false, so a caller can set the error and leave in one return statement.
    bool Fail(const std::string& field, std::string_view message) {
        error = fmt::format("{}: {}", field, message);
        return false;
    }
    // An absent optional array is a success with out left null, so callers must test the pointer
    // before using it. A member that is present but null is not an array and fails. On success out
    // points into parent and is valid only as long as that JSON value is.
    bool Array(const Json& parent, const char* key, const Json*& out, bool required) {
        out = nullptr;
        const auto it = parent.find(key);
        if (it == parent.end()) return required ? Fail(key, "missing (an array)") : true;
        if (!it->is_array()) return Fail(key, "must be an array");
        out = &*it;
        return true;
    }
    bool Name(const Json& parent, const char* key, const std::string& field, std::string& out) {
        const auto it = parent.find(key);
        // The order of the tests matters: the iterator must be valid before it is read, and
        // get_ref throws if the value is not a string.
        if (it == parent.end() || !it->is_string() || it->get_ref<const std::string&>().empty())
            return Fail(field + "." + key, "must be a non-empty string");
        out = it->get<std::string>();
        return true;
    }
    bool Integer(const Json& value, const std::string& field, int& out) {
        // A number written with a decimal point, such as 1.0, is stored as floating point and is
        // refused here even though its value is whole.
        if (!value.is_number_integer()) return Fail(field, "must be an integer");
        // Read in a wider type first so the range can be tested before narrowing: 3000000000 fits
        // long long but is above INT_MAX, and is reported instead of being cut to another value.
        const auto wide = value.get<long long>();
        if (wide < INT_MIN || wide > INT_MAX) return Fail(field, "out of the integer range");
        out = static_cast<int>(wide);
        return true;
    }
    // When the member is absent, out is left untouched, so the caller's initial value serves as
    // the default. The other Optional readers work the same way.
    bool OptionalInteger(const Json& parent, const char* key, const std::string& field, int& out) {
        const auto it = parent.find(key);
        return it == parent.end() || Integer(*it, field + "." + key, out);
    }
    bool OptionalNumber(const Json& parent, const char* key, const std::string& field, float& out) {
        const auto it = parent.find(key);
        if (it == parent.end()) return true;
        // Accepts integers as well as fractions, so a length may be written as 1 or 1.0.
        if (!it->is_number()) return Fail(field + "." + key, "must be a number");
        out = it->get<float>();
        return true;
    }
    bool OptionalBool(const Json& parent, const char* key, const std::string& field, bool& out) {
        const auto it = parent.find(key);
        if (it == parent.end()) return true;
        if (!it->is_boolean()) return Fail(field + "." + key, "must be true or false");
        out = it->get<bool>();
        return true;
    }
};

// Makes the path used in error texts: index 2 of "states" gives "states[2]", to which callers
// append the member name.
std::string Field(const char* array, size_t index) { return fmt::format("{}[{}]", array, index); }

// Bounds layer indices to 0..31. A state's index makes EnsureLayer create every layer up to it, so
// without a bound one large number in a file would allocate that many layers.
constexpr int cMaxLayers = 32;

} // namespace

bool AnimatorController::FromJson(const Json& json, AnimatorController& out, std::string& error) {
    // Drops anything out held before, even if parsing then fails. Indices found below therefore
    // refer only to this JSON.
    out = AnimatorController{};
    Reader read{error};
    if (!json.is_object()) return read.Fail("(root)", "must be an object");

    // Named layers come before the states so that they take indices 0, 1, 2 in file order. Were
    // states read first, EnsureLayer would already have filled those indices with generated names.
    const Json* layers = nullptr;
    if (!read.Array(json, "layers", layers, false)) return false;
    if (layers) {
        for (size_t i = 0; i < layers->size(); ++i) {
            const Json& layer = (*layers)[i];
            const std::string field = Field("layers", i);
            if (!layer.is_string() || layer.get_ref<const std::string&>().empty())
                return read.Fail(field, "must be a non-empty string");
            if (out.FindLayer(layer.get_ref<const std::string&>()) >= 0) return read.Fail(field, "duplicate layer name");
            if (i >= cMaxLayers) return read.Fail(field, "too many layers (32 at most)");
            out.AddLayer(layer.get_ref<const std::string&>());
        }
    }

    const Json* parameters = nullptr;
    if (!read.Array(json, "parameters", parameters, false)) return false;
    if (parameters) {
        for (size_t i = 0; i < parameters->size(); ++i) {
            const Json& parameter = (*parameters)[i];
            const std::string field = Field("parameters", i);
            if (!parameter.is_object()) return read.Fail(field, "must be an object");
            std::string name;
            int defaultValue = 0;
            if (!read.Name(parameter, "name", field, name)) return false;
            if (!read.OptionalInteger(parameter, "default", field, defaultValue)) return false;
            if (out.FindParameter(NameHash(name)) >= 0) return read.Fail(field + ".name", "duplicate parameter name");
            out.AddInteger(name, defaultValue);
        }
    }

    const Json* triggers = nullptr;
    if (!read.Array(json, "triggers", triggers, false)) return false;
    if (triggers) {
        for (size_t i = 0; i < triggers->size(); ++i) {
            const Json& trigger = (*triggers)[i];
            const std::string field = Field("triggers", i);
            if (!trigger.is_string() || trigger.get_ref<const std::string&>().empty())
                return read.Fail(field, "must be a non-empty string");
            const auto& name = trigger.get_ref<const std::string&>();
            // Also catches a trigger named like an integer parameter, since both were put in the
            // same list.
            if (out.FindParameter(NameHash(name)) >= 0) return read.Fail(field, "duplicate parameter name");
            out.AddTrigger(name);
        }
    }

    const Json* states = nullptr;
    // The only required section, so states is not null after this line. An empty array is accepted
    // and gives a controller without states.
    if (!read.Array(json, "states", states, true)) return false;
    // Marks the layers whose default was set by the file. The layer's own defaultState cannot tell
    // this, because AddState fills it for the first state anyway.
    std::vector<bool> explicitDefault;
    for (size_t i = 0; i < states->size(); ++i) {
        const Json& state = (*states)[i];
        const std::string field = Field("states", i);
        if (!state.is_object()) return read.Fail(field, "must be an object");
        std::string name;
        float length = 0.0f;
        bool loop = false;
        bool isDefault = false;
        int layer = 0;
        if (!read.Name(state, "name", field, name)) return false;
        // Presence is tested separately because the reader below treats an absent member as
        // success. Without this, a missing length would stay 0 and be reported as a wrong value.
        if (!state.contains("length")) return read.Fail(field + ".length", "missing (seconds, > 0)");
        if (!read.OptionalNumber(state, "length", field, length)) return false;
        // Tested after the conversion to float, so a tiny positive number that rounds to 0 is
        // refused too. The negated form also refuses NaN.
        if (!(length > 0.0f)) return read.Fail(field + ".length", "must be a number > 0");
        if (!read.OptionalBool(state, "loop", field, loop)) return false;
        if (!read.OptionalBool(state, "default", field, isDefault)) return false;
        if (!read.OptionalInteger(state, "layer", field, layer)) return false;
        if (layer < 0 || layer >= cMaxLayers) return read.Fail(field + ".layer", "must be 0..31");
        if (out.FindState(NameHash(name)) >= 0) return read.Fail(field + ".name", "duplicate state name");
        const int index = out.AddState(name, length, loop, layer);
        // AddState may just have created layers, so the flags grow to match before being indexed.
        // Resizing keeps the flags already set, and new ones start false.
        explicitDefault.resize(out.mLayers.size(), false);
        if (isDefault) {
            if (explicitDefault[layer]) return read.Fail(field + ".default", "a second default state on its layer");
            explicitDefault[layer] = true;
            out.SetDefaultState(index);
        }
    }

    const Json* transitions = nullptr;
    if (!read.Array(json, "transitions", transitions, false)) return false;
    if (transitions) {
        for (size_t i = 0; i < transitions->size(); ++i) {
            const Json& transition = (*transitions)[i];
            const std::string field = Field("transitions", i);
            if (!transition.is_object()) return read.Fail(field, "must be an object");
            std::string fromName;
            std::string toName;
            if (!read.Name(transition, "from", field, fromName)) return false;
            if (!read.Name(transition, "to", field, toName)) return false;
            // The target is resolved first, as the layer comparison below needs it.
            const int to = out.FindState(NameHash(toName));
            if (to < 0) return read.Fail(field + ".to", fmt::format("no state named '{}'", toName));
            int from = AnimatorTransition::cAnyState;
            // For "*" the source stays cAnyState and the layer comparison is skipped;
            // AddTransition files it under the target's layer.
            if (fromName != "*") {
                from = out.FindState(NameHash(fromName));
                if (from < 0) return read.Fail(field + ".from", fmt::format("no state named '{}'", fromName));
                if (out.mStates[from].layer != out.mStates[to].layer)
                    return read.Fail(field + ".to", "is on another layer than the source state");
            }
            float exitTime = -1.0f;
            if (!read.OptionalNumber(transition, "exitTime", field, exitTime)) return false;
            // The value -1 stands for no exit time, so a negative number written in the file is
            // refused instead of being taken as absent.
            if (transition.contains("exitTime") && exitTime < 0.0f) return read.Fail(field + ".exitTime", "must be >= 0");

            const Json* conditions = nullptr;
            if (!read.Array(transition, "conditions", conditions, false)) {
                // Array reports only the bare key, so the path is put in front: "conditions: must
                // be an array" becomes "transitions[1].conditions: must be an array".
                error.insert(0, field + ".");
                return false;
            }
            if ((!conditions || conditions->empty()) && exitTime < 0.0f)
                return read.Fail(field, "needs conditions or an exitTime (it would fire at once, every frame)");
            // The transition is added before its conditions because AddCondition needs its index.
            // If a condition then fails, the half-built transition stays in out.
            const int index = out.AddTransition(from, to, exitTime);
            if (!conditions) continue;
            for (size_t c = 0; c < conditions->size(); ++c) {
                const Json& condition = (*conditions)[c];
                const std::string conditionField = field + "." + Field("conditions", c);
                if (!condition.is_object()) return read.Fail(conditionField, "must be an object");
                // The presence of "trigger" decides the kind of condition; the comparison members
                // are then not read.
                if (condition.contains("trigger")) {
                    std::string name;
                    if (!read.Name(condition, "trigger", conditionField, name)) return false;
                    const int parameter = out.FindParameter(NameHash(name));
                    // The index is tested first, since -1 must not reach mParameters. An integer
                    // parameter of that name is reported as a missing trigger.
                    if (parameter < 0 || out.mParameters[parameter].kind != AnimatorParameterKind::Trigger)
                        return read.Fail(conditionField + ".trigger", fmt::format("no trigger named '{}'", name));
                    out.AddCondition(index, AnimatorConditionMode::Trigger, parameter);
                    continue;
                }
                std::string name;
                if (!read.Name(condition, "parameter", conditionField, name)) return false;
                const int parameter = out.FindParameter(NameHash(name));
                if (parameter < 0 || out.mParameters[parameter].kind != AnimatorParameterKind::Integer)
                    return read.Fail(conditionField + ".parameter", fmt::format("no integer parameter named '{}'", name));
                static constexpr std::pair<const char*, AnimatorConditionMode> cModes[] = {
                    {"equals", AnimatorConditionMode::Equals},
                    {"notEquals", AnimatorConditionMode::NotEquals},
                    {"greater", AnimatorConditionMode::Greater},
                    {"less", AnimatorConditionMode::Less},
                };
                // Counts the comparisons so that none and several are both refused: "greater": 1
                // with "less": 5 gives 2. Such a range is written as two conditions on the same
                // parameter, as all conditions must hold.
                int found = 0;
                for (const auto& [key, mode] : cModes) {
                    const auto it = condition.find(key);
                    if (it == condition.end()) continue;
                    int value = 0;
                    if (!read.Integer(*it, conditionField + "." + key, value)) return false;
                    out.AddCondition(index, mode, parameter, value);
                    ++found;
                }
                if (found != 1)
                    return read.Fail(conditionField, "needs exactly one of equals, notEquals, greater, less");
            }
        }
    }

    const Json* events = nullptr;
    if (!read.Array(json, "events", events, false)) return false;
    if (events) {
        for (size_t i = 0; i < events->size(); ++i) {
            const Json& event = (*events)[i];
            const std::string field = Field("events", i);
            if (!event.is_object()) return read.Fail(field, "must be an object");
            std::string stateName;
            std::string name;
            if (!read.Name(event, "state", field, stateName)) return false;
            if (!read.Name(event, "name", field, name)) return false;
            const int state = out.FindState(NameHash(stateName));
            if (state < 0) return read.Fail(field + ".state", fmt::format("no state named '{}'", stateName));
            float time = 0.0f;
            // Without this test a missing time would silently become 0, which is a valid time, and
            // the event would sit at the state's start.
            if (!event.contains("time")) return read.Fail(field + ".time", "missing (normalised time 0..1)");
            if (!read.OptionalNumber(event, "time", field, time)) return false;
            if (!(time >= 0.0f && time <= 1.0f)) return read.Fail(field + ".time", "must be within 0..1");
            out.AddEvent(state, time, name);
        }
    }
    return true;
}

std::shared_ptr<const AnimatorController> AnimatorController::LoadFile(const std::filesystem::path& file) {
    std::ifstream stream(file);
    if (!stream) {
        Log::Error("{}: cannot open the animator controller", file.string());
        return nullptr;
    }
    // The last argument turns exceptions off, so malformed text gives a discarded value, which
    // must be checked before use.
    Json json = Json::parse(stream, nullptr, false);
    if (json.is_discarded()) {
        Log::Error("{}: not valid JSON", file.string());
        return nullptr;
    }
    // Created non-const so FromJson can fill it, then converted to a pointer to const on return.
    // On failure this is the sole owner, so the partly filled controller is freed and callers
    // never see it.
    auto controller = std::make_shared<AnimatorController>();
    std::string error;
    if (!FromJson(json, *controller, error)) {
        Log::Error("{}: {}", file.string(), error);
        return nullptr;
    }
    return controller;
}

} // namespace Engine
