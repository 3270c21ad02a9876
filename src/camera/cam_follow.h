#pragma once
// The level camera rig: follows the player by the camera set-up in force.
// (Being built: this first form holds what the level start calls.)

#include "level/cam_setup.h"
#include "platform/reflect/type_builder.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace sw {

class PlayerController;

class CamFollow : public Component {
public:
    Ref<PlayerController> _player;
    CamSetup _defaultCamSetup;
    CamSetup _currentCamSetup;

    // Finds the rig's parts and starts following the player.
    void Setup(PlayerController* player);
    // Applies a camera set-up (a stage's, a camera volume's or a cut scene's).
    void SetCamControlValues(const CamSetup& setup);

    static void Describe(TypeBuilder<CamFollow>& t);
};

}  // namespace sw
