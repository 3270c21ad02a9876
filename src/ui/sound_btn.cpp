/*
 * Keeps one state, gameData->soundOn, and derives the button's look and the global audio volume
 * from it. Refresh only reads that flag, so it can run at any time to bring the rest in line.
 */
#include "ui/sound_btn.h"

#include "core/global_vars.h"
#include "feedback/make_noise.h"
#include "feedback/vibration_controller.h"
#include "platform/audio/audio_listener.h"
#include "platform/scene/world.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/text_label.h"

namespace sw {

namespace {
constexpr int kSfxSoundSwitch = 43;
constexpr float kSoundOffOpacity = 0.4f;
}  // namespace

void SoundBtn::SoundOnOFF() {
    if (!globalVars || !globalVars->gameData) return;
    if (globalVars->vibrationController) globalVars->vibrationController->Vibrate(HapticPattern::SoftImpact);
    globalVars->gameData->soundOn = !globalVars->gameData->soundOn;
    // Runs before the click sound, so the volume already fits the new setting: switching on, the
    // click plays at global volume 1; switching off, at 0.
    Refresh();
    if (makeNoise) makeNoise->PlaySFX(kSfxSoundSwitch);
}

void SoundBtn::Refresh() {
    if (!globalVars || !globalVars->gameData) return;
    const bool on = globalVars->gameData->soundOn;
    if (soundOnOffCanvas) soundOnOffCanvas->alpha = on ? 1.0f : kSoundOffOpacity;
    if (soundOnOffText) soundOnOffText->text = on ? "Sound On" : "Sound Off";
    AudioListener::SetGlobalVolume(world(), on ? 1.0f : 0.0f);
}

void SoundBtn::Describe(TypeBuilder<SoundBtn>& t) {
    t.Field("soundOnOffCanvas", &SoundBtn::soundOnOffCanvas);
    t.Field("soundOnOffText", &SoundBtn::soundOnOffText);
    t.Field("globalVars", &SoundBtn::globalVars);
    t.Field("makeNoise", &SoundBtn::makeNoise);
    t.Op("SoundOnOFF", &SoundBtn::SoundOnOFF);
}

}  // namespace sw
