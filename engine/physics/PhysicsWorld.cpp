/*
 * Keeps the backend's collision and dynamics worlds in step with the scene's colliders and
 * rigidbodies, and turns new overlaps into OnTriggerEnter calls. Colliders and bodies live in
 * slots whose index is also their backend id; the slots remember what the backend was last told,
 * so unchanged values are not sent again. Data flows from transforms through ReadPose to the
 * backend, and for dynamic bodies back to their transforms. RefreshColliders has to run before
 * StepBodies and SyncCollisionWorld, which rely on the live flag and body it stores. Step and
 * Raycast both keep that order.
 */
#include "engine/physics/PhysicsWorld.h"

#include "engine/core/Assert.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/LayerTable.h"
#include "engine/physics/PhysicsBackend.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/World.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <tuple>

namespace Engine {

namespace {

// The pose of a part relative to its body.
PhysicsPose Relative(const PhysicsPose& body, const PhysicsPose& part) {
    // The conjugate equals the inverse only for a unit rotation. With the body at (10, 0, 0)
    // turned 90 degrees about Y, a part at (10, 0, -2) comes out at (2, 0, 0).
    const Quat inverse = glm::conjugate(body.rotation);
    return {inverse * (part.position - body.position), glm::normalize(inverse * part.rotation)};
}

// Relative poses of a body's parts are recomputed every step; rounding alone must not count as a change.
bool NearlyEqual(const PhysicsPose& a, const PhysicsPose& b) {
    constexpr float cPosition = 1e-5f; // metres
    // 1e-6 here allows a turn of about 0.0028 radians, or 0.16 degrees.
    constexpr float cRotation = 1e-6f; // 1 - |cos(half angle)|
    const Vec3 d = glm::abs(a.position - b.position);
    // The absolute value is needed because q and -q are the same rotation. StepBody compares with
    // the pose last sent, not last step's, so a slow drift adds up until it passes the limit and
    // is sent.
    return d.x <= cPosition && d.y <= cPosition && d.z <= cPosition &&
           std::abs(glm::dot(a.rotation, b.rotation)) >= 1.0f - cRotation;
}

// The mask keeps the shift below 32, as a larger one is undefined; layer 35 would share bit 3.
uint32_t LayerBit(const Collider& collider) { return 1u << (collider.GetGameObject().Layer() & 31); }

} // namespace

PhysicsWorld::PhysicsWorld(World& world)
    : mWorld(world), mBackend(std::make_unique<PhysicsBackend>()), mLayerTable(std::make_unique<LayerTable>()) {
    // Room for the pairs of a busy level, so a new peak in play seldom grows them.
    constexpr size_t cPairRoom = 512;
    mOverlaps.reserve(cPairRoom);
    mPreviousPairs.reserve(cPairRoom);
    mCurrentPairs.reserve(cPairRoom);
    mEvents.reserve(cPairRoom);
}

// Works on a copy, so the caller's table may change or go away afterwards without effect here.
void PhysicsWorld::SetLayerTable(const LayerTable& table) {
    *mLayerTable = table;
    mBackend->SetLayerPairs(table.Masks());
}

PhysicsWorld::~PhysicsWorld() {
    // The scene goes first, so this is only a guard for colliders that outlive their world.
    for (uint32_t i = 0; i < mColliders.Size(); ++i)
        if (ColliderSlot& slot = mColliders[i]; slot.collider) {
            // Without this the collider would keep a pointer to a destroyed world.
            slot.collider->mPhysics = nullptr;
            slot.collider->mHandle = {};
        }
    for (BodySlot& slot : mBodies)
        if (slot.body) slot.body->mPhysics = nullptr;
}

// ---- registration --------------------------------------------------------------------------

ColliderHandle PhysicsWorld::Register(Collider& collider) {
    ENGINE_ASSERT(!collider.mPhysics, "collider registered twice");
    const SlotId id = mColliders.Acquire();
    const uint32_t index = id.index;
    const uint32_t generation = id.generation;
    ColliderSlot& slot = mColliders[index];
    // Wipes what an earlier user of the slot left behind. The default shapeSize of -1 matches no
    // size from ReadPose, which are not negative, so the first ApplyShapeSize is sure to send one.
    slot = ColliderSlot{};
    slot.collider = &collider;
    mBackend->CreateCollider(index, collider.Shape());
    collider.mPhysics = this;
    collider.mHandle = {index, generation};
    return collider.mHandle;
}

void PhysicsWorld::Unregister(ColliderHandle handle) {
    // A stale or empty handle ends here, so a second call for the same collider does nothing.
    if (!Get(handle)) return;
    ColliderSlot& slot = mColliders[handle.index];
    // The body's shape contains this collider's shape, so it is emptied before the collider is
    // destroyed. The next StepBody finds the part list changed and rebuilds it from the remaining
    // parts.
    if (slot.compoundBody != cNoSlot) ClearBodyShape(slot.compoundBody);
    if (slot.inCollision) --mCollidersInWorld;
    mBackend->DestroyCollider(handle.index);
    slot.collider->mPhysics = nullptr;
    slot.collider->mHandle = {};
    slot = ColliderSlot{};
    mColliders.Release(handle.index);
}

uint32_t PhysicsWorld::RegisterBody(Rigidbody& body) {
    ENGINE_ASSERT(!body.mPhysics, "rigidbody registered twice");
    uint32_t index;
    // Freed slots are reused first, last freed first out, through the nextFree chain. Indices of
    // living bodies don't move, but a BodySlot reference may dangle once emplace_back grows the
    // vector.
    if (mFreeBody != cNoSlot) {
        index = mFreeBody;
        mFreeBody = mBodies[index].nextFree;
    } else {
        index = static_cast<uint32_t>(mBodies.size());
        mBodies.emplace_back();
    }
    BodySlot& slot = mBodies[index];
    slot.body = &body;
    // Tells apart bodies that use the same slot one after the other. 0 means no body, so the
    // counter skips it when it wraps.
    slot.serial = mNextBodySerial++;
    if (mNextBodySerial == 0) mNextBodySerial = 1;
    slot.nextFree = cNoSlot;
    slot.dynamic = false;
    slot.inWorld = false;
    slot.written = {};
    // StepBody only uses masses above 0, so -1 differs from them all and forces the first
    // SetBodyMass.
    slot.appliedMass = -1.0f;
    slot.children.clear();
    slot.childPoses.clear();
    mBackend->CreateBody(index);

    const GameObject* object = &body.GetGameObject();
    // Keeps mBodyObjects sorted for the binary search in FindBody. std::less is used because a
    // plain < on unrelated pointers has no guaranteed order.
    const auto at = std::lower_bound(mBodyObjects.begin(), mBodyObjects.end(), object,
                                     [](const auto& entry, const GameObject* key) {
                                         return std::less<const GameObject*>()(entry.first, key);
                                     });
    mBodyObjects.insert(at, {object, index});
    // Makes the next RefreshColliders look up every live collider's body again, since the new body
    // may be nearer than the one found before.
    ++mBodiesVersion;
    body.mPhysics = this;
    body.mSlot = index;
    return index;
}

void PhysicsWorld::UnregisterBody(uint32_t index) {
    if (index >= mBodies.size() || !mBodies[index].body) return;
    BodySlot& slot = mBodies[index];
    // A collider still naming this slot would later make StepBody clear the shape of a freed body,
    // or of a new one in the same slot. Parts already claimed by another body are left alone.
    for (uint32_t part : slot.children)
        if (mColliders[part].compoundBody == index) mColliders[part].compoundBody = cNoSlot;
    mBackend->DestroyBody(index);
    // Searches by slot, not by object, so it needs nothing from the GameObject.
    std::erase_if(mBodyObjects, [index](const auto& entry) { return entry.second == index; });
    ++mBodiesVersion;
    slot.body->mPhysics = nullptr;
    slot.body = nullptr;
    slot.serial = 0;
    slot.dynamic = false;
    slot.inWorld = false;
    slot.children.clear();
    slot.childPoses.clear();
    slot.nextFree = mFreeBody;
    mFreeBody = index;
}

Collider* PhysicsWorld::Get(ColliderHandle handle) const {
    const ColliderSlot* slot = mColliders.Find(SlotId{handle.index, handle.generation});
    return slot ? slot->collider : nullptr;
}

// ---- the scene side ------------------------------------------------------------------------

std::pair<uint32_t, uint32_t> PhysicsWorld::FindBody(const Collider& collider) const {
    if (mBodyObjects.empty()) return {cNoSlot, 0};
    // Climbs from the collider's own object to the root, so the nearest body wins, whether dynamic
    // or not. The serial is returned with the slot so that a later user of that slot is noticed.
    for (const Transform* transform = &collider.GetTransform(); transform; transform = transform->Parent()) {
        const GameObject* object = &transform->GetGameObject();
        const auto at = std::lower_bound(mBodyObjects.begin(), mBodyObjects.end(), object,
                                         [](const auto& entry, const GameObject* key) {
                                             return std::less<const GameObject*>()(entry.first, key);
                                         });
        if (at != mBodyObjects.end() && at->first == object) return {at->second, mBodies[at->second].serial};
    }
    return {cNoSlot, 0};
}

// Reads the world pose and the size with scale applied. What shapeSize holds depends on the shape:
// half extents for a box, radius in x for a sphere, radius and half the straight part for a
// capsule.
void PhysicsWorld::ReadPose(const Collider& collider, Pose& pose, Vec3& shapeSize) {
    const Transform& transform = collider.GetTransform();
    pose.rotation = transform.Rotation();
    // The centre is in local space, so the transform's scale and rotation move it too; the usual
    // zero centre skips that work.
    pose.position = collider.center == Vec3(0.0f) ? transform.Position() : transform.TransformPoint(collider.center);
    // A mirrored object has negative scale, which must not give a negative size.
    const Vec3 scale = glm::abs(transform.LossyScale());
    switch (collider.Shape()) {
    // Size (2, 1, 4) with scale (1, -3, 1) gives half extents (1, 1.5, 2).
    case ColliderShape::Box: shapeSize = 0.5f * glm::abs(static_cast<const BoxCollider&>(collider).size) * scale; break;
    case ColliderShape::Sphere: {
        const float radius = std::abs(static_cast<const SphereCollider&>(collider).radius);
        // A sphere can't be stretched, so the largest axis counts: radius 0.5 with scale (1, 3, 2)
        // gives 1.5.
        shapeSize = Vec3(radius * std::max({scale.x, scale.y, scale.z}), 0.0f, 0.0f);
        break;
    }
    case ColliderShape::Capsule: {
        const auto& capsule = static_cast<const CapsuleCollider&>(collider);
        const float radius = std::abs(capsule.radius) * std::max(scale.x, scale.z);
        // The height includes both round caps. Radius 0.5, height 2 and scale (1, 2, 1) give 2 -
        // 0.5 = 1.5; a height below the diameter gives 0, which leaves a sphere.
        const float halfStraight = std::max(0.0f, 0.5f * std::abs(capsule.height) * scale.y - radius);
        shapeSize = Vec3(radius, halfStraight, 0.0f);
        break;
    }
    }
}

// The shape is shared, so whichever caller sees a new size first sends it. The two flags tell the
// other users: a size sent during a ray cast still reaches StepBody at the next step through
// compoundShapeStale.
bool PhysicsWorld::ApplyShapeSize(uint32_t index, const Vec3& size) const {
    ColliderSlot& slot = mColliders[index];
    if (slot.shapeSize == size) return false;
    mBackend->SetShapeSize(index, slot.collider->Shape(), size);
    slot.shapeSize = size;
    slot.collisionShapeStale = true;
    slot.compoundShapeStale = true;
    return true;
}

void PhysicsWorld::RefreshColliders() const {
    // A collider's body changes only when an object changes parent or a body comes or goes.
    const uint64_t hierarchy = mWorld.GetScene().HierarchyVersion();
    const bool lookupsHold = hierarchy == mLookupHierarchyVersion && mBodiesVersion == mLookupBodiesVersion;
    mLookupHierarchyVersion = hierarchy;
    mLookupBodiesVersion = mBodiesVersion;
    for (uint32_t i = 0; i < mColliders.Size(); ++i) {
        ColliderSlot& slot = mColliders[i];
        if (!slot.collider) continue;
        // Done before the live check on purpose. The versions are already recorded as seen, so a
        // disabled collider skipped here would come back later with an outdated body.
        if (!lookupsHold) slot.bodyFound = false;
        slot.live = slot.collider->Enabled() && slot.collider->GetGameObject().ActiveInHierarchy();
        if (!slot.live) {
            // Only the current body is cleared; foundBody stays, so enabling the collider again
            // needs no new lookup while the hierarchy and bodies are unchanged.
            slot.body = cNoSlot;
            slot.bodySerial = 0;
            continue;
        }
        if (!slot.bodyFound) {
            std::tie(slot.foundBody, slot.foundSerial) = FindBody(*slot.collider);
            slot.bodyFound = true;
        }
        slot.body = slot.foundBody;
        slot.bodySerial = slot.foundSerial;
    }
}

// ---- dynamics ------------------------------------------------------------------------------

void PhysicsWorld::StepBodies(float deltaTime) {
    mDynamicBodies = 0;
    for (uint32_t b = 0; b < mBodies.size(); ++b) {
        BodySlot& body = mBodies[b];
        if (!body.body) continue;
        body.dynamic = body.body->type == BodyType::Dynamic && body.body->GetGameObject().ActiveInHierarchy();
        if (body.dynamic) {
            ++mDynamicBodies;
            continue;
        }
        // Forces given to a body that isn't simulated are dropped, so they don't pile up and act
        // at once when it becomes dynamic.
        body.body->mForce = Vec3(0.0f);
        if (body.inWorld) {
            mBackend->SetBodyInWorld(b, false);
            body.inWorld = false;
        }
    }
    if (mDynamicBodies == 0) {
        mDynamicsRan = false;
        return;
    }
    // Stand-ins were left alone while nothing was dynamic; they are placed again without a velocity.
    const bool resumed = !mDynamicsRan;
    mDynamicsRan = true;

    // Solid colliders are parts of their dynamic body, or kinematic stand-ins the bodies hit.
    mBodyParts.clear();
    for (uint32_t i = 0; i < mColliders.Size(); ++i) {
        ColliderSlot& slot = mColliders[i];
        if (!slot.collider) continue;
        const bool solid = slot.live && !slot.collider->isTrigger;
        const bool part = solid && slot.body != cNoSlot && mBodies[slot.body].dynamic;
        if (part) mBodyParts.emplace_back(slot.body, i);
        if (!solid || part) {
            if (slot.hasProxy) mBackend->SetProxy(i, false, {});
            slot.hasProxy = false;
            continue;
        }
        Pose pose;
        Vec3 size;
        ReadPose(*slot.collider, pose, size);
        ApplyShapeSize(i, size);
        if (!slot.hasProxy) {
            mBackend->SetProxy(i, true, pose);
            slot.hasProxy = true;
        } else if (resumed) {
            mBackend->PlaceProxy(i, pose);
        } else if (!(pose == slot.proxyPose)) {
            mBackend->SetProxyPose(i, pose);
        }
        slot.proxyPose = pose;
    }

    // Groups the parts by body, with collider slots ascending. Parts (2,7), (0,4), (2,1) become
    // (0,4), (2,1), (2,7), so going through the bodies in slot order with one shared cursor gives
    // body 0 one part, body 1 none and body 2 two.
    std::sort(mBodyParts.begin(), mBodyParts.end());
    size_t cursor = 0;
    for (uint32_t b = 0; b < mBodies.size(); ++b)
        if (mBodies[b].body && mBodies[b].dynamic) StepBody(b, cursor, resumed);

    mBackend->StepDynamics(deltaTime);

    for (uint32_t b = 0; b < mBodies.size(); ++b) {
        BodySlot& body = mBodies[b];
        if (!body.body || !body.dynamic) continue;
        Rigidbody& rigidbody = *body.body;
        Pose pose;
        // Overwrites the rigidbody's public velocities with the simulated ones; StepBody hands
        // them in again next step, along with any change the game made.
        mBackend->GetBodyMotion(b, pose, rigidbody.velocity, rigidbody.angularVelocity);
        Transform& transform = rigidbody.GetTransform();
        transform.SetPosition(pose.position);
        transform.SetRotation(pose.rotation);
        // Read back, so a later change by the game (a teleport) is told from our own write.
        body.written = {transform.Position(), transform.Rotation()};
    }
}

// Sends one dynamic body's shape, mass and motion to the backend. The cursor must stand at the
// body's first entry in mBodyParts and is left at the next body's; a body without colliders leaves
// it where it is.
void PhysicsWorld::StepBody(uint32_t b, size_t& cursor, bool resumed) {
    BodySlot& body = mBodies[b];
    Rigidbody& rigidbody = *body.body;
    const size_t first = cursor;
    while (cursor < mBodyParts.size() && mBodyParts[cursor].first == b) ++cursor;
    const size_t count = cursor - first;

    const Transform& transform = rigidbody.GetTransform();
    const Pose bodyPose{transform.Position(), transform.Rotation()};

    // Comparing position by position is enough because both lists are ascending.
    bool same = count == body.children.size();
    for (size_t k = 0; same && k < count; ++k) same = body.children[k] == mBodyParts[first + k].second;

    bool massDirty = false;
    if (!same) {
        // The set of parts changed: rebuild the body's shape.
        for (uint32_t part : body.children)
            if (mColliders[part].compoundBody == b) mColliders[part].compoundBody = cNoSlot;
        body.children.clear();
        body.childPoses.clear();
        for (size_t k = first; k < cursor; ++k) {
            const uint32_t index = mBodyParts[k].second;
            ColliderSlot& slot = mColliders[index];
            if (slot.compoundBody != cNoSlot) ClearBodyShape(slot.compoundBody); // it moved to another body
            Pose pose;
            Vec3 size;
            ReadPose(*slot.collider, pose, size);
            ApplyShapeSize(index, size);
            // Claims the collider, so that Unregister or another body's rebuild knows whose shape
            // to empty first.
            slot.compoundBody = b;
            slot.compoundShapeStale = false;
            body.children.push_back(index);
            body.childPoses.push_back(Relative(bodyPose, pose));
        }
        mBackend->SetBodyShape(b, body.children.data(), body.childPoses.data(), count);
        // Even an unchanged mass is applied again, as its spread over the body depends on the
        // shape.
        massDirty = true;
    } else {
        for (size_t k = 0; k < count; ++k) {
            const uint32_t index = body.children[k];
            ColliderSlot& slot = mColliders[index];
            Pose pose;
            Vec3 size;
            ReadPose(*slot.collider, pose, size);
            ApplyShapeSize(index, size);
            const Pose relative = Relative(bodyPose, pose);
            // Parts that move along with the body keep their relative pose and stop here. A
            // changed size must pass even when the pose did not change.
            if (!slot.compoundShapeStale && NearlyEqual(relative, body.childPoses[k])) continue;
            mBackend->SetBodyPart(b, k, relative);
            body.childPoses[k] = relative;
            slot.compoundShapeStale = false;
            massDirty = true;
        }
    }

    float mass = rigidbody.mass;
    // Written as a negated test so that NaN fails too. The error is logged once per rigidbody, and
    // its mass field keeps the bad value.
    if (!(mass > 0.0f) || !std::isfinite(mass)) {
        if (!rigidbody.mMassReported)
            Log::Error("Rigidbody on '{}': mass {} must be above 0; using 1", rigidbody.GetGameObject().Name(), mass);
        rigidbody.mMassReported = true;
        mass = 1.0f;
    }
    if (massDirty || mass != body.appliedMass) {
        mBackend->SetBodyMass(b, mass);
        body.appliedMass = mass;
    }

    PhysicsBackend::BodyMotion motion;
    // Must be worked out before inWorld is set below. The exact compare holds because written was
    // read back from the transform: if the step left the body at height 5 and the game then sets
    // 8, the poses differ and it counts as a teleport.
    motion.teleport = !body.inWorld || resumed || !(bodyPose == body.written);
    motion.pose = bodyPose;
    motion.velocity = rigidbody.velocity;
    motion.angularVelocity = rigidbody.angularVelocity;
    motion.force = rigidbody.mForce;
    motion.gravity = rigidbody.useGravity ? mGravity : Vec3(0.0f);
    motion.freezeRotation = rigidbody.freezeRotation;
    if (!body.inWorld) {
        mBackend->SetBodyInWorld(b, true);
        body.inWorld = true;
    }
    mBackend->SetBodyMotion(b, motion);
    // The force has been handed over, so it acts for one step only.
    rigidbody.mForce = Vec3(0.0f);
}

// Empties a body's shape and releases its parts while the body itself stays registered. Called
// when one of its colliders unregisters or is taken over by another body.
void PhysicsWorld::ClearBodyShape(uint32_t b) {
    BodySlot& body = mBodies[b];
    for (uint32_t part : body.children)
        if (mColliders[part].compoundBody == b) mColliders[part].compoundBody = cNoSlot;
    body.children.clear();
    body.childPoses.clear();
    // Forces SetBodyMass at the next StepBody, even when the part list is then empty and nothing
    // is rebuilt.
    body.appliedMass = -1.0f;
    mBackend->SetBodyShape(b, nullptr, nullptr, 0);
}

// ---- detection and events ------------------------------------------------------------------

void PhysicsWorld::SyncCollisionWorld() const {
    for (uint32_t i = 0; i < mColliders.Size(); ++i) {
        ColliderSlot& slot = mColliders[i];
        if (!slot.collider) continue;
        const bool trigger = slot.collider->isTrigger;
        // Trigger and body decide which pairs Bullet keeps, so a change re-enters the object.
        if (slot.inCollision && (!slot.live || slot.addedTrigger != trigger || slot.addedBodySerial != slot.bodySerial)) {
            // A collider that is still live falls through and is added again below in the same
            // pass. Comparing serials instead of slots also catches a new body in a reused slot.
            mBackend->RemoveFromCollision(i);
            slot.inCollision = false;
            --mCollidersInWorld;
        }
        if (!slot.live) continue;
        Pose pose;
        Vec3 size;
        // In a step this comes after StepBodies, so it reads where the simulation put the object.
        ReadPose(*slot.collider, pose, size);
        ApplyShapeSize(i, size);
        const uint32_t layerBit = LayerBit(*slot.collider);
        if (!slot.inCollision) {
            mBackend->AddToCollision(i, trigger, slot.bodySerial, layerBit, pose);
            slot.inCollision = true;
            slot.addedTrigger = trigger;
            slot.addedBodySerial = slot.bodySerial;
            slot.layerBit = layerBit;
            slot.collisionPose = pose;
            slot.collisionShapeStale = false;
            ++mCollidersInWorld;
            continue;
        }
        if (layerBit != slot.layerBit) {
            mBackend->SetLayerBit(i, layerBit);
            slot.layerBit = layerBit;
        }
        // A new size sends the pose again even if the collider stood still.
        if (slot.collisionShapeStale || !(pose == slot.collisionPose)) {
            mBackend->SetCollisionPose(i, pose);
            slot.collisionPose = pose;
            slot.collisionShapeStale = false;
        }
    }
}

// Lists the pairs overlapping now, picks those absent from the previous pass and sorts them into
// events. No callbacks run here, so colliders stay registered throughout.
void PhysicsWorld::Detect() {
    mOverlaps.clear();
    mBackend->Detect(mOverlaps);
    mCurrentPairs.clear();
    for (const auto& [a, b] : mOverlaps) {
        const ColliderSlot& slotA = mColliders[a];
        const ColliderSlot& slotB = mColliders[b];
        if (!slotA.collider || !slotB.collider) continue;
        // The generation in the key keeps a new collider in a reused slot from passing for the old
        // one. Index 3 with generation 2 packs to 0x0000000300000002.
        const uint64_t keyA = Pack({a, mColliders.Generation(a)});
        const uint64_t keyB = Pack({b, mColliders.Generation(b)});
        // Smaller key first, so (a, b) and (b, a) become the same pair for the duplicate removal
        // and the compare with the last pass.
        mCurrentPairs.push_back(keyA < keyB ? TriggerPair{keyA, keyB} : TriggerPair{keyB, keyA});
    }
    std::sort(mCurrentPairs.begin(), mCurrentPairs.end());
    mCurrentPairs.erase(std::unique(mCurrentPairs.begin(), mCurrentPairs.end()), mCurrentPairs.end());

    // Pairs overlapping now that did not overlap in the previous pass begin here.
    mEvents.clear();
    // Both lists are sorted, so one walk through them finds the new pairs: previous {A, C} and
    // current {A, B, C} yield only B.
    size_t previous = 0;
    for (const TriggerPair& pair : mCurrentPairs) {
        while (previous < mPreviousPairs.size() && mPreviousPairs[previous] < pair) ++previous;
        if (previous < mPreviousPairs.size() && mPreviousPairs[previous] == pair) continue;
        const ColliderHandle handleA = Unpack(pair.a);
        const ColliderHandle handleB = Unpack(pair.b);
        const Collider* a = mColliders[handleA.index].collider;
        const Collider* b = mColliders[handleB.index].collider;
        const uint64_t objectA = a->GetGameObject().CreationIndex();
        const uint64_t objectB = b->GetGameObject().CreationIndex();
        // Two colliders on the same object tie on the object index and are ordered by their own.
        const bool aFirst = objectA != objectB ? objectA < objectB : a->CreationIndex() < b->CreationIndex();
        PendingEvent event;
        event.first = aFirst ? handleA : handleB;
        event.second = aFirst ? handleB : handleA;
        event.firstObject = aFirst ? objectA : objectB;
        event.secondObject = aFirst ? objectB : objectA;
        event.firstComponent = (aFirst ? a : b)->CreationIndex();
        event.secondComponent = (aFirst ? b : a)->CreationIndex();
        mEvents.push_back(event);
    }
    // The current list becomes the next pass's reference before anything is delivered, so a pair
    // whose event is dropped does not fire again until it has separated. Swapping keeps both
    // buffers' memory.
    std::swap(mPreviousPairs, mCurrentPairs);
    // Sorting by creation order makes delivery independent of slot reuse and of the order in which
    // the backend reports pairs.
    std::sort(mEvents.begin(), mEvents.end(), [](const PendingEvent& x, const PendingEvent& y) {
        return std::tie(x.firstObject, x.secondObject, x.firstComponent, x.secondComponent) <
               std::tie(y.firstObject, y.secondObject, y.firstComponent, y.secondComponent);
    });
}

bool PhysicsWorld::Deliverable(const Collider& collider) {
    if (!collider.IsActiveAndEnabled()) return false;
    // An object waiting to be destroyed can still be found here, so a pending destroy on it or any
    // ancestor blocks the event.
    for (const Transform* transform = &collider.GetTransform(); transform; transform = transform->Parent())
        if (transform->GetGameObject().IsDestroyPending()) return false;
    return true;
}

// Calls one object's components. False means the event is over, and Deliver then skips the other
// side. Disabling a collider in a callback does not stop the remaining components of this side; it
// is noticed when the other side starts.
bool PhysicsWorld::DeliverSide(ColliderHandle selfHandle, ColliderHandle otherHandle) {
    Collider* self = Get(selfHandle);
    Collider* other = Get(otherHandle);
    if (!self || !other || !Deliverable(*self) || !Deliverable(*other)) return false;
    // Every component of the object hears it (enabled or not); ones added by a callback wait
    // for the next event.
    const GameObject& object = self->GetGameObject();
    const size_t count = object.Components().size();
    // The list is fetched anew each time because a callback may grow or shrink it. The handle
    // check at the end of the body must come before object is touched again.
    for (size_t i = 0; i < count && i < object.Components().size(); ++i) {
        object.Components()[i]->OnTriggerEnter(*other);
        // Only an immediate removal (Scene::Clear) unregisters during a callback; the object may be gone.
        if (Get(selfHandle) != self || Get(otherHandle) != other) return false;
    }
    return true;
}

void PhysicsWorld::Deliver() {
    for (size_t i = 0; i < mEvents.size(); ++i) {
        // Events hold handles, not pointers, so a collider removed by an earlier callback resolves
        // to null in DeliverSide.
        const PendingEvent event = mEvents[i];
        if (DeliverSide(event.first, event.second)) DeliverSide(event.second, event.first);
    }
}

// ---- frame step and queries ----------------------------------------------------------------

void PhysicsWorld::Step() {
    // Deliver comes last because callbacks may change the scene; disabled colliders, for example,
    // leave the collision world at the next refresh and sync.
    RefreshColliders();
    StepBodies(mWorld.GetClock().DeltaTime());
    SyncCollisionWorld();
    Detect();
    Deliver();
}

bool PhysicsWorld::Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, uint32_t layerMask,
                           RaycastHit& hit) const {
    const float length = glm::length(direction);
    // The negated compares also reject NaN. An infinite maxDistance passes and is cut to
    // cMaxRayDistance below.
    if (!(length > 1e-6f) || !std::isfinite(length) || !(maxDistance > 0.0f)) return false;
    if (!std::isfinite(origin.x) || !std::isfinite(origin.y) || !std::isfinite(origin.z)) return false;
    // Only membership, poses and sizes are brought up to date. Detect does not run, so a cast
    // neither fires events nor changes the pairs of the last pass, and callbacks may cast too.
    RefreshColliders();
    SyncCollisionWorld();
    const Vec3 unit = direction / length;
    const float distance = std::min(maxDistance, cMaxRayDistance);
    uint32_t slot = 0;
    Vec3 point(0.0f);
    Vec3 normal(0.0f);
    float fraction = 0.0f;
    // Results go to locals first, which leaves hit untouched on a miss.
    if (!mBackend->Raycast(origin, origin + unit * distance, layerMask, slot, point, normal, fraction)) return false;
    hit.collider = mColliders[slot].collider;
    hit.point = point;
    // Turns the normal against the ray: for a ray along (0, 0, 1), a normal of (0, 0, 1) becomes
    // (0, 0, -1).
    hit.normal = glm::dot(normal, unit) > 0.0f ? -normal : normal;
    // The fraction is of the cut length, not of maxDistance: 0.25 of a 50 metre ray is 12.5
    // metres.
    hit.distance = fraction * distance;
    return true;
}

} // namespace Engine
