#pragma once
// The menu's coin balance: the label, its pulses, and the one place that spends coins.

#include "platform/reflect/type_builder.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace sw {

class Animator;
class FeedbackMenu;
class GlobalVars;
class Object;
class TextLabel;

class CoinUI : public Component {
public:
    Ref<TextLabel> coinCountText;
    Ref<Animator> coinAnimator;
    Ref<GlobalVars> globalVars;
    Ref<FeedbackMenu> feedbackMenu;

    // Shows the balance.
    void OnEnabled() override { Refresh(); }

    // Sets the trigger "Click" on the pressed button's animator.
    void CoinBtnClicked(Object* animator);
    // Adds count coins, pulses ("Scale") and refreshes the label; saves the record.
    void CoinPlus(int count);
    // CoinPlus, then the reward pop-up.
    void CoinEarned(int count);
    // False when the balance is below price; otherwise spends it (when not 0), pulses
    // ("Min"), refreshes, saves and returns true.
    bool CheckWeHaveEnoughCoin(int price);
    // Writes the balance on the label.
    void Refresh();

    static void Describe(TypeBuilder<CoinUI>& t);

private:
    void Save();
};

}  // namespace sw
