/*
 * Owns the scene's objects and calls their components' hooks in a fixed order. Attaching a
 * component to an active object leads through Activate to Awake, OnEnable and a queued Start;
 * during a template build the component waits in mAwakeQueue until the outermost build is
 * finished. RunStartAndUpdate and RunLateUpdate work through plain pointer lists beside the owning
 * mObjects. Destroy only queues an object; FlushDestroyed later runs the closing hooks, clears
 * those lists and frees the objects last.
 */
#include "engine/scene/Scene.h"

#include "engine/core/Assert.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/tween/TweenManager.h"
#include "engine/World.h"

#include <algorithm>

namespace Engine {

Scene::Scene(World& world) : mWorld(world) {}

// Clearing can call into the world's routines and tweens, so these must still exist unless the
// scene was emptied earlier.
Scene::~Scene() { Clear(); }

GameObject& Scene::CreateObject(std::string name, Transform* parent) {
    mObjects.push_back(std::make_unique<GameObject>(*this, std::move(name), mNextObjectIndex++));
    GameObject& object = *mObjects.back();
    if (parent) {
        object.mTransform.mParent = parent;
        parent->mChildren.push_back(&object.mTransform);
        // Copied without hooks, as the new object has no components yet.
        object.mActiveInHierarchy = parent->GetGameObject().ActiveInHierarchy();
    } else {
        mRoots.push_back(&object);
    }
    return object;
}

GameObject& Scene::Instantiate(const Template& objectTemplate, Transform* parent) {
    std::string unused;
    // Without a check the error stays empty, so the result is never null.
    return *Instantiate(objectTemplate, parent, {}, unused);
}

GameObject* Scene::Instantiate(const Template& objectTemplate, Transform* parent, const BuildCheck& check,
                               std::string& error) {
    ENGINE_ASSERT(static_cast<bool>(objectTemplate), "instantiating an empty template");
    // While this is above zero, Activate queues components instead of waking them. It is a counter
    // because a template's build may instantiate further templates.
    ++mBuildDepth;
    GameObject& root = objectTemplate.mBuild(*this, parent);
    --mBuildDepth;
    // The check sees the finished tree before the Awake hooks queued by the build have run.
    error = check ? check(root) : std::string();
    // Inactive, the refused tree's queued components are passed over by the flush below.
    if (!error.empty()) root.SetActive(false);
    if (mBuildDepth == 0) FlushAwakeQueue();
    if (error.empty()) return &root;
    Destroy(root);
    return nullptr;
}

void Scene::OnComponentAttached(Component& component) {
    component.mCreationIndex = mNextComponentIndex++;
    mComponents.push_back(&component);
    // Joins both update lists without knowing whether it overrides the hooks; RunHook takes it out
    // after the base version has run once.
    mUpdaters.push_back(&component);
    mLateUpdaters.push_back(&component);
    if (component.GetGameObject().ActiveInHierarchy()) Activate(component);
}

void Scene::Activate(Component& component) {
    if (!component.mAwoken) {
        if (mBuildDepth > 0) {
            if (!component.mAwakeQueued) {
                component.mAwakeQueued = true;
                mAwakeQueue.push_back(&component);
            }
            return;
        }
        // Set before the call, so an Awake that switches its object off and on does not run a
        // second time.
        component.mAwoken = true;
        component.Awake();
        // Awake may have deactivated the object; OnEnable and Start then wait for the next
        // activation.
        if (!component.GetGameObject().ActiveInHierarchy()) return;
    }
    if (component.mEnabled) Enable(component);
}

void Scene::Enable(Component& component) {
    if (!component.mEnabledNotified) {
        component.mEnabledNotified = true;
        component.OnEnable();
    }
    // Queued even if OnEnable was sent before or has just disabled the component;
    // RunStartAndUpdate tests again before calling Start.
    QueueStart(component);
}

void Scene::QueueStart(Component& component) {
    if (component.mStarted || component.mStartQueued) return;
    component.mStartQueued = true;
    mStartQueue.push_back(&component);
}

void Scene::Deactivate(Component& component) {
    // The flag pairs the hooks: OnDisable runs only after an OnEnable, and once for each.
    if (component.mEnabledNotified) {
        component.mEnabledNotified = false;
        component.OnDisable();
    }
    // Outside the test above, because a disabled component on an active object can host routines
    // too. The count spares other components the pass over all slots.
    if (component.mRoutineCount > 0) mWorld.Routines().StopAllOf(component);
}

void Scene::FlushAwakeQueue() {
    // Every creation hook of the built tree first, then the enable hooks.
    for (size_t i = 0; i < mAwakeQueue.size(); ++i) {
        // Indexed because an Awake may instantiate another template, which adds to this queue and
        // flushes all of it; the loops here then find it empty and stop.
        Component* component = mAwakeQueue[i];
        component->mAwakeQueued = false;
        // A component passed over as inactive keeps mAwoken false, so a later activation still
        // wakes it.
        if (component->mAwoken || !component->GetGameObject().ActiveInHierarchy()) continue;
        component->mAwoken = true;
        component->Awake();
    }
    for (size_t i = 0; i < mAwakeQueue.size(); ++i) {
        Component* component = mAwakeQueue[i];
        if (component->mAwoken && component->mEnabled && component->GetGameObject().ActiveInHierarchy())
            Enable(*component);
    }
    mAwakeQueue.clear();
}

void Scene::UpdateHierarchyActive(GameObject& object, bool parentActive) {
    const bool active = parentActive && object.mActiveSelf;
    // Nothing changes below an object whose own state stays the same. If a parent is switched on
    // but this object has mActiveSelf false, the result is false as before and the whole subtree
    // is skipped.
    if (active == object.mActiveInHierarchy) return;
    object.mActiveInHierarchy = active;
    // Hooks may add components or children; index loops see them.
    for (size_t i = 0; i < object.mComponents.size(); ++i) {
        Component& component = *object.mComponents[i];
        if (object.mActiveInHierarchy != active) return; // a hook flipped it back
        if (active)
            Activate(component);
        else
            Deactivate(component);
    }
    // Passes the object's current flag, not the local one, since the last component's hook may
    // have flipped it.
    for (size_t i = 0; i < object.mTransform.mChildren.size(); ++i)
        UpdateHierarchyActive(object.mTransform.mChildren[i]->GetGameObject(), object.mActiveInHierarchy);
}

void Scene::OnParentChanged(GameObject& object, bool /*wasActive*/) {
    ++mHierarchyVersion;
    Transform* parent = object.mTransform.Parent();
    // Keeps mRoots to objects without a parent, with no duplicates. An object without a parent
    // counts as being under an active one.
    const bool isRoot = std::find(mRoots.begin(), mRoots.end(), &object) != mRoots.end();
    if (parent && isRoot) std::erase(mRoots, &object);
    if (!parent && !isRoot) mRoots.push_back(&object);
    UpdateHierarchyActive(object, parent ? parent->GetGameObject().ActiveInHierarchy() : true);
}

size_t Scene::RootIndex(const GameObject& object) const {
    // Gives mRoots.size() for an object that is not a root.
    return static_cast<size_t>(std::find(mRoots.begin(), mRoots.end(), &object) - mRoots.begin());
}

// The index counts positions after the object is taken out, and a larger one means the end. With
// roots A, B, C, moving A to 2 leaves B, C and inserts at 2, giving B, C, A. The object must
// already be a root, as it is inserted either way.
void Scene::SetRootIndex(GameObject& object, size_t index) {
    std::erase(mRoots, &object);
    index = std::min(index, mRoots.size());
    mRoots.insert(mRoots.begin() + static_cast<std::ptrdiff_t>(index), &object);
}

GameObject* Scene::Find(std::string_view name, bool includeInactive) const {
    // The first match in creation order wins; objects waiting for destruction are passed over.
    for (const auto& object : mObjects)
        if (!object->mDestroyPending && object->Name() == name && (includeInactive || object->ActiveInHierarchy()))
            return object.get();
    return nullptr;
}

void Scene::RunStartAndUpdate() {
    if (!mStartQueue.empty()) {
        // Creation indices are unique, so a plain sort keeps the order (and needs no buffer).
        std::sort(mStartQueue.begin(), mStartQueue.end(),
                         [](const Component* a, const Component* b) { return a->mCreationIndex < b->mCreationIndex; });
        // Fixed before the loop: components queued by a Start hook stay behind this count and get
        // theirs next frame.
        const size_t count = mStartQueue.size();
        for (size_t i = 0; i < count; ++i) {
            Component* component = mStartQueue[i];
            // Cleared even if Start is skipped, so that Enable can queue a disabled component
            // again later.
            component->mStartQueued = false;
            if (component->mStarted || !component->IsActiveAndEnabled()) continue;
            component->mStarted = true;
            component->Start();
        }
        mStartQueue.erase(mStartQueue.begin(), mStartQueue.begin() + static_cast<std::ptrdiff_t>(count));
    }
    // Components started just above are updated in this same frame.
    RunHook(mUpdaters, &Component::mNoUpdate, [](Component& component) { component.Update(); });
}

void Scene::RunLateUpdate() {
    RunHook(mLateUpdaters, &Component::mNoLateUpdate, [](Component& component) { component.LateUpdate(); });
}

template <class Hook> void Scene::RunHook(std::vector<Component*>& list, bool Component::*skipped, Hook hook) {
    bool drop = false;
    // Components added by a hook wait for the next frame; the list may grow meanwhile.
    const size_t count = list.size();
    for (size_t i = 0; i < count; ++i) {
        Component& component = *list[i];
        // An update needs a prior Start, so a component enabled after the start pass waits a
        // frame.
        if (!component.mStarted || !component.mEnabled || !component.mObject->mActiveInHierarchy) continue;
        hook(component);
        drop = drop || component.*skipped;
    }
    // Removal waits until the loop is over, since erasing inside it would shift the indices.
    if (drop) std::erase_if(list, [skipped](const Component* component) { return component->*skipped; });
}

void Scene::Destroy(GameObject& object) {
    if (object.mDestroyPending) return;
    object.mDestroyPending = true;
    mDestroyQueue.push_back(&object);
}

// Walks the tree at flush time, so children attached after the Destroy call are taken along.
void Scene::MarkForDestroy(GameObject& object) {
    object.mDestroyPending = true;
    mDestroyScratch.push_back(&object);
    for (Transform* child : object.mTransform.mChildren) MarkForDestroy(child->GetGameObject());
}

void Scene::FlushDestroyed() {
    if (mDestroyQueue.empty()) return;
    mDestroyScratch.clear();
    // Hooks may destroy more objects; the index loop takes them in the same pass.
    for (size_t q = 0; q < mDestroyQueue.size(); ++q) {
        GameObject& root = *mDestroyQueue[q];
        // Marks where this root's tree begins in the shared scratch list. All of the tree's
        // OnDisable hooks run before its first OnDestroy, which is left out for components that
        // never woke.
        const size_t first = mDestroyScratch.size();
        MarkForDestroy(root);
        for (size_t i = first; i < mDestroyScratch.size(); ++i)
            for (auto& component : mDestroyScratch[i]->mComponents) Deactivate(*component);
        for (size_t i = first; i < mDestroyScratch.size(); ++i)
            for (auto& component : mDestroyScratch[i]->mComponents)
                if (component->mAwoken) component->OnDestroy();
    }
    mDestroyQueue.clear();

    // Told while the destroyed objects still exist in memory.
    mWorld.Tweens().OnObjectsDestroyed();

    // Only a surviving parent needs its child list repaired; a parent that is marked goes away
    // with the child.
    for (GameObject* object : mDestroyScratch)
        if (Transform* parent = object->mTransform.mParent; parent && !parent->GetGameObject().mDestroyPending)
            std::erase(parent->mChildren, &object->mTransform);
    // Reads through the component and its object, so every pointer list must be filtered before
    // mObjects is, which frees both.
    auto dead = [](const Component* c) { return c->mObject->mDestroyPending; };
    std::erase_if(mStartQueue, dead);
    std::erase_if(mAwakeQueue, dead);
    std::erase_if(mComponents, dead);
    std::erase_if(mUpdaters, dead);
    std::erase_if(mLateUpdaters, dead);
    std::erase_if(mRoots, [](const GameObject* o) { return o->mDestroyPending; });
    std::erase_if(mObjects, [](const std::unique_ptr<GameObject>& o) { return o->mDestroyPending; });
    mDestroyScratch.clear();
}

void Scene::Clear() {
    for (GameObject* root : std::vector<GameObject*>(mRoots)) Destroy(*root);
    if (mInFrame) return; // removed at the end of this frame, after the hook that asked returns
    FlushDestroyed();
    // Also frees objects that hooks created during the flush; these get no closing hooks.
    mObjects.clear();
    mRoots.clear();
    mComponents.clear();
    mUpdaters.clear();
    mLateUpdaters.clear();
    mStartQueue.clear();
    mAwakeQueue.clear();
}

} // namespace Engine
