/*
 * Registers the settings of an FPSTarget with the type builder and has no behaviour of its own.
 * Each member is listed once, under a string equal to its name, so a renamed or added member needs
 * its line here too.
 */
#include "player/fps_target.h"

#include "platform/scene/transform.h"

namespace sw {

void FPSTarget::Describe(TypeBuilder<FPSTarget>& t) {
    t.Field("clampValue", &FPSTarget::clampValue);
    t.Field("dynamicCrouch", &FPSTarget::dynamicCrouch);
    t.Field("dynamicCrouchValue", &FPSTarget::dynamicCrouchValue);
    t.Field("fpsPosition", &FPSTarget::fpsPosition);
    t.Field("animatorMask", &FPSTarget::animatorMask);
    t.Field("headLookAtWeight", &FPSTarget::headLookAtWeight);
    t.Field("colliderCenter", &FPSTarget::colliderCenter);
    t.Field("colliderHeight", &FPSTarget::colliderHeight);
    t.Field("idleOverride", &FPSTarget::idleOverride);
    t.Field("deathOverride", &FPSTarget::deathOverride);
    t.Field("backToNormal", &FPSTarget::backToNormal);
    t.Field("followObject", &FPSTarget::followObject);
}

}  // namespace sw
