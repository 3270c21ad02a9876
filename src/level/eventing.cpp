/*
 * Lists the fields of the event records under the names by which they are reflected. The records
 * hold data only: EventingScript reads them and decides the order in which their steps run, so the
 * order of the fields here says nothing about the order of execution.
 */
#include "level/eventing.h"

#include "weapons/heavy_weapon.h"
#include "level/static_enemy_setup.h"
#include "level/static_side_kick_setup.h"
#include "level/static_zombie_setup.h"
#include "platform/animation/animator.h"

namespace sw {

// The trigger is kept as text and passed unchanged to SetTrigger, so it must match a trigger of
// that animator.
void PlayAnimator::Describe(TypeBuilder<PlayAnimator>& t) {
    t.Field("animator", &PlayAnimator::animator);
    t.Field("animTrigger", &PlayAnimator::animTrigger);
}

void SetAnimatorSpeed::Describe(TypeBuilder<SetAnimatorSpeed>& t) {
    t.Field("animator", &SetAnimatorSpeed::animator);
    t.Field("speed", &SetAnimatorSpeed::speed);
}

void Eventing::Describe(TypeBuilder<Eventing>& t) {
    t.Field("activateObjects", &Eventing::activateObjects);
    t.Field("deactivateObjects", &Eventing::deactivateObjects);
    t.Field("playAnimators", &Eventing::playAnimators);
    t.Field("setAnimatorSpeeds", &Eventing::setAnimatorSpeeds);
    t.Field("activateEnemies", &Eventing::activateEnemies);
    t.Field("activateZombies", &Eventing::activateZombies);
    t.Field("activateSideKicks", &Eventing::activateSideKicks);
    t.Field("endStage", &Eventing::endStage);
    t.Field("stopPlayer", &Eventing::stopPlayer);
    t.Field("shockPlayer", &Eventing::shockPlayer);
    // Crouching runs before standing, so a record with both flags set ends with the stand call.
    t.Field("crouchPlayer", &Eventing::crouchPlayer);
    t.Field("standPlayer", &Eventing::standPlayer);
    t.Field("dontShoot", &Eventing::dontShoot);
    t.Field("canShoot", &Eventing::canShoot);
    t.Field("enterFPSMode", &Eventing::enterFPSMode);
    t.Field("exitFPSMode", &Eventing::exitFPSMode);
    // A length, not a flag: only values above 0 start slow motion.
    t.Field("slowMotionEffect", &Eventing::slowMotionEffect);
    t.Field("endSlowMotionEffect", &Eventing::endSlowMotionEffect);
    t.Field("thereInNoiseFalse", &Eventing::thereInNoiseFalse);
    t.Field("startx1x2Game", &Eventing::startx1x2Game);
    t.Field("goToPainting", &Eventing::goToPainting);
    t.Field("makeFormation", &Eventing::makeFormation);
    t.Field("unEquipHeavyWeapon", &Eventing::unEquipHeavyWeapon);
}

}  // namespace sw
