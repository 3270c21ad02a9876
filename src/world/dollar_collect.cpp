/*
 * Moves thrown money to the dollar collector and books it in the level's counts on arrival. A
 * release starts the Fly routine, which sets fly after its delay, while a player's touch starts
 * the flight at once; OnUpdate then steps the position until OnTriggerEnter meets the collector.
 * The two paths are told apart by _collectType, and the trigger flags keep each event from being
 * handled twice.
 */
#include "world/dollar_collect.h"

#include "feedback/make_noise.h"
#include "level/game_play_manager.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene/object.h"
#include "platform/scene/transform.h"
#include "platform/scene/world.h"
#include "ui/game_ui_manager.h"
#include "world/pickup_flight.h"

namespace sw {

namespace {
constexpr int kSfxTouch = 67;
constexpr float kMoneyFlyDelay = 3.0f;  // [s, scaled]: the money lies a while before it flies

void MakeMoneyKinematic(Object& o) {
    if (auto* rb = o.GetComponent<Rigidbody>()) {
        rb->SetVelocity(Vec3{0, 0, 0});
        rb->isKinematic = true;
    }
}
}  // namespace

void DollarCollect::OnStarted() {
    // A manager that is already assigned is kept; the search of the world runs only when there is
    // none.
    if (!_gamePlayManager) _gamePlayManager = world().FindObjectOfType<GamePlayManager>();
}

void DollarCollect::OnUpdate() {
    if (_collectType == CollectType::Automatic && canCollectible) {
        // Consumes the release, so the delay is started once and not again on each frame of the
        // wait.
        canCollectible = false;
        StartRoutine(Fly());
    }
    // The collect type is tested along with each flag, so fly has no effect on a WithPlayer pickup
    // and a touch has none on an Automatic one.
    const bool following = (_collectType == CollectType::WithPlayer && isTriggeredWithPlayer) ||
                           (_collectType == CollectType::Automatic && fly);
    // Without a collector object the pickup stays put, even though its flight has been triggered.
    if (following && dollarCollectorGO)
        FlyTowardCollector(transform(), dollarCollectorGO->transform().position(), accelerationSpeed,
                           world().clock().deltaTime());
}

Routine DollarCollect::Fly() {
    co_await Wait(kMoneyFlyDelay);
    // Done only after the wait, so until then physics lets the money fall and settle; from here on
    // the flight alone should move it.
    MakeMoneyKinematic(object());
    fly = true;
}

void DollarCollect::OnTriggerEnter(Collider& other) {
    Object& o = other.object();
    // A touch counts nothing yet: it stops the body, plays the sound and lets OnUpdate begin the
    // flight. The amount is added only at the collector.
    if (_collectType == CollectType::WithPlayer && !isTriggeredWithPlayer && o.CompareTag("Player")) {
        isTriggeredWithPlayer = true;
        MakeMoneyKinematic(object());
        if (_gamePlayManager && _gamePlayManager->_makeNoise) _gamePlayManager->_makeNoise->PlaySFX(kSfxTouch);
    }
    if (!isTriggeredWithDollarCollector && o.CompareTag("DollarCollector")) {
        // Marked before the totals change, so overlapping contacts cannot pay out twice.
        isTriggeredWithDollarCollector = true;
        object().SetActive(false);
        GamePlayManager* gpm = _gamePlayManager.get();
        // The object is already inactive at this point, so with no manager the money vanishes
        // uncounted.
        if (!gpm) return;
        GameUIManager* ui = gpm->_gameUIManager.get();
        // Anything other than Dollar takes the gem branch: a pickup of kind Coin with amount 2
        // raises _collectedGemCount by 2.
        if (_collectibleType == CollectibleType::Dollar) {
            gpm->_targetKilledCoinCount += amount;
            gpm->UpdateCoinCount();
            // Follows UpdateCoinCount, so the HUD text is refreshed after the new total has been
            // processed; a level without a HUD still counts.
            if (ui) ui->UpdateCoinCountText();
        } else {
            gpm->_collectedGemCount += amount;
            gpm->UpdateGemCount();
            if (ui) ui->UpdateGemCountText();
        }
    }
}

// The names are plain strings, so renaming a member does not change the name it is registered
// under.
void DollarCollect::Describe(TypeBuilder<DollarCollect>& t) {
    t.Field("_gamePlayManager", &DollarCollect::_gamePlayManager);
    t.Field("_collectType", &DollarCollect::_collectType);
    t.Field("_collectibleType", &DollarCollect::_collectibleType);
    t.Field("canCollectible", &DollarCollect::canCollectible);
    t.Field("amount", &DollarCollect::amount);
    t.Field("dollarCollectorGO", &DollarCollect::dollarCollectorGO);
    t.Field("isTriggeredWithPlayer", &DollarCollect::isTriggeredWithPlayer);
    t.Field("isTriggeredWithDollarCollector", &DollarCollect::isTriggeredWithDollarCollector);
    t.Field("accelerationSpeed", &DollarCollect::accelerationSpeed);
    t.Field("fly", &DollarCollect::fly);
}

}  // namespace sw
