/*
 * Fills and opens the reward pop-up, and closes it again with a sound. The pop-up is two nested
 * switches, the inner coin panel and the outer feedbackMenu object; closing touches only the outer
 * one.
 */
#include "ui/feedback_menu.h"

#include "feedback/make_noise.h"
#include "platform/animation/animator.h"
#include "platform/scene/object.h"
#include "platform/scene/world.h"
#include "platform/ui/text_label.h"

namespace sw {

void FeedbackMenu::OpenCoinEarnedPanel(int coinCount) {
    if (feedBackTitleText) feedBackTitleText->text = "You have";
    // The panel goes off before it goes on, so it is activated afresh even if an earlier reward
    // left it on.
    if (coinEarnedPanel) coinEarnedPanel->SetActive(false);
    if (coinEarnedCoinCountText) coinEarnedCoinCountText->text = std::to_string(coinCount);
    if (coinEarnedPanel) coinEarnedPanel->SetActive(true);
    // The outer object comes last, when the texts are already in place.
    if (feedbackMenu) feedbackMenu->SetActive(true);
}

void FeedbackMenu::CloseBtn() {
    if (auto* noise = world().FindObjectOfType<MakeNoise>()) noise->PlaySFX(45);
    if (feedbackMenu) feedbackMenu->SetActive(false);
}

void FeedbackMenu::Describe(TypeBuilder<FeedbackMenu>& t) {
    t.Field("feedbackMenu", &FeedbackMenu::feedbackMenu);
    t.Field("feedBackTitleText", &FeedbackMenu::feedBackTitleText);
    t.Field("coinEarnedPanel", &FeedbackMenu::coinEarnedPanel);
    t.Field("coinEarnedCoinCountText", &FeedbackMenu::coinEarnedCoinCountText);
    t.Op("OpenCoinEarnedPanel", &FeedbackMenu::OpenCoinEarnedPanel);
    t.Op("OpenGrenadePanel", &FeedbackMenu::OpenGrenadePanel);
    t.Op("CloseBtn", &FeedbackMenu::CloseBtn);
}

}  // namespace sw
