/*
 * Runs an authored cut scene in one of two ways. An exit script only hands control back to the
 * player and returns before the camera or timeline is touched. An entry script takes control away
 * first, then sets the camera, then plays the timeline. A missing player, camera or timeline skips
 * just its own step.
 */
#include "level/cut_scene_script.h"

#include "camera/cam_follow.h"
#include "platform/animation/timeline_player.h"
#include "platform/scene/object.h"
#include "platform/scene/world.h"
#include "play/level_services.h"
#include "player/player_controller.h"

namespace sw {

void CutSceneScript::CutSceneProc() {
    // Looked up only when SetupCS stored nothing, so a script that the level start did not reach
    // still works.
    if (!gamePlayManager) gamePlayManager = LevelServices::Of(world());
    LevelServices* gpm = gamePlayManager.get();
    PlayerState* player = gpm ? gpm->_playerController.get() : nullptr;
    if (exitCutScene) {
        if (player) player->CutSceneExit();
        return;
    }
    if (player) player->CutSceneEnter();
    if (gpm && gpm->_camFollow) gpm->_camFollow->SetCamControlValues(camSetup);
    if (cutScene) cutScene->Play();
}

// The operation receives an object, so the component is taken from it; a null object stores null.
void CutSceneScript::SetupCSOp(Object* gpm) { SetupCS(gpm ? gpm->GetComponent<LevelServices>() : nullptr); }

void CutSceneScript::Describe(TypeBuilder<CutSceneScript>& t) {
    t.Field("gamePlayManager", &CutSceneScript::gamePlayManager);
    t.Field("exitCutScene", &CutSceneScript::exitCutScene);
    t.Field("cutScene", &CutSceneScript::cutScene);
    t.Field("camSetup", &CutSceneScript::camSetup);
    t.Op("SetupCS", &CutSceneScript::SetupCSOp);
    t.Op("CutSceneProc", &CutSceneScript::CutSceneProc);
}

}  // namespace sw
