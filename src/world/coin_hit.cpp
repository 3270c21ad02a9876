#include "world/coin_hit.h"

#include "level/game_play_manager.h"
#include "platform/scene/object.h"
#include "platform/scene/transform.h"
#include "platform/scene/world.h"

namespace sw {

void CoinHit::OnCreated() { _gamePlayManager = world().FindObjectOfType<GamePlayManager>(); }

void CoinHit::CoinHitParticle(Vec3 position) {
    if (!_gamePlayManager) _gamePlayManager = world().FindObjectOfType<GamePlayManager>();
    if (!_gamePlayManager || _gamePlayManager->_coinHitParticles.empty()) return;
    GamePlayManager& gpm = *_gamePlayManager;
    int& index = gpm._coinHitParticleIndex;
    if (index < 0 || index >= static_cast<int>(gpm._coinHitParticles.size())) index = 0;
    if (Object* fx = gpm._coinHitParticles[static_cast<size_t>(index)].get()) {
        fx->SetActive(false);
        fx->transform().SetPosition(position + Vec3(0, 1, 0));
        fx->SetActive(true);
    }
    index += 1;
    if (index >= static_cast<int>(gpm._coinHitParticles.size())) index = 0;
}

}  // namespace sw
