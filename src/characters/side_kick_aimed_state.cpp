/*
 * Calls Aimed on the sidekick found above the animated object each time the animator enters this
 * state; once found, the sidekick is kept.
 */
#include "characters/side_kick_aimed_state.h"

#include "characters/side_kick_controller.h"
#include "platform/animation/animator.h"
#include "platform/scene/object.h"

namespace sw {

SideKickController* SideKickAimedState::Find(Animator& animator) {
    if (!_controller) _controller = animator.object().GetComponentInParent<SideKickController>();
    return _controller;
}

void SideKickAimedState::OnStateEntered(Animator& animator, int /*layer*/) {
    if (SideKickController* c = Find(animator)) c->Aimed();
}


}  // namespace sw
