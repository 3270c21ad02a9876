#pragma once
// The sound hooks of the player's animation clips. FootStep plays a step and wears the speed
// and stamina upgrades down a little (every step of the player counts); Drop plays the landing.

#include "platform/reflect/type_builder.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace sw {

class LevelServices;
class MakeNoise;
class PlayerState;

class AnimationSounEvents : public Component {
public:
    // The effect id of a foot plant (ids 70–89 are the level props').
    static constexpr int kFootStepSfx = 110;
    static constexpr int kDropSfx = 7;

    Ref<LevelServices> _gamePlayManager;
    Ref<MakeNoise> _makeNoise;
    Ref<PlayerState> _playerController;

    // Event hook: a foot plant of the player.
    void FootStep();
    // Event hook: the player lands.
    void Drop();

    static void Describe(TypeBuilder<AnimationSounEvents>& t);

private:
    // Finds the level, the effect player and the player on this object the first time.
    void FindPartners();
    bool found_ = false;
};

}  // namespace sw
