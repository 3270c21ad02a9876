#pragma once
// The coin burst shown where a character killed by the player falls.

#include "platform/reflect/type_builder.h"
#include "platform/scene/component.h"
#include "platform/scene/math.h"
#include "platform/scene/ref.h"

namespace sw {

class GamePlayManager;

class CoinHit : public Component {
public:
    Ref<GamePlayManager> _gamePlayManager;

    // Finds the gameplay manager.
    void OnCreated() override;
    // Plays the next pooled coin burst 1 m above position.
    void CoinHitParticle(Vec3 position);

    static void Describe(TypeBuilder<CoinHit>& t) { (void)t; }
};

}  // namespace sw
