#pragma once
// A stand-alone sound switch: flips the effects setting, dims itself when off ("Sound Off",
// opacity 0.4) and sets the whole game's audio volume to match (1 on, 0 off).

#include "platform/reflect/type_builder.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace sw {

class CanvasGroup;
class GlobalVars;
class MakeNoise;
class TextLabel;

class SoundBtn : public Component {
public:
    Ref<CanvasGroup> soundOnOffCanvas;
    Ref<TextLabel> soundOnOffText;
    Ref<GlobalVars> globalVars;
    Ref<MakeNoise> makeNoise;

    void OnEnabled() override { Refresh(); }
    // Soft tap, flips the setting, refreshes, click sound (43).
    void SoundOnOFF();
    // Shows the setting and sets the global audio volume to match.
    void Refresh();

    static void Describe(TypeBuilder<SoundBtn>& t);
};

}  // namespace sw
