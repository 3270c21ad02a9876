/*
 * Carries a pickup from its release or touch to the level's totals. OnUpdate starts the delayed
 * Fly routine for Automatic pickups, while OnTriggerEnter sets WithPlayer ones going at once; both
 * then share the same per-frame flight to Target(). Entering a "DollarCollector" volume ends it:
 * the object goes inactive and Collect books the amount, with a flag set beforehand so that this
 * happens once.
 */
#include "world/pickup.h"

#include <algorithm>

#include "core/currency.h"
#include "feedback/make_noise.h"
#include "play/level_hud.h"
#include "play/level_services.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene/object.h"
#include "platform/scene/transform.h"
#include "platform/scene/world.h"

namespace sw {

namespace {
constexpr int kSfxPickup = 67;

void MakeKinematic(Object& o) {
    if (auto* rb = o.GetComponent<Rigidbody>()) {
        // Physics must let go of the body, or gravity and leftover speed would work against the
        // positions FlyToward writes.
        rb->SetVelocity(Vec3{0, 0, 0});
        rb->isKinematic = true;
    }
}

// Moves pickup one frame of dt [s] toward target [m, world], raising acceleration by 0.1.
void FlyToward(Transform& pickup, const Vec3& target, float& acceleration, float dt) {
    // The gain is per frame, not per second. At 60 frames per second the first frame covers 2.6 /
    // 60, about 4% of the remaining way, and the sixtieth 8.5 / 60, about 14%; the clamp prevents
    // overshooting.
    acceleration += 0.1f;
    const float t = std::clamp(dt * (acceleration + 2.5f), 0.0f, 1.0f);
    const Vec3 from = pickup.position();
    pickup.SetPosition(from + (target - from) * t);
}
}  // namespace

Pickup::Pickup(CollectibleType collectibleType, int amount, Manner manner)
    : _collectibleType(collectibleType), amount(amount), manner_(manner) {}

void Pickup::OnStarted() {
    if (!_gamePlayManager) _gamePlayManager = LevelServices::Of(world());
}

void Pickup::OnUpdate() {
    if (_collectType == CollectType::Automatic && canCollectible) {
        // Cleared before the routine starts, so the next frame does not start a second one.
        canCollectible = false;
        StartRoutine(Fly());
    }
    const bool following = (_collectType == CollectType::WithPlayer && isTriggeredWithPlayer) ||
                           (_collectType == CollectType::Automatic && fly);
    if (!following) return;
    if (Object* target = Target())
        FlyToward(transform(), target->transform().position(), accelerationSpeed, world().clock().deltaTime());
}

Routine Pickup::Fly() {
    co_await Wait(manner_.flyDelay);
    MakeKinematic(object());
    fly = true;
}

void Pickup::OnTriggerEnter(Collider& other) {
    Object& o = other.object();
    if (_collectType == CollectType::WithPlayer && !isTriggeredWithPlayer && o.CompareTag("Player")) {
        isTriggeredWithPlayer = true;
        MakeKinematic(object());
        PlaySfx(kSfxPickup);
    }
    // Not tied to the flight: a pickup still lying there is collected too if it enters the volume.
    if (!isTriggeredWithDollarCollector && o.CompareTag("DollarCollector")) {
        if (manner_.soundsOnCollect) PlaySfx(kSfxPickup);
        isTriggeredWithDollarCollector = true;
        object().SetActive(false);
        Collect();
    }
}

void Pickup::Collect() {
    LevelServices* gpm = _gamePlayManager.get();
    // Without a manager the pickup is already inactive but nothing is counted.
    if (!gpm) return;
    LevelHud* ui = gpm->_gameUIManager.get();
    switch (countedAs()) {
        case CollectibleType::Dollar:
            gpm->_targetKilledCoinCount = Currency::Add(gpm->_targetKilledCoinCount, amount);
            gpm->UpdateCoinCount();
            if (ui) ui->UpdateCoinCountText();
            break;
        case CollectibleType::Coin:
            gpm->_collectedCoinCount = Currency::Add(gpm->_collectedCoinCount, amount);
            gpm->UpdateCoinCount();
            break;
        case CollectibleType::Gem:
            gpm->_collectedGemCount = Currency::Add(gpm->_collectedGemCount, amount);
            gpm->UpdateGemCount();
            if (ui) ui->UpdateGemCountText();
            break;
    }
}

void Pickup::PlaySfx(int id) {
    if (_gamePlayManager && _gamePlayManager->_makeNoise) _gamePlayManager->_makeNoise->PlaySFX(id);
}

}  // namespace sw
