#pragma once
// Makes a character's ragdoll from a RagdollDescription: one ragdoll bone object per muscle,
// flat under a container object beside the rig's bones (never below them), each at its rig
// bone's rest pose with a Rigidbody and a collider; then fills a RagdollPuppet with the
// muscles (bone, target = the rig bone, parent and joint) and reads its rest pose.

#include <string>

#include "platform/animation/ragdoll_description.h"

namespace sw {

class World;
class Object;
class Transform;
class RagdollPuppet;

struct RagdollBuildOptions {
    std::string container = "Ragdoll";         // name of the container made (or found) under the rig's root
    // Layer of the ragdoll bones; -1: the rig root's. Pick one that does not collide with the
    // character's own capsule, or an active puppet's bodies are pushed out of it.
    int layer = -1;
    PuppetMode mode = PuppetMode::Kinematic;   // the puppet's mode to start in
    // Where the container lives (nullptr: under rigRoot); it is put at rigRoot's pose. Hang it
    // outside parts of the rig that are hidden (a character's skins), or their bodies go too.
    Transform* containerParent = nullptr;
    // The container stays inactive and the puppet makes the bodies only while physics shows the
    // ragdoll (RagdollPuppet::bodies), so a kinematic puppet costs no bodies.
    bool bodiesOnDemand = false;
    // The bones meet only colliders physics does not move (Rigidbody::stillSolidsOnly): a
    // falling ragdoll neither shoves other bodies nor sets off volumes.
    bool stillSolidsOnly = false;
};

// Builds the ragdoll of rig (whose bones live under rigRoot) as ragdoll describes it, and the
// RagdollPuppet on puppetObject (made, or found and refilled). Bones and components that exist
// already are reused. Returns nullptr, making nothing, when a described bone or parent is not
// in the rig or not under rigRoot.
RagdollPuppet* BuildRagdoll(World& world, Object& puppetObject, Transform& rigRoot, const RigDescription& rig,
                            const RagdollDescription& ragdoll, const RagdollBuildOptions& options = {});

// Builds the standard humanoid's ragdoll (RagdollDescription::Humanoid of rig).
RagdollPuppet* BuildHumanoidRagdoll(World& world, Object& puppetObject, Transform& rigRoot,
                                    const RigDescription& rig = RigDescription::Humanoid(),
                                    const RagdollBuildOptions& options = {});

}  // namespace sw
