#pragma once
// A state callback on the player's locomotion state: entering it ends the shot lock that a
// melee attack set.

#include "platform/animation/state_callback.h"
#include "platform/reflect/type_builder.h"

namespace sw {

class PlayerController;

class PlayerActiveState : public StateCallback {
public:
    PlayerController* _playerController = nullptr;  // found on the animated object on first use

    void OnStateEntered(Animator& animator, int layer) override;

    static void Describe(TypeBuilder<PlayerActiveState>&) {}
};

}  // namespace sw
