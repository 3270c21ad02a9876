#pragma once
// Registers the ragdoll package (target platform_ragdoll, on the animation and physics
// services) with a type registry: the RagdollPuppet component, the records and enums its
// fields use (PuppetStateSettings, RagdollMuscle, PuppetMode, PuppetState, PinBehaviour,
// MuscleJoint). It needs no world system of its own: puppets step in their components' hooks.

namespace sw {

class TypeRegistry;

// Registers the ragdoll component, records and enums by name (once per registry).
void RegisterRagdollTypes(TypeRegistry& types);

}  // namespace sw
