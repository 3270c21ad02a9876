#pragma once
// HumanoidRagdoll: gives a character made from an authored template the standard humanoid's
// ragdoll (RagdollDescription::Humanoid) when it is created: the ragdoll bones under a
// "Ragdoll" container on this object, following the bones of `rig`, and the RagdollPuppet on
// this object filled with the 16 muscles. The bodies are made only while physics shows the
// ragdoll (RagdollPuppet::bodies), so a living character's puppet is kinematic and costs no
// bodies. By default the bones meet only colliders physics does not move, so a falling body
// never shoves a living character. The rig's bones must keep their rest pose until the
// character is created.

#include <string>

#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace sw {

template <class T> class TypeBuilder;

class HumanoidRagdoll : public Component {
public:
    Ref<Transform> rig;       // root of the humanoid rig the ragdoll follows (its "Hips" below it)
    // Where the ragdoll bones live; empty: this object. A dynamic body jumps with a parent that
    // code moves, so pick one that nothing moves while the ragdoll falls (a character moved by
    // root motion through its death clip hangs them on its template's root).
    Ref<Transform> holder;
    std::string layer;        // layer of the ragdoll bones by name; "": this object's
    float totalMass = 60.0f;  // [kg, > 0] shared by the bones
    bool stillSolidsOnly = true;  // the bones meet only still solids (Rigidbody::stillSolidsOnly)
    // Every bone gets the same share of the mass: a push of the same force on every muscle then
    // throws the body as one, instead of flinging the light hands and feet off their joints.
    bool evenMasses = false;

    // Registers the fields (in the order above).
    static void Describe(TypeBuilder<HumanoidRagdoll>& t);

    // Builds the ragdoll and fills the puppet (once; nothing without a rig).
    void OnCreated() override;
};

}  // namespace sw
