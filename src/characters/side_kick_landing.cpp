/*
 * Hands a sidekick over from its parachute descent to its fighting set-up through three hooks,
 * which Describe registers by name. They must run in the order LandStarted, ActivateWeapon,
 * Destroy, since each undoes part of what came before. Each reference is tested, so a variant
 * without one of the parts skips that step.
 */
#include "characters/side_kick_landing.h"

#include "platform/animation/animator.h"
#include "platform/scene/object.h"

namespace sw {

void SideKickLanding::LandStarted() {
    if (weapon) weapon->SetActive(false);
    if (sideKickControllerAnimator) sideKickControllerAnimator->SetEnabled(false);
}

void SideKickLanding::ActivateWeapon() {
    if (landUnarmedAnimator) landUnarmedAnimator->SetEnabled(false);
    if (sideKickControllerAnimator) sideKickControllerAnimator->SetEnabled(true);
}

// Nothing is destroyed here: the canopy is only made inactive.
void SideKickLanding::Destroy() {
    if (parachute) parachute->SetActive(false);
    if (weapon) weapon->SetActive(true);
    if (landAnimator) landAnimator->SetEnabled(false);
}

void SideKickLanding::Describe(TypeBuilder<SideKickLanding>& t) {
    t.Field("parachute", &SideKickLanding::parachute);
    t.Field("weapon", &SideKickLanding::weapon);
    t.Field("landAnimator", &SideKickLanding::landAnimator);
    t.Field("landUnarmedAnimator", &SideKickLanding::landUnarmedAnimator);
    t.Field("sideKickControllerAnimator", &SideKickLanding::sideKickControllerAnimator);
    t.Op("LandStarted", &SideKickLanding::LandStarted);
    t.Op("ActivateWeapon", &SideKickLanding::ActivateWeapon);
    t.Op("Destroy", &SideKickLanding::Destroy);
}

}  // namespace sw
