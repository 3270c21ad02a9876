/*
 * Passes the animation's entry on to the controller, which is searched for upward from the
 * animator's object, cached once found and searched again while absent.
 */
#include "characters/enemy_aimed_state.h"

#include "characters/enemy_controller.h"
#include "platform/animation/animator.h"
#include "platform/scene/object.h"

namespace sw {

EnemyController* EnemyAimedState::Find(Animator& animator) {
    if (!_controller) _controller = animator.object().GetComponentInParent<EnemyController>();
    return _controller;
}

void EnemyAimedState::OnStateEntered(Animator& animator, int /*layer*/) {
    if (EnemyController* c = Find(animator)) c->Aimed();
}


}  // namespace sw
