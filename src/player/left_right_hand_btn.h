#pragma once
// The left/right-hand layout switch of the in-game buttons. It records where the grenade,
// reload and pause buttons sit; switching the layout itself does nothing in this game.

#include "platform/reflect/type_builder.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace sw {

class GlobalVars;
class MakeNoise;
class TextLabel;
class Transform;
class UiRect;

class LeftRightHandBtn : public Component {
public:
    Ref<Transform> leftRightHandSprite;
    Ref<TextLabel> leftRightHandText;
    Ref<UiRect> grenadeRect;
    Ref<UiRect> reloadRect;
    Ref<UiRect> pauseRect;
    float grenadeRectX = 0;  // [canvas units] anchored x, recorded when created
    float reloadRectX = 0;
    float pauseRectX = 0;
    Ref<GlobalVars> globalVars;
    Ref<Object> makeNoise;  // the sound-effect component's object

    void OnCreated() override;
    void OnEnabled() override {}
    // Does nothing: the layout is fixed.
    void SetButton() {}

    static void Describe(TypeBuilder<LeftRightHandBtn>& t);
};

}  // namespace sw
