#include "ui/checkin_day_ui.h"

#include <string>

#include "core/game_config.h"
#include "platform/scene/object.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/text_label.h"

namespace sw {

namespace {

constexpr float kDimmedButton = 0.4f;

void OfferButton(const Ref<CanvasGroup>& group, bool live) {
    if (!group) return;
    group->alpha = live ? 1.0f : kDimmedButton;
    group->interactable = live;
}

const char* ClaimCaption(CheckinCalendar::DayState state) {
    switch (state) {
        case CheckinCalendar::DayState::Claimed: return "Claimed";
        case CheckinCalendar::DayState::Claimable: return "Claim";
        case CheckinCalendar::DayState::Waiting: return "Tomorrow";
        case CheckinCalendar::DayState::Ahead: break;
    }
    return "Later";
}

}  // namespace

void CheckinDayUI::Fill(const checkinDay& day, CheckinCalendar::DayState state, bool canDouble) {
    if (coinCountText) coinCountText->text = std::to_string(day.coinCount);
    if (grenadeCountText) grenadeCountText->text = std::to_string(day.grenadeCount);
    if (claimText) claimText->text = ClaimCaption(state);
    if (check) check->SetActive(state == CheckinCalendar::DayState::Claimed);
    OfferButton(claimBtnCanvas, state == CheckinCalendar::DayState::Claimable);
    OfferButton(multiplyBtnCanvas, canDouble);
}

void CheckinDayUI::Describe(TypeBuilder<CheckinDayUI>& t) {
    t.Field("coinCountText", &CheckinDayUI::coinCountText);
    t.Field("grenadeCountText", &CheckinDayUI::grenadeCountText);
    t.Field("claimText", &CheckinDayUI::claimText);
    t.Field("check", &CheckinDayUI::check);
    t.Field("claimBtnCanvas", &CheckinDayUI::claimBtnCanvas);
    t.Field("multiplyBtnCanvas", &CheckinDayUI::multiplyBtnCanvas);
    t.Field("dayInd", &CheckinDayUI::dayInd);
}

}  // namespace sw
