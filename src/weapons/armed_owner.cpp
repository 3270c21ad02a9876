/*
 * Wraps an enemy or a sidekick controller so that shooting code can read either through one
 * interface. The shooter's kind, body, range and cover state come live from the wrapped
 * controller, while the target queries give fixed "no target" answers.
 */
#include "weapons/armed_owner.h"

#include "characters/enemy_controller.h"
#include "characters/side_kick_controller.h"
#include "platform/log/log.h"
#include "platform/scene/object.h"

namespace sw {

namespace {

// The controllers' targeting fields (`_targetTransform`, `_targetDistance`, `_zombieController`,
// `_cleanTarget`) come with the enemies and the sidekicks; until then their shots see no
// target, which resolves as a ray at whatever the muzzle points at.
class ControllerAdapter final : public ArmedOwner {
public:
    // At least one pointer must be set, because every getter that finds no enemy goes straight to
    // the sidekick. ControllerOwner ensures this. The adapter does not own the controllers, so it
    // must not be used after they are gone.
    ControllerAdapter(EnemyController* e, SideKickController* s) : enemy_(e), sideKick_(s) {}

    ShooterKind shooterKind() const override { return enemy_ ? ShooterKind::Enemy : ShooterKind::SideKick; }
    Transform* myTransform() const override {
        return enemy_ ? &enemy_->object().transform() : &sideKick_->object().transform();
    }
    Transform* targetTransform() const override {
        Missing();
        return nullptr;
    }
    float targetDistance() const override {
        Missing();
        // A distance far beyond any ordinary shooting range, so a comparison with the range does
        // not take the absent target for a near one.
        return 1e9f;
    }
    float shootRange() const override { return enemy_ ? enemy_->_shootRange : sideKick_->_shootRange; }
    ZombieController* targetZombie() const override { return nullptr; }
    EnemyController* targetEnemy() const override { return nullptr; }
    bool targetEnemyCleanTarget() const override { return false; }
    void SetCleanTarget(bool) override {}
    bool covered() const override {
        return enemy_ ? enemy_->_enemyState == EnemyState::Covered : sideKick_->_sideKickState == SideKickState::Covered;
    }

private:
    void Missing() const {
        if (warned_) return;
        warned_ = true;
        log::Warn("Shooting: the owner's target fields are not built yet; shots see no target");
    }
    EnemyController* enemy_;
    SideKickController* sideKick_;
    // Mutable because the const getters set it through Missing; the warning appears once per
    // adapter.
    mutable bool warned_ = false;
};

}  // namespace

std::unique_ptr<ArmedOwner> ControllerOwner(Object&, EnemyController* enemy, SideKickController* sideKick) {
    // When both are given, the enemy wins in every getter of the adapter.
    if (!enemy && !sideKick) return nullptr;
    return std::make_unique<ControllerAdapter>(enemy, sideKick);
}

}  // namespace sw
