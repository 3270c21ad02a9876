#pragma once
// The event record of an event script: what switches on and off, which animators fire,
// which pre-placed characters come into play, and what happens to the player, the camera
// and the level when the script runs.

#include <string>
#include <vector>

#include "platform/reflect/type_builder.h"
#include "platform/scene/ref.h"

namespace sw {

class Animator;
class HeavyWeapon;
class Object;
class StaticEnemySetup;
class StaticSideKickSetup;
class StaticZombieSetup;

// Fires one trigger on an animator.
struct PlayAnimator {
    Ref<Animator> animator;
    std::string animTrigger;
    static void Describe(TypeBuilder<PlayAnimator>& t);
};

// Sets one animator's playback speed.
struct SetAnimatorSpeed {
    Ref<Animator> animator;
    float speed = 1;  // [>= 0]
    static void Describe(TypeBuilder<SetAnimatorSpeed>& t);
};

struct Eventing {
    std::vector<Ref<Object>> activateObjects;
    std::vector<Ref<Object>> deactivateObjects;
    std::vector<PlayAnimator> playAnimators;
    std::vector<SetAnimatorSpeed> setAnimatorSpeeds;
    std::vector<Ref<StaticEnemySetup>> activateEnemies;
    std::vector<Ref<StaticZombieSetup>> activateZombies;
    std::vector<Ref<StaticSideKickSetup>> activateSideKicks;
    bool endStage = false;
    bool stopPlayer = false;
    bool shockPlayer = false;
    bool crouchPlayer = false;
    bool standPlayer = false;
    bool dontShoot = false;
    bool canShoot = false;
    bool enterFPSMode = false;
    bool exitFPSMode = false;
    float slowMotionEffect = 0;  // slow-motion length [s]; 0 starts none
    bool endSlowMotionEffect = false;
    bool thereInNoiseFalse = false;
    bool startx1x2Game = false;
    bool goToPainting = false;
    bool makeFormation = false;
    Ref<HeavyWeapon> unEquipHeavyWeapon;
    static void Describe(TypeBuilder<Eventing>& t);
};

}  // namespace sw
