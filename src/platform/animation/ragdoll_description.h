#pragma once
// A RagdollDescription says how to make a rig's ragdoll: for each muscle, in muscle order, the
// rig bone it copies, its collider (a box, capsule or sphere, sized as rig parts are), its share
// of the mass and the joint that hangs it from another bone. BuildRagdoll (ragdoll_builder.h) turns it into
// ragdoll bone objects with Rigidbody and collider components and a RagdollPuppet.
// Humanoid() describes the standard 16-bone humanoid (rig_description.h) with its muscles
// numbered 0 Hips; 1-3 UpperLeg, LowerLeg, Foot .L; 4-6 the same .R; 7 Spine; 8-10 UpperArm,
// LowerArm, Hand .L; 11-13 the same .R; 14 Head; 15 Chest. Limbs swing in cones, knees,
// elbows and ankles bend on hinges the way the procedural clips bend them (knees +x, elbows
// -x); the colliders are boxes (see Humanoid()).

#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/ragdoll_types.h"
#include "platform/animation/rig_description.h"

namespace sw {

// One ragdoll bone: a copy of a rig bone with a body, a collider and a joint to its parent.
struct RagdollBoneSpec {
    std::string bone;           // rig bone it copies (and follows)
    std::string parent;         // ragdoll bone it hangs from ("" = none: the root)
    RigPartShape shape = RigPartShape::Capsule;
    Vec3 size{0.05f, 0.3f, 0};  // box: full extents; capsule: (radius, height, -); sphere: (radius, -, -) [m]
    Vec3 center{0};             // [m] of the collider, in the bone's frame
    float massShare = 0.05f;    // [> 0] share of the total mass (shares are normalised)
    MuscleJoint joint = MuscleJoint::ConeTwist;
    Vec3 axis{0, -1, 0};        // [bone frame] twist or hinge axis
    Vec3 swingAxis{0, 0, 1};    // [bone frame]
    float swing1 = 45.0f;       // [deg] cone half-angle toward swingAxis
    float swing2 = 45.0f;       // [deg] cone half-angle toward axis × swingAxis
    float twist = 20.0f;        // [deg] twist half-range
    float lowerAngle = -45.0f;  // [deg] hinge range, right-hand turn about axis
    float upperAngle = 45.0f;
    bool strikeable = true;     // carries a collision broadcaster (RagdollPuppet::Strike)
};

class RagdollDescription {
public:
    std::vector<RagdollBoneSpec> bones;  // in muscle order
    float totalMass = 60.0f;    // [kg, > 0] shared by the bones by massShare
    float drag = 0.1f;          // [1/s] of every bone's body
    float angularDrag = 0.5f;   // [1/s]

    // Returns the index (muscle number) of the ragdoll bone copying rig bone name, or -1.
    int Find(std::string_view name) const;

    // Describes the ragdoll of the standard humanoid rig, sized to its height.
    static RagdollDescription Humanoid(const RigDescription& rig = RigDescription::Humanoid());
};

}  // namespace sw
