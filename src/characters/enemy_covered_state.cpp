/*
 * Calls Covered on the enemy found above the animated object each time the animator enters this
 * state; once found, the enemy is kept.
 */
#include "characters/enemy_covered_state.h"

#include "characters/enemy_controller.h"
#include "platform/animation/animator.h"
#include "platform/scene/object.h"

namespace sw {

EnemyController* EnemyCoveredState::Find(Animator& animator) {
    if (!_controller) _controller = animator.object().GetComponentInParent<EnemyController>();
    return _controller;
}

void EnemyCoveredState::OnStateEntered(Animator& animator, int /*layer*/) {
    if (EnemyController* c = Find(animator)) c->Covered();
}


}  // namespace sw
