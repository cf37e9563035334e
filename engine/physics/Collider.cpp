/*
 * Ties a collider's physics registration to its lifetime: Awake registers it, and OnDestroy or the
 * destructor unregisters it.
 */
#include "engine/physics/Collider.h"

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/World.h"

namespace Engine {

// mPhysics is null when Awake never ran, so nothing is unregistered.
Collider::~Collider() {
    if (mPhysics) mPhysics->Unregister(mHandle);
}

Rigidbody* Collider::AttachedRigidbody() const { return GetGameObject().GetComponentInParent<Rigidbody>(); }

void Collider::Awake() { GetWorld().Physics().Register(*this); }

void Collider::OnDestroy() {
    if (mPhysics) mPhysics->Unregister(mHandle);
}

} // namespace Engine
