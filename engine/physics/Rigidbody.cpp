/*
 * Gathers forces for the next step, applies impulses at once, and ties registration with the
 * physics world to the component's life, from Awake to OnDestroy or, failing that, the destructor.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/physics/PhysicsWorld.h"
#include "engine/World.h"

namespace Engine {

Rigidbody::~Rigidbody() {
    if (mPhysics) mPhysics->UnregisterBody(mSlot);
}

void Rigidbody::AddForce(const Vec3& force) {
    if (type == BodyType::Dynamic) mForce += force;
}

void Rigidbody::AddImpulse(const Vec3& impulse) {
    if (type == BodyType::Dynamic && mass > 0.0f) velocity += impulse / mass;
}

void Rigidbody::Awake() { GetWorld().Physics().RegisterBody(*this); }

void Rigidbody::OnDestroy() {
    if (mPhysics) mPhysics->UnregisterBody(mSlot);
}

} // namespace Engine
