#pragma once
// Shows a coin burst where the player has killed a target, taking the level's pooled
// bursts in turn.

#include "platform/reflect/type_builder.h"
#include "platform/scene/component.h"
#include "platform/scene/math.h"
#include "platform/scene/ref.h"

namespace sw {

class LevelServices;

class CoinHit : public Component {
public:
    Ref<LevelServices> _gamePlayManager;

    // Finds the gameplay manager.
    void OnCreated() override;
    // Replays the next pooled burst 1 m above position [m, world]; the pool wraps.
    void CoinHitParticle(Vec3 position);

    static void Describe(TypeBuilder<CoinHit>& t);
};

}  // namespace sw
