/*
 * Passes each entry into its animation state on to HitState of the ZombieController above the
 * animated object, caching it once found.
 */
#include "characters/zombie_hit_state.h"

#include "characters/zombie_controller.h"
#include "platform/animation/animator.h"
#include "platform/scene/object.h"

namespace sw {

void ZombieHitState::OnStateEntered(Animator& animator, int /*layer*/) {
    if (!_zombieController) _zombieController = animator.object().GetComponentInParent<ZombieController>();
    if (_zombieController) _zombieController->HitState();
}

}  // namespace sw
