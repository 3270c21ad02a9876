/*
 * Carries a released pickup to the collector point of its kind and adds its amount to the level's
 * totals. OnUpdate starts the delayed flight or moves the pickup each frame, while OnTriggerEnter
 * handles both the player's touch and the arrival. The bool flags link these steps, and each is
 * set so that its step happens once.
 */
#include "world/collector.h"

#include "feedback/make_noise.h"
#include "play/level_services.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene/object.h"
#include "platform/scene/transform.h"
#include "platform/scene/world.h"
#include "play/level_hud.h"
#include "world/pickup_flight.h"

namespace sw {

namespace {
constexpr int kSfxCollect = 67;
constexpr float kFlyDelay = 1.0f;  // [s, scaled] between the release and the flight

// The leftover velocity is cleared and the body made kinematic so that forces and gravity stop
// competing with the position steps of the flight.
void MakeKinematic(Object& o) {
    if (auto* rb = o.GetComponent<Rigidbody>()) {
        rb->SetVelocity(Vec3{0, 0, 0});
        rb->isKinematic = true;
    }
}
}  // namespace

void Collector::OnStarted() {
    if (!_gamePlayManager) _gamePlayManager = LevelServices::Of(world());
}

Object* Collector::Target() const {
    switch (_collectibleType) {
        case CollectibleType::Dollar: return dollarCollectorGO.get();
        case CollectibleType::Gem: return gemCollectorGO.get();
        case CollectibleType::Coin: return coinCollectorGO.get();
    }
    // Reached only by a value outside the three kinds; OnUpdate then leaves the pickup where it
    // is.
    return nullptr;
}

void Collector::OnUpdate() {
    if (_collectType == CollectType::Automatic && canCollectible) {
        // Clearing the flag makes one release start one Fly routine; left set, it would start
        // another every frame.
        canCollectible = false;
        StartRoutine(Fly());
    }
    const bool following = (_collectType == CollectType::WithPlayer && isTriggeredWithPlayer) ||
                           (_collectType == CollectType::Automatic && fly);
    if (!following) return;
    if (Object* target = Target())
        FlyTowardCollector(transform(), target->transform().position(), accelerationSpeed, world().clock().deltaTime());
}

Routine Collector::Fly() {
    // The body stays under physics during this wait, so a thrown coin can still arc and drop
    // before it is steered.
    co_await Wait(kFlyDelay);
    MakeKinematic(object());
    fly = true;
}

void Collector::OnTriggerEnter(Collider& other) {
    Object& o = other.object();
    if (_collectType == CollectType::WithPlayer && !isTriggeredWithPlayer && o.CompareTag("Player")) {
        isTriggeredWithPlayer = true;
        MakeKinematic(object());
        PlaySfx(kSfxCollect);
    }
    // Neither the collect type nor the release is tested, so touching the collector counts the
    // pickup however it got there.
    if (!isTriggeredWithDollarCollector && o.CompareTag("DollarCollector")) {
        PlaySfx(kSfxCollect);
        // Set ahead of the counting, so a second trigger contact cannot add the amount again.
        isTriggeredWithDollarCollector = true;
        // Comes before the manager check: without a manager the pickup still disappears, but
        // nothing is counted.
        object().SetActive(false);
        LevelServices* gpm = _gamePlayManager.get();
        if (!gpm) return;
        LevelHud* ui = gpm->_gameUIManager.get();
        // Dollars and coins go into separate totals, though both call UpdateCoinCount. A coin with
        // amount 5 adds 5 to _collectedCoinCount and, unlike the other two kinds, asks for no HUD
        // text refresh here.
        switch (_collectibleType) {
            case CollectibleType::Dollar:
                gpm->_targetKilledCoinCount += amount;
                gpm->UpdateCoinCount();
                if (ui) ui->UpdateCoinCountText();
                break;
            case CollectibleType::Coin:
                gpm->_collectedCoinCount += amount;
                gpm->UpdateCoinCount();
                break;
            case CollectibleType::Gem:
                gpm->_collectedGemCount += amount;
                gpm->UpdateGemCount();
                if (ui) ui->UpdateGemCountText();
                break;
        }
    }
}

void Collector::PlaySfx(int id) {
    if (_gamePlayManager && _gamePlayManager->_makeNoise) _gamePlayManager->_makeNoise->PlaySFX(id);
}

void Collector::Describe(TypeBuilder<Collector>& t) {
    t.Field("_gamePlayManager", &Collector::_gamePlayManager);
    t.Field("_collectType", &Collector::_collectType);
    t.Field("_collectibleType", &Collector::_collectibleType);
    t.Field("canCollectible", &Collector::canCollectible);
    t.Field("amount", &Collector::amount);
    t.Field("dollarCollectorGO", &Collector::dollarCollectorGO);
    t.Field("gemCollectorGO", &Collector::gemCollectorGO);
    t.Field("coinCollectorGO", &Collector::coinCollectorGO);
    t.Field("isTriggeredWithPlayer", &Collector::isTriggeredWithPlayer);
    t.Field("isTriggeredWithDollarCollector", &Collector::isTriggeredWithDollarCollector);
    t.Field("accelerationSpeed", &Collector::accelerationSpeed);
    t.Field("fly", &Collector::fly);
}

}  // namespace sw
