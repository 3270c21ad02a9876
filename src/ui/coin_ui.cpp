#include "ui/coin_ui.h"

#include "core/currency.h"

#include <string>

#include "core/global_vars.h"
#include "core/start_operations.h"
#include "platform/animation/animator.h"
#include "platform/scene/object.h"
#include "platform/ui/text_label.h"
#include "ui/feedback_menu.h"

namespace sw {

void CoinUI::Refresh() {
    if (coinCountText && globalVars && globalVars->gameData)
        coinCountText->text = std::to_string(globalVars->gameData->coinCount);
}

// StartOperations is looked up on the GlobalVars object itself; if it is not there, nothing is
// written.
void CoinUI::Save() {
    if (!globalVars) return;
    if (auto* ops = globalVars->object().GetComponent<StartOperations>()) ops->SaveData();
}

void CoinUI::CoinBtnClicked(Object* animator) {
    if (!animator) return;
    if (auto* anim = animator->GetComponent<Animator>()) anim->SetTrigger("Click");
}

void CoinUI::CoinPlus(int count) {
    if (!globalVars || !globalVars->gameData) return;
    globalVars->gameData->coinCount = Currency::Add(globalVars->gameData->coinCount, count);
    if (coinAnimator) coinAnimator->SetTrigger("Scale");
    Refresh();
    Save();
}

void CoinUI::CoinEarned(int count) {
    CoinPlus(count);
    if (feedbackMenu) feedbackMenu->OpenCoinEarnedPanel(count);
}

bool CoinUI::CheckWeHaveEnoughCoin(int price) {
    if (!globalVars || !globalVars->gameData) return false;
    GameDatas& d = *globalVars->gameData;
    if (d.coinCount < price) return false;
    if (price != 0) {
        d.coinCount = Currency::Add(d.coinCount, -static_cast<int64_t>(price));
        if (coinAnimator) coinAnimator->SetTrigger("Min");
        Refresh();
        Save();
    }
    return true;
}

void CoinUI::Describe(TypeBuilder<CoinUI>& t) {
    t.Field("coinCountText", &CoinUI::coinCountText);
    t.Field("coinAnimator", &CoinUI::coinAnimator);
    t.Field("globalVars", &CoinUI::globalVars);
    t.Field("feedbackMenu", &CoinUI::feedbackMenu);
    t.Op("CoinBtnClicked", &CoinUI::CoinBtnClicked);
    t.Op("CoinPlus", &CoinUI::CoinPlus);
    t.Op("CoinEarned", &CoinUI::CoinEarned);
    t.Op("Refresh", &CoinUI::Refresh);
}

}  // namespace sw
