#pragma once
// An object's place in the hierarchy and in space. Every object owns exactly one.
// World poses are derived from the local pose and the parents' poses, cached and
// recomputed when something above changed. version() grows on every pose change of the
// transform or of an ancestor, so services can tell that code moved it; for a transform
// that did not move it costs nothing (a dirty flag, not a walk up the hierarchy).

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/scene/math.h"

namespace sw {

class Object;

enum class Space { Self, World };

class Transform {
public:
    explicit Transform(Object& owner) : object_(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    Object& object() const { return *object_; }

    // World pose.
    Vec3 position() const;
    void SetPosition(const Vec3& p);
    Quat rotation() const;
    void SetRotation(const Quat& q);
    void SetPositionAndRotation(const Vec3& p, const Quat& q);
    // World Euler angles [deg, each in [0, 360)].
    Vec3 eulerAngles() const { return math::ToEuler(rotation()); }
    void SetEulerAngles(const Vec3& deg) { SetRotation(math::FromEuler(deg)); }
    // Scale in world space, ignoring rotation and shear.
    Vec3 lossyScale() const;

    // Pose relative to the parent.
    const Vec3& localPosition() const { return localPosition_; }
    void SetLocalPosition(const Vec3& p);
    const Quat& localRotation() const { return localRotation_; }
    void SetLocalRotation(const Quat& q);
    Vec3 localEulerAngles() const { return math::ToEuler(localRotation_); }
    void SetLocalEulerAngles(const Vec3& deg) { SetLocalRotation(math::FromEuler(deg)); }
    const Vec3& localScale() const { return localScale_; }
    void SetLocalScale(const Vec3& s);

    // Axes of the world rotation.
    Vec3 forward() const { return rotation() * math::kForward; }
    Vec3 right() const { return rotation() * math::kRight; }
    Vec3 up() const { return rotation() * math::kUp; }

    // Matrices of the world pose.
    const Mat4& localToWorld() const;
    Mat4 worldToLocal() const;

    // Point, direction and vector conversions between this transform's space and world space.
    Vec3 TransformPoint(const Vec3& local) const;
    Vec3 InverseTransformPoint(const Vec3& world) const;
    Vec3 TransformDirection(const Vec3& local) const { return rotation() * local; }
    Vec3 InverseTransformDirection(const Vec3& world) const { return glm::inverse(rotation()) * world; }
    Vec3 TransformVector(const Vec3& local) const;

    // Moves by delta, in this transform's axes (Self) or the world's.
    void Translate(const Vec3& delta, Space space = Space::Self);
    // Turns by Euler angles [deg], about this transform's axes (Self) or the world's.
    void Rotate(const Vec3& eulerDegrees, Space space = Space::Self);
    // Turns about axis by degrees.
    void Rotate(const Vec3& axis, float degrees, Space space = Space::Self);
    // Turns so that forward points at target, keeping up toward worldUp.
    void LookAt(const Vec3& target, const Vec3& worldUp = math::kUp);

    // Hierarchy.
    Transform* parent() const { return parent_; }
    // Re-parents (nullptr: to the scene root). keepWorld keeps the world pose; otherwise
    // the local pose is kept and the world pose follows the new parent.
    void SetParent(Transform* parent, bool keepWorld = true);
    // Moves every child to the scene root, keeping their world poses.
    void DetachChildren();
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int i) const { return children_[static_cast<size_t>(i)]; }
    const std::vector<Transform*>& children() const { return children_; }
    int siblingIndex() const;
    // Finds a descendant by a path of names ("Arm/Hand"), or nullptr.
    Transform* Find(std::string_view path) const;
    // Tells whether this transform is other or below it.
    bool IsChildOf(const Transform& other) const;
    Transform& root();

    // Grows on every pose change of this transform or an ancestor (and on re-parenting):
    // it counts the times the world pose was worked out anew after one. A write marks the
    // subtree below stale once (MarkWorldDirty stops at a stale transform); reading an
    // unmoved transform's version is one flag test.
    uint64_t version() const {
        UpdateWorld();
        return version_;
    }
    // Depth in the hierarchy: 0 for a root.
    int depth() const { return depth_; }

private:
    friend class World;
    // The local pose changed: mark the world poses below stale.
    void MarkDirty();
    // Marks this and every descendant's world pose stale. A dirty transform's descendants
    // are all dirty (a child is only cleaned after its parent), so it stops at one.
    void MarkWorldDirty();
    void UpdateWorld() const {
        if (dirty_) Recompute();
    }
    void Recompute() const;
    void SetDepth(int depth);

    Object* object_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    Vec3 localPosition_{0, 0, 0};
    Quat localRotation_{1, 0, 0, 0};
    Vec3 localScale_{1, 1, 1};
    mutable uint64_t version_ = 0;
    int depth_ = 0;
    mutable bool dirty_ = true;
    mutable Mat4 world_{1.0f};
    mutable Quat worldRotation_{1, 0, 0, 0};
};

}  // namespace sw
