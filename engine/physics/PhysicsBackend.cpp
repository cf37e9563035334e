#include "engine/physics/PhysicsBackend.h"

#include "engine/core/Assert.h"
#include "engine/physics/BulletHeap.h"
#include "engine/physics/RayShapeTests.h"
#include "engine/physics/ShapeOverlap.h"


#include <algorithm>
#include <bit>
#include <cmath>

namespace Engine {

namespace {

// At the body's own pose, give or take rounding (a collider on the body's object comes out of the
// relative-pose sum with a rotation a few ulps off the identity).
bool IsBodyPose(const PhysicsBackend::ShapePose& pose) {
    constexpr float cTolerance = 1e-6f;
    const Quat& q = pose.rotation;
    return std::abs(pose.position.x) < cTolerance && std::abs(pose.position.y) < cTolerance &&
           std::abs(pose.position.z) < cTolerance && std::abs(q.x) < cTolerance && std::abs(q.y) < cTolerance &&
           std::abs(q.z) < cTolerance && std::abs(std::abs(q.w) - 1.0f) < cTolerance;
}

constexpr float cMaxSubStep = 1.0f / 60.0f; // seconds
constexpr int cMaxSubSteps = 8;             // a longer frame is simulated slower than real time
constexpr float cMinExtent = 1e-4f;         // metres; shapes never collapse to nothing
constexpr float cBoxMargin = 0.04f;         // Bullet's default, shrunk for thin boxes

btVector3 ToBullet(const Vec3& v) { return btVector3(v.x, v.y, v.z); }
Vec3 FromBullet(const btVector3& v) { return Vec3(v.x(), v.y(), v.z()); }

btTransform ToBullet(const PhysicsBackend::ShapePose& pose) {
    const btQuaternion rotation(pose.rotation.x, pose.rotation.y, pose.rotation.z, pose.rotation.w);
    return btTransform(rotation, ToBullet(pose.position));
}

PhysicsBackend::ShapePose FromBullet(const btTransform& transform) {
    const btQuaternion rotation = transform.getRotation();
    PhysicsBackend::ShapePose pose;
    pose.position = FromBullet(transform.getOrigin());
    pose.rotation = Quat(rotation.w(), rotation.x(), rotation.y(), rotation.z());
    return pose;
}

// Whether the layers of two proxies may pair (the proxies' filter groups are their layer bits).
bool LayersPair(const PhysicsBackend::LayerPairs& pairs, const btBroadphaseProxy& a, const btBroadphaseProxy& b) {
    const auto bitA = static_cast<uint32_t>(a.m_collisionFilterGroup);
    const auto bitB = static_cast<uint32_t>(b.m_collisionFilterGroup);
    return bitA && (pairs[static_cast<size_t>(std::countr_zero(bitA))] & bitB) != 0;
}

// Keeps only pairs that can give a trigger event: layers that pair, user index 3 is the trigger
// flag, user index 2 the body serial (0: none).
struct TriggerPairFilter final : btOverlapFilterCallback {
    const PhysicsBackend::LayerPairs* layers = nullptr;
    bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override {
        if (!LayersPair(*layers, *proxy0, *proxy1)) return false;
        const auto* a = static_cast<const btCollisionObject*>(proxy0->m_clientObject);
        const auto* b = static_cast<const btCollisionObject*>(proxy1->m_clientObject);
        const bool trigger = a->getUserIndex3() != 0 || b->getUserIndex3() != 0;
        const int bodyA = a->getUserIndex2();
        const int bodyB = b->getUserIndex2();
        return trigger && (bodyA != 0 || bodyB != 0) && bodyA != bodyB;
    }
};

} // namespace

struct PhysicsBackend::CollisionParts {
    // A moving collider's box in the broadphase reaches this many half sizes ahead along its
    // motion, so the notes carried in a stack are re-inserted and re-queried every few frames, not
    // every frame. The wider boxes only add candidates: Detect tests every pair exactly.
    static constexpr float cPrediction = 2.0f;
    explicit CollisionParts(btCollisionConfiguration* configuration)
        : dispatcher(configuration), world(&dispatcher, &broadphase, configuration) {
        broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&filter);
        broadphase.setVelocityPrediction(cPrediction);
    }
    TriggerPairFilter filter;
    btCollisionDispatcher dispatcher;
    btDbvtBroadphase broadphase;
    btCollisionWorld world;
};

