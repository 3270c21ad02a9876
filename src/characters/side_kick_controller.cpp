/*
 * Runs a sidekick in two separate modes. Until the formation starts, OnUpdate rebuilds the lists
 * of targets in range, picks the nearest and acts on _sideKickState; an idle sidekick joins once
 * the player is near enough, which starts its fighting and, if there is room, adds it to the
 * player's followers. MakeFormationOperations sets isFormationActive, after which OnUpdate only
 * runs the sidekick to its formation point and fires at breakables. The follower index taken on
 * joining selects that point, so joining has to come first. Choosing a target also sets shootLock,
 * which stays on while there is nothing to shoot.
 */
#include "characters/side_kick_controller.h"

#include <algorithm>

#include "characters/armed_moves.h"
#include "characters/enemy_controller.h"
#include "characters/side_kick_skin.h"
#include "characters/zombie_controller.h"
#include "core/global_vars.h"
#include "core/utilitiess.h"
#include "feedback/side_kick_voices.h"
#include "feedback/vibration_controller.h"
#include "play/event_runner.h"
#include "play/level_services.h"
#include "weapons/heavy_weapon.h"
#include "platform/animation/animator.h"
#include "platform/animation/ragdoll_puppet.h"
#include "platform/assets/template_asset.h"
#include "platform/navigation/nav_agent.h"
#include "platform/physics/capsule_collider.h"
#include "platform/render/particle_effect.h"
#include "platform/scene/object.h"
#include "platform/scene/random.h"
#include "platform/scene/transform.h"
#include "platform/scene/world.h"
#include "play/player_state.h"
#include "world/breakable_on_the_way_controller.h"

