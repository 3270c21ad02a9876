/*
 * Tells the sidekick's controller that it is covered when the covered animation state begins; the
 * controller is looked up once and cached, and without one nothing happens.
 */
#include "characters/side_kick_covered_state.h"

#include "characters/side_kick_controller.h"
#include "platform/animation/animator.h"
#include "platform/scene/object.h"

namespace sw {

SideKickController* SideKickCoveredState::Find(Animator& animator) {
    if (!_controller) _controller = animator.object().GetComponentInParent<SideKickController>();
    return _controller;
}

void SideKickCoveredState::OnStateEntered(Animator& animator, int /*layer*/) {
    if (SideKickController* c = Find(animator)) c->Covered();
}


}  // namespace sw