struct PhysicsBackend::DynamicsParts {
    explicit DynamicsParts(btCollisionConfiguration* configuration)
        : dispatcher(configuration), world(&dispatcher, &broadphase, &solver, configuration) {
        world.setGravity(btVector3(0.0f, 0.0f, 0.0f)); // each body sets its own
    }
    btCollisionDispatcher dispatcher;
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world;
};

PhysicsBackend::PhysicsBackend()
    : mConfiguration((BulletHeap::Install(), std::make_unique<btDefaultCollisionConfiguration>())),
      mCollision(std::make_unique<CollisionParts>(mConfiguration.get())),
      mEmptyShape(std::make_unique<btEmptyShape>()) {
    mLayerPairs.fill(0xFFFFFFFFu);
    mCollision->filter.layers = &mLayerPairs;
}

void PhysicsBackend::SetLayerPairs(const LayerPairs& pairs) {
    mLayerPairs = pairs;
    // Pairs kept under the old table are re-checked in Detect; ones it refused are found again.
    for (uint32_t slot = 0; slot < mColliders.size(); ++slot)
        if (mColliders[slot].inCollision) RecollideProxy(slot);
}

void PhysicsBackend::RecollideProxy(uint32_t slot) {
    btBroadphaseProxy* proxy = mColliders[slot].object->getBroadphaseHandle();
    mCollision->broadphase.setAabbForceUpdate(proxy, proxy->m_aabbMin, proxy->m_aabbMax, &mCollision->dispatcher);
}

PhysicsBackend::~PhysicsBackend() {
    for (uint32_t body = 0; body < mBodies.size(); ++body)
        if (mBodies[body].body) DestroyBody(body);
    for (uint32_t slot = 0; slot < mColliders.size(); ++slot)
        if (mColliders[slot].object) DestroyCollider(slot);
}

btDiscreteDynamicsWorld& PhysicsBackend::Dynamics() {
    if (!mDynamics) mDynamics = std::make_unique<DynamicsParts>(mConfiguration.get());
    return mDynamics->world;
}

// ---- colliders -----------------------------------------------------------------------------

void PhysicsBackend::CreateCollider(uint32_t slot, ColliderShape shape) {
    if (slot >= mColliders.size()) mColliders.resize(slot + 1);
    ColliderParts& parts = mColliders[slot];
    ENGINE_ASSERT(!parts.object, "collider slot already in use");
    switch (shape) {
    case ColliderShape::Box: parts.shape = std::make_unique<btBoxShape>(btVector3(0.5f, 0.5f, 0.5f)); break;
    case ColliderShape::Sphere: parts.shape = std::make_unique<btSphereShape>(0.5f); break;
    case ColliderShape::Capsule: parts.shape = std::make_unique<btCapsuleShape>(0.5f, 1.0f); break;
    }
    parts.object = std::make_unique<btCollisionObject>();
    parts.object->setCollisionShape(parts.shape.get());
    parts.object->setUserIndex(static_cast<int>(slot));
    // Asleep objects are skipped by the narrowphase; ours never sleep.
    parts.object->setActivationState(DISABLE_DEACTIVATION);
}

void PhysicsBackend::DestroyCollider(uint32_t slot) {
    ColliderParts& parts = mColliders[slot];
    RemoveFromCollision(slot);
    if (parts.proxyInWorld) Dynamics().removeRigidBody(parts.proxy.get());
    parts.proxyInWorld = false;
    parts.proxy.reset();
    parts.object.reset();
    parts.shape.reset();
}

void PhysicsBackend::SetShapeSize(uint32_t slot, ColliderShape shape, const Vec3& size) {
    btConvexInternalShape& target = *mColliders[slot].shape;
    // Sizes change in place (no new shape), so scale tweens do not allocate.
    switch (shape) {
    case ColliderShape::Box: {
        const btVector3 half(std::max(size.x, cMinExtent), std::max(size.y, cMinExtent), std::max(size.z, cMinExtent));
        const float margin = std::min(cBoxMargin, 0.2f * std::min({half.x(), half.y(), half.z()}));
        target.setMargin(margin);
        target.setImplicitShapeDimensions(half - btVector3(margin, margin, margin));
        break;
    }
    case ColliderShape::Sphere: static_cast<btSphereShape&>(target).setUnscaledRadius(std::max(size.x, cMinExtent)); break;
    case ColliderShape::Capsule: {
        const float radius = std::max(size.x, cMinExtent);
        target.setImplicitShapeDimensions(btVector3(radius, std::max(size.y, 0.0f), radius));
        // Re-applying unit scaling makes the capsule take its margin (its radius) from the new size.
        target.setLocalScaling(btVector3(1.0f, 1.0f, 1.0f));
        break;
    }
    }
}

