/*
 * Raises the enemy's _runState when the animator enters this state and lowers it on exit, so the
 * flag follows the animation and not the behaviour state; the enemy is kept once found.
 */
#include "characters/enemy_run_state.h"

#include "characters/enemy_controller.h"
#include "platform/animation/animator.h"
#include "platform/scene/object.h"

namespace sw {

EnemyController* EnemyRunState::Find(Animator& animator) {
    if (!_controller) _controller = animator.object().GetComponentInParent<EnemyController>();
    return _controller;
}

void EnemyRunState::OnStateEntered(Animator& animator, int /*layer*/) {
    if (EnemyController* c = Find(animator)) c->_runState = true;
}

void EnemyRunState::OnStateExited(Animator& animator, int /*layer*/) {
    if (EnemyController* c = Find(animator)) c->_runState = false;
}

}  // namespace sw
