// The player's target choice: every frame outside first-person mode the lists of enemies,
// zombies and breakables near the player are rebuilt from the level's rosters, and one of
// them (or a colorable) becomes the target. The target decides the aiming height, whether
// the player may stay in cover and whether a melee attack starts. All distances are ground
// distances.

#include <limits>

#include "characters/enemy_controller.h"
#include "characters/zombie_controller.h"
#include "core/utilitiess.h"
#include "painting/colorable_controller.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/physics_system.h"
#include "platform/scene/object.h"
#include "platform/scene/transform.h"
#include "platform/scene/world.h"
#include "play/level_services.h"
#include "player/player_controller.h"
#include "world/breakable_on_the_way_controller.h"

namespace sw {

namespace {

constexpr float kNoTarget = 1000;     // [m] the distance of a kind with nothing chosen
constexpr float kMeleeReach = 2;      // [m] an enemy this near is struck
constexpr float kAimAbove = 0.2f;     // [m] above a character's collider centre
constexpr float kBreakableAim = 0.8f;  // [m]
constexpr float kSightCheck = 6;      // [m] a standing zombie this far from its own target must be seen

float CentreHeight(const CapsuleCollider* c) { return c ? c->center.y : 0.0f; }

bool Live(const Ref<BreakableOnTheWayController>& b) { return b && b->object().activeInHierarchy(); }

// The nearest entry of list among those keep accepts; ties keep the earlier one.
template <class T, class Keep>
T* Nearest(const std::vector<Ref<T>>& list, const Vec3& from, float& distance, Keep keep) {
    T* best = nullptr;
    distance = kNoTarget;
    float bestDistance = std::numeric_limits<float>::infinity();
    for (const Ref<T>& r : list) {
        T* item = r.get();
        if (!item || !keep(*item)) continue;
        const float d = Utilitiess::Distance(from, item->transform().position());
        if (d < bestDistance) {
            bestDistance = d;
            best = item;
        }
    }
    if (best) distance = bestDistance;
    return best;
}

}  // namespace

void PlayerController::CalculateDistance() {
    LevelServices* gpm = _gamePlayManager.get();
    if (!gpm) return;
    const std::optional<TargetSeeRanges> ranges = gpm->StageSeeRanges();
    if (!ranges) return;
    _zombies.clear();
    _enemies.clear();
    _breakableOnTheWayObjects.clear();
    const Vec3 p = transform().position();
    for (const Ref<EnemyController>& e : gpm->_allEnemies)
        if (e && Utilitiess::Distance(p, e->transform().position()) <= ranges->enemy) _enemies.push_back(e);
    for (const Ref<ZombieController>& z : gpm->_allZombies)
        if (z && Utilitiess::Distance(p, z->transform().position()) <= ranges->zombie) _zombies.push_back(z);
    auto& breakables = gpm->_allBreakableOnTheWayObjects;
    for (size_t i = 0; i < breakables.size();) {
        if (!Live(breakables[i])) {
            breakables.erase(breakables.begin() + static_cast<std::ptrdiff_t>(i));  // the scan goes on at the same index
            continue;
        }
        if (Utilitiess::Distance(p, breakables[i]->transform().position()) <= ranges->zombie)
            _breakableOnTheWayObjects.push_back(breakables[i]);
        ++i;
    }
}

bool PlayerController::SeesZombie(const ZombieController& zombie) const {
    if (zombie._targetDistance > _shootRange) return false;
    const PhysicsSystem* physics = world().GetSystem<PhysicsSystem>();
    if (!physics || !_targetTransform) return true;
    RayQuery q;
    q.origin = transform().position() + Vec3{0, CentreHeight(_collider.get()) + kAimAbove, 0};
    const Vec3 aim = _targetTransform->position() + Vec3{0, CentreHeight(zombie._collider.get()), 0};
    q.direction = aim - q.origin;
    if (math::Length(q.direction) < 1e-5f) return true;
    q.mask = ~world().layers().MaskOf({"Collider", "FPSTarget", "Armour", "PickedWeapon", "Marble", "AmmoPoint"});
    const std::optional<SceneHit> hit = physics->RayCast(q);
    if (!hit) return true;  // nothing in the way, nothing to judge: the standing zombie stays
    const Object* struck = hit->transform ? &hit->transform->object() : nullptr;
    return struck && (struck == &zombie.object() || struck->transform().IsChildOf(zombie.transform()));
}

void PlayerController::CheckCloserEnemy() {
    if (_melee) return;
    const Vec3 p = transform().position();

    float zombieDistance = kNoTarget;
    ZombieController* zombie =
        Nearest(_zombies, p, zombieDistance, [](const ZombieController& z) { return z._zombieState != ZombieState::Down; });
    float downedDistance = kNoTarget;
    ZombieController* downed =
        Nearest(_zombies, p, downedDistance, [](const ZombieController& z) { return z._zombieState == ZombieState::Down; });
    if (zombie && downed) {
        const bool outOfReach = zombie->_targetDistance > _shootRange;
        const bool unseen = zombie->_targetDistance >= kSightCheck && !SeesZombie(*zombie);
        if (outOfReach || unseen) {
            zombie = downed;
            zombieDistance = downedDistance;
        }
    } else if (!zombie && downed) {
        zombie = downed;
        zombieDistance = downedDistance;
    }

    float enemyDistance = kNoTarget;
    EnemyController* enemy =
        Nearest(_enemies, p, enemyDistance, [](const EnemyController& e) { return e._enemyState != EnemyState::Covered; });
    if (enemy) {
        // A zombie nearer than the enemy wins, unless it is busy biting.
        if (zombie && enemyDistance > zombieDistance && zombie->_zombieState != ZombieState::Attack) {
            enemy = nullptr;
            enemyDistance = kNoTarget;
        }
    } else if (_zombies.empty()) {
        enemy = Nearest(_enemies, p, enemyDistance, [](const EnemyController&) { return true; });
    }

    float colorableDistance = kNoTarget;
    ColorableController* colorable = Nearest(_colorableObjects, p, colorableDistance, [](const ColorableController&) { return true; });

    float breakableDistance = kNoTarget;
    BreakableOnTheWayController* breakable = nullptr;
    if (!_breakableOnTheWayObjects.empty() && Live(_breakableOnTheWayObjects.front()))
        breakable = Nearest(_breakableOnTheWayObjects, p, breakableDistance,
                            [](const BreakableOnTheWayController& b) { return b.object().activeInHierarchy(); });

    ClearTargets();
    if (enemy) {
        _enemyController = enemy;
        _accuricyYPos = CentreHeight(enemy->_collider.get()) + kAimAbove;
        _targetTransform = &enemy->transform();
        _targetDistance = enemyDistance;
        _targeted = true;
        if (_targetDistance <= kMeleeReach && !_meleeLock) MeleeStart();
    } else if (zombie) {
        _zombieController = zombie;
        _accuricyYPos = CentreHeight(zombie->_collider.get()) + kAimAbove;
        _targetTransform = &zombie->transform();
        _targetDistance = zombieDistance;
        _targeted = true;
    } else if (colorable) {
        _colorableController = colorable;
        _accuricyYPos = colorable->ySize * 0.5f;
        _targetTransform = &colorable->transform();
        _targetDistance = colorableDistance;
        _targeted = true;
    } else if (breakable) {
        _breakableOnTheWayController = breakable;
        _accuricyYPos = kBreakableAim;
        _targetTransform = &breakable->transform();
        _targetDistance = breakableDistance;
        _targeted = true;
    } else {
        _targeted = false;
    }
}

void PlayerController::ClearTargets() {
    _enemyController.reset();
    _zombieController.reset();
    _colorableController.reset();
    _breakableOnTheWayController.reset();
}

Vec2 PlayerController::TargetSide(const Transform& cover) {
    if (!_enemyPositionHelper || !_targetTransform) return Vec2{0, 0};
    Transform& frame = *_enemyPositionHelper;
    frame.SetPositionAndRotation(cover.position(), cover.rotation());
    const Vec3 local = frame.InverseTransformPoint(_targetTransform->position());
    return Vec2{local.x, local.z};
}

}  // namespace sw
