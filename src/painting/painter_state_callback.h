#pragma once
// PainterStateCallback: the state callbacks of the painter's animation controller. Each finds
// the PainterController above the animated object on its first entry; the idle, walk and run
// ones put a random clip variant into their override slot (animName), the attack, hit and
// stand ones only find the controller. Registered as "PainterIdleState", "PainterWalkState",
// "PainterRunState", "PainterAttackState", "PainterHitState", "PainterStandState".

#include <string>

#include "painting/painter_controller.h"
#include "platform/animation/animator.h"
#include "platform/animation/state_callback.h"
#include "platform/reflect/type_builder.h"
#include "platform/scene/object.h"

namespace sw {

enum class PainterStateKind { Idle, Walk, Run, Attack, Hit, Stand };

template <PainterStateKind Kind>
class PainterStateCallback : public StateCallback {
public:
    std::string animName;                        // the override slot its clip variants go into
    PainterController* _painterController = nullptr;  // found on the animated object on first use

    void OnStateEntered(Animator& animator, int /*layer*/) override {
        if (!_painterController) _painterController = animator.object().GetComponentInParent<PainterController>();
        PainterController* c = _painterController;
        if (!c) return;
        if constexpr (Kind == PainterStateKind::Idle) c->SetIdleAnimations(animName);
        if constexpr (Kind == PainterStateKind::Walk) c->SetWalkAnimations(animName);
        if constexpr (Kind == PainterStateKind::Run) c->SetRunAnimations(animName);
    }

    static void Describe(TypeBuilder<PainterStateCallback>& t) { t.Field("animName", &PainterStateCallback::animName); }
};

}  // namespace sw
