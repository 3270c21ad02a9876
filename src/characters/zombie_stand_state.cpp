/*
 * Calls StandingState on the zombie's controller at each entry into its animation state; a failed
 * parent lookup is tried again next time.
 */
#include "characters/zombie_stand_state.h"

#include "characters/zombie_controller.h"
#include "platform/animation/animator.h"
#include "platform/scene/object.h"

namespace sw {

void ZombieStandState::OnStateEntered(Animator& animator, int /*layer*/) {
    if (!_zombieController) _zombieController = animator.object().GetComponentInParent<ZombieController>();
    if (_zombieController) _zombieController->StandingState();
}

}  // namespace sw
