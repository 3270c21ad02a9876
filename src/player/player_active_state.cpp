/*
 * Clears _shootLock on the animated object's PlayerController, which is looked up on first entry
 * and then kept; without one nothing happens.
 */
#include "player/player_active_state.h"

#include "platform/animation/animator.h"
#include "platform/scene/object.h"
#include "player/player_controller.h"

namespace sw {

void PlayerActiveState::OnStateEntered(Animator& animator, int /*layer*/) {
    if (!_playerController) _playerController = animator.object().GetComponent<PlayerController>();
    if (_playerController) _playerController->_shootLock = false;
}

}  // namespace sw
