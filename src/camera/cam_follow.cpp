#include "camera/cam_follow.h"

#include "player/player_controller.h"
#include "platform/log/log.h"

namespace sw {

void CamFollow::Setup(PlayerController* player) { _player = player; }

void CamFollow::SetCamControlValues(const CamSetup& setup) { _currentCamSetup = setup; }

void CamFollow::Describe(TypeBuilder<CamFollow>& t) {
    t.Field("_player", &CamFollow::_player);
    t.Field("_defaultCamSetup", &CamFollow::_defaultCamSetup);
    t.Field("_currentCamSetup", &CamFollow::_currentCamSetup);
}

}  // namespace sw
