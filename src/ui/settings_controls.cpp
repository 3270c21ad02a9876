/*
 * Applies each settings change to the shared GameDatas record and then calls Load, so the marks
 * and sliders are always redrawn from the record rather than from the widget touched. It doesn't
 * save; that is left to the owner. It holds plain pointers to the widgets, which must outlive it.
 */
#include "ui/settings_controls.h"

#include "core/global_vars.h"
#include "feedback/local_notification_script.h"
#include "feedback/vibration_controller.h"
#include "platform/device/haptics.h"
#include "platform/scene/world.h"
#include "platform/ui/slider.h"

namespace sw {

namespace {

void ShowMark(Object* mark, bool on) {
    if (mark) mark->SetActive(on);
}

}  // namespace

void SettingsControls::Load() const {
    // All eight marks go off first, so a pair can't show both on and off, and none shows when
    // there is no record.
    for (Object* mark : {w_.musicOn, w_.musicOff, w_.soundFXOn, w_.soundFXOff, w_.hapticOn, w_.hapticOff,
                         w_.notificationOn, w_.notificationOff})
        ShowMark(mark, false);
    if (!globalVars_ || !globalVars_->gameData) return;
    const GameDatas& d = *globalVars_->gameData;
    ShowMark(d.soundOn ? w_.soundFXOn : w_.soundFXOff, true);
    ShowMark(d.haptic ? w_.hapticOn : w_.hapticOff, true);
    ShowMark(d.music ? w_.musicOn : w_.musicOff, true);
    ShowMark(d.notification ? w_.notificationOn : w_.notificationOff, true);
    // Set without notifying, as a change event could lead back through VolumeChanged into Load.
    if (w_.soundFXSlider) w_.soundFXSlider->SetValueWithoutNotify(d.soundFXVolume);
    if (w_.musicSlider) w_.musicSlider->SetValueWithoutNotify(d.musicVolume);
}

void SettingsControls::MusicChanged() const { VolumeChanged(w_.musicSlider, &GameDatas::musicVolume, &GameDatas::music); }

void SettingsControls::SoundFXChanged() const {
    VolumeChanged(w_.soundFXSlider, &GameDatas::soundFXVolume, &GameDatas::soundOn);
}

void SettingsControls::VolumeChanged(const Slider* slider, float GameDatas::*volume, bool GameDatas::*on) const {
    if (!globalVars_ || !globalVars_->gameData || !slider) return;
    GameDatas& d = *globalVars_->gameData;
    d.*volume = slider->value();
    // A slider at 0.3 stores 0.3 and switches the setting on; only exactly 0 switches it off. So
    // dragging up from 0 also turns it on again.
    d.*on = d.*volume != 0.0f;
    Load();
}

void SettingsControls::ToggleNotification() const {
    if (!globalVars_ || !globalVars_->gameData) return;
    GameDatas& d = *globalVars_->gameData;
    // Flipped before SettingSwitched, which isn't passed the new value.
    d.notification = !d.notification;
    if (auto* notifications = LocalNotificationScript::Find(world_, globalVars_)) notifications->SettingSwitched();
    Load();
}

void SettingsControls::ToggleHaptic() const {
    if (!globalVars_ || !globalVars_->gameData) return;
    GameDatas& d = *globalVars_->gameData;
    d.haptic = !d.haptic;
    // The controller is told when there is one; the device service is switched directly only as a
    // fallback, so the two aren't both called for one press.
    if (globalVars_->vibrationController) globalVars_->vibrationController->SettingSwitched(d.haptic);
    else if (auto* haptics = world_.GetService<HapticsService>()) haptics->SetEnabled(d.haptic);
    Load();
}

}  // namespace sw
