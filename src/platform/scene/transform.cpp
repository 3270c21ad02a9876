/*
 * Treats the local pose as the stored truth and derives the world matrix and rotation from it on
 * demand. Setters, including those that take world values, end up writing the local pose and
 * marking the subtree stale; the next read of a world value recomputes it, asking the parent
 * first, so stale ancestors are brought up to date on the way. Re-parenting relinks both child
 * lists, settles the local pose and depth, and then tells the world.
 */
#include "platform/scene/transform.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/scene/object.h"
#include "platform/scene/world.h"

namespace sw {

void Transform::MarkDirty() { MarkWorldDirty(); }

void Transform::MarkWorldDirty() {
    if (dirty_) return;
    dirty_ = true;
    for (Transform* c : children_) c->MarkWorldDirty();
}

void Transform::Recompute() const {
    Mat4 local = glm::translate(Mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
                 glm::scale(Mat4(1.0f), localScale_);
    if (parent_) {
        world_ = parent_->localToWorld() * local;
        worldRotation_ = glm::normalize(parent_->rotation() * localRotation_);
    } else {
        world_ = local;
        worldRotation_ = localRotation_;
    }
    dirty_ = false;
    // Counts recomputations, not writes: three setters with no read between them add 1.
    ++version_;
}

const Mat4& Transform::localToWorld() const {
    UpdateWorld();
    return world_;
}

// Inverted anew on each call. A scale of 0 here or above makes the matrix singular, so it then has
// no inverse.
Mat4 Transform::worldToLocal() const { return glm::inverse(localToWorld()); }

Vec3 Transform::position() const { return Vec3(localToWorld()[3]); }

void Transform::SetPosition(const Vec3& p) {
    SetLocalPosition(parent_ ? parent_->InverseTransformPoint(p) : p);
}

Quat Transform::rotation() const {
    UpdateWorld();
    return worldRotation_;
}

void Transform::SetRotation(const Quat& q) {
    // Takes the parent's rotation out of q: under a parent with yaw 90, a world yaw of 120 becomes
    // a local yaw of 30.
    SetLocalRotation(parent_ ? glm::normalize(glm::inverse(parent_->rotation()) * q) : glm::normalize(q));
}

void Transform::SetPositionAndRotation(const Vec3& p, const Quat& q) {
    // SetPosition then SetRotation, with the parent's pose read once and the same
    // arithmetic (to the bit: the rotation is normalised twice there too).
    if (parent_) {
        localPosition_ = parent_->InverseTransformPoint(p);
        localRotation_ = glm::normalize(glm::normalize(glm::inverse(parent_->rotation()) * q));
    } else {
        localPosition_ = p;
        localRotation_ = glm::normalize(glm::normalize(q));
    }
    MarkDirty();
}

Vec3 Transform::lossyScale() const {
    Vec3 s = localScale_;
    for (const Transform* t = parent_; t; t = t->parent_) s *= t->localScale_;
    return s;
}

void Transform::SetLocalPosition(const Vec3& p) {
    localPosition_ = p;
    MarkDirty();
}

void Transform::SetLocalRotation(const Quat& q) {
    localRotation_ = glm::normalize(q);
    MarkDirty();
}

void Transform::SetLocalScale(const Vec3& s) {
    localScale_ = s;
    MarkDirty();
}

Vec3 Transform::TransformPoint(const Vec3& local) const { return Vec3(localToWorld() * Vec4(local, 1.0f)); }
Vec3 Transform::InverseTransformPoint(const Vec3& world) const { return Vec3(worldToLocal() * Vec4(world, 1.0f)); }
// w = 0 drops the translation but keeps rotation and scale; the point conversions use w = 1.
Vec3 Transform::TransformVector(const Vec3& local) const { return Vec3(localToWorld() * Vec4(local, 0.0f)); }

void Transform::Translate(const Vec3& delta, Space space) {
    SetPosition(position() + (space == Space::Self ? rotation() * delta : delta));
}

void Transform::Rotate(const Vec3& eulerDegrees, Space space) {
    Quat q = math::FromEuler(eulerDegrees);
    // A factor on the right turns about the transform's own axes, one on the left of the world
    // rotation about the world's.
    if (space == Space::Self) SetLocalRotation(localRotation_ * q);
    else SetRotation(q * rotation());
}

void Transform::Rotate(const Vec3& axis, float degrees, Space space) {
    Quat q = math::AngleAxis(degrees, axis);
    if (space == Space::Self) SetLocalRotation(localRotation_ * q);
    else SetRotation(q * rotation());
}

void Transform::LookAt(const Vec3& target, const Vec3& worldUp) {
    Vec3 d = target - position();
    // Nearer than this there is no usable direction, so the rotation stays as it is.
    if (glm::length(d) < 1e-6f) return;
    SetRotation(math::LookRotation(d, worldUp));
}

void Transform::SetParent(Transform* parent, bool keepWorld) {
    if (parent == parent_ || parent == this) return;
    if (parent && parent->IsChildOf(*this)) return;  // would make a cycle
    // Read before relinking, because afterwards these would be derived from the new parent.
    Vec3 wp = position();
    Quat wr = rotation();
    Vec3 ws = lossyScale();
    if (parent_) {
        auto& sib = parent_->children_;
        sib.erase(std::find(sib.begin(), sib.end(), this));
    }
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    if (keepWorld) {
        if (parent_) {
            localPosition_ = parent_->InverseTransformPoint(wp);
            localRotation_ = glm::normalize(glm::inverse(parent_->rotation()) * wr);
            Vec3 ps = parent_->lossyScale();
            // A world scale of 6 under a parent scale of 3 gives a local 2. Where the parent's
            // scale is 0 the world value is stored instead, which avoids dividing by zero.
            localScale_ = Vec3(ps.x != 0 ? ws.x / ps.x : ws.x, ps.y != 0 ? ws.y / ps.y : ws.y,
                               ps.z != 0 ? ws.z / ps.z : ws.z);
        } else {
            localPosition_ = wp;
            localRotation_ = wr;
            localScale_ = ws;
        }
    }
    dirty_ = false;  // force the walk below even if this transform was dirty already
    MarkWorldDirty();  // so the versions of this subtree grow at their next read
    SetDepth(parent_ ? parent_->depth_ + 1 : 0);
    object_->world().OnParentChanged(*object_);
}

void Transform::SetDepth(int depth) {
    // Depths below are relative to this one, so an unchanged depth means the subtree is right
    // already.
    if (depth_ == depth) return;
    depth_ = depth;
    for (Transform* c : children_) c->SetDepth(depth + 1);
}

// SetParent takes the child out of children_, which is what ends the loop; working from the back
// means no siblings shift.
void Transform::DetachChildren() {
    while (!children_.empty()) children_.back()->SetParent(nullptr, true);
}

int Transform::siblingIndex() const {
    if (!parent_) return 0;
    const auto& sib = parent_->children_;
    return static_cast<int>(std::find(sib.begin(), sib.end(), this) - sib.begin());
}

Transform* Transform::Find(std::string_view path) const {
    // Empty and "." parts are skipped, so "./Arm//Hand" equals "Arm/Hand" and an empty path
    // returns this transform. The first child with a matching name is followed without
    // backtracking: if a second "Arm" holds the "Hand", the result is nullptr.
    const Transform* cur = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view name = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
        if (name.empty() || name == ".") continue;
        const Transform* next = nullptr;
        for (const Transform* c : cur->children_)
            if (c->object().name() == name) {
                next = c;
                break;
            }
        if (!next) return nullptr;
        cur = next;
    }
    return const_cast<Transform*>(cur);
}

bool Transform::IsChildOf(const Transform& other) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &other) return true;
    return false;
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return *t;
}

}  // namespace sw
