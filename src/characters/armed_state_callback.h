#pragma once
// ArmedStateCallback: the state callbacks of the armed characters' controllers, on the run,
// standing-aim and crouched states. Each finds the character's controller C above the animated
// object on its first call: on the run state it holds C's _runState while the state plays; on
// the aimed and covered states it calls C's Aimed or Covered on entry. Registered as
// "EnemyRunState", "SideKickAimedState" and so on (characters_types.cpp).

#include "platform/animation/animator.h"
#include "platform/animation/state_callback.h"
#include "platform/reflect/type_builder.h"
#include "platform/scene/object.h"

namespace sw {

enum class ArmedStateKind { Run, Aimed, Covered };

template <class C, ArmedStateKind Kind>
class ArmedStateCallback : public StateCallback {
public:
    C* _controller = nullptr;  // found on the animated object on first use

    void OnStateEntered(Animator& animator, int /*layer*/) override {
        C* c = Find(animator);
        if (!c) return;
        if constexpr (Kind == ArmedStateKind::Run) c->_runState = true;
        if constexpr (Kind == ArmedStateKind::Aimed) c->Aimed();
        if constexpr (Kind == ArmedStateKind::Covered) c->Covered();
    }
    void OnStateExited(Animator& animator, int /*layer*/) override {
        if constexpr (Kind == ArmedStateKind::Run)
            if (C* c = Find(animator)) c->_runState = false;
    }

    static void Describe(TypeBuilder<ArmedStateCallback>&) {}

private:
    C* Find(Animator& animator) {
        if (!_controller) _controller = animator.object().GetComponentInParent<C>();
        return _controller;
    }
};

}  // namespace sw
