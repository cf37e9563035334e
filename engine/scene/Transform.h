#pragma once
#include "engine/core/Math.h"

#include <string_view>
#include <vector>

namespace Engine {

class GameObject;

// Position, rotation and scale of an object relative to its parent. World values are cached:
// each transform keeps its world matrix, rotation and scale, and a change of a local value (or of
// the parent) marks it and every descendant dirty, so reading a world value walks no parent chain
// unless something above it moved since the last read. Marking stops at descendants already
// dirty (a dirty transform's descendants are always dirty too).
class Transform {
public:
    explicit Transform(GameObject& owner) : mObject(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& GetGameObject() const { return *mObject; }

    // Local pose.
    const Vec3& LocalPosition() const { return mLocalPosition; }
    const Quat& LocalRotation() const { return mLocalRotation; }
    const Vec3& LocalScale() const { return mLocalScale; }
    void SetLocalPosition(const Vec3& position) {
        mLocalPosition = position;
        MarkDirty();
    }
    void SetLocalRotation(const Quat& rotation) {
        mLocalRotation = rotation;
        MarkDirty();
    }
    void SetLocalScale(const Vec3& scale) {
        mLocalScale = scale;
        MarkDirty();
    }
    void SetLocalEuler(const Vec3& degrees) { SetLocalRotation(Euler(degrees)); }

    // World pose.
    Vec3 Position() const { return Vec3(World().matrix[3]); }
    Quat Rotation() const { return World().rotation; }
    Vec3 LossyScale() const { return World().scale; } // world scale, ignoring shear
    void SetPosition(const Vec3& position);
    void SetRotation(const Quat& rotation);
    Vec3 EulerAngles() const { return ToEuler(Rotation()); }
    void SetEulerAngles(const Vec3& degrees) { SetRotation(Euler(degrees)); }
    void Translate(const Vec3& worldOffset) { SetPosition(Position() + worldOffset); }

    Vec3 Forward() const { return Rotation() * cForward; }
    Vec3 Up() const { return Rotation() * cUp; }
    Vec3 Right() const { return Rotation() * cRight; }
    void LookAt(const Vec3& worldPoint, const Vec3& worldUp = cUp);

    Mat4 LocalMatrix() const;
    const Mat4& LocalToWorld() const { return World().matrix; }
    Mat4 WorldToLocal() const { return glm::inverse(LocalToWorld()); }
    Vec3 TransformPoint(const Vec3& localPoint) const;
    Vec3 InverseTransformPoint(const Vec3& worldPoint) const;
    Vec3 TransformDirection(const Vec3& localDirection) const { return Rotation() * localDirection; }

    // Hierarchy. worldPositionStays keeps the world pose (true) or the local one (false).
    Transform* Parent() const { return mParent; }
    void SetParent(Transform* parent, bool worldPositionStays = true);
    size_t ChildCount() const { return mChildren.size(); }
    Transform& Child(size_t index) const { return *mChildren[index]; }
    const std::vector<Transform*>& Children() const { return mChildren; }
    // Room for count children, so parenting up to that many allocates nothing (pools use it).
    void ReserveChildren(size_t count) { mChildren.reserve(count); }
    size_t SiblingIndex() const;
    void SetSiblingIndex(size_t index);
    void SetAsLastSibling();
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    Transform* Find(std::string_view childName) const; // direct children; "a/b" walks down
    Transform& Root();
    bool IsChildOf(const Transform& ancestor) const; // true for itself too

private:
    friend class Scene;
    struct WorldPose {
        Mat4 matrix{1.0f};
        Quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
        Vec3 scale{1.0f};
    };
    const WorldPose& World() const {
        if (mDirty) Refresh();
        return mWorld;
    }
    void Refresh() const;
    void MarkDirty();

    GameObject* mObject;
    Transform* mParent = nullptr;
    std::vector<Transform*> mChildren;
    Vec3 mLocalPosition{0.0f};
    Quat mLocalRotation{1.0f, 0.0f, 0.0f, 0.0f};
    Vec3 mLocalScale{1.0f};
    mutable WorldPose mWorld;
    mutable bool mDirty = true;
};

} // namespace Engine
