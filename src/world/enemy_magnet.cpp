/*
 * Pulls a zombie to the player in two stages that share the component's flags. A trigger stay by
 * an object tagged "Player" latches the catch and records the distance at that moment; each later
 * physics step moves and rescales the zombie. No method here clears the latch, so leaving the
 * volume does not end the pull.
 */
#include "world/enemy_magnet.h"

#include "play/level_services.h"
#include "play/zombie_target.h"
#include "platform/log/log.h"
#include "platform/navigation/nav_agent.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene/object.h"
#include "platform/scene/transform.h"
#include "platform/scene/world.h"
#include "play/player_state.h"

namespace sw {

namespace {
constexpr float kPullSpeed = 10;  // [m/s]
}

void EnemyMagnet::OnStarted() {
    if (!_gamePlayManager) _gamePlayManager = LevelServices::Of(world());
    rb_ = object().GetComponent<Rigidbody>();
}

void EnemyMagnet::OnTriggerStay(Collider& other) {
    if (collided || !other.object().CompareTag("Player")) return;
    log::Debug("Collided");
    // The agent could otherwise go on steering the same transform that OnPhysicsStep moves.
    if (_zombieController && _navMeshAgent) _navMeshAgent->SetEnabled(false);
    collided = true;
    firstDistance = math::Distance(transform().position(), other.object().transform().position());
    isAvailableFormagnet = true;
}

void EnemyMagnet::OnPhysicsStep() {
    if (!isAvailableFormagnet || !_gamePlayManager || !_gamePlayManager->_playerController) return;
    const Vec3 target = _gamePlayManager->_playerController->transform().position();
    Transform& t = transform();
    // With a fixed step of 0.02 s this is 0.2 m; MoveTowards stops at the target instead of
    // overshooting.
    t.SetPosition(math::MoveTowards(t.position(), target, kPullSpeed * world().clock().fixedDeltaTime()));
    // A catch at zero distance skips the division; caught at 4 m, a zombie now 1 m away has scale
    // 0.25.
    if (firstDistance > 0) {
        const float s = math::Distance(t.position(), target) / firstDistance;
        t.SetLocalScale(Vec3{s, s, s});
    }
}

void EnemyMagnet::Describe(TypeBuilder<EnemyMagnet>& t) {
    t.Field("_zombieController", &EnemyMagnet::_zombieController);
    t.Field("_navMeshAgent", &EnemyMagnet::_navMeshAgent);
    t.Field("isAvailableFormagnet", &EnemyMagnet::isAvailableFormagnet);
    t.Field("_gamePlayManager", &EnemyMagnet::_gamePlayManager);
    t.Field("firstDistance", &EnemyMagnet::firstDistance);
    t.Field("collided", &EnemyMagnet::collided);
}

}  // namespace sw
