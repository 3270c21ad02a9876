/*
 * Fills a type registry with the ragdoll enums, then the records, then the components, so each
 * type is entered after those its fields are built from.
 */
#include "platform/animation/ragdoll_registration.h"

#include "platform/animation/humanoid_ragdoll.h"
#include "platform/animation/ragdoll_puppet.h"
#include "platform/reflect/type_registry.h"
#include "platform/scene/component_registry.h"

namespace sw {

void RegisterRagdollTypes(TypeRegistry& types) {
    // RagdollPuppet stands for the whole set: once it is found, a repeated call on the same
    // registry adds nothing, whatever else is listed below.
    if (types.Find<RagdollPuppet>()) return;  // registered already
    types.RegisterEnum<PuppetMode>("PuppetMode", {{"Active", PuppetMode::Active}, {"Kinematic", PuppetMode::Kinematic}});
    types.RegisterEnum<PuppetState>("PuppetState", {{"Alive", PuppetState::Alive}, {"Dead", PuppetState::Dead}});
    types.RegisterEnum<PinBehaviour>("PinBehaviour",
                                     {{"Pinned", PinBehaviour::Pinned}, {"Unpinned", PinBehaviour::Unpinned}});
    types.RegisterEnum<MuscleJoint>("MuscleJoint", {{"None", MuscleJoint::None},
                                                    {"ConeTwist", MuscleJoint::ConeTwist},
                                                    {"Hinge", MuscleJoint::Hinge}});
    types.RegisterRecord<PuppetStateSettings>("PuppetStateSettings");
    // Its joint field is a MuscleJoint, entered above; RagdollPuppet below holds a vector of these
    // records.
    types.RegisterRecord<RagdollMuscle>("RagdollMuscle");
    RegisterComponent<RagdollPuppet>(types, "RagdollPuppet");
    RegisterComponent<HumanoidRagdoll>(types, "HumanoidRagdoll");
}

}  // namespace sw
