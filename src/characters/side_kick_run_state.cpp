/*
 * Keeps the sidekick controller's _runState true from entering the run animation state until
 * leaving it. Both callbacks share one cached controller, and a failed lookup is simply tried
 * again next time.
 */
#include "characters/side_kick_run_state.h"

#include "characters/side_kick_controller.h"
#include "platform/animation/animator.h"
#include "platform/scene/object.h"

namespace sw {

SideKickController* SideKickRunState::Find(Animator& animator) {
    if (!_controller) _controller = animator.object().GetComponentInParent<SideKickController>();
    return _controller;
}

void SideKickRunState::OnStateEntered(Animator& animator, int /*layer*/) {
    if (SideKickController* c = Find(animator)) c->_runState = true;
}

void SideKickRunState::OnStateExited(Animator& animator, int /*layer*/) {
    if (SideKickController* c = Find(animator)) c->_runState = false;
}

}  // namespace sw
