/*
 * Counts a breakable's health down hit by hit and, once none is left, frees its gem and takes the
 * object off the lists that hold it. Setup puts it on the level's list, Hit does the damage, the
 * coin throw and the break, and the label follows the health throughout. Coins come from a pool
 * whose next index is kept in LevelServices, so breakables of one level draw from a single shared
 * sequence.
 */
#include "world/breakable_on_the_way_controller.h"

#include <algorithm>
#include <string>

#include "feedback/make_noise.h"
#include "play/level_services.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/text_label_3d.h"
#include "platform/scene/object.h"
#include "platform/scene/transform.h"
#include "platform/scene/world.h"
#include "play/player_state.h"
#include "world/collector.h"

namespace sw {

namespace {
constexpr int kSfxLastCoin = 104;
}  // namespace

void BreakableOnTheWayController::OnCreated() { _myTransform = &transform(); }

void BreakableOnTheWayController::OnStarted() {
    if (!_gamePlayManager) _gamePlayManager = LevelServices::Of(world());
    ShowHealth();
    _state = BreakableState::Live;
    // Setup records the same value, so the starting health is known whichever of the two runs,
    // provided no hit has landed yet.
    _healthStarted = _health;
}

void BreakableOnTheWayController::Setup() {
    if (!_gamePlayManager) _gamePlayManager = LevelServices::Of(world());
    _healthStarted = _health;
    if (!_gamePlayManager) return;
    auto& list = _gamePlayManager->_allBreakableOnTheWayObjects;
    // The search makes a repeated Setup harmless: the object is never listed twice by this call.
    if (std::find(list.begin(), list.end(), this) == list.end()) list.emplace_back(this);
}

// One call throws at most one coin, whatever the damage. With _health 3 and damage 1, three calls
// leave 2, 1 and 0, and the third also breaks the object.
void BreakableOnTheWayController::Hit(int damage) {
    // Dead is final here: later hits must not throw more coins or run the release and removal
    // again.
    if (_state == BreakableState::Dead) return;
    _health -= damage;
    if (hasCoin) {
        if (_health == 0 && _gamePlayManager && _gamePlayManager->_makeNoise)
            _gamePlayManager->_makeNoise->PlaySFX(kSfxLastCoin);
        ThrowCoin();
    }
    ShowHealth();
    if (_health > 0) return;
    _state = BreakableState::Dead;
    // ShowHealth has just written the final number, which is 0 or below, so the label is emptied
    // after it and not before.
    if (worldLabel) worldLabel->ClearText();
    // This only raises the flag; the gem's own update sees it and starts the flight.
    if (_connectedGem) _connectedGem->canCollectible = true;
    if (LevelServices* gpm = _gamePlayManager.get()) {
        // The player keeps a separate list of breakables, so the object has to leave both or one
        // would still hold a broken target.
        RemoveFrom(gpm->_allBreakableOnTheWayObjects, this);
        if (PlayerState* player = gpm->_playerController.get()) RemoveFrom(player->_breakableOnTheWayObjects, this);
    }
}

void BreakableOnTheWayController::ThrowCoin() {
    LevelServices* gpm = _gamePlayManager.get();
    if (!gpm) return;
    // The pool holds one coin per point of the stage's coin health; a hit that takes no health
    // (a weak projectile) must not walk the index past it.
    const int index = gpm->_breakableCoinFXIndex;
    // With five pooled coins the valid indices are 0 to 4. After the fifth coin the index stays at
    // 5 and further hits throw nothing; it does not wrap.
    if (index < 0 || index >= static_cast<int>(gpm->_breakableCoinFXs.size())) return;
    // The index moves on before the coin is checked, so an empty slot costs one coin and does not
    // block the following hits.
    gpm->_breakableCoinFXIndex = index + 1;
    Object* coin = gpm->_breakableCoinFXs[static_cast<size_t>(index)].get();
    if (!coin) return;
    coin->SetActive(true);
    // Releasing the coin lets an Automatic collector begin its delay while the throw below is
    // still carrying it.
    if (auto* c = coin->GetComponent<Collector>()) c->canCollectible = true;
    coin->transform().SetPosition(transform().position() + Vec3{0, coinYPos, 0});
    Random& r = world().random();
    // Only the sideways and forward parts are random. With the default factors X lies between -120
    // and 120, Y is fixed at 400 and Z lies between 150 and 300.
    const float a = r.Range(-0.8f, 0.8f);
    const float b = r.Range(1.0f, 2.0f);
    if (auto* rb = coin->GetComponent<Rigidbody>())
        rb->AddForce(Vec3{a * static_cast<float>(rewardThrowForceX), 2.0f * static_cast<float>(rewardThrowForceY),
                          b * static_cast<float>(rewardThrowForceZ)});
}

void BreakableOnTheWayController::ShowHealth() {
    if (worldLabel) worldLabel->SetText(std::to_string(_health));
}

void BreakableOnTheWayController::Describe(TypeBuilder<BreakableOnTheWayController>& t) {
    t.Field("_gamePlayManager", &BreakableOnTheWayController::_gamePlayManager);
    t.Field("_state", &BreakableOnTheWayController::_state);
    t.Field("worldLabel", &BreakableOnTheWayController::worldLabel);
    t.Field("_id", &BreakableOnTheWayController::_id);
    t.Field("_health", &BreakableOnTheWayController::_health);
    t.Field("_healthStarted", &BreakableOnTheWayController::_healthStarted);
    t.Field("_myTransform", &BreakableOnTheWayController::_myTransform);
    t.Field("hasGem", &BreakableOnTheWayController::hasGem);
    t.Field("gemYPos", &BreakableOnTheWayController::gemYPos);
    t.Field("hasCoin", &BreakableOnTheWayController::hasCoin);
    t.Field("coinYPos", &BreakableOnTheWayController::coinYPos);
    t.Field("isFinalObject", &BreakableOnTheWayController::isFinalObject);
    t.Field("_connectedGem", &BreakableOnTheWayController::_connectedGem);
    t.Field("rewardThrowForceX", &BreakableOnTheWayController::rewardThrowForceX);
    t.Field("rewardThrowForceY", &BreakableOnTheWayController::rewardThrowForceY);
    t.Field("rewardThrowForceZ", &BreakableOnTheWayController::rewardThrowForceZ);
    t.Op("Setup", &BreakableOnTheWayController::Setup);
    t.Op("Hit", &BreakableOnTheWayController::Hit);
}

}  // namespace sw
