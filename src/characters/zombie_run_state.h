#pragma once
// A state callback on the zombie's controller, on the run state: a run clip variant.

#include <string>

#include "platform/animation/state_callback.h"
#include "platform/reflect/type_builder.h"

namespace sw {

class ZombieController;

class ZombieRunState : public StateCallback {
public:
    std::string animName;  // the override slot its clip variants go into
    ZombieController* _zombieController = nullptr;  // found on the animated object on first use

    void OnStateEntered(Animator& animator, int layer) override;

    static void Describe(TypeBuilder<ZombieRunState>& t) { t.Field("animName", &ZombieRunState::animName); }
};

}  // namespace sw
