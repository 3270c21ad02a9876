#pragma once
// The player character: camera-relative movement from the joystick, the storm-cloud look,
// trigger volumes, the follower chain and death by obstacles.
// (Being built: this first form holds what the level start calls.)

#include <vector>

#include "platform/reflect/type_builder.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace sw {

class GamePlayManager;
class Transform;

class PlayerController : public Component {
public:
    Ref<GamePlayManager> _gamePlayManager;
    Ref<Transform> _playerSetup;
    float _shootRange = 10;
    float groundYPos = 0;
    bool run = false;
    bool stopCharacter = false;
    std::vector<Ref<Transform>> followerBodyParts;
    std::vector<Ref<Transform>> followerSideKicks;

    // Finds the player's parts and starts its per-frame update; called once by the level start.
    void Setup();
    // Kills the player: the level is lost.
    void PlayerSmash();

    static void Describe(TypeBuilder<PlayerController>& t);
};

}  // namespace sw
