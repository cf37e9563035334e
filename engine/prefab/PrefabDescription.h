#pragma once
// The compiled form of a prefab: a flat tree of nodes with their components, the field values to
// set and the references to resolve. Loading makes it once; every instantiation walks it without
// touching JSON. Internal to engine/prefab.
#include "engine/core/Math.h"
#include "engine/prefab/PrefabField.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Engine {

class ComponentType;
class Scene;
class Transform;

namespace PrefabDetail {

struct PrefabDescription {
    // Nodes in creation order: depth first, a parent before its children, siblings in file order.
    struct Node {
        std::string name;
        std::string tag = "Untagged";
        int32_t parent = -1; // node index; -1 for the root
        int layer = 0;
        bool active = true;
        Vec3 position{0.0f};
        Quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
        Vec3 scale{1.0f};
        uint32_t firstComponent = 0; // the node's components are contiguous
        uint32_t componentCount = 0;
    };
    struct ComponentEntry {
        const ComponentType* type = nullptr; // load time only: cleared once loading is done
        Component& (*add)(GameObject& object) = nullptr;
        uint32_t node = 0;
        bool enabled = true;
    };
    struct Value {
        uint32_t component = 0;
        ValueSetter set;
    };
    struct Target {
        ReferenceText::Kind kind = ReferenceText::Kind::Null;
        uint32_t node = 0;                                 // Local
        int32_t component = -1;                            // Local component references
        std::string scenePath;                             // Scene: "Name" or "Name/Child"
        bool (*sceneType)(Component& component) = nullptr; // Scene with ":Type"
    };
    struct Reference {
        uint32_t component = 0;
        ReferenceSetter set;
        ReferenceWant want = ReferenceWant::Object;
        bool (*accepts)(Component& component) = nullptr;
        uint32_t firstTarget = 0;
        uint32_t targetCount = 0;
        std::string where; // "<file>: <field path>", for a scene reference that finds nothing
    };

    std::vector<Node> nodes;
    std::vector<ComponentEntry> components;
    std::vector<Value> values;
    std::vector<Reference> references;
    std::vector<Target> targets;

    // Appends other as a subtree: its root becomes a child of parent (a node index of this one).
    void Append(const PrefabDescription& other, int32_t parent);
};

// Creates the tree under parent and returns its root. Values are set and references resolved
// before returning; the creation hooks are left to Scene::Instantiate. Cannot fail: a scene
// reference ("#Name") that finds nothing logs an error and stays null.
GameObject& BuildPrefab(const PrefabDescription& description, Scene& scene, Transform* parent);

} // namespace PrefabDetail
} // namespace Engine
