/*
 * Keeps the shared list of cover positions in step with the player: Setup gathers the children,
 * each update adds or withdraws them, and disabling withdraws them all. Updates leave the list
 * alone until Setup has found the level services and a player controller exists.
 */
#include "characters/cover_point.h"

#include <algorithm>

#include "play/level_services.h"
#include "play/player_state.h"
#include "platform/scene/object.h"
#include "platform/scene/transform.h"
#include "platform/scene/world.h"

namespace sw {

void CoverPoint::Setup() {
    _gamePlayManager = LevelServices::Of(world());
    _coverPositions.clear();
    const Vec3 centre = transform().position();
    for (Transform* child : transform().children()) {
        // Points the child's local z at the centre; the distance test in OnUpdate measures along
        // that axis.
        child->LookAt(centre, math::kUp);
        child->object().SetTag("CE");
        _coverPositions.emplace_back(child);
    }
}

void CoverPoint::OnUpdate() {
    if (_followObject) transform().SetPosition(_followObject->position());
    LevelServices* gpm = _gamePlayManager.get();
    if (!gpm || !gpm->_playerController) return;
    const Vec3 player = gpm->_playerController->transform().position();
    auto& list = gpm->coverPoses;
    for (auto& pos : _coverPositions) {
        if (!pos) continue;
        // The local z is signed: at unit scale, a player 5 m straight ahead gives 5 and passes,
        // while one 5 m directly sideways gives 0 and fails.
        const bool usable = pos->InverseTransformPoint(player).z >= kUsableDistance;
        auto it = std::find(list.begin(), list.end(), pos);
        if (usable && it == list.end()) list.push_back(pos);
        else if (!usable && it != list.end()) list.erase(it);
    }
}

void CoverPoint::OnDisabled() {
    if (!_gamePlayManager) return;
    auto& list = _gamePlayManager->coverPoses;
    for (auto& pos : _coverPositions) list.erase(std::remove(list.begin(), list.end(), pos), list.end());
}

void CoverPoint::Describe(TypeBuilder<CoverPoint>& t) {
    t.Field("_coverPositions", &CoverPoint::_coverPositions);
    t.Field("_followObject", &CoverPoint::_followObject);
    t.Field("_dontCover", &CoverPoint::_dontCover);
    t.Op("Setup", &CoverPoint::Setup);
}

}  // namespace sw
