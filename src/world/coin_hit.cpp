/*
 * Shows the next pooled hit effect a little above a given point, with the pool and its running
 * index held in LevelServices and not here.
 */
#include "world/coin_hit.h"

#include "play/level_services.h"
#include "platform/scene/world.h"

namespace sw {

void CoinHit::OnCreated() {
    if (!_gamePlayManager) _gamePlayManager = LevelServices::Of(world());
}

void CoinHit::CoinHitParticle(Vec3 position) {
    // Repeats the lookup for the case where OnCreated found nothing; with no manager the call
    // shows nothing.
    if (!_gamePlayManager) _gamePlayManager = LevelServices::Of(world());
    if (LevelServices* gpm = _gamePlayManager.get())
        LevelEffectPools::ShowNext(gpm->_coinHitParticles, gpm->_coinHitParticleIndex, position + Vec3{0, 1, 0});
}

void CoinHit::Describe(TypeBuilder<CoinHit>& t) { t.Field("_gamePlayManager", &CoinHit::_gamePlayManager); }

}  // namespace sw
