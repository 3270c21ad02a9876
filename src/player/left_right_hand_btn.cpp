/*
 * Records the starting x positions of three in-game buttons in OnCreated and registers them with
 * the references and the SetButton operation, which leaves the recorded values untouched.
 */
#include "player/left_right_hand_btn.h"

#include "core/global_vars.h"
#include "platform/ui/text_label.h"
#include "platform/ui/ui_rect.h"

namespace sw {

void LeftRightHandBtn::OnCreated() {
    // The grenade button decides for all three: without it, reload and pause are not recorded
    // either and keep their present values. The other two are each optional.
    if (!grenadeRect) return;
    grenadeRectX = grenadeRect->anchoredPosition().x;
    if (reloadRect) reloadRectX = reloadRect->anchoredPosition().x;
    if (pauseRect) pauseRectX = pauseRect->anchoredPosition().x;
}

void LeftRightHandBtn::Describe(TypeBuilder<LeftRightHandBtn>& t) {
    t.Field("leftRightHandSprite", &LeftRightHandBtn::leftRightHandSprite);
    t.Field("leftRightHandText", &LeftRightHandBtn::leftRightHandText);
    t.Field("grenadeRect", &LeftRightHandBtn::grenadeRect);
    t.Field("reloadRect", &LeftRightHandBtn::reloadRect);
    t.Field("pauseRect", &LeftRightHandBtn::pauseRect);
    t.Field("grenadeRectX", &LeftRightHandBtn::grenadeRectX);
    t.Field("reloadRectX", &LeftRightHandBtn::reloadRectX);
    t.Field("pauseRectX", &LeftRightHandBtn::pauseRectX);
    t.Field("globalVars", &LeftRightHandBtn::globalVars);
    t.Field("makeNoise", &LeftRightHandBtn::makeNoise);
    t.Op("SetButton", &LeftRightHandBtn::SetButton);
}

}  // namespace sw
