#pragma once
// A state callback on the zombie's controller, on a hit state: the zombie is hit.

#include "platform/animation/state_callback.h"
#include "platform/reflect/type_builder.h"

namespace sw {

class ZombieController;

class ZombieHitState : public StateCallback {
public:
    ZombieController* _zombieController = nullptr;  // found on the animated object on first use

    void OnStateEntered(Animator& animator, int layer) override;

    static void Describe(TypeBuilder<ZombieHitState>&) {}
};

}  // namespace sw
