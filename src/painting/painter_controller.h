#pragma once
// A painter (or, in break levels, a soldier follower): joins the player's chain and, in
// painting levels, paints the stage's colorable props.
// (Being built: this first form holds the fields the stage setup writes.)

#include <vector>

#include "core/painting_enums.h"
#include "platform/reflect/type_builder.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace sw {

class EventRunner;
class LevelServices;

class PainterController : public Component {
public:
    Ref<LevelServices> _gamePlayManager;
    FollowerType _followerType = FollowerType::Painter;
    std::vector<Ref<EventRunner>> _eventingScripts;
    PainterStartBehaviour _startBehaviour = PainterStartBehaviour::Idle;
    float _colorableSeeRange = 6;  // [m]
    float _playerSeeRange = 100;   // [m]
    bool walkAutomatically = false;
    float _groundYPos = 0;  // [m]
    bool followLikeSnake = true;

    // Finds the gameplay manager.
    void OnCreated() override;
    // Chooses and shows a body: not built yet (logs once).
    void SetSkin();

    static void Describe(TypeBuilder<PainterController>& t);

private:
    bool warned_ = false;
};

}  // namespace sw
