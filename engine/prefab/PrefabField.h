#pragma once
// How one component field of a prefab is read at load time and applied at build time. The
// registry's binders (ComponentRegistry.h) make these; the loader uses them. Nothing here runs
// JSON code at build time: a field compiles to a setter that holds the already-read value.
#include "engine/prefab/PrefabReadContext.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <functional>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

namespace Engine {

class Component;
class GameObject;

namespace PrefabDetail {

// Sets one plain value on a built component.
using ValueSetter = std::function<void(Component&)>;

// What a reference points at once the tree (and the scene) exists: the object, and for
// component references the component (null when the reference is null or was not found).
struct ResolvedTarget {
    GameObject* object = nullptr;
    Component* component = nullptr;
};
using ReferenceSetter = std::function<void(Component& owner, const ResolvedTarget* targets, size_t count)>;

enum class ReferenceWant : uint8_t { Object, Transform, Component };

// What a reference field holds: an object, its transform, or a component of one type.
struct ReferenceType {
    ReferenceWant want = ReferenceWant::Object;
    bool list = false;
    std::type_index componentType = typeid(void);    // Component: the field's element type
    bool (*accepts)(Component& component) = nullptr; // build time: is this component one of ours
};

// One reference as written, before the loader resolves it.
struct ReferenceText {
    enum class Kind : uint8_t { Null, Local, Scene };
    Kind kind = Kind::Null;
    std::string path;     // Local: "Canvas/Panel", "", ".", "../Door"; Scene: "Name" or "Name/Child"
    std::string typeName; // the text after ':'; empty: the first component of the field's type
};

// Parses null, "@path[:Type]" or "#Name[/Child...][:Type]". False with problem set otherwise.
[[nodiscard]] bool ParseReferenceText(const nlohmann::json& json, ReferenceText& out, std::string& problem);

// What one field of one component compiled to: a value setter, or a reference setter with the
// references it needs resolved.
struct FieldOutput {
    ValueSetter value;
    ReferenceSetter reference;
    ReferenceType referenceType;
    std::vector<ReferenceText> references;
};

struct FieldBinding {
    // Reads the field's JSON; problems go to the context (the output is then ignored).
    using Compile = std::function<void(const nlohmann::json& json, PrefabReadContext& context, FieldOutput& out)>;
    std::string name;
    Compile compile;
};

// Build-time type test on a built component. (At load time there is no component yet: the
// registry answers from the bases each type declares, ComponentType::IsA.)
template <class B> bool Accepts(Component& component) {
    if constexpr (std::is_same_v<B, Component>)
        return true; // any component (a field typed Component*)
    else
        return dynamic_cast<B*>(&component) != nullptr;
}

} // namespace PrefabDetail
} // namespace Engine
