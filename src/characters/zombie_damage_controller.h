#pragma once
// The visible side of a zombie's damage: blood at the hit, arm and head pieces breaking off,
// the ragdoll pushed and killed, the blow-up effect, and the zombie's marble objects. The
// zombie's controller calls it from its hits and deaths.

#include <vector>

#include "platform/assets/asset_ref.h"

#include "platform/reflect/type_builder.h"
#include "platform/scene/component.h"
#include "platform/scene/math.h"
#include "platform/scene/ref.h"
#include "core/player_enums.h"

namespace sw {

class LevelServices;
class MaterialAsset;
class RagdollPuppet;
class Transform;

class ZombieDamageController : public Component {
public:
    Ref<LevelServices> _gamePlayManager;
    Ref<RagdollPuppet> ragdoll;       // optional: a zombie without one only bleeds and breaks
    Ref<RagdollPuppet> pinBehaviour;  // the puppet whose pins are let go (usually ragdoll)
    std::vector<int> _leftArmMuscleIndex{9, 8};
    std::vector<int> _rightArmMuscleIndex{12, 11};
    std::vector<int> _spineMuscleIndex{14, 7};  // the first is the head's muscle
    std::vector<Ref<Transform>> _leftArmJoints;   // 0 lower arm, 1 upper arm
    std::vector<Ref<Transform>> _rightArmJoints;
    Ref<Transform> _headJoint;
    std::vector<Ref<Object>> _leftArmParts;  // loose pieces, inactive until broken off
    std::vector<Ref<Object>> _rightArmParts;
    Ref<Object> _headPart;
    bool dontBreakParts = true;  // not read: the argument of Damage decides
    int zombiePaintWeight = 10;  // marble objects per zombie
    std::vector<Ref<Object>> _marbleObjects;
    std::vector<AssetRef<MaterialAsset>> marbleMaterials;  // one marble material per hit skin index
    // The holders of the zombie's bodies (skins, hit skins …), each a rig of its own: the
    // ragdoll and the joints follow whichever body is shown when a hit lands.
    std::vector<Ref<Transform>> _rigHolders;
    float recoverDelay = 0.5f;  // [s] a living zombie's push hands back to the animation after this
    float recoverBlend = 0.3f;  // [s] over which the body blends back from the ragdoll

    // Finds the gameplay manager.
    void OnCreated() override;

    // Restores the limbs and hands the ragdoll back to the animation.
    void ResetDamage();
    // Prepares the marble objects in the colour of the hit skin (needs the marble template).
    void EnableRequiredMarbles(int hitSkinId);
    // Bleeds at the part, pushes the ragdoll and, unless dontBreakParts, breaks the part off.
    void Damage(float angle, float yPos, bool dontBreakParts, TargetBodyPart bodyPart);
    // Bleeds, throws the body (unless dontFly; sideways against direction.x in FPS) and kills it.
    void Die(TargetBodyPart bodyPart, float yPos, Vec3 direction, bool isFPS, bool dontFly);
    // Plays the next pooled blow-up effect at the zombie.
    void BlowFX();
    // Has no effect: marbles are prepared and never released.
    void GenerateMarble(int /*marbleIndex*/, Vec3 /*direction*/) {}
    // Pushes the ragdoll with a sound.
    void FlyRagdoll(TargetBodyPart bodyPart, float yPos, Vec3 direction);
    // Has no effect.
    void DropSFX() {}
    // Hands a living zombie's pushed ragdoll back to the animation (nothing once it died).
    void Recover();

    static void Describe(TypeBuilder<ZombieDamageController>& t);

private:
    void Blood(const Vec3& at);
    void Push(const Vec3& force);
    void BreakPiece(Object* piece, Transform* joint, int muscle);
    void BreakArm(const std::vector<Ref<Object>>& parts, const std::vector<Ref<Transform>>& joints,
                  const std::vector<int>& muscles);
    Vec3 JointPosition(const std::vector<Ref<Transform>>& joints, size_t i) const;
    void Sfx(int id);
    // Points the ragdoll and the joints at the body shown now.
    void FollowShownRig();
    Transform* ShownRig() const;
    Transform* RigOf(const Transform* bone) const;

    void CancelRecover();

    bool warnedMarbles_ = false;
    bool recoverPending_ = false;
};

}  // namespace sw
