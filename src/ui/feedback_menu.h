#pragma once
// The menu's reward pop-up: "You have" and the coins just earned, closed by its button.

#include <string>

#include "platform/reflect/type_builder.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace sw {

class Object;
class TextLabel;

class FeedbackMenu : public Component {
public:
    Ref<Object> feedbackMenu;
    Ref<TextLabel> feedBackTitleText;
    Ref<Object> coinEarnedPanel;
    Ref<TextLabel> coinEarnedCoinCountText;

    // Shows the pop-up with the coins earned [coins].
    void OpenCoinEarnedPanel(int coinCount);
    // Does nothing (no grenade pop-up in this game).
    void OpenGrenadePanel() {}
    // Plays sound effect 45 and hides the pop-up.
    void CloseBtn();

    static void Describe(TypeBuilder<FeedbackMenu>& t);
};

}  // namespace sw
