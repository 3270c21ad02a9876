#pragma once
// The settings both the main menu's panel and the pause panel show: music and effects
// sliders, the haptic and notification toggles, and an on and an off mark for each of the
// four. Each owner hands its own widgets in; the rules live here once.

#include "platform/scene/object.h"

namespace sw {

struct GameDatas;
class GlobalVars;
class Slider;
class World;

class SettingsControls {
public:
    struct Widgets {
        Object* musicOn = nullptr;
        Object* musicOff = nullptr;
        Object* soundFXOn = nullptr;
        Object* soundFXOff = nullptr;
        Object* hapticOn = nullptr;
        Object* hapticOff = nullptr;
        Object* notificationOn = nullptr;
        Object* notificationOff = nullptr;
        Slider* musicSlider = nullptr;
        Slider* soundFXSlider = nullptr;
    };

    SettingsControls(World& world, GlobalVars* globalVars, const Widgets& widgets)
        : world_(world), globalVars_(globalVars), w_(widgets) {}

    // Shows the on or off mark of each setting and puts the sliders at the stored volumes.
    void Load() const;
    // Takes the music slider's value as the music volume; 0 switches music off. Reloads.
    void MusicChanged() const;
    // Takes the effects slider's value as the effects volume; 0 switches effects off. Reloads.
    void SoundFXChanged() const;
    // Flips the reminders: scheduled when now on, cancelled otherwise. Reloads.
    void ToggleNotification() const;
    // Flips the haptics and switches the service to match (a heavy impact when now on). Reloads.
    void ToggleHaptic() const;

private:
    // Takes a slider's value as a volume; 0 switches its setting off. Reloads.
    void VolumeChanged(const Slider* slider, float GameDatas::*volume, bool GameDatas::*on) const;

    World& world_;
    GlobalVars* globalVars_;
    Widgets w_;
};

}  // namespace sw
