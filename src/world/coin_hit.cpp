#include "world/coin_hit.h"

#include "play/level_services.h"
#include "platform/scene/object.h"
#include "platform/scene/transform.h"
#include "platform/scene/world.h"

namespace sw {

void CoinHit::OnCreated() {
    if (!_gamePlayManager) _gamePlayManager = LevelServices::Of(world());
}

void CoinHit::CoinHitParticle(Vec3 position) {
    if (!_gamePlayManager) _gamePlayManager = LevelServices::Of(world());
    LevelServices* gpm = _gamePlayManager.get();
    if (!gpm || gpm->_coinHitParticles.empty()) return;
    const int count = static_cast<int>(gpm->_coinHitParticles.size());
    if (gpm->_coinHitParticleIndex < 0 || gpm->_coinHitParticleIndex >= count) gpm->_coinHitParticleIndex = 0;
    if (Object* fx = gpm->_coinHitParticles[static_cast<size_t>(gpm->_coinHitParticleIndex)].get()) {
        fx->SetActive(false);
        fx->transform().SetPosition(position + Vec3{0, 1, 0});
        fx->SetActive(true);
    }
    gpm->_coinHitParticleIndex += 1;
    if (gpm->_coinHitParticleIndex >= count) gpm->_coinHitParticleIndex = 0;
}

void CoinHit::Describe(TypeBuilder<CoinHit>& t) { t.Field("_gamePlayManager", &CoinHit::_gamePlayManager); }

}  // namespace sw
