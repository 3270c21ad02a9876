#pragma once
// A state callback on the zombie's controller, on a walk state: hunting again, a walk clip variant, and maybe a switch to running.

#include <string>

#include "platform/animation/state_callback.h"
#include "platform/reflect/type_builder.h"

namespace sw {

class ZombieController;

class ZombieWalkState : public StateCallback {
public:
    std::string animName;  // the override slot its clip variants go into
    ZombieController* _zombieController = nullptr;  // found on the animated object on first use

    void OnStateEntered(Animator& animator, int layer) override;

    static void Describe(TypeBuilder<ZombieWalkState>& t) { t.Field("animName", &ZombieWalkState::animName); }
};

}  // namespace sw
