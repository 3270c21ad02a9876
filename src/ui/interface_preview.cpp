/*
 * Drives the level interface to an end panel without playing the level. After the delay, Report
 * adds the configured coins and gems to the level's totals, refreshes the counters and then
 * reports the result.
 */
#include "ui/interface_preview.h"

#include "play/level_services.h"
#include "platform/log/log.h"
#include "platform/scene/world.h"
#include "ui/game_ui_manager.h"

namespace sw {

void InterfacePreview::OnStarted() { Invoke("Report", delay); }

void InterfacePreview::Report() {
    auto* gpm = LevelServices::Of(world());
    auto* ui = world().FindObjectOfType<GameUIManager>();
    if (!gpm || !ui) {
        log::Warn("InterfacePreview: no level or no level interface to report to");
        return;
    }
    // Added before the result is reported, since the level's end pays out from the totals.
    gpm->_collectedCoinCount += collectedCoins;
    gpm->_collectedGemCount += collectedGems;
    gpm->UpdateCoinCount();
    gpm->UpdateGemCount();
    // Only the exact text "Lost" takes this branch; "lost" or an empty string counts as a win.
    if (result == "Lost") {
        ui->GameOver(1);
    } else {
        gpm->UpdateLevelCompletedCoinCount();
        ui->LevelCompleted();
    }
}

void InterfacePreview::Describe(TypeBuilder<InterfacePreview>& t) {
    t.Field("result", &InterfacePreview::result);
    t.Field("delay", &InterfacePreview::delay);
    t.Field("collectedCoins", &InterfacePreview::collectedCoins);
    t.Field("collectedGems", &InterfacePreview::collectedGems);
    t.Op("Report", &InterfacePreview::Report);
}

}  // namespace sw
