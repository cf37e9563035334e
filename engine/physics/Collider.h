#pragma once
#include "engine/core/Math.h"
#include "engine/physics/ColliderHandle.h"
#include "engine/scene/Component.h"

#include <cstdint>

namespace Engine {

class PhysicsWorld;
class Rigidbody;

enum class ColliderShape : uint8_t { Box, Sphere, Capsule };

// A shape on the object's transform, in the physics world while the collider is enabled and
// its object active (checked at each physics step; changes take effect at the next step).
// The world scale of the transform scales the shape. The layer is the object's layer (0..31).
// A trigger reports overlaps (OnTriggerEnter) and never pushes anything; a solid collider
// blocks dynamic bodies. The collider's body is the Rigidbody on its object or the nearest
// ancestor; without one the collider is static (it may still be moved by its transform).
class Collider : public Component {
public:
    bool isTrigger = false; // = false
    Vec3 center{0.0f};      // shape centre in the object's local space (scaled with it); = 0

    ColliderShape Shape() const { return mShape; }
    // Valid from Awake until OnDestroy; empty before and after.
    ColliderHandle Handle() const { return mHandle; }
    // The Rigidbody on this object or the nearest ancestor, or null. Walks the parents now.
    Rigidbody* AttachedRigidbody() const;

    ~Collider() override;

protected:
    explicit Collider(ColliderShape shape) : mShape(shape) {}
    void Awake() override;
    void OnDestroy() override;

private:
    friend class PhysicsWorld;
    ColliderShape mShape;
    ColliderHandle mHandle;
    PhysicsWorld* mPhysics = nullptr; // set while registered
};

} // namespace Engine
