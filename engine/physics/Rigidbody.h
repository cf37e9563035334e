#pragma once
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

#include <cstdint>

namespace Engine {

class PhysicsWorld;

enum class BodyType : uint8_t {
    Kinematic, // moved only by its transform; pushes dynamic bodies, is never pushed
    Dynamic,   // simulated: gravity, forces, collisions with solid colliders
};

// Makes the colliders on its object and on descendants (down to the next Rigidbody) one body.
// A body is needed for trigger events: a pair fires only if at least one side has one.
// A dynamic body is simulated at each physics step and its pose written back to its
// transform; setting the transform between steps teleports it. Its solid colliders form its
// shape (triggers ride along). Type, mass and the flags may change at any time; they take
// effect at the next step. One Rigidbody per object.
class Rigidbody : public Component {
public:
    BodyType type = BodyType::Dynamic; // = Dynamic
    bool useGravity = true;            // dynamic bodies only; = true
    bool freezeRotation = false;       // a dynamic body keeps its rotation; = false
    float mass = 1.0f;                 // kilograms, > 0; = 1
    Vec3 velocity{0.0f};               // metres per second, world; dynamic bodies only
    Vec3 angularVelocity{0.0f};        // radians per second, world; dynamic bodies only

    void SetType(BodyType bodyType) { type = bodyType; }
    bool IsKinematic() const { return type == BodyType::Kinematic; }

    // Newtons, world; applied over the next step, then cleared. Ignored by kinematic bodies.
    void AddForce(const Vec3& force);
    // Newton-seconds, world; changes velocity at once (by impulse / mass). Ignored by kinematic bodies.
    void AddImpulse(const Vec3& impulse);

    ~Rigidbody() override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    friend class PhysicsWorld;
    Vec3 mForce{0.0f};
    PhysicsWorld* mPhysics = nullptr; // set while registered
    uint32_t mSlot = 0;
    bool mMassReported = false;
};

} // namespace Engine
