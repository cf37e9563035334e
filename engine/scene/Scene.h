#pragma once
#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class World;

// Every object of the running game, in creation order, and the frame steps that call the
// component hooks (see the frame order in World::Step).
class Scene {
public:
    explicit Scene(World& world);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    World& GetWorld() const { return mWorld; }

    // A new, active, empty object under parent (or at the root).
    GameObject& CreateObject(std::string name, Transform* parent = nullptr);
    // Builds a template's tree under parent, then runs the creation hooks of its active objects.
    GameObject& Instantiate(const Template& objectTemplate, Transform* parent = nullptr);
    // Instantiate, but a tree that check refuses never wakes: it is destroyed unawakened, and the
    // result is null with the check's text in error. An empty check accepts every tree.
    GameObject* Instantiate(const Template& objectTemplate, Transform* parent, const BuildCheck& check,
                            std::string& error);
    // Marks the object and its children for removal at the end of the frame.
    void Destroy(GameObject& object);
    // Removes everything: at once between frames (shutdown, tests); during a frame (from a hook
    // or callback) every object is destroyed as by Destroy, at the end of that frame.
    void Clear();
    // Set by the world while it runs a frame's hooks.
    void SetInFrame(bool inFrame) { mInFrame = inFrame; }

    // Lookups take the first match in creation order; inactive objects only when asked for.
    template <class T> T* FindObjectOfType(bool includeInactive = false) const {
        for (Component* component : mComponents)
            if ((includeInactive || component->GetGameObject().ActiveInHierarchy()))
                if (auto* typed = dynamic_cast<T*>(component)) return typed;
        return nullptr;
    }
    template <class T> void FindObjectsOfType(std::vector<T*>& out, bool includeInactive = false) const {
        for (Component* component : mComponents)
            if ((includeInactive || component->GetGameObject().ActiveInHierarchy()))
                if (auto* typed = dynamic_cast<T*>(component)) out.push_back(typed);
    }
    GameObject* Find(std::string_view name, bool includeInactive = false) const;
    const std::vector<GameObject*>& Roots() const { return mRoots; }
    size_t ObjectCount() const { return mObjects.size(); }
    // Changes whenever an object changes parent, so a cached walk up the hierarchy knows it is stale.
    uint64_t HierarchyVersion() const { return mHierarchyVersion; }
    size_t ComponentCount() const { return mComponents.size(); }

    // Frame steps, called by World::Step.
    void RunStartAndUpdate();
    void RunLateUpdate();
    void FlushDestroyed();

    // Visits every live component in creation order (renderers, inspectors).
    template <class F> void ForEachComponent(F&& visit) const {
        for (Component* component : mComponents)
            visit(*component);
    }

private:
    friend class GameObject;
    friend class Transform;
    friend class Component;

    void OnComponentAttached(Component& component);
    void UpdateHierarchyActive(GameObject& object, bool parentActive);
    void OnParentChanged(GameObject& object, bool wasActive);
    void Activate(Component& component);
    void Deactivate(Component& component);
    void Enable(Component& component);
    void FlushAwakeQueue();
    void QueueStart(Component& component);
    void MarkForDestroy(GameObject& object);
    // Calls hook on the started, active and enabled members of list (those there when it
    // begins), then drops the members whose flag the base hook set.
    template <class Hook> static void RunHook(std::vector<Component*>& list, bool Component::*skipped, Hook hook);
    size_t RootIndex(const GameObject& object) const;
    void SetRootIndex(GameObject& object, size_t index);

    World& mWorld;
    std::vector<std::unique_ptr<GameObject>> mObjects;
    std::vector<GameObject*> mRoots;
    std::vector<Component*> mComponents; // creation order; removed at the end of the frame
    // The components whose Update (LateUpdate) is called, creation order: every component until
    // its first call reaches the base hook.
    std::vector<Component*> mUpdaters;
    std::vector<Component*> mLateUpdaters;
    std::vector<Component*> mAwakeQueue;
    std::vector<Component*> mStartQueue;
    std::vector<GameObject*> mDestroyQueue;
    std::vector<GameObject*> mDestroyScratch;
    int mBuildDepth = 0;
    bool mInFrame = false;
    uint64_t mNextObjectIndex = 0;
    uint64_t mNextComponentIndex = 0;
    uint64_t mHierarchyVersion = 0;
};

} // namespace Engine
