/*
 * Takes the chosen skin index from the player record held by GlobalVars and describes the
 * component's fields to reflection.
 */
#include "player/skin_change.h"

#include "core/global_vars.h"
#include "platform/log/log.h"
#include "platform/render/skinned_mesh_renderer.h"
#include "platform/scene/world.h"

namespace sw {

void SkinChange::Setup() {
    // A reference already set is kept; the world is searched only when it is empty.
    if (!globalVars) globalVars = world().FindObjectOfType<GlobalVars>();
    // Without a player record skinInd keeps its earlier value, 0 by default.
    if (globalVars && globalVars->gameData) skinInd = globalVars->gameData->characterSkinId;
    if (!warned_) log::Warn("SkinChange.Setup: skins and armour are not put on yet");
    warned_ = true;
}

void SkinChange::Describe(TypeBuilder<SkinChange>& t) {
    t.Field("skinnedMeshRenderer", &SkinChange::skinnedMeshRenderer);
    t.Field("CharacterSkins", &SkinChange::CharacterSkins);
    t.Field("globalVars", &SkinChange::globalVars);
    t.Field("menuUi", &SkinChange::menuUi);
    t.Field("skinInd", &SkinChange::skinInd);
    t.Field("characterUnlocksId", &SkinChange::characterUnlocksId);
    t.Op("Setup", &SkinChange::Setup);
}

}  // namespace sw
