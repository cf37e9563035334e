#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Engine {

class Scene;

// A named object in the scene: tag, layer, active flag, one transform and its components.
// Objects are created and destroyed through the Scene; destruction is deferred to the end of
// the frame, so a pointer to an object stays valid for the rest of the frame it was destroyed in.
class GameObject {
public:
    GameObject(Scene& scene, std::string name, uint64_t creationIndex);
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    const std::string& Name() const { return mName; }
    void SetName(std::string name) { mName = std::move(name); }
    const std::string& Tag() const { return mTag; }
    void SetTag(std::string tag) { mTag = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return mTag == tag; }
    int Layer() const { return mLayer; } // 0..31
    void SetLayer(int layer);
    uint64_t CreationIndex() const { return mCreationIndex; }

    bool ActiveSelf() const { return mActiveSelf; }
    bool ActiveInHierarchy() const { return mActiveInHierarchy; }
    void SetActive(bool active);
    bool IsDestroyPending() const { return mDestroyPending; }

    Transform& GetTransform() { return mTransform; }
    const Transform& GetTransform() const { return mTransform; }
    Scene& GetScene() const { return *mScene; }

    // Adds a component. Its Awake runs at once when the object is active (or, inside a
    // template instantiation, when the whole tree is built).
    template <class T, class... Args> T& AddComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& reference = *component;
        Attach(std::move(component));
        return reference;
    }

    // Lookups by type take the first match in component order.
    template <class T> T* GetComponent() const {
        for (const auto& component : mComponents)
            if (auto* typed = dynamic_cast<T*>(component.get())) return typed;
        return nullptr;
    }
    template <class T> void GetComponents(std::vector<T*>& out) const {
        for (const auto& component : mComponents)
            if (auto* typed = dynamic_cast<T*>(component.get())) out.push_back(typed);
    }
    // Depth first, this object first. Inactive objects are skipped unless asked for.
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !mActiveInHierarchy) return nullptr;
        if (T* found = GetComponent<T>()) return found;
        for (Transform* child : mTransform.Children())
            if (T* found = child->GetGameObject().template GetComponentInChildren<T>(includeInactive)) return found;
        return nullptr;
    }
    template <class T> void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !mActiveInHierarchy) return;
        GetComponents<T>(out);
        for (Transform* child : mTransform.Children())
            child->GetGameObject().template GetComponentsInChildren<T>(out, includeInactive);
    }
    template <class T> T* GetComponentInParent() const {
        for (const Transform* t = &mTransform; t; t = t->Parent())
            if (T* found = t->GetGameObject().template GetComponent<T>()) return found;
        return nullptr;
    }

    const std::vector<std::unique_ptr<Component>>& Components() const { return mComponents; }

private:
    friend class Scene;
    void Attach(std::unique_ptr<Component> component);

    Scene* mScene;
    std::string mName;
    std::string mTag = "Untagged";
    int mLayer = 0;
    uint64_t mCreationIndex;
    bool mActiveSelf = true;
    bool mActiveInHierarchy = true;
    bool mDestroyPending = false;
    Transform mTransform;
    std::vector<std::unique_ptr<Component>> mComponents;
};

} // namespace Engine
