#pragma once
// A stand-alone haptics switch: flips the haptic setting, dims itself when off ("Haptic Off",
// opacity 0.4) and switches the haptics service to match.

#include "platform/reflect/type_builder.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace sw {

class CanvasGroup;
class GlobalVars;
class MakeNoise;
class TextLabel;

class HapticBtn : public Component {
public:
    Ref<CanvasGroup> hapticOnOffCanvas;
    Ref<TextLabel> hapticOnOffText;
    Ref<GlobalVars> globalVars;
    Ref<MakeNoise> makeNoise;

    void OnEnabled() override { Refresh(); }
    // Flips the setting, refreshes, click sound (43), soft tap.
    void HapticOnOFF();
    // Shows the setting and switches the haptics to match.
    void Refresh();

    static void Describe(TypeBuilder<HapticBtn>& t);
};

}  // namespace sw
