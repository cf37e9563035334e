#pragma once
// Bullet side of the physics world. Private to engine/physics: included by .cpp files only, so
// no Bullet type reaches a public header.
#include "engine/core/Math.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsPose.h"

#include <btBulletDynamicsCommon.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace Engine {

// Per collider slot: one shape, shared by a collision object (detection and rays) and, in the
// dynamics world, by a kinematic stand-in or a dynamic body's compound shape. Per body slot: a
// rigid body with a compound shape. Slots are the PhysicsWorld's indices.
class PhysicsBackend {
public:
    // Shape sizes are world metres: box half extents; sphere x = radius; capsule x = radius,
    // y = half the length of the straight part.
    using ShapePose = PhysicsPose;
    struct BodyMotion {
        ShapePose pose;      // used when teleport is set
        bool teleport = false;
        Vec3 velocity{0.0f}; // world, m/s
        Vec3 angularVelocity{0.0f};
        Vec3 force{0.0f};    // N, over the next step
        Vec3 gravity{0.0f};  // m/s²
        bool freezeRotation = false;
    };

    PhysicsBackend();
    ~PhysicsBackend();
    PhysicsBackend(const PhysicsBackend&) = delete;
    PhysicsBackend& operator=(const PhysicsBackend&) = delete;

    // Bit j of entry i: objects on layers i and j may pair (symmetric; all set by default).
    using LayerPairs = std::array<uint32_t, 32>;
    void SetLayerPairs(const LayerPairs& pairs);

    // Colliders.
    void CreateCollider(uint32_t slot, ColliderShape shape);
    void DestroyCollider(uint32_t slot); // leaves every world first
    void SetShapeSize(uint32_t slot, ColliderShape shape, const Vec3& size);

    // Collision world. layerBit is the object's layer as a bit (rays filter on it); body is a
    // body serial (0: none). Trigger pairs are only considered when one side is a trigger, one
    // side has a body, and the bodies differ.
    void AddToCollision(uint32_t slot, bool trigger, uint32_t bodySerial, uint32_t layerBit, const ShapePose& pose);
    void RemoveFromCollision(uint32_t slot);
    void SetLayerBit(uint32_t slot, uint32_t layerBit);
    void SetCollisionPose(uint32_t slot, const ShapePose& pose);
    // One detection pass; appends the slot pairs whose shapes touch or overlap.
    void Detect(std::vector<std::pair<uint32_t, uint32_t>>& overlaps);
    bool Raycast(const Vec3& from, const Vec3& to, uint32_t layerMask, uint32_t& slot, Vec3& point, Vec3& normal,
                 float& fraction) const;

    // Dynamics world, made on first use.
    void SetProxy(uint32_t slot, bool present, const ShapePose& pose);
    void SetProxyPose(uint32_t slot, const ShapePose& pose);
    // Puts a stand-in at pose with no velocity (a jump, not a push), staying in the world.
    void PlaceProxy(uint32_t slot, const ShapePose& pose);
    void CreateBody(uint32_t body);
    void DestroyBody(uint32_t body);
    void SetBodyInWorld(uint32_t body, bool inWorld);
    // Rebuilds the body's shape from collider slots at poses relative to the body.
    void SetBodyShape(uint32_t body, const uint32_t* slots, const ShapePose* poses, size_t count);
    void SetBodyPart(uint32_t body, size_t part, const ShapePose& pose);
    void SetBodyMass(uint32_t body, float mass);
    void SetBodyMotion(uint32_t body, const BodyMotion& motion);
    void GetBodyMotion(uint32_t body, ShapePose& pose, Vec3& velocity, Vec3& angularVelocity) const;
    // Advances the dynamics world by deltaTime seconds in equal sub-steps of at most 1/60 s.
    void StepDynamics(float deltaTime);

private:
    struct ColliderParts {
        std::unique_ptr<btConvexInternalShape> shape;
        std::unique_ptr<btCollisionObject> object;
        std::unique_ptr<btRigidBody> proxy;
        bool inCollision = false;
        bool proxyInWorld = false;
    };
    struct BodyParts {
        std::unique_ptr<btCompoundShape> compound;
        std::unique_ptr<btRigidBody> body;
        bool inWorld = false;
        // A body of one collider at the body's own pose uses that collider's shape directly:
        // pairs of compound shapes allocate their child arrays whenever they start touching.
        uint32_t directSlot = UINT32_MAX;
    };
    void UseShape(BodyParts& parts, btCollisionShape* shape);
    struct CollisionParts;
    struct DynamicsParts;

    btDiscreteDynamicsWorld& Dynamics();
    // Looks for the pairs of a proxy again at once (its layer or the layer table changed).
    void RecollideProxy(uint32_t slot);
    void AddBody(BodyParts& parts);

    std::unique_ptr<btDefaultCollisionConfiguration> mConfiguration;
    std::unique_ptr<CollisionParts> mCollision;
    std::unique_ptr<DynamicsParts> mDynamics;
    std::unique_ptr<btEmptyShape> mEmptyShape; // the shape of a body without solid colliders
    std::vector<ColliderParts> mColliders;
    std::vector<BodyParts> mBodies;
    LayerPairs mLayerPairs{};
};

} // namespace Engine
