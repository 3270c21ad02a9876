#include "characters/zombie_controller.h"

#include "level/eventing_script.h"
#include "level/game_play_manager.h"
#include "platform/log/log.h"
#include "platform/physics/capsule_collider.h"
#include "platform/scene/world.h"

namespace sw {

void ZombieController::OnCreated() {
    _gamePlayManager = world().FindObjectOfType<GamePlayManager>();
    _collider = object().GetComponent<CapsuleCollider>();
    _myTransform = &transform();
}

void ZombieController::SetZombieSkin() {
    if (!warned_) log::Warn("ZombieController.SetZombieSkin: the zombie's bodies are not built yet");
    warned_ = true;
}

void ZombieController::Blow(bool /*player*/) {
    if (!warned_) log::Warn("ZombieController.Blow: zombie deaths are not built yet");
    warned_ = true;
}

void ZombieController::GetHit(bool, float, Vec3, float, bool, bool, bool, TargetBodyPart, bool) {
    if (!warned_) log::Warn("ZombieController.GetHit: zombie hits are not built yet");
    warned_ = true;
}

void ZombieController::Hit(float damage) { _health -= damage; }

void ZombieController::DieWithPainter() {
    if (!warned_) log::Warn("ZombieController.DieWithPainter: zombie deaths are not built yet");
    warned_ = true;
}

void ZombieController::DieWithVacuum() {
    if (!warned_) log::Warn("ZombieController.DieWithVacuum: zombie deaths are not built yet");
    warned_ = true;
}

void ZombieController::Describe(TypeBuilder<ZombieController>& t) {
    t.Field("boss", &ZombieController::boss);
    t.Field("_spawnEnemyType", &ZombieController::_spawnEnemyType);
    t.Field("_eventingScripts", &ZombieController::_eventingScripts);
    t.Field("_zombieState", &ZombieController::_zombieState);
    t.Field("zombieBehaviour", &ZombieController::zombieBehaviour);
    t.Field("_zombieMechanismBehaviour", &ZombieController::_zombieMechanismBehaviour);
    t.Field("dontStartMusic", &ZombieController::dontStartMusic);
    t.Field("_targetSeeRange", &ZombieController::_targetSeeRange);
    t.Field("_groundYPos", &ZombieController::_groundYPos);
    t.Field("_health", &ZombieController::_health);
    t.Field("_healthStarted", &ZombieController::_healthStarted);
    t.Field("_lifeCount", &ZombieController::_lifeCount);
    t.Field("_lives", &ZombieController::_lives);
    t.Field("_spawnedZombie", &ZombieController::_spawnedZombie);
    t.Field("skinId", &ZombieController::skinId);
    t.Op("SetZombieSkin", &ZombieController::SetZombieSkin);
    t.Op("Blow", &ZombieController::Blow);
    t.Op("Hit", &ZombieController::Hit);
    t.Op("DieWithPainter", &ZombieController::DieWithPainter);
    t.Op("DieWithVacuum", &ZombieController::DieWithVacuum);
}

}  // namespace sw
