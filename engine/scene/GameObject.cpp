/*
 * Holds an object's own state and passes changes that need hooks, such as activation and new
 * components, on to the scene.
 */
#include "engine/scene/GameObject.h"

#include "engine/core/Assert.h"
#include "engine/scene/Scene.h"

namespace Engine {

GameObject::GameObject(Scene& scene, std::string name, uint64_t creationIndex)
    : mScene(&scene), mName(std::move(name)), mCreationIndex(creationIndex), mTransform(*this) {}

GameObject::~GameObject() = default;

void GameObject::SetLayer(int layer) {
    ENGINE_ASSERT(layer >= 0 && layer < 32, "layer out of range 0..31");
    mLayer = layer;
}

void GameObject::SetActive(bool active) {
    if (mActiveSelf == active) return;
    mActiveSelf = active;
    // A root counts as having an active parent, so its own flag alone decides.
    const Transform* parent = mTransform.Parent();
    mScene->UpdateHierarchyActive(*this, parent ? parent->GetGameObject().ActiveInHierarchy() : true);
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    Component& attached = *component;
    // Owner and ownership are set before the scene is told, because that call reads the owner and
    // may run Awake at once.
    attached.mObject = this;
    mComponents.push_back(std::move(component));
    mScene->OnComponentAttached(attached);
}

} // namespace Engine
