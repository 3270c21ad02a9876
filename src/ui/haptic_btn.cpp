/*
 * Flips the haptic flag in the shared game data and makes the button and the haptics service
 * follow it. HapticOnOFF writes the flag, and Refresh reads it back, so enabling the component and
 * pressing the button share one path.
 */
#include "ui/haptic_btn.h"

#include "core/global_vars.h"
#include "feedback/make_noise.h"
#include "feedback/vibration_controller.h"
#include "platform/device/haptics.h"
#include "platform/scene/world.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/text_label.h"

namespace sw {

namespace {
constexpr int kSfxHapticSwitch = 43;
constexpr float kHapticOffOpacity = 0.4f;
}  // namespace

void HapticBtn::HapticOnOFF() {
    if (!globalVars || !globalVars->gameData) return;
    globalVars->gameData->haptic = !globalVars->gameData->haptic;
    // Must come before the vibration below: when switching on, the service is already enabled by
    // the time the tap is requested.
    Refresh();
    if (makeNoise) makeNoise->PlaySFX(kSfxHapticSwitch);
    if (globalVars->vibrationController) globalVars->vibrationController->Vibrate(HapticPattern::SoftImpact);
}

void HapticBtn::Refresh() {
    if (!globalVars || !globalVars->gameData) return;
    const bool on = globalVars->gameData->haptic;
    if (hapticOnOffCanvas) hapticOnOffCanvas->alpha = on ? 1.0f : kHapticOffOpacity;
    if (hapticOnOffText) hapticOnOffText->text = on ? "Haptic On" : "Haptic Off";
    // Looked up on each refresh; without a service the label and opacity still change.
    if (auto* haptics = world().GetService<HapticsService>()) haptics->SetEnabled(on);
}

void HapticBtn::Describe(TypeBuilder<HapticBtn>& t) {
    t.Field("hapticOnOffCanvas", &HapticBtn::hapticOnOffCanvas);
    t.Field("hapticOnOffText", &HapticBtn::hapticOnOffText);
    t.Field("globalVars", &HapticBtn::globalVars);
    t.Field("makeNoise", &HapticBtn::makeNoise);
    t.Op("HapticOnOFF", &HapticBtn::HapticOnOFF);
}

}  // namespace sw
