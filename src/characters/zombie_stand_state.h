#pragma once
// A state callback on the zombie's controller, on the stand-up state: the zombie stands up with its full collider.

#include "platform/animation/state_callback.h"
#include "platform/reflect/type_builder.h"

namespace sw {

class ZombieController;

class ZombieStandState : public StateCallback {
public:
    ZombieController* _zombieController = nullptr;  // found on the animated object on first use

    void OnStateEntered(Animator& animator, int layer) override;

    static void Describe(TypeBuilder<ZombieStandState>&) {}
};

}  // namespace sw
