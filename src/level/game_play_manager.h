#pragma once
// The one component of the level scene that runs a level: it chooses and builds the
// level, prepares its characters and pools, and sets up each stage in turn.
// (Being built: this first form holds what the player and camera read.)

#include "platform/reflect/type_builder.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace sw {

class CamFollow;
class CamShake;
class PlayerController;
class Transform;

class GamePlayManager : public Component {
public:
    Ref<PlayerController> _playerController;
    Ref<CamFollow> _camFollow;
    Ref<CamShake> _camShake;
    bool _thereIsNoise = false;
    bool _playerInput = false;
    Ref<Transform> rain;
    bool musicStart = false;
    bool test = false;
    bool levelFinished = false;

    // Sets up the stage at the level's stage index; loadStage only at the level start.
    void StageSetup(bool loadStage);
    // Called after the player's upgrade values drop; has no effect.
    void UpdatePlayerStats() {}

    static void Describe(TypeBuilder<GamePlayManager>& t);
};

}  // namespace sw
