/*
 * Builds the standard humanoid's ragdoll for an authored rig as soon as the component is created.
 * OnCreated starts from the standard description, lets the fields override its masses, turns the
 * other fields into build options and hands it all to BuildRagdoll, which fills the puppet on this
 * same object. Without a rig it does nothing; an unknown layer or a rig that does not match is
 * logged.
 */
#include "platform/animation/humanoid_ragdoll.h"

#include "platform/animation/ragdoll_builder.h"
#include "platform/animation/ragdoll_puppet.h"
#include "platform/animation/rig_description.h"
#include "platform/log/log.h"
#include "platform/reflect/type_builder.h"
#include "platform/scene/object.h"
#include "platform/scene/transform.h"
#include "platform/scene/world.h"

namespace sw {

void HumanoidRagdoll::Describe(TypeBuilder<HumanoidRagdoll>& t) {
    t.Field("rig", &HumanoidRagdoll::rig);
    t.Field("holder", &HumanoidRagdoll::holder);
    t.Field("layer", &HumanoidRagdoll::layer);
    t.Field("totalMass", &HumanoidRagdoll::totalMass);
    t.Field("stillSolidsOnly", &HumanoidRagdoll::stillSolidsOnly);
    t.Field("evenMasses", &HumanoidRagdoll::evenMasses);
}

void HumanoidRagdoll::OnCreated() {
    Transform* root = rig.get();
    if (!root) return;
    const RigDescription& humanoid = RigDescription::Humanoid();
    RagdollDescription description = RagdollDescription::Humanoid(humanoid);
    if (totalMass > 0.0f) description.totalMass = totalMass;
    // BuildRagdoll divides each share by their sum, so equal shares split the total evenly: 60 kg
    // over 16 bones gives 3.75 kg each.
    if (evenMasses)
        for (RagdollBoneSpec& bone : description.bones) bone.massShare = 1.0f;
    RagdollBuildOptions options;
    options.layer = layer.empty() ? object().layer() : world().layers().NameToLayer(layer);
    if (options.layer < 0) {
        log::Warn("HumanoidRagdoll on " + object().name() + ": no layer " + layer);
        options.layer = object().layer();
    }
    options.mode = PuppetMode::Kinematic;
    options.containerParent = holder ? holder.get() : &transform();
    options.bodiesOnDemand = true;
    options.stillSolidsOnly = stillSolidsOnly;
    if (!BuildRagdoll(world(), object(), *root, humanoid, description, options))
        log::Warn("HumanoidRagdoll on " + object().name() + ": the rig is not the humanoid's");
}

}  // namespace sw
