/*
 * Makes the player's enums, records, components and animator state callback known to the type
 * registry under fixed names. One function does it all in a single pass over the registry it is
 * given, and keeps no state of its own. The names are plain strings, separate from the C++
 * identifiers, so renaming a class does not change its registered name.
 */
#include "player/player_types.h"

#include "platform/animation/state_callback.h"
#include "platform/reflect/type_registry.h"
#include "platform/scene/component_registry.h"
#include "core/character_skin.h"
#include "player/fps_target.h"
#include "player/fps_target_collider.h"
#include "player/kill_player.h"
#include "player/left_right_hand_btn.h"
#include "player/lightning_bolt.h"
#include "player/motion_detect.h"
#include "player/player_active_state.h"
#include "player/player_controller.h"
#include "core/player_enums.h"
#include "player/skin_change.h"

namespace sw {

void RegisterPlayerTypes(TypeRegistry& types) {
    types.RegisterEnum<AnimatorMasks>("AnimatorMasks", {{"UpperBody", AnimatorMasks::UpperBody}, {"RightArm", AnimatorMasks::RightArm}});
    types.RegisterEnum<TargetBodyPart>("TargetBodyPart",
                                       {{"Body", TargetBodyPart::Body},
                                        {"Head", TargetBodyPart::Head},
                                        {"LUpArm", TargetBodyPart::LUpArm},
                                        {"LLowArm", TargetBodyPart::LLowArm},
                                        {"RUpArm", TargetBodyPart::RUpArm},
                                        {"RLowArm", TargetBodyPart::RLowArm},
                                        {"none", TargetBodyPart::none}});
    // These are the building blocks of SkinChange's CharacterSkins list: each skin holds its
    // armour levels as ArmourObj entries.
    types.RegisterRecord<ArmourObj>("ArmourObj");
    types.RegisterRecord<CharacterSkin>("CharacterSkin");
    RegisterComponent<PlayerController>(types, "PlayerController");
    RegisterComponent<SkinChange>(types, "SkinChange");
    RegisterComponent<FPSTarget>(types, "FPSTarget");
    RegisterComponent<FPSTargetCollider>(types, "FPSTargetCollider");
    RegisterComponent<KillPlayer>(types, "KillPlayer");
    RegisterComponent<MotionDetect>(types, "MotionDetect");
    RegisterComponent<LightningBolt>(types, "LightningBolt");
    RegisterComponent<LeftRightHandBtn>(types, "LeftRightHandBtn");
    // Registered through its own function because it is a state callback and not a component.
    RegisterStateCallback<PlayerActiveState>(types, "PlayerActiveState");
}

}  // namespace sw
