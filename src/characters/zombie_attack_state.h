#pragma once
// A state callback on the zombie's controller, on the attack state: the bite itself.

#include "platform/animation/state_callback.h"
#include "platform/reflect/type_builder.h"

namespace sw {

class ZombieController;

class ZombieAttackState : public StateCallback {
public:
    ZombieController* _zombieController = nullptr;  // found on the animated object on first use

    void OnStateEntered(Animator& animator, int layer) override;

    static void Describe(TypeBuilder<ZombieAttackState>&) {}
};

}  // namespace sw
