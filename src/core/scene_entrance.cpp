#include "core/scene_entrance.h"

#include "core/black.h"
#include "core/global_vars.h"
#include "platform/scene/world.h"

namespace sw {

void SceneEntrance::OnStarted() {
    GlobalVars* g = GlobalVars::FindOrCreate(world());
    if (!g) return;
    Black* black = g->black();
    if (!forwardTo.empty()) {
        // The screen is still black from the fade that brought us here: load at once.
        if (black) black->OpenScene(forwardTo);
        else world().LoadScene(forwardTo);
        return;
    }
    if (auto* q = g->object().GetComponentInChildren<QualityManager>()) q->SetQuality(scene);
    if (g->menuUI) g->menuUI->SetActive(scene == SceneNames::Menu);
    if (g->gameUI) g->gameUI->SetActive(scene == SceneNames::Level);
    if (black) black->BlackOut();
}

void SceneEntrance::Describe(TypeBuilder<SceneEntrance>& t) {
    t.Field("scene", &SceneEntrance::scene);
    t.Field("forwardTo", &SceneEntrance::forwardTo);
}

}  // namespace sw
