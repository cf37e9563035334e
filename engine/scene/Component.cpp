/*
 * Reaches the scene and world through the owning object, so these calls need an attached
 * component, and turns changes of the enabled flag into hooks.
 */
#include "engine/scene/Component.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace Engine {

Transform& Component::GetTransform() const { return mObject->GetTransform(); }
Scene& Component::GetScene() const { return mObject->GetScene(); }
World& Component::GetWorld() const { return mObject->GetScene().GetWorld(); }

bool Component::IsActiveAndEnabled() const { return mEnabled && mObject->ActiveInHierarchy(); }

void Component::SetEnabled(bool enabled) {
    if (mEnabled == enabled) return;
    mEnabled = enabled;
    // Before Awake or on an inactive object only the flag changes; Scene::Activate reads it later.
    // Disabling leaves hosted routines running.
    if (!mAwoken || !mObject->ActiveInHierarchy()) return;
    if (enabled) {
        mObject->GetScene().Enable(*this);
    } else if (mEnabledNotified) {
        mEnabledNotified = false;
        OnDisable();
    }
}

} // namespace Engine
