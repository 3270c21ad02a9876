#pragma once
// The first-person set-up of a stage: the aiming box, where the player stands, which aim
// solver and layer to use, the head look, the body collider's shape, the clips and an
// optional moving object the player rides along with. Read by the player's FPS mode.

#include "platform/animation/animation_clip.h"
#include "platform/assets/asset_ref.h"
#include "platform/reflect/type_builder.h"
#include "platform/scene/component.h"
#include "platform/scene/math.h"
#include "platform/scene/ref.h"
#include "core/player_enums.h"

namespace sw {

class Transform;

class FPSTarget : public Component {
public:
    Vec2 clampValue{0, 0};  // [m] half-sizes of the aiming box
    bool dynamicCrouch = false;
    float dynamicCrouchValue = 0;
    Vec3 fpsPosition{0, 0, 0};  // [m] the player's stand position, written on entry
    AnimatorMasks animatorMask = AnimatorMasks::UpperBody;
    float headLookAtWeight = 0;
    Vec3 colliderCenter{0, 1, 0};  // [m]
    float colliderHeight = 2;      // [m]
    AssetRef<AnimationClip> idleOverride;
    AssetRef<AnimationClip> deathOverride;
    AssetRef<AnimationClip> backToNormal;
    Ref<Transform> followObject;

    static void Describe(TypeBuilder<FPSTarget>& t);
};

}  // namespace sw