namespace sw {

namespace {
constexpr float kNone = 1000;  // distance of an empty target list [m]
}

EnemyTarget* SideKickController::targetEnemy() const { return _enemyController.get(); }

bool SideKickController::targetEnemyCleanTarget() const { return _enemyController && _enemyController->_cleanTarget; }

bool SideKickController::FormationState() const {
    return _sideKickState == SideKickState::GoingFormationPoint || _sideKickState == SideKickState::FiringToLastBreakable;
}

// In formation the look point rides on the target; otherwise, or with a null target, it is
// detached and keeps its place in the world. ChooseTarget runs outside formation mode, so its
// calls normally end in the detaching branch.
void SideKickController::LookAt(Transform* target) {
    if (!_lookatPoint) return;
    if (FormationState() && target) {
        _lookatPoint->SetParent(target, false);
        _lookatPoint->SetLocalPosition(Vec3{0});
    } else {
        _lookatPoint->SetParent(nullptr, true);
    }
}

void SideKickController::Setup() {
    SetupParts(_sideKickSetup.get());
    _sideKickSkin = object().GetComponent<SideKickSkin>();
    isFormationActive = false;
    followLikeSnake = true;
    SetSkin();
}

// Hides the children of the three holders and draws one index for each list. A null or empty
// holder gives an empty list and index 0, which ShowSkin's range test then ignores. Clearing the
// list first lets the method run again without listing a skin twice.
void SideKickController::SetSkin() {
    auto build = [](Transform* holder, std::vector<Ref<Object>>& out) {
        out.clear();
        if (!holder) return;
        for (Transform* c : holder->children()) {
            c->object().SetActive(false);
            out.emplace_back(&c->object());
        }
    };
    build(_idleSkinsHolder.get(), _idleSkins);
    build(_joinedSkinsHolder.get(), _joinedSkins);
    build(_deadSkinsHolder.get(), _deadSkins);
    Random& r = world().random();
    auto draw = [&r](const std::vector<Ref<Object>>& v) { return v.empty() ? 0 : r.Range(0, static_cast<int>(v.size())); };
    idleSkinId = draw(_idleSkins);
    joinedSkinId = draw(_joinedSkins);
    deadSkinId = draw(_deadSkins);
    ShowSkin(true, false, false);
    if (transform().parent()) transform().parent()->SetLocalScale(Vec3{1});
}

// Switches only the three drawn skins; the others stay as SetSkin left them, hidden.
void SideKickController::ShowSkin(bool idle, bool joined, bool dead) {
    auto show = [](std::vector<Ref<Object>>& v, int id, bool on) {
        if (id >= 0 && id < static_cast<int>(v.size()) && v[static_cast<size_t>(id)]) v[static_cast<size_t>(id)]->SetActive(on);
    };
    show(_idleSkins, idleSkinId, idle);
    show(_joinedSkins, joinedSkinId, joined);
    show(_deadSkins, deadSkinId, dead);
}

void SideKickController::OnUpdate() {
    if (_sideKickState == SideKickState::Dead || !_gamePlayManager) return;
    const float dt = static_cast<float>(world().clock().deltaTime());
    // Formation mode returns before the normal tracking, so zombies and enemies are no longer
    // chosen as targets, only breakables.
    if (isFormationActive) {
        if (_sideKickState == SideKickState::GoingFormationPoint) {
            Moving(dt);
            // Being less than 4 from the point is enough. The next state doesn't call Moving, so X
            // and Y are zeroed here and not left at their last values.
            if (_agent && _agent->remainingDistance() < 4) {
                _sideKickState = SideKickState::FiringToLastBreakable;
                if (_animator) {
                    _animator->SetFloat("X", 0);
                    _animator->SetFloat("Y", 0);
                }
            }
        } else if (_sideKickState == SideKickState::FiringToLastBreakable) {
            TrackBreakables();
            ChooseBreakable();
            Looking(dt);
            Shoot();
        }
        return;
    }
    TrackTargets();
    ChooseTarget();
    switch (_sideKickState) {
        case SideKickState::Idle: {
            // A passive sidekick leaves before the listing below, so unlike a passive enemy it
            // isn't put in the level's list here.
            if (_pasif || !_gamePlayManager->_playerInput) break;
            JoiningCheck();
            auto& all = _gamePlayManager->_allSideKicks;
            if (std::none_of(all.begin(), all.end(), [this](const Ref<SideKickController>& s) { return s.get() == this; }))
                all.emplace_back(this);
            break;
        }
        case SideKickState::TakeCover:
            Moving(dt);
            Shoot();
            // As for the enemy, a zombie target near the goal leads to TakeCover again instead of
            // Covering.
            if (_zombieController && _agent && _agent->remainingDistance() < 4)
                TakeCover();
            else if (_agent && ArmedMoves::Arrived(*_agent))
                Covering();
            break;
        case SideKickState::Covering:
            if (_collider) ArmedMoves::EaseCollider(*_collider, 1, 0.5f, dt);
            break;
        case SideKickState::Aiming:
            if (_collider) ArmedMoves::EaseCollider(*_collider, 2, 1, dt);
            break;
        // Cover ends here when its point is unusable or the target is a zombie or an enemy; a
        // breakable or the player as target doesn't end it.
        case SideKickState::Covered: {
            const bool lost = !ArmedMoves::Usable(_gamePlayManager->coverPoses, _currentCoverPoint.get());
            if (lost || _zombieController) {
                CancelInvoke("Aiming");
                Aiming();
            }
            if (lost || _enemyController) {
                CancelInvoke("Aiming");
                Aiming();
            }
            break;
        }
        case SideKickState::Aimed: Shoot(); break;
        case SideKickState::Rush:
            Moving(dt);
            Shoot();
            if (_agent && _agent->enabled() && _targetTransform) _agent->SetGoal(_targetTransform->position());
            break;
        case SideKickState::HeavyWeaponEquipping:
            Moving(dt);
            Shoot();
            if (_agent && ArmedMoves::Arrived(*_agent)) HeavyWeaponEquip();
            break;
        case SideKickState::HeavyWeaponEquipped:
            GoToHeavyWeaponHold();
            Moving(dt);
            Shoot();
            break;
        default: break;
    }
}

// Rebuilds the three lists from the level's on each call, so a target that was destroyed,
// deactivated or left behind drops out in the same frame. A distance of exactly _targetSeeRange
// still counts as in range.
void SideKickController::TrackTargets() {
    const Vec3 me = transform().position();
    auto inRange = [&](const Component* c) {
        return c && c->object().activeInHierarchy() && Utilitiess::Distance(me, c->transform().position()) <= _targetSeeRange;
    };
    _zombies.clear();
    for (auto& z : _gamePlayManager->_allZombies)
        if (inRange(z.get())) _zombies.push_back(z);
    _enemies.clear();
    for (auto& e : _gamePlayManager->_allEnemies)
        if (inRange(e.get())) _enemies.push_back(e);
    _breakablesOnTheWay.clear();
    for (auto& b : _gamePlayManager->_allBreakableOnTheWayObjects)
        if (inRange(b.get())) _breakablesOnTheWay.push_back(b);
}

namespace {
// Empty references are skipped and the first of equal distances wins: 12, 7, 7 returns the second
// entry with 7. Testing best lets the first candidate in even beyond kNone. Without a candidate
// the result is null and the distance kNone, so that an empty list loses the comparisons in
// ChooseTarget.
template <class T>
T* Nearest(const std::vector<Ref<T>>& list, const Vec3& me, float& distance) {
    T* best = nullptr;
    distance = kNone;
    for (auto& r : list) {
        if (!r) continue;
        const float d = Utilitiess::Distance(me, r->transform().position());
        if (!best || d < distance) {
            best = r.get();
            distance = d;
        }
    }
    return best;
}

float CentreY(const Component& c) {
    auto* col = c.object().GetComponent<CapsuleCollider>();
    return col ? col->center.y : 1;
}
}  // namespace

void SideKickController::ChooseTarget() {
    const Vec3 me = transform().position();
    float dz, de, db;
    ZombieController* z = Nearest(_zombies, me, dz);
    EnemyController* e = Nearest(_enemies, me, de);
    BreakableOnTheWayController* b = Nearest(_breakablesOnTheWay, me, db);
    // The lock and the controllers are set before the player is looked up, so fire is held even
    // without a player; the old _targetTransform then stays.
    if (!z && !e && !b) {
        shootLock = true;
        _zombieController = nullptr;
        _enemyController = nullptr;
        _breakableOnTheWayController = nullptr;
        PlayerState* p = Player();
        Transform* pt = PlayerTransform();
        if (!p || !pt) return;
        _targetTransform = pt;
        _targetDistance = Utilitiess::Distance(me, pt->position());
        const float centre = p->_collider ? p->_collider->center.y : 1;
        _accuricyYPos = AutomaticWeapon() ? centre + 0.2f : centre;
        LookAt(pt);
        return;
    }
    shootLock = false;
    Component* chosen = nullptr;
    float d = 0;
    // An empty list enters with 1000, so it loses as long as real distances stay below that. Ties
    // go to the zombie first, then to the enemy. With 9, 7 and 5 for zombie, enemy and breakable,
    // the enemy beats the zombie and the breakable then beats the enemy, so d becomes 5.
    if (dz > de) {
        if (de <= db) chosen = e, d = de;
        else chosen = b, d = db;
    } else {
        if (dz <= db) chosen = z, d = dz;
        else chosen = b, d = db;
    }
    // One of the three is left set, as a kind without a candidate is null and can't equal the
    // chosen target. OnUpdate and targetEnemy tell the kind of target by these pointers.
    _zombieController = chosen == z ? z : nullptr;
    _enemyController = chosen == e ? e : nullptr;
    _breakableOnTheWayController = chosen == b ? b : nullptr;
    _targetTransform = &chosen->transform();
    _targetDistance = d;
    // A breakable is aimed at with a fixed height of 1, a zombie or an enemy at its centre plus
    // 0.2, which is 1.2 without a capsule.
    _accuricyYPos = chosen == b ? 1 : CentreY(*chosen) + 0.2f;
    LookAt(_targetTransform.get());
}

void SideKickController::TrackBreakables() {
    const Vec3 me = transform().position();
    _breakablesOnTheWay.clear();
    for (auto& b : _gamePlayManager->_allBreakableOnTheWayObjects)
        if (b && Utilitiess::Distance(me, b->transform().position()) <= _targetSeeRange) _breakablesOnTheWay.push_back(b);
}

void SideKickController::ChooseBreakable() {
    float db;
    BreakableOnTheWayController* b = Nearest(_breakablesOnTheWay, transform().position(), db);
    _zombieController = nullptr;
    _enemyController = nullptr;
    if (!b) {
        // A null target makes Looking return early, and the lock holds fire until a breakable
        // comes into range.
        _targetTransform = nullptr;
        _breakableOnTheWayController = nullptr;
        shootLock = true;
        return;
    }
    shootLock = false;
    _breakableOnTheWayController = b;
    _targetTransform = &b->transform();
    _targetDistance = db;
    _accuricyYPos = 1;
    LookAt(_targetTransform.get());
}

// Wakes an idle sidekick once the player is within _playerSeeRange, the limit included; without a
// player nothing happens.
void SideKickController::JoiningCheck() {
    Transform* pt = PlayerTransform();
    if (!pt || Utilitiess::Distance(transform().position(), pt->position()) > _playerSeeRange) return;
    ShowSkin(false, true, false);
    // Enemies test this same flag in SightingCheck, so a joining sidekick alerts them at any
    // distance.
    _gamePlayManager->_thereIsNoise = true;
    StartRoutine(FirePatern());
    if (_animator) _animator->SetTrigger("Active");
    PrepeareBehaviour();
    Voice(1);
    Invoke("ShootLockFalse", 1);
    StartRoutine(AddToPlayerFollowerPart());
}

// The vibration and the creation of the puff come before the follower limit is tested, so they
// also happen for a sidekick that finds kMaxFollowers already reached. Such a sidekick gets no
// order id and isn't added to the list.
Routine SideKickController::AddToPlayerFollowerPart() {
    GlobalVars* g = _gamePlayManager ? _gamePlayManager->globalVars.get() : nullptr;
    if (g && g->vibrationController) g->vibrationController->Vibrate(HapticPattern::HeavyImpact);
    if (puff) {
        _sp = world().Instantiate(*puff, nullptr, false);
        if (_sp) _sp->transform().SetPosition(transform().position() + Vec3{0, 0.5f, 0});
    }
    PlayerState* p = Player();
    if (!p || static_cast<int>(p->followerSideKicks.size()) >= kMaxFollowers) co_return;
    // Read before the append, so the id equals the sidekick's own index: with two followers it
    // becomes 2, and the list then holds three.
    followLikeSnakeOrderId = static_cast<int>(p->followerSideKicks.size());
    p->followerSideKicks.emplace_back(&transform());
    if (_sp)
        if (auto* fx = _sp->GetComponentInChildren<ParticleEffect>()) fx->Play();
    co_await Wait(0.2f);
    transform().SetLocalScale(Vec3{1});
}

// The player's follower list is emptied, yet the sidekick keeps the order id it took on joining,
// and that id picks its point. Fire stays locked until ChooseBreakable finds a target.
void SideKickController::MakeFormationOperations() {
    isFormationActive = true;
    if (PlayerState* p = Player()) p->followerSideKicks.clear();
    _enemyController = nullptr;
    _breakableOnTheWayController = nullptr;
    _zombieController = nullptr;
    shootLock = true;
    // A sidekick whose order id has no formation point (after deaths, or past the points)
    // keeps its place.
    const auto& points = _gamePlayManager ? _gamePlayManager->formations : std::vector<Ref<Transform>>{};
    // Both ends are tested: with four points, an id of 4 or one below 0 yields null.
    Transform* point = followLikeSnakeOrderId >= 0 && followLikeSnakeOrderId < static_cast<int>(points.size())
                           ? points[static_cast<size_t>(followLikeSnakeOrderId)].get()
                           : nullptr;
    _sideKickState = SideKickState::GoingFormationPoint;
    // With nowhere to run, the sidekick goes straight to the firing state, and the agent's old
    // path is dropped so that it no longer leads away from this spot.
    if (!point) {
        _sideKickState = SideKickState::FiringToLastBreakable;
        if (_agent && _agent->enabled()) {
            _agent->SetSimulatedPosition(transform().position());
            _agent->ClearPath();
        }
        return;
    }
    _targetTransform = point;
    _targetDistance = Utilitiess::Distance(transform().position(), point->position());
    // The agent is put at the body's position and its old path cleared before the goal is set, so
    // that the new path starts where the sidekick really stands.
    if (_agent && _agent->enabled()) {
        _agent->speed = 8;
        _agent->SetSimulatedPosition(transform().position());
        _agent->ClearPath();
        _agent->SetGoal(point->position());
    }
}

void SideKickController::FireLockAfterPlayerStop() { StartRoutine(FireLockAfterPlayerStopIE()); }

// Raises levelFinished 5 s after the routine starts and doesn't lower it again; a further call of
// FireLockAfterPlayerStop starts another wait.
Routine SideKickController::FireLockAfterPlayerStopIE() {
    co_await Wait(5);
    levelFinished = true;
}

// Blends by the player's motion, not by its own velocity as the enemy does: an animatorPos.x of
// 0.3 gives (0.3, 1), or (0.3, 0) once stopCharacter is set. Without a player it is (0, 0).
Vec2 SideKickController::MoveBlend() const {
    PlayerState* p = Player();
    return Vec2{p ? p->animatorPos.x : 0.0f, p && !p->stopCharacter ? 1.0f : 0.0f};
}

// Needs a formation state and a target; OnUpdate calls it only while the sidekick fires at
// breakables.
void SideKickController::Looking(float dt) {
    if (!FormationState() || !_targetTransform) return;
    Look(0, Vec3{0}, true, dt);
}

// Invoke and CancelInvoke above use the strings ShootLockFalse and Aiming, so these must stay
// equal to the names registered here. RaggdolSideKick is bound straight to Ragdoll, where the
// enemy goes through a method of its own.
void SideKickController::Describe(TypeBuilder<SideKickController>& t) {
    t.Field("_sideKickSetup", &SideKickController::_sideKickSetup);
    t.Field("_pasif", &SideKickController::_pasif);
    t.Field("_noGrenade", &SideKickController::_noGrenade);
    t.Field("_spawnHelperType", &SideKickController::_spawnHelperType);
    t.Field("_eventingScripts", &SideKickController::_eventingScripts);
    t.Field("_targetSeeRange", &SideKickController::_targetSeeRange);
    t.Field("_playerSeeRange", &SideKickController::_playerSeeRange);
    t.Field("_shootRange", &SideKickController::_shootRange);
    t.Field("_preDefinedCoverPoint", &SideKickController::_preDefinedCoverPoint);
    t.Field("onlyAim", &SideKickController::onlyAim);
    t.Field("ragdoll", &SideKickController::ragdoll);
    t.Field("_health", &SideKickController::_health);
    t.Field("_groundYPos", &SideKickController::_groundYPos);
    t.Field("_cleanTarget", &SideKickController::_cleanTarget);
    t.Field("fireRatePaternValue", &SideKickController::fireRatePaternValue);
    t.Field("_spawnedSideKick", &SideKickController::_spawnedSideKick);
    t.Field("followLikeSnake", &SideKickController::followLikeSnake);
    t.Field("puff", &SideKickController::puff);
    t.Field("zombieColliderGO", &SideKickController::zombieColliderGO);
    t.Field("_idleSkinsHolder", &SideKickController::_idleSkinsHolder);
    t.Field("_joinedSkinsHolder", &SideKickController::_joinedSkinsHolder);
    t.Field("_deadSkinsHolder", &SideKickController::_deadSkinsHolder);
    t.Field("levelFinished", &SideKickController::levelFinished);
    t.Op("Setup", &SideKickController::Setup);
    t.Op("SetSkin", &SideKickController::SetSkin);
    t.Op("MakeFormationOperations", &SideKickController::MakeFormationOperations);
    t.Op("FireLockAfterPlayerStop", &SideKickController::FireLockAfterPlayerStop);
    t.Op("TakeCover", &SideKickController::TakeCover);
    t.Op("Covering", &SideKickController::Covering);
    t.Op("Covered", &SideKickController::Covered);
    t.Op("Aiming", &SideKickController::Aiming);
    t.Op("Aimed", &SideKickController::Aimed);
    t.Op("Rush", &SideKickController::Rush);
    t.Op("HeavyWeaponEquip", &SideKickController::HeavyWeaponEquip);
    t.Op("ShootLockFalse", &SideKickController::ShootLockFalse);
    t.Op("CancelGroke", &SideKickController::CancelGroke);
    t.Op("CapacityDowner", &SideKickController::CapacityDowner);
    t.Op("DeadWithZombie", &SideKickController::DeadWithZombie);
    t.Op("Hit", &SideKickController::Hit);
    t.Op("HitEnd", &SideKickController::HitEnd);
    t.Op("RaggdolSideKick", &SideKickController::Ragdoll);
    t.Op("ZombieEating", &SideKickController::ZombieEating);
}

}  // namespace sw
