/*
 * Passes an object's vibration on to the scene's VibrationController, by number, by pattern or
 * with the object's own pattern.
 */
#include "feedback/vibrate.h"

#include "feedback/vibration_controller.h"
#include "platform/scene/world.h"

namespace sw {

void Vibrate::SetupV(VibrationController* vc) { vibrationController_ = vc; }

void Vibrate::VibrateMe(HapticPattern hapticType) {
    // The controller found is kept; while none exists, the search runs again on each call.
    if (!vibrationController_) vibrationController_ = world().FindObjectOfType<VibrationController>();
    if (vibrationController_) vibrationController_->Vibrate(hapticType);
}

void Vibrate::Describe(TypeBuilder<Vibrate>& t) {
    t.Field("myHapticType", &Vibrate::myHapticType);
    t.Op("VibrateMe", &Vibrate::VibrateMeNumber);
    t.Op("VibrateMyHapticType", &Vibrate::VibrateMyHapticType);
}

}  // namespace sw