// ---- collision world -----------------------------------------------------------------------

void PhysicsBackend::AddToCollision(uint32_t slot, bool trigger, uint32_t bodySerial, uint32_t layerBit,
                                    const ShapePose& pose) {
    ColliderParts& parts = mColliders[slot];
    if (parts.inCollision) return;
    parts.object->setUserIndex2(static_cast<int>(bodySerial));
    parts.object->setUserIndex3(trigger ? 1 : 0);
    parts.object->setWorldTransform(ToBullet(pose));
    mCollision->world.addCollisionObject(parts.object.get(), static_cast<int>(layerBit), -1);
    parts.inCollision = true;
}

void PhysicsBackend::RemoveFromCollision(uint32_t slot) {
    ColliderParts& parts = mColliders[slot];
    if (!parts.inCollision) return;
    mCollision->world.removeCollisionObject(parts.object.get());
    parts.inCollision = false;
}

void PhysicsBackend::SetLayerBit(uint32_t slot, uint32_t layerBit) {
    btBroadphaseProxy* proxy = mColliders[slot].object->getBroadphaseHandle();
    if (proxy->m_collisionFilterGroup == static_cast<int>(layerBit)) return;
    proxy->m_collisionFilterGroup = static_cast<int>(layerBit);
    // Pairs the new layer allows are looked for at once; ones it forbids are skipped in Detect.
    RecollideProxy(slot);
}

void PhysicsBackend::SetCollisionPose(uint32_t slot, const ShapePose& pose) {
    btCollisionObject& object = *mColliders[slot].object;
    object.setWorldTransform(ToBullet(pose));
    // The bounds follow a new size too. Pairs of the collision world keep no contact points (Detect
    // tests overlaps itself), so nothing cached goes stale.
    mCollision->world.updateSingleAabb(&object);
}

void PhysicsBackend::Detect(std::vector<std::pair<uint32_t, uint32_t>>& overlaps) {
    // Bounds were updated as poses were pushed; the broadphase pairs remain, each given an
    // overlap test (triggers need no contact points, so no contact generation runs).
    mCollision->world.computeOverlappingPairs();
    const btBroadphasePairArray& pairs = mCollision->broadphase.getOverlappingPairCache()->getOverlappingPairArray();
    for (int i = 0; i < pairs.size(); ++i) {
        const btBroadphasePair& pair = pairs[i];
        // A pair found before one side changed layer stays in the cache until the two separate.
        if (!LayersPair(mLayerPairs, *pair.m_pProxy0, *pair.m_pProxy1)) continue;
        const auto* a = static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
        const auto* b = static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
        if (!ShapesOverlap(*a, *b)) continue;
        overlaps.emplace_back(static_cast<uint32_t>(a->getUserIndex()), static_cast<uint32_t>(b->getUserIndex()));
    }
}

namespace {

// Bullet finds the candidates along the ray (broadphase and layer filter); the exact tests of
// RayShapeTests.h decide the hits, so Bullet's own convex cast never runs.
struct ExactRayCallback final : btCollisionWorld::RayResultCallback {
    ExactRayCallback(const btVector3& from, const btVector3& to) : mFrom(from), mTo(to) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        if (!RayResultCallback::needsCollision(proxy)) return false;
        Test(*static_cast<const btCollisionObject*>(proxy->m_clientObject));
        return false;
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult&, bool) override { return m_closestHitFraction; }

    void Test(const btCollisionObject& object) const {
        const btTransform& pose = object.getWorldTransform();
        const btTransform inverse = pose.inverse();
        const Vec3 origin = FromBullet(inverse(mFrom));
        const Vec3 delta = FromBullet(inverse.getBasis() * (mTo - mFrom));
        const btCollisionShape& shape = *object.getCollisionShape();
        float fraction = 0.0f;
        Vec3 normal(0.0f);
        bool hit = false;
        switch (shape.getShapeType()) {
        case BOX_SHAPE_PROXYTYPE:
            hit = RayShapes::Box(origin, delta, FromBullet(static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin()),
                                 fraction, normal);
            break;
        case SPHERE_SHAPE_PROXYTYPE:
            hit = RayShapes::Sphere(origin, delta, static_cast<const btSphereShape&>(shape).getRadius(), fraction, normal);
            break;
        case CAPSULE_SHAPE_PROXYTYPE: {
            const auto& capsule = static_cast<const btCapsuleShape&>(shape);
            hit = RayShapes::Capsule(origin, delta, capsule.getRadius(), capsule.getHalfHeight(), fraction, normal);
            break;
        }
        default:
            break;
        }
        if (!hit || fraction >= mBestFraction) return;
        mBestFraction = fraction;
        mBest = &object;
        mBestNormal = pose.getBasis() * ToBullet(normal);
    }

