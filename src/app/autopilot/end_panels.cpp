/*
 * Reads the end of a level off the interface and presses the buttons offered there. Look decides
 * which panel counts as shown, and Tap asks Look again before searching that panel, so a tap
 * reaches only a panel active at that moment. Both fall back on the interface object itself when
 * neither panel animator is set.
 */
#include "app/autopilot/end_panels.h"

#include "play/level_services.h"
#include "platform/animation/animator.h"
#include "platform/scene/object.h"
#include "platform/scene/world.h"
#include "platform/ui/button.h"
#include "ui/game_ui_manager.h"

namespace sw {

namespace {

Object* PanelOf(const Ref<Animator>& animator) { return animator ? &animator->object() : nullptr; }

bool HasPanels(const GameUIManager& ui) { return ui.levelCompletedAnimator || ui.gameOverAnimator; }

}  // namespace

EndPanels::Shown EndPanels::Look(World& world) {
    GameUIManager* ui = world.FindObjectOfType<GameUIManager>();
    if (!ui) return Shown::None;
    // One animator is enough to switch to the panels: the recorded result is then ignored, even
    // while no panel is active.
    if (HasPanels(*ui)) {
        if (Object* p = PanelOf(ui->levelCompletedAnimator); p && p->activeInHierarchy()) return Shown::Success;
        if (Object* p = PanelOf(ui->gameOverAnimator); p && p->activeInHierarchy()) return Shown::Failure;
        return Shown::None;
    }
    // An interface without panels: its record of the level's end.
    const LevelServices* gpm = ui->gamePlayManager.get();
    if (!gpm || !gpm->levelFinished) return Shown::None;
    return ui->gameOver ? Shown::Failure : Shown::Success;
}

bool EndPanels::Tap(World& world, const std::string& operation) {
    GameUIManager* ui = world.FindObjectOfType<GameUIManager>();
    if (!ui) return false;
    if (!HasPanels(*ui)) return ui->Call(operation);
    const Shown shown = Look(world);
    Object* panel = shown == Shown::Success   ? PanelOf(ui->levelCompletedAnimator)
                    : shown == Shown::Failure ? PanelOf(ui->gameOverAnimator)
                                              : nullptr;
    if (!panel) return false;
    for (Button* b : panel->GetComponentsInChildren<Button>()) {
        if (!b->IsInteractable()) continue;
        // The first matching binding ends the search, and what Click returns becomes the answer.
        for (const UiBinding& binding : b->onClick)
            if (binding.operation == operation) return b->Click();
    }
    return false;
}

}  // namespace sw
