#pragma once
// The argument rules every PhysicsService backend applies: which requests are refused with
// which status, and how settings are clamped and rotations normalised. Kept in one place so
// that the stand-in (NullPhysics) answers exactly as the Bullet backend does
// (tests/platform/physics/contract_test.cpp runs both). Not part of the service interface.

#include "platform/physics/physics_types.h"

#include <cmath>
#include <cstdint>
#include <span>

namespace sw::physics_checks {

inline constexpr float kMinMass = 1e-4f;     // [kg] smaller or broken masses read as this
inline constexpr float kDefaultStep = 0.02f;  // [s] the fixed step when the configuration's is not > 0

inline bool Finite(float v) { return std::isfinite(v); }
inline bool Finite(const Vec3& v) { return Finite(v.x) && Finite(v.y) && Finite(v.z); }

// Returns q of length 1; identity for a zero or broken rotation.
inline Quat Unit(const Quat& q) {
    const float len = glm::length(q);
    return (std::isfinite(len) && len > 1e-6f) ? q / len : Quat(1, 0, 0, 0);
}

// Returns the mass a body keeps [kg, >= kMinMass].
inline float SafeMass(float mass) { return (Finite(mass) && mass > kMinMass) ? mass : kMinMass; }
// Returns the drag a body keeps [1/s, >= 0]; broken values read as 0.
inline float SafeDrag(float drag) { return (Finite(drag) && drag > 0.0f) ? drag : 0.0f; }
// Returns the step length a configuration gives [s, > 0].
inline float SafeStep(float fixedStep) { return fixedStep > 0.0f ? fixedStep : kDefaultStep; }
// Returns the body's position as added: the origin for a broken one.
inline Pose BodyStart(const Pose& pose) {
    return {Finite(pose.position) ? pose.position : Vec3(0), Unit(pose.rotation)};
}

inline bool ValidLayer(int layer) { return layer >= 0 && layer < kLayerCount; }
// Returns whether Step may advance by seconds (finite and > 0); other steps do nothing.
inline bool ValidStep(float seconds) { return seconds > 0.0f && std::isfinite(seconds); }

// Returns why a collider cannot take geometry g: a mesh on a body or a trigger (isStatic
// false), an unknown mesh, or a size, radius, height or centre that is not finite and > 0.
inline PhysicsStatus CheckGeometry(const ColliderGeometry& g, bool isStatic, bool meshKnown) {
    if (g.shape == ShapeKind::Mesh) {
        if (!isStatic) return PhysicsStatus::MeshMustBeStatic;
        if (!meshKnown) return PhysicsStatus::UnknownMesh;
        return Finite(g.center) ? PhysicsStatus::Ok : PhysicsStatus::InvalidShape;
    }
    bool valid = Finite(g.center);
    switch (g.shape) {
        case ShapeKind::Box: valid = valid && Finite(g.size) && g.size.x > 0 && g.size.y > 0 && g.size.z > 0; break;
        case ShapeKind::Sphere: valid = valid && Finite(g.radius) && g.radius > 0; break;
        case ShapeKind::Capsule:
            valid = valid && Finite(g.radius) && g.radius > 0 && Finite(g.height) && g.height > 0;
            break;
        case ShapeKind::Mesh: break;
    }
    return valid ? PhysicsStatus::Ok : PhysicsStatus::InvalidShape;
}

// Returns why a collider cannot be added, given whether its body (when it names one) and its
// mesh (when it is one) exist.
inline PhysicsStatus CheckCollider(const ColliderDesc& d, bool bodyKnown, bool meshKnown) {
    if (d.body && !bodyKnown) return PhysicsStatus::UnknownBody;
    if (!ValidLayer(d.layer)) return PhysicsStatus::InvalidLayer;
    if (!Finite(d.pose.position)) return PhysicsStatus::InvalidShape;
    return CheckGeometry(d.geometry, !d.body && !d.trigger, meshKnown);
}

// Returns why a triangle mesh cannot be made: no vertices or triangles, a broken vertex, or
// an index out of range.
inline PhysicsStatus CheckMesh(std::span<const Vec3> vertices, std::span<const std::uint32_t> indices) {
    if (vertices.empty() || indices.empty() || indices.size() % 3 != 0) return PhysicsStatus::InvalidShape;
    for (const Vec3& v : vertices)
        if (!Finite(v)) return PhysicsStatus::InvalidShape;
    for (std::uint32_t i : indices)
        if (i >= vertices.size()) return PhysicsStatus::InvalidShape;
    return PhysicsStatus::Ok;
}

// Returns why a joint cannot be added, given whether its bodies exist.
inline PhysicsStatus CheckJoint(const JointDesc& d, bool bodyKnown, bool connectedKnown) {
    if (!bodyKnown) return PhysicsStatus::UnknownBody;
    if (d.connected) {
        if (!connectedKnown) return PhysicsStatus::UnknownBody;
        if (d.connected == d.body) return PhysicsStatus::SameBody;
    }
    if (!Finite(d.anchor) || !Finite(d.axis) || !Finite(d.swingAxis)) return PhysicsStatus::InvalidShape;
    return PhysicsStatus::Ok;
}

// Returns the velocity a body keeps when set to v: frozen axes (FreezeFlags from firstBit:
// 0 for positions, 3 for rotations) read zero.
inline Vec3 Unfrozen(const Vec3& v, std::uint8_t freeze, int firstBit) {
    return {(freeze >> firstBit) & 1 ? 0.0f : v.x, (freeze >> (firstBit + 1)) & 1 ? 0.0f : v.y,
            (freeze >> (firstBit + 2)) & 1 ? 0.0f : v.z};
}

}  // namespace sw::physics_checks