    btVector3 mFrom;
    btVector3 mTo;
    // Written from needsCollision, which Bullet calls on a const callback.
    mutable const btCollisionObject* mBest = nullptr;
    mutable float mBestFraction = 2.0f;
    mutable btVector3 mBestNormal{0.0f, 0.0f, 0.0f};
};

} // namespace

bool PhysicsBackend::Raycast(const Vec3& from, const Vec3& to, uint32_t layerMask, uint32_t& slot, Vec3& point,
                             Vec3& normal, float& fraction) const {
    ExactRayCallback result(ToBullet(from), ToBullet(to));
    result.m_collisionFilterGroup = -1;
    result.m_collisionFilterMask = static_cast<int>(layerMask);
    mCollision->world.rayTest(result.mFrom, result.mTo, result);
    if (!result.mBest) return false;
    slot = static_cast<uint32_t>(result.mBest->getUserIndex());
    fraction = result.mBestFraction;
    point = from + (to - from) * fraction;
    normal = glm::normalize(FromBullet(result.mBestNormal));
    return true;
}

// ---- dynamics world ------------------------------------------------------------------------

void PhysicsBackend::SetProxy(uint32_t slot, bool present, const ShapePose& pose) {
    ColliderParts& parts = mColliders[slot];
    if (present == parts.proxyInWorld) return;
    btDiscreteDynamicsWorld& world = Dynamics();
    if (!present) {
        world.removeRigidBody(parts.proxy.get());
        parts.proxyInWorld = false;
        return;
    }
    if (!parts.proxy) {
        btRigidBody::btRigidBodyConstructionInfo info(0.0f, nullptr, parts.shape.get());
        parts.proxy = std::make_unique<btRigidBody>(info);
        parts.proxy->setCollisionFlags(parts.proxy->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
        parts.proxy->setActivationState(DISABLE_DEACTIVATION);
    }
    const btTransform transform = ToBullet(pose);
    parts.proxy->setWorldTransform(transform);
    parts.proxy->setInterpolationWorldTransform(transform); // no velocity from a jump into the world
    world.addRigidBody(parts.proxy.get());
    parts.proxyInWorld = true;
}

void PhysicsBackend::SetProxyPose(uint32_t slot, const ShapePose& pose) {
    // Bullet derives the stand-in's velocity from its last two poses, so moving kinematic
    // objects push dynamic bodies.
    mColliders[slot].proxy->setWorldTransform(ToBullet(pose));
}

void PhysicsBackend::PlaceProxy(uint32_t slot, const ShapePose& pose) {
    btRigidBody& proxy = *mColliders[slot].proxy;
    const btTransform transform = ToBullet(pose);
    proxy.setWorldTransform(transform);
    proxy.setInterpolationWorldTransform(transform); // the next step derives no velocity from the jump
    proxy.setLinearVelocity(btVector3(0.0f, 0.0f, 0.0f));
    proxy.setAngularVelocity(btVector3(0.0f, 0.0f, 0.0f));
}

void PhysicsBackend::CreateBody(uint32_t body) {
    if (body >= mBodies.size()) mBodies.resize(body + 1);
    BodyParts& parts = mBodies[body];
    ENGINE_ASSERT(!parts.body, "body slot already in use");
    parts.compound = std::make_unique<btCompoundShape>(false);
    btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, mEmptyShape.get());
    parts.body = std::make_unique<btRigidBody>(info);
    parts.body->setFlags(parts.body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    parts.body->setActivationState(DISABLE_DEACTIVATION);
}

void PhysicsBackend::DestroyBody(uint32_t body) {
    SetBodyInWorld(body, false);
    mBodies[body].body.reset();
    mBodies[body].compound.reset();
}

void PhysicsBackend::AddBody(BodyParts& parts) {
    // Without solid colliders a body still falls, but touches nothing.
    const bool solid = parts.body->getCollisionShape() != mEmptyShape.get();
    Dynamics().addRigidBody(parts.body.get(), btBroadphaseProxy::DefaultFilter,
                            solid ? btBroadphaseProxy::AllFilter : 0);
}

void PhysicsBackend::SetBodyInWorld(uint32_t body, bool inWorld) {
    BodyParts& parts = mBodies[body];
    if (inWorld == parts.inWorld) return;
    if (inWorld)
        AddBody(parts);
    else
        Dynamics().removeRigidBody(parts.body.get());
    parts.inWorld = inWorld;
}

void PhysicsBackend::UseShape(BodyParts& parts, btCollisionShape* shape) {
    if (parts.inWorld) Dynamics().removeRigidBody(parts.body.get());
    parts.body->setCollisionShape(shape);
    if (parts.inWorld) AddBody(parts);
}

void PhysicsBackend::SetBodyShape(uint32_t body, const uint32_t* slots, const ShapePose* poses, size_t count) {
    BodyParts& parts = mBodies[body];
    btCompoundShape& compound = *parts.compound;
    while (compound.getNumChildShapes() > 0) compound.removeChildShapeByIndex(compound.getNumChildShapes() - 1);
    parts.directSlot = UINT32_MAX;
    if (count == 1 && IsBodyPose(poses[0])) {
        parts.directSlot = slots[0];
        UseShape(parts, mColliders[slots[0]].shape.get());
        return;
    }
    for (size_t i = 0; i < count; ++i) compound.addChildShape(ToBullet(poses[i]), mColliders[slots[i]].shape.get());
    UseShape(parts, count > 0 ? static_cast<btCollisionShape*>(&compound) : mEmptyShape.get());
}

void PhysicsBackend::SetBodyPart(uint32_t body, size_t part, const ShapePose& pose) {
    BodyParts& parts = mBodies[body];
    if (parts.directSlot != UINT32_MAX) {
        if (IsBodyPose(pose)) return; // the shape itself may have changed size: nothing to rebuild
        // The collider moved off the body's pose: from now on it is a child of the compound.
        parts.compound->addChildShape(ToBullet(pose), mColliders[parts.directSlot].shape.get());
        parts.directSlot = UINT32_MAX;
        UseShape(parts, parts.compound.get());
        return;
    }
    parts.compound->updateChildTransform(static_cast<int>(part), ToBullet(pose), true);
}

void PhysicsBackend::SetBodyMass(uint32_t body, float mass) {
    BodyParts& parts = mBodies[body];
    btVector3 inertia(0.0f, 0.0f, 0.0f);
    btCollisionShape* shape = parts.body->getCollisionShape();
    if (shape != mEmptyShape.get()) shape->calculateLocalInertia(mass, inertia);
    parts.body->setMassProps(mass, inertia);
    parts.body->updateInertiaTensor();
}

void PhysicsBackend::SetBodyMotion(uint32_t body, const BodyMotion& motion) {
    btRigidBody& rigid = *mBodies[body].body;
    if (motion.teleport) {
        const btTransform transform = ToBullet(motion.pose);
        rigid.setWorldTransform(transform);
        rigid.setInterpolationWorldTransform(transform);
    }
    rigid.setAngularFactor(motion.freezeRotation ? 0.0f : 1.0f);
    rigid.setLinearVelocity(ToBullet(motion.velocity));
    rigid.setAngularVelocity(motion.freezeRotation ? btVector3(0.0f, 0.0f, 0.0f) : ToBullet(motion.angularVelocity));
    rigid.setGravity(ToBullet(motion.gravity));
    rigid.clearForces();
    rigid.applyCentralForce(ToBullet(motion.force));
}

void PhysicsBackend::GetBodyMotion(uint32_t body, ShapePose& pose, Vec3& velocity, Vec3& angularVelocity) const {
    const btRigidBody& rigid = *mBodies[body].body;
    pose = FromBullet(rigid.getWorldTransform());
    velocity = FromBullet(rigid.getLinearVelocity());
    angularVelocity = FromBullet(rigid.getAngularVelocity());
}

void PhysicsBackend::StepDynamics(float deltaTime) {
    if (!(deltaTime > 0.0f)) return;
    const int steps = std::clamp(static_cast<int>(std::ceil(deltaTime / cMaxSubStep - 1e-3f)), 1, cMaxSubSteps);
    // A hair under deltaTime / steps, so Bullet's accumulator always yields exactly `steps`.
    const float fixedStep = deltaTime / static_cast<float>(steps) * (1.0f - 1e-5f);
    Dynamics().stepSimulation(deltaTime, steps, fixedStep);
}

} // namespace Engine
