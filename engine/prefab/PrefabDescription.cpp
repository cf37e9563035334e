/*
 * Joins compiled prefabs and turns one into live scene objects. Append copies another
 * description's flat arrays behind this one's, shifting the indices that tie them together.
 * BuildPrefab walks the arrays in a fixed order: objects, components, plain values, references.
 * The first two stages fill pointer vectors indexed like the description, so the later ones find
 * their objects and components by index. Scene references are the exception: FindInScene looks
 * them up by name during the build.
 */
#include "engine/prefab/PrefabDescription.h"

#include "engine/core/Log.h"
#include "engine/scene/Scene.h"

namespace Engine::PrefabDetail {

// other must be a different description, because the loops push into the arrays they would
// otherwise be reading.
void PrefabDescription::Append(const PrefabDescription& other, int32_t parent) {
    // Taken before anything is pushed, since each offset is the old array length. With 3 nodes
    // already here, other's node 1 with parent 0 becomes node 4 with parent 3, while other's root
    // (parent -1) hangs under the given parent.
    const auto nodeOffset = static_cast<uint32_t>(nodes.size());
    const auto componentOffset = static_cast<uint32_t>(components.size());
    const auto targetOffset = static_cast<uint32_t>(targets.size());
    for (Node node : other.nodes) {
        node.parent = node.parent < 0 ? parent : node.parent + static_cast<int32_t>(nodeOffset);
        node.firstComponent += componentOffset;
        nodes.push_back(std::move(node));
    }
    for (ComponentEntry entry : other.components) {
        entry.node += nodeOffset;
        components.push_back(entry);
    }
    for (Value value : other.values) {
        value.component += componentOffset;
        values.push_back(std::move(value));
    }
    for (Reference reference : other.references) {
        reference.component += componentOffset;
        reference.firstTarget += targetOffset;
        references.push_back(std::move(reference));
    }
    for (Target target : other.targets) {
        // Only local targets hold indices; null and scene targets are copied as they are. A
        // component of -1 must stay -1, because BuildPrefab reads any value from 0 up as a
        // component index.
        if (target.kind == ReferenceText::Kind::Local) {
            target.node += nodeOffset;
            if (target.component >= 0) target.component += static_cast<int32_t>(componentOffset);
        }
        targets.push_back(std::move(target));
    }
}

namespace {

// Splits the path at its first slash: "Door/Hinge/Pin" finds "Door" in the scene, then "Hinge/Pin"
// from its transform. Without a slash the whole path is the object's name. A miss is logged and
// gives an empty target, so the build goes on.
ResolvedTarget FindInScene(const Scene& scene, const PrefabDescription::Target& target,
                           const PrefabDescription::Reference& reference) {
    const std::string_view path = target.scenePath;
    const size_t slash = path.find('/');
    GameObject* object = scene.Find(path.substr(0, slash), true);
    if (object && slash != std::string_view::npos) {
        Transform* child = object->GetTransform().Find(path.substr(slash + 1));
        object = child ? &child->GetGameObject() : nullptr;
    }
    if (!object) {
        Log::Error("{}: no object '#{}' in the scene; the reference stays empty", reference.where, path);
        return {};
    }
    // Object and transform fields need no component, so the object alone is enough.
    if (reference.want != ReferenceWant::Component) return {object, nullptr};
    // The first component that passes both tests wins: accepts checks the field's own type, and
    // sceneType, when set, also demands the type written in the reference.
    for (const auto& component : object->Components())
        if (reference.accepts(*component) && (!target.sceneType || target.sceneType(*component)))
            return {object, component.get()};
    Log::Error("{}: the scene object '#{}' has no component of the field's type; the reference stays empty",
               reference.where, path);
    return {};
}

} // namespace

// Needs at least one node, as the root is returned from the front of the list. Parents must come
// before their children, so that objects[node.parent] is already filled when a child is created.
GameObject& BuildPrefab(const PrefabDescription& description, Scene& scene, Transform* parent) {
    std::vector<GameObject*> objects(description.nodes.size());
    for (size_t i = 0; i < description.nodes.size(); ++i) {
        const PrefabDescription::Node& node = description.nodes[i];
        GameObject& object = scene.CreateObject(
            node.name, node.parent < 0 ? parent : &objects[static_cast<size_t>(node.parent)]->GetTransform());
        if (node.tag != object.Tag()) object.SetTag(node.tag);
        object.SetLayer(node.layer);
        Transform& transform = object.GetTransform();
        transform.SetLocalPosition(node.position);
        transform.SetLocalRotation(node.rotation);
        transform.SetLocalScale(node.scale);
        // Before any component exists, so deactivating notifies nobody.
        if (!node.active) object.SetActive(false);
        objects[i] = &object;
    }

    // Every component is added before any value or reference is set, so a reference can point to a
    // component that comes later in the list.
    std::vector<Component*> components(description.components.size());
    for (size_t i = 0; i < description.components.size(); ++i) {
        const PrefabDescription::ComponentEntry& entry = description.components[i];
        Component& component = entry.add(*objects[entry.node]);
        if (!entry.enabled) component.SetEnabled(false);
        components[i] = &component;
    }
    for (const PrefabDescription::Value& value : description.values)
        value.set(*components[value.component]);

    // One buffer serves all references. The pointer passed to a setter is good only during that
    // call, as the next round overwrites the entries.
    std::vector<ResolvedTarget> resolved;
    for (const PrefabDescription::Reference& reference : description.references) {
        resolved.clear();
        for (uint32_t i = 0; i < reference.targetCount; ++i) {
            const PrefabDescription::Target& target = description.targets[reference.firstTarget + i];
            switch (target.kind) {
            // Pushes an empty entry instead of skipping, so a list keeps its length and positions.
            case ReferenceText::Kind::Null:
                resolved.push_back({});
                break;
            case ReferenceText::Kind::Local:
                resolved.push_back({objects[target.node], target.component >= 0
                                                              ? components[static_cast<size_t>(target.component)]
                                                              : nullptr});
                break;
            case ReferenceText::Kind::Scene:
                resolved.push_back(FindInScene(scene, target, reference));
                break;
            }
        }
        reference.set(*components[reference.component], resolved.data(), resolved.size());
    }
    return *objects.front();
}

} // namespace Engine::PrefabDetail
