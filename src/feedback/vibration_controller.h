#pragma once
// Every vibration of the game goes through here to the haptics service: predefined
// patterns, transient taps and continuous buzzes, each also as game-controller rumble.
// While the player's haptic setting is off the service plays nothing.

#include "platform/device/haptics_types.h"
#include "platform/reflect/type_builder.h"
#include "platform/scene/component.h"

namespace sw {

class HapticsService;

class VibrationController : public Component {
public:
    // Takes the player's haptic setting when it sits beside GlobalVars.
    void OnCreated() override;

    // Plays a predefined pattern (0 selection … 9 none).
    void Vibrate(HapticPattern hapticType);
    void VibrateNumber(int hapticType) { Vibrate(static_cast<HapticPattern>(hapticType)); }
    // Plays one tap of intensity and sharpness [0..1].
    void Vibrate(float instensity, float sharpness);
    // Plays a buzz of intensity and sharpness [0..1] for duration [s].
    void Vibrate(float instensity, float sharpness, float duration);
    // Switches the haptics on or off to match the player's setting; switched on, a heavy
    // impact confirms it (the settings toggles).
    void SettingSwitched(bool on);

    static void Describe(TypeBuilder<VibrationController>& t);

private:
    HapticsService* Haptics() const;
};

}  // namespace sw
