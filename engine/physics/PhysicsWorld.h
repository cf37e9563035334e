#pragma once
#include "engine/core/Math.h"
#include "engine/core/SlotPool.h"
#include "engine/physics/ColliderHandle.h"
#include "engine/physics/PhysicsPose.h"
#include "engine/physics/RaycastHit.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace Engine {

class Collider;
class GameObject;
class LayerTable;
class PhysicsBackend;
class Rigidbody;
class World;

// Colliders, bodies, trigger events and ray casts of the world (Bullet behind PhysicsBackend).
//
// Step (frame step 2): every registered collider is checked (enabled and active: in the world,
// otherwise out) and its body looked up; dynamic bodies are advanced by the scaled frame time
// and their poses written to their transforms; the poses of all colliders in the world are
// pushed; one detection pass runs; trigger-enter events are delivered.
//
// Trigger events: a pair fires in the first pass in which it overlaps, when at least one
// collider is a trigger and at least one object has a body (own or ancestor Rigidbody), and the
// two colliders do not belong to the same body. It fires again after the pair has separated
// for at least one pass. Events of a pass are gathered first, then delivered ordered by the
// creation order of the two objects (the earlier object first, then the later one; ties by the
// colliders' creation order). Each side's object hands OnTriggerEnter(other collider) to all of
// its components. Before each side both colliders are checked again: if a callback disabled,
// deactivated or destroyed either one, the rest of that event is dropped.
//
// Cost: a step is linear in registered colliders (a pose read per collider, a Bullet update only
// for those whose pose or size changed) plus Bullet's broadphase and narrowphase for trigger
// pairs; the dynamics world exists and runs only while some body is dynamic. Nothing allocates
// per frame once the pair and event buffers have grown to their peak.
class PhysicsWorld {
public:
    static constexpr uint32_t cAllLayers = 0xFFFFFFFFu;
    static constexpr float cMaxRayDistance = 100000.0f; // metres; longer rays are cut here

    explicit PhysicsWorld(World& world);
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // Frame step 2, called by World::Step.
    void Step();

    // Nearest hit along the ray among colliders in the world whose object's layer is in
    // layerMask (bit n = layer n); triggers are hit too. direction need not be unit length
    // (zero: no hit); maxDistance in metres. A ray that starts inside a collider does not hit it.
    // The collision world is first refreshed from the scene (membership and poses), so rays cast
    // in Update see objects moved since the step: O(colliders) per call.
    // Returns false and leaves hit untouched when nothing is hit.
    bool Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, uint32_t layerMask,
                 RaycastHit& hit) const;

    // The collider a handle names, or null when it is stale or empty.
    Collider* Get(ColliderHandle handle) const;

    Vec3 Gravity() const { return mGravity; } // metres per second squared; = (0, -9.81, 0)
    void SetGravity(const Vec3& gravity) { mGravity = gravity; }

    // Which layers may pair (LayerTable.h); every pair until set. Takes effect at once: pairs the
    // table forbids give no further events, pairs it allows are looked for at the next step.
    void SetLayerTable(const LayerTable& table);
    const LayerTable& GetLayerTable() const { return *mLayerTable; }

    size_t ColliderCount() const { return mCollidersInWorld; } // in the world after the last step or cast
    size_t LastPairCount() const { return mPreviousPairs.size(); } // trigger pairs overlapping in the last pass
    size_t DynamicBodyCount() const { return mDynamicBodies; }    // simulated in the last step

