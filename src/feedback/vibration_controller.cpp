/*
 * Passes vibration requests to the haptics service and sets its enabled switch from the player's
 * setting, at creation and again when the setting is toggled. The service is looked up on each
 * call, and in a world without one the request does nothing.
 */
#include "feedback/vibration_controller.h"

#include "core/global_vars.h"
#include "platform/device/haptics.h"
#include "platform/scene/world.h"

namespace sw {

HapticsService* VibrationController::Haptics() const { return world().GetService<HapticsService>(); }

void VibrationController::OnCreated() {
    HapticsService* h = Haptics();
    // The search covers this object alone, so a controller placed elsewhere neither registers
    // itself nor applies the setting.
    GlobalVars* g = object().GetComponent<GlobalVars>();
    if (g) g->vibrationController = this;  // the persistent state holder's handle to the haptics
    if (h && g && g->gameData) h->SetEnabled(g->gameData->haptic);
}

void VibrationController::Vibrate(HapticPattern hapticType) {
    if (HapticsService* h = Haptics()) h->PlayPattern(hapticType);
}

void VibrationController::Vibrate(float instensity, float sharpness) {
    if (HapticsService* h = Haptics()) h->PlayTransient(instensity, sharpness);
}

void VibrationController::Vibrate(float instensity, float sharpness, float duration) {
    if (HapticsService* h = Haptics()) h->PlayContinuous(instensity, sharpness, duration);
}

void VibrationController::SettingSwitched(bool on) {
    HapticsService* h = Haptics();
    if (!h) return;
    h->SetEnabled(on);  // first, so that the confirming pulse is felt
    if (on) h->PlayPattern(HapticPattern::HeavyImpact);
}

void VibrationController::Describe(TypeBuilder<VibrationController>& t) {
    // Vibrate is overloaded, so the version taking a plain int is the one registered under that
    // name.
    t.Op("Vibrate", &VibrationController::VibrateNumber);
}

}  // namespace sw
