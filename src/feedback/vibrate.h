#pragma once
// A stage-event object's vibration: plays its pattern when the event runs.

#include "platform/device/haptics_types.h"
#include "platform/reflect/type_builder.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace sw {

class VibrationController;

class Vibrate : public Component {
public:
    HapticPattern myHapticType = HapticPattern::SoftImpact;

    // Sets the controller to play through.
    void SetupV(VibrationController* vc);
    // Plays a pattern, finding the controller in the scene on first use.
    void VibrateMe(HapticPattern hapticType);
    void VibrateMeNumber(int hapticType) { VibrateMe(static_cast<HapticPattern>(hapticType)); }
    // Plays this object's pattern.
    void VibrateMyHapticType() { VibrateMe(myHapticType); }

    static void Describe(TypeBuilder<Vibrate>& t);

private:
    Ref<VibrationController> vibrationController_;
};

}  // namespace sw