private:
    friend class Collider;
    friend class Rigidbody;

    static constexpr uint32_t cNoSlot = 0xFFFFFFFFu;

    using Pose = PhysicsPose;
    struct ColliderSlot {
        Collider* collider = nullptr; // null: free
        // Refreshed from the scene at each step and cast.
        bool live = false;
        uint32_t body = cNoSlot; // body slot
        uint32_t bodySerial = 0; // 0: no body
        // The last body lookup, valid while no object changed parent and no body came or went.
        bool bodyFound = false;
        uint32_t foundBody = cNoSlot;
        uint32_t foundSerial = 0;
        // The shape (shared by the collision object, the dynamics stand-in and a body's shape).
        Vec3 shapeSize{-1.0f};
        bool collisionShapeStale = false;
        bool compoundShapeStale = false;
        // The collision world.
        bool inCollision = false;
        bool addedTrigger = false;
        uint32_t addedBodySerial = 0;
        uint32_t layerBit = 0; // the layer Bullet last heard of
        Pose collisionPose;
        // The dynamics world: a kinematic stand-in for a solid collider not on a dynamic body,
        // or a part of a dynamic body's shape.
        bool hasProxy = false;
        Pose proxyPose;
        uint32_t compoundBody = cNoSlot;
    };
    struct BodySlot {
        Rigidbody* body = nullptr; // null: free
        uint32_t serial = 0;
        uint32_t nextFree = cNoSlot;
        bool dynamic = false; // simulated in this step
        bool inWorld = false; // in the dynamics world
        Pose written;         // the pose written back to the transform
        float appliedMass = 0.0f;
        std::vector<uint32_t> children; // collider slots making its shape, ascending
        std::vector<Pose> childPoses;   // relative to the body
    };
    struct TriggerPair {
        uint64_t a = 0; // packed handles, a < b
        uint64_t b = 0;
        auto operator<=>(const TriggerPair&) const = default;
    };
    struct PendingEvent {
        uint64_t firstObject = 0;
        uint64_t secondObject = 0;
        uint64_t firstComponent = 0;
        uint64_t secondComponent = 0;
        ColliderHandle first;
        ColliderHandle second;
    };

    ColliderHandle Register(Collider& collider);
    void Unregister(ColliderHandle handle);
    uint32_t RegisterBody(Rigidbody& body);
    void UnregisterBody(uint32_t index);

    void RefreshColliders() const;
    void StepBodies(float deltaTime);
    void StepBody(uint32_t bodyIndex, size_t& partCursor, bool resumed);
    void ClearBodyShape(uint32_t bodyIndex);
    void SyncCollisionWorld() const;
    void Detect();
    void Deliver();
    bool DeliverSide(ColliderHandle self, ColliderHandle other);

    std::pair<uint32_t, uint32_t> FindBody(const Collider& collider) const;
    bool ApplyShapeSize(uint32_t index, const Vec3& size) const;
    static void ReadPose(const Collider& collider, Pose& pose, Vec3& shapeSize);
    static bool Deliverable(const Collider& collider);
    static uint64_t Pack(ColliderHandle handle) { return (uint64_t(handle.index) << 32) | handle.generation; }
    static ColliderHandle Unpack(uint64_t packed) { return {uint32_t(packed >> 32), uint32_t(packed)}; }

    World& mWorld;
    std::unique_ptr<PhysicsBackend> mBackend;
    std::unique_ptr<LayerTable> mLayerTable;
    Vec3 mGravity{0.0f, -9.81f, 0.0f};

    // Ray casts refresh the collision world first, so its state is mutable.
    mutable SlotPool<ColliderSlot> mColliders;
    mutable size_t mCollidersInWorld = 0;

    std::vector<BodySlot> mBodies;
    uint32_t mFreeBody = cNoSlot;
    uint32_t mNextBodySerial = 1;
    std::vector<std::pair<const GameObject*, uint32_t>> mBodyObjects; // sorted: object -> body slot
    size_t mDynamicBodies = 0;
    uint64_t mBodiesVersion = 0; // changes when a body registers or unregisters
    mutable uint64_t mLookupBodiesVersion = ~uint64_t(0);
    mutable uint64_t mLookupHierarchyVersion = ~uint64_t(0);
    bool mDynamicsRan = false;

    // Per-step buffers, cleared and reused.
    std::vector<std::pair<uint32_t, uint32_t>> mOverlaps;  // collider slots in contact
    std::vector<std::pair<uint32_t, uint32_t>> mBodyParts; // (body slot, collider slot)
    std::vector<uint32_t> mPartSlots;
    std::vector<Pose> mPartPoses;
    std::vector<TriggerPair> mPreviousPairs;
    std::vector<TriggerPair> mCurrentPairs;
    std::vector<PendingEvent> mEvents;
};

} // namespace Engine
