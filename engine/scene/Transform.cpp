/*
 * Turns local poses into cached world poses and keeps the parent and child links. Local setters
 * store a value and mark the subtree dirty; the next world read calls Refresh, which asks the
 * parent for its own pose first. World-space setters convert into the parent's space and then go
 * through the local setters. Roots have no parent list, so their sibling order is kept by the
 * scene.
 */
#include "engine/scene/Transform.h"

#include "engine/core/Assert.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

namespace Engine {

// Translation times rotation times scale, so a point is scaled first, then rotated, then moved.
// With position x = 10, no rotation and scale 2, local x = 3 lands at 2 * 3 + 10 = 16.
Mat4 Transform::LocalMatrix() const {
    Mat4 m = glm::translate(Mat4(1.0f), mLocalPosition);
    m *= glm::mat4_cast(mLocalRotation);
    return glm::scale(m, mLocalScale);
}

void Transform::Refresh() const {
    if (mParent) {
        // World() refreshes a dirty parent first, so the recursion climbs only to the nearest
        // clean ancestor and no transform becomes clean under a dirty one. MarkDirty's early
        // return depends on that.
        const WorldPose& parent = mParent->World();
        mWorld.matrix = parent.matrix * LocalMatrix();
        mWorld.rotation = parent.rotation * mLocalRotation;
        mWorld.scale = parent.scale * mLocalScale;
    } else {
        mWorld.matrix = LocalMatrix();
        mWorld.rotation = mLocalRotation;
        mWorld.scale = mLocalScale;
    }
    mDirty = false;
}

void Transform::MarkDirty() {
    if (mDirty) return; // its descendants are dirty already
    mDirty = true;
    for (Transform* child : mChildren) child->MarkDirty();
}

void Transform::SetPosition(const Vec3& position) {
    SetLocalPosition(mParent ? Vec3(mParent->WorldToLocal() * Vec4(position, 1.0f)) : position);
}

void Transform::SetRotation(const Quat& rotation) {
    // World rotation is parent * local, so the local one is inverse(parent) * world; normalizing
    // removes rounding drift.
    SetLocalRotation(mParent ? glm::normalize(glm::inverse(mParent->Rotation()) * rotation) : rotation);
}

void Transform::LookAt(const Vec3& worldPoint, const Vec3& worldUp) {
    const Vec3 direction = worldPoint - Position();
    // Closer than about 1e-6 units there is no usable direction to normalize, so the rotation
    // stays as it is.
    if (glm::dot(direction, direction) < 1e-12f) return;
    // quatLookAtLH makes +z face the direction, matching our forward axis.
    SetRotation(glm::quatLookAtLH(glm::normalize(direction), worldUp));
}

Vec3 Transform::TransformPoint(const Vec3& localPoint) const {
    return Vec3(LocalToWorld() * Vec4(localPoint, 1.0f));
}

Vec3 Transform::InverseTransformPoint(const Vec3& worldPoint) const {
    return Vec3(WorldToLocal() * Vec4(worldPoint, 1.0f));
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == mParent) return;
    ENGINE_ASSERT(!parent || !parent->IsChildOf(*this), "re-parenting an object under its own child");
    // The world pose and active state must be read before the links change, since both depend on
    // the old parent.
    const Vec3 position = Position();
    const Quat rotation = Rotation();
    const Vec3 scale = LossyScale();
    const bool wasActive = mObject->ActiveInHierarchy();

    if (mParent) std::erase(mParent->mChildren, this);
    mParent = parent;
    if (mParent) mParent->mChildren.push_back(this);
    // Needed even when the local pose is kept, because the same local values now give another
    // world pose.
    MarkDirty();

    if (worldPositionStays) {
        SetPosition(position);
        SetRotation(rotation);
        // World scale 6 under a parent of scale 3 becomes local 2. On an axis where the parent's
        // scale is zero, the world value is stored unchanged to avoid dividing by zero.
        const Vec3 parentScale = mParent ? mParent->LossyScale() : Vec3(1.0f);
        SetLocalScale(Vec3(parentScale.x != 0.0f ? scale.x / parentScale.x : scale.x,
                           parentScale.y != 0.0f ? scale.y / parentScale.y : scale.y,
                           parentScale.z != 0.0f ? scale.z / parentScale.z : scale.z));
    }
    mObject->GetScene().OnParentChanged(*mObject, wasActive);
}

size_t Transform::SiblingIndex() const {
    if (!mParent) return mObject->GetScene().RootIndex(*mObject);
    const auto& siblings = mParent->mChildren;
    return static_cast<size_t>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void Transform::SetSiblingIndex(size_t index) {
    if (!mParent) {
        mObject->GetScene().SetRootIndex(*mObject, index);
        return;
    }
    auto& siblings = mParent->mChildren;
    // Removed before clamping, so index is the place in the final order: moving A to 2 in A, B, C
    // gives B, C, A.
    std::erase(siblings, this);
    index = std::min(index, siblings.size());
    siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(index), this);
}

void Transform::SetAsLastSibling() { SetSiblingIndex(static_cast<size_t>(-1)); }

Transform* Transform::Find(std::string_view childName) const {
    const size_t slash = childName.find('/');
    const std::string_view head = childName.substr(0, slash);
    for (Transform* child : mChildren) {
        if (child->mObject->Name() != head) continue;
        if (slash == std::string_view::npos) return child;
        // A failed deeper search goes on to the next sibling, so children sharing a name are each
        // tried.
        if (Transform* found = child->Find(childName.substr(slash + 1))) return found;
    }
    return nullptr;
}

Transform& Transform::Root() {
    Transform* t = this;
    while (t->mParent) t = t->mParent;
    return *t;
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    // Starts at this transform itself, which lets the assertion in SetParent also catch parenting
    // an object to itself.
    for (const Transform* t = this; t; t = t->mParent)
        if (t == &ancestor) return true;
    return false;
}

} // namespace Engine
