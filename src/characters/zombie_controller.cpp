/*
 * Drives a zombie through a state shared by frame code, animation callbacks and repeating
 * invocations. OnCreated finds the parts, OnStarted settles behaviour and look, and OnUpdate then
 * handles sighting, speed and washing. Sighting mostly sets animator triggers, and callbacks such
 * as SetWalkAnimations and AttackState write _zombieState in turn. That state gates the path
 * updates, the steering after the animation step and the bite checks, so a change to one writer
 * reaches all of them. escapeStatus runs beside it and records whether the zombie is still
 * escaping, has escaped or was washed.
 */
#include "characters/zombie_controller.h"

#include <algorithm>

#include "camera/deactivate_me.h"
#include "characters/enemy_controller.h"
#include "camera/flicker.h"
#include "characters/zombie_damage_controller.h"
#include "core/game_datas.h"
#include "core/global_vars.h"
#include "core/utilitiess.h"
#include "feedback/make_noise.h"
#include "play/event_runner.h"
#include "play/level_services.h"
#include "painting/painter_controller.h"
#include "platform/animation/animation_clip.h"
#include "platform/animation/animator.h"
#include "platform/log/log.h"
#include "platform/navigation/nav_agent.h"
#include "platform/navigation/navigation.h"
#include "platform/navigation/navigation_system.h"
#include "platform/physics/capsule_collider.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/object.h"
#include "platform/scene/transform.h"
#include "platform/scene/world.h"
#include "play/player_state.h"
#include "characters/zombie_off_screen_indicator.h"
#include "world/coin_hit.h"

namespace sw {

namespace {

constexpr int kSfxWashed = 108;
constexpr float kSpeedDamp = 0.5f;  // [s]
constexpr float kBiteDistance = 0.7f;  // [m] held in front of the target while eating
constexpr int kRandomPointAttempts = 30;

// A missing holder gives an empty list, which the skin code takes as no variant to show. Only
// direct children are listed, so each child of a holder is one whole skin.
std::vector<Ref<Object>> ChildrenOf(Transform* holder) {
    std::vector<Ref<Object>> out;
    if (!holder) return out;
    for (Transform* c : holder->children()) out.emplace_back(&c->object());
    return out;
}

void SetShown(const Ref<Object>& o, bool shown) {
    if (o) o->SetActive(shown);
}

}  // namespace

// ---- created and started ----

void ZombieController::OnCreated() {
    _gamePlayManager = LevelServices::Of(world());
    _collider = object().GetComponent<CapsuleCollider>();
    _zombiSkins = ChildrenOf(_zombiSkinsHolder.get());
    _zombiHitSkins = ChildrenOf(_zombiHitSkinsHolder.get());
    _zombiEscapedSkins = ChildrenOf(_zombiEscapedSkinsHolder.get());
    _zombiBossSkins = ChildrenOf(_zombiBossSkinsHolder.get());
    // The animator's clip override slots are its own, so each zombie can draw its variants.
    _animator = object().GetComponentInChildren<Animator>(true);
    _agent = object().GetComponent<NavAgent>();
    if (_agent) {
        // The agent moves the body but must not turn it. OnAfterAnimationStep does the turning, in
        // chosen states and at its own rate, and with updateRotation on the two would compete for
        // the heading.
        _agent->updatePosition = true;
        _agent->updateRotation = false;
    }
    _damageController = object().GetComponentInChildren<ZombieDamageController>(true);
    _zombieOffScreenIndicator = object().GetComponentInChildren<ZombieOffScreenIndicator>(true);
    _coinHit = object().GetComponentInChildren<CoinHit>(true);
    _flicker = object().GetComponentInChildren<Flicker>(true);
    SetShown(umbrellaOpen, false);
    SetShown(umbrellaClose, true);
    _myTransform = &transform();
}

void ZombieController::OnStarted() {
    Random& random = world().random();
    // The upper bound is left out for whole numbers, so the draw is 0, 1 or 2: one zombie in three
    // hunts and two in three flee. It has to be settled here, because sighting, the path updates
    // and the idle, walk and run callbacks pass over a zombie whose behaviour is still Random.
    if (_zombieMechanismBehaviour == ZombieMechanismBehaviour::Random)
        _zombieMechanismBehaviour = random.Range(0, 3) == 0 ? ZombieMechanismBehaviour::Follow : ZombieMechanismBehaviour::RunAway;
    if (_gamePlayManager) _gamePlayManager->_allZombies.emplace_back(this);
    ResetZombie();
    SetZombieSkin();
    wanderTimer = 0;
    zombiePaintWeightStarted = zombiePaintWeight;
    if (skinnedMeshRenderer) {
        skinnedMeshRenderer->SetFloat(0, "_fillAmount", 0);
        skinnedMeshRenderer->SetFloat(0, "_ySize", ySize);
    }
    // OnCreated left the closed umbrella showing. Both are hidden now, since only the one zombie
    // in three that starts the routine below goes on to carry one.
    SetShown(umbrellaOpen, false);
    SetShown(umbrellaClose, false);
    if (random.Range(0, 3) == 0) StartRoutine(UmbrellaRoutine());
    // The third material draws only where the zombie is hidden behind other geometry.
    if (skinnedMeshRenderer && skinnedMeshRenderer->materialCount() > 2) skinnedMeshRenderer->SetFloat(2, "_ZTest", 5);
}

// Brings back what a bite, a wash or an escape switched off: the agent is enabled and the capsule
// regains its standing size. Triggers are cleared because one that is set but not yet consumed
// would otherwise start a transition out of the fresh idle state.
void ZombieController::ResetZombie() {
    _zombieState = ZombieState::idle;
    if (_damageController) _damageController->ResetDamage();
    if (_agent) _agent->SetEnabled(true);
    if (_collider) _collider->SetEnabled(true);
    SetCollider({0, 1, 0}, 2);
    ResetTriggers({"Active", "Hit", "Run", "Attack"});
    if (_animator) {
        _animator->SetFloat("Speed", 0);
        _animator->SetFloat("HitAngle", 0);
    }
}

void ZombieController::SetZombieSkin() {
    // The level start dresses zombies before they were ever active: find the bodies now.
    if (_zombiSkins.empty()) _zombiSkins = ChildrenOf(_zombiSkinsHolder.get());
    if (_zombiHitSkins.empty()) _zombiHitSkins = ChildrenOf(_zombiHitSkinsHolder.get());
    if (_zombiEscapedSkins.empty()) _zombiEscapedSkins = ChildrenOf(_zombiEscapedSkinsHolder.get());
    if (_zombiBossSkins.empty()) _zombiBossSkins = ChildrenOf(_zombiBossSkinsHolder.get());
    if (!_damageController) _damageController = object().GetComponentInChildren<ZombieDamageController>(true);

    // Hiding comes before the draw, so dressing a zombie a second time does not leave two bodies
    // showing.
    for (const auto* list : {&_zombiSkins, &_zombiHitSkins, &_zombiBossSkins})
        for (const auto& o : *list) SetShown(o, false);
    Random& random = world().random();
    if (boss) _lifeCount = static_cast<int>(_lives.size());
    // Each index is compared with its list's size wherever it is used, which covers holders that
    // have no children. The hit skin is only drawn here, for the marbles, the flicker and the
    // escape to refer to later.
    skinId = random.Range(0, static_cast<int>(_zombiSkins.size()));
    hitSkinId = random.Range(0, static_cast<int>(_zombiHitSkins.size()));
    if (boss) escapedSkinId = random.Range(0, static_cast<int>(_zombiEscapedSkins.size()));
    if (skinId < static_cast<int>(_zombiSkins.size())) SetShown(_zombiSkins[static_cast<size_t>(skinId)], true);
    if (_damageController) _damageController->EnableRequiredMarbles(hitSkinId);
    // An ordinary zombie's root is put back to scale one, while a boss keeps the scale it was
    // placed with.
    if (!boss)
        if (Transform* root = transform().parent()) root->SetLocalScale(math::kOne);
}

// Answers true once per zombie, on the step from Escaping to Escaped. A washed zombie gets false,
// so being washed first rules out a later escape by this way.
bool ZombieController::ReachSafeArea() {
    if (escapeStatus != ZombieEscapeStatus::Escaping) return false;
    escapeStatus = ZombieEscapeStatus::Escaped;
    Escaped();
    return true;
}

void ZombieController::Escaped() {
    if (skinId < static_cast<int>(_zombiSkins.size())) SetShown(_zombiSkins[static_cast<size_t>(skinId)], false);
    if (hitSkinId < static_cast<int>(_zombiHitSkins.size())) SetShown(_zombiHitSkins[static_cast<size_t>(hitSkinId)], false);
    if (escapedSkinId < static_cast<int>(_zombiEscapedSkins.size()))
        SetShown(_zombiEscapedSkins[static_cast<size_t>(escapedSkinId)], true);
    // The skins above are swapped on each call, but the agent and the animator are handled only
    // the first time.
    if (isDancing) return;
    if (_agent) _agent->SetEnabled(false);
    ResetTriggers({"Active", "Hit", "Run", "Attack", "Walkk"});
    if (_animator) _animator->SetBool("Dancing", true);
    isDancing = true;
}

// ---- each frame ----

void ZombieController::OnUpdate() {
    if (_zombieState == ZombieState::Death) return;
    const float dt = static_cast<float>(world().clock().deltaTime());
    const bool follow = _zombieMechanismBehaviour == ZombieMechanismBehaviour::Follow;
    const bool runAway = _zombieMechanismBehaviour == ZombieMechanismBehaviour::RunAway;
    if (follow) {
        if (_zombieState == ZombieState::idle) {
            CheckTarget();
            return;  // an idle hunter neither washes nor holds its height
        }
        CheckCloserEnemy();
        if (_zombieState == ZombieState::Following && _animator)
            _animator->SetFloat("Speed", _maxSpeed * 0.5f, kSpeedDamp, dt);
    }
    if (runAway) {
        CheckTarget();
        if (_zombieState == ZombieState::Wander) {
            if (_animator) _animator->SetFloat("Speed", _maxSpeed / 1.3f, kSpeedDamp, dt);
            Wander();
        }
        if (_zombieState == ZombieState::RunAway && _animator)
            _animator->SetFloat("Speed", _maxSpeed / 1.1f, kSpeedDamp, dt);
    }
    if (follow || runAway) {
        if (_zombieState == ZombieState::Attack && _targetTransform) {
            // The goal lies 0.7 m short of the target along the zombie's own facing, so the bodies
            // do not merge. Each frame closes a share of the gap: at 0.02 s it is 8%, and from
            // 0.25 s upward the clamp makes it the whole gap without overshoot.
            const Vec3 point = _targetTransform->position() - transform().forward() * kBiteDistance;
            const Vec3 pos = transform().position();
            transform().SetPosition(pos + (point - pos) * math::Clamp01(4 * dt));
        }
        // The height is pinned last, so it overrides whatever the agent or the slide toward the
        // target did to it this frame.
        Vec3 pos = transform().position();
        pos.y = _groundYPos;
        transform().SetPosition(pos);
    }
    Washing(dt);
}

// fillRate is what is left to wash off. It falls only while the zombie is in the spray without an
// umbrella, and climbs back by deFillSpeed otherwise, so a broken-off wash loses ground. With
// fillSpeed 0.45, going from 1 to the limit of 0.1 takes 2 s in the spray.
void ZombieController::Washing(float dt) {
    if (!painted) {
        if (!inside || hasUmbrella) fillRate += deFillSpeed * dt;
        else fillRate -= fillSpeed * dt;
        fillRate = std::clamp(fillRate, 0.0f, 1.0f);
        if (skinnedMeshRenderer) skinnedMeshRenderer->SetFloat(0, "_fillAmount", fillRate);
    }
    if (fillRate > 0.1f || painted) return;
    // Set before anything else, as it is what keeps the count, the sound and the coins below to
    // one time per zombie. It also freezes fillRate, so a washed zombie cannot fill up again.
    painted = true;
    escapeStatus = ZombieEscapeStatus::Washed;
    LevelServices* gpm = _gamePlayManager.get();
    if (gpm) {
        if (gpm->_makeNoise) gpm->_makeNoise->PlaySFX(kSfxWashed);
        // The zombie that brings the count to 0 ends the stage: with two left, the first wash
        // gives 1 and the second gives 0. Lowering it twice for one zombie would end the stage
        // early.
        gpm->activeZombies -= 1;
        log::Debug("_gamePlayManager.activeZombies:" + std::to_string(gpm->activeZombies));
        if (gpm->activeZombies <= 0) gpm->StageEndNewAfterTime();
    }
    if (_flicker) {
        if (hitSkinId < static_cast<int>(_zombiHitSkins.size())) _flicker->GFX.push_back(_zombiHitSkins[static_cast<size_t>(hitSkinId)]);
        _flicker->FlickerRoutineWithoutMove(0.1f);
    }
    // A disabled agent also stops CalculatePathToPlayer and OnAfterAnimationStep, which both
    // return at once without it. The repeating invocations may therefore go on without moving the
    // dancing zombie.
    if (_agent) _agent->SetEnabled(false);
    ResetTriggers({"Active", "Hit", "Run", "Attack", "Walkk"});
    if (_animator) _animator->SetBool("Dancing", true);
    if (_coinHit) _coinHit->CoinHitParticle(transform().position());
}

void ZombieController::OnTriggerEnter(Collider& other) {
    // The spray is a trigger volume tagged "Player"; the player's own body is not.
    if (other.isTrigger && other.object().CompareTag("Player") && escapeStatus == ZombieEscapeStatus::Escaping) inside = true;
}

void ZombieController::OnTriggerExit(Collider& other) {
    // Unlike entering, leaving does not ask for escapeStatus. If it did, a zombie whose status
    // changed within the spray would keep inside set after walking out.
    if (other.isTrigger && other.object().CompareTag("Player")) inside = false;
}

void ZombieController::OnParticleCollision(Object& other) { log::Info(other.name()); }

// ---- sighting and paths ----

Vec3 ZombieController::PlayerPosition() const {
    const LevelServices* gpm = _gamePlayManager.get();
    const PlayerState* player = gpm ? gpm->_playerController.get() : nullptr;
    // Without a player the zombie's own position is returned, which makes a measured distance 0
    // and so looks like a player close by. CheckTarget therefore makes sure that there is a player
    // before it measures.
    if (!player) return transform().position();
    return player->_myTransform ? player->_myTransform->position() : player->transform().position();
}

void ZombieController::CheckTarget() {
    LevelServices* gpm = _gamePlayManager.get();
    if (!gpm || !gpm->_playerInput || !gpm->_playerController) return;
    const Vec3 me = transform().position();
    const bool playerNear = Utilitiess::Distance(me, PlayerPosition()) <= _targetSeeRange;
    if (_zombieMechanismBehaviour == ZombieMechanismBehaviour::Follow) {
        // A hunter looks for a reason to wake only while idle. Waking does not change the state
        // here: ZombieSaw sets a trigger, and SetWalkAnimations makes it Following once the walk
        // clip's state is entered.
        if (_zombieState != ZombieState::idle) return;
        if (playerNear) {
            if (!dontStartMusic) gpm->StartMusic();
            ZombieSaw();
            return;
        }
        // Enemies and painters only wake the zombie; whom it hunts is chosen afterwards.
        for (auto& e : gpm->_allEnemies)
            if (e && Utilitiess::Distance(me, e->transform().position()) <= _targetSeeRange) {
                ZombieSaw();
                break;
            }
        for (auto& p : gpm->_allPainters)
            if (p && Utilitiess::Distance(me, p->transform().position()) <= _targetSeeRange) {
                ZombieSaw();
                return;
            }
        return;
    }
    if (_zombieMechanismBehaviour != ZombieMechanismBehaviour::RunAway) return;
    if (playerNear) {
        if (!dontStartMusic) gpm->StartMusic();
        // ZombieSaw runs only on the change into RunAway, since it would add another repeating
        // path update on every frame the player stays near. The state is written after it, as the
        // test needs the old value.
        if (_zombieState != ZombieState::RunAway) ZombieSaw();
        _zombieState = ZombieState::RunAway;
    } else if (_zombieState != ZombieState::Wander) {
        // A timer of 0 makes the Wander call later in this frame choose a point at once instead of
        // finishing an old wait.
        timer = 0;
        _zombieState = ZombieState::Wander;
        if (_animator) _animator->SetTrigger("Walkk");
    }
}

void ZombieController::ZombieSaw() {
    Random& random = world().random();
    if (_zombieMechanismBehaviour == ZombieMechanismBehaviour::RunAway) {
        if (_animator) _animator->SetTrigger("Runn");
        // The first update comes after half a second, then at an interval drawn per call, which
        // tends to spread the path computations of a crowd over different frames.
        InvokeRepeating("CalculatePathToPlayer", 0.5f, random.Range(0.5f, 1.5f));
        return;
    }
    if (_animator) _animator->SetTrigger("Active");
    // Each call adds one more repeating update; all end when the zombie cancels its invocations.
    InvokeRepeating("CalculatePathToPlayer", 0.5f, boss ? random.Range(0.1f, 0.5f) : random.Range(0.5f, 1.5f));
}

// No enemies are compared, whatever the name says: the target is the player, and _targetDistance
// is refreshed with it. During a bite the target stays fixed, and without a player the previous
// one is kept.
void ZombieController::CheckCloserEnemy() {
    if (_zombieState == ZombieState::Attack || _zombieState == ZombieState::Death) return;
    _painterController.reset();
    LevelServices* gpm = _gamePlayManager.get();
    PlayerState* player = gpm ? gpm->_playerController.get() : nullptr;
    if (!player) return;
    _targetTransform = player->_myTransform ? player->_myTransform.get() : &player->transform();
    _targetDistance = Utilitiess::Distance(transform().position(), _targetTransform->position());
}

void ZombieController::CalculatePathToPlayer() {
    NavAgent* agent = _agent.get();
    if (!agent || !agent->enabled()) return;
    if (_zombieMechanismBehaviour == ZombieMechanismBehaviour::Follow) {
        // The invocation keeps repeating through hits and other states, so the state is tested on
        // each call and the updates take effect again by themselves when the zombie is back in
        // Following.
        if (_zombieState != ZombieState::Following || !_targetTransform) return;
        const Vec3 goal = _targetTransform->position();
        const NavPath path = agent->ComputePath(goal);
        // A complete path is followed as computed. For a partial or failed one the goal itself is
        // handed to the agent, which leaves it to the agent how near it can get.
        if (path.status == NavPathStatus::Complete) agent->FollowPath(path);
        else agent->SetGoal(goal);
        return;
    }
    if (_zombieMechanismBehaviour != ZombieMechanismBehaviour::RunAway || _zombieState != ZombieState::RunAway) return;
    // A fleeing zombie does not steer by the player at all: it draws a random point around itself,
    // which may even lie on the player's side.
    Vec3 point;
    // With no point near the mesh the zombie keeps its course rather than heading for the origin.
    if (!RandomPointNew(transform().position(), 6, point)) return;
    newPos = point;
    agent->SetGoal(newPos);
    const NavPath path = agent->ComputePath(newPos);
    if (path.status == NavPathStatus::Complete) agent->FollowPath(path);
    else agent->SetGoal(newPos);
}

// Draws up to 30 points in a sphere around the centre and takes the first with navigation mesh
// within 1 m. The result can thus lie a little outside the range, up to 7 m away for a range of 6.
// On failure it is the origin, so callers must look at the return value before they use it.
bool ZombieController::RandomPointNew(Vec3 center, float range, Vec3& result) {
    result = math::kZero;
    const NavigationSystem* nav = world().GetSystem<NavigationSystem>();
    const NavigationService* service = nav ? nav->service() : nullptr;
    if (!service) return false;
    Random& random = world().random();
    for (int i = 0; i < kRandomPointAttempts; ++i) {
        NavSampleParams q;
        q.position = center + random.InsideUnitSphere() * range;
        q.maxDistance = 1.0f;
        const NavSampleResult hit = service->FindNearestPoint(q);
        if (hit.found()) {
            result = hit.position;
            return true;
        }
    }
    return false;
}

void ZombieController::Wander() {
    timer += static_cast<float>(world().clock().deltaTime());
    if (timer >= wanderTimer) {
        // wanderTimer is 0 from the start, so -8 means the next point is due in 8 s. The wait
        // begins even when no point was found, which keeps the search from running on every frame.
        timer = -8;
        Vec3 point;
        if (RandomPointNew(transform().position(), 10, point)) {
            newPos = point;
            if (_agent && _agent->enabled()) _agent->SetGoal(newPos);
        }
    }
    // Arriving early cuts the wait short: within 0.3 m of the goal the timer returns to 0 and the
    // next call picks a new point.
    if (math::Distance(transform().position(), newPos) <= 0.3f) timer = 0;
}

void ZombieController::OnAfterAnimationStep() {
    const bool follow = _zombieMechanismBehaviour == ZombieMechanismBehaviour::Follow;
    const bool runAway = _zombieMechanismBehaviour == ZombieMechanismBehaviour::RunAway;
    if (!follow && !runAway) return;
    NavAgent* agent = _agent.get();
    if (!agent || !agent->enabled() || !_animator) return;
    const float dt = static_cast<float>(world().clock().deltaTime());
    // The clip drives the speed; the agent carries the body along the mesh at it.
    if (dt > 0) agent->SetVelocity(_animator->deltaPosition() / dt);
    bool steer = false;
    const ZombieState s = _zombieState;
    // A boss turns in every state but these four, so it still turns while hit, whereas the others
    // turn only while they are travelling.
    if (boss) steer = s != ZombieState::idle && s != ZombieState::Attack && s != ZombieState::Down && s != ZombieState::Standing;
    else if (runAway) steer = s == ZombieState::RunAway || s == ZombieState::Wander;
    else steer = s == ZombieState::Following;
    Vec3 desired = agent->desiredVelocity();
    // Dropping the height keeps the body upright. What remains can be almost nothing when the
    // agent is at rest, and normalizing that would give no usable direction, so the heading is
    // kept.
    desired.y = 0;
    if (!steer || glm::length(desired) < 1e-5f) return;
    // With an angularSpeed of 120 and a step of 0.02 s a fleeing zombie turns at most 2.4 degrees
    // and a hunter 7.2, so hunters cut corners more tightly.
    const float maxDegrees = agent->angularSpeed * dt * (follow ? 3.0f : 1.0f);
    const Quat goal = math::LookRotation(glm::normalize(desired), math::kUp);
    transform().SetRotation(math::RotateTowards(transform().rotation(), goal, maxDegrees));
}

// ---- state callbacks ----

void ZombieController::PutRandomClip(const std::vector<AssetRef<AnimationClip>>& clips, const std::string& slot) {
    // With no clips, or an empty entry drawn, the slot keeps the clip it has, so a zombie without
    // variants still animates.
    if (!_animator || clips.empty()) return;
    const auto& clip = clips[static_cast<size_t>(world().random().Range(0, static_cast<int>(clips.size())))];
    if (clip) _animator->SetClipOverride(slot, clip.shared());
}

void ZombieController::SetIdleAnimations(const std::string& animName) {
    // Clip states may be entered before OnStarted has settled the behaviour, and may be entered
    // once more after death. Neither may write the state, or a dead zombie would be taken for an
    // idle one.
    if (_zombieState == ZombieState::Death || _zombieMechanismBehaviour == ZombieMechanismBehaviour::Random) return;
    _zombieState = ZombieState::idle;
    PutRandomClip(_idleAnimationClips, animName);
}

void ZombieController::SetWalkAnimations(const std::string& animName) {
    if (_zombieState == ZombieState::Death || _zombieMechanismBehaviour == ZombieMechanismBehaviour::Random) return;
    if (_zombieMechanismBehaviour == ZombieMechanismBehaviour::Follow) {
        _maxSpeed = 2;
        // This is where a woken hunter really starts to hunt: from here on OnUpdate feeds its
        // speed, the path updates take effect and Attack is allowed. A fleeing zombie only gets
        // its clip, because CheckTarget owns its state.
        _zombieState = ZombieState::Following;
        if (_animator) _animator->SetBool("Down", false);
        PutRandomClip(_walkAnimationClips, animName);
        // The draw is 0 or 1, so a zombie of random behaviour breaks into a run about every second
        // time it enters the walk state, and one of running behaviour does so each time.
        const bool run = zombieBehaviour == ZombieBehaviour::running ||
                         (zombieBehaviour == ZombieBehaviour::random && world().random().Range(0, 2) == 0);
        if (run && _animator) _animator->SetTrigger("Run");
        return;
    }
    if (_animator) _animator->SetBool("Down", false);
    PutRandomClip(_walkAnimationClips, animName);
}

void ZombieController::SetRunAnimations(const std::string& animName) {
    if (_zombieState == ZombieState::Death || _zombieMechanismBehaviour == ZombieMechanismBehaviour::Random) return;
    PutRandomClip(_runAnimationClips, animName);
    if (_zombieMechanismBehaviour == ZombieMechanismBehaviour::Follow) _maxSpeed = 2;
}

void ZombieController::HitState() { _zombieState = ZombieState::Hit; }

void ZombieController::StandingState() {
    _zombieState = ZombieState::Standing;
    // Standing up undoes EatCollider: centre 1 and height 2 span from the ground to 2 m.
    SetCollider({0, 1, 0}, 2);
}

// ---- the bite ----

float ZombieController::ArmorProgress() const {
    const LevelServices* gpm = _gamePlayManager.get();
    // Missing game data reads as no armour, so the bite then goes through.
    if (!gpm || !gpm->globalVars || !gpm->globalVars->gameData) return 0;
    return gpm->globalVars->gameData->armorProgress;
}

bool ZombieController::BaseLayerInTransition() const { return _animator && _animator->IsInTransition(0); }

void ZombieController::EatPlayer() {
    const bool mech = _zombieMechanismBehaviour == ZombieMechanismBehaviour::Follow ||
                      _zombieMechanismBehaviour == ZombieMechanismBehaviour::RunAway;
    // The distance is checked twice a second from now on. The checks outlive the current state,
    // and CheckAttackDistanceForEating looks at the state itself each time, until CancelInvoke in
    // AttackState ends them.
    if (mech && (_zombieState == ZombieState::Following || _zombieState == ZombieState::Hit))
        InvokeRepeating("CheckAttackDistanceForEating", 0.5f, 0.5f);
}

void ZombieController::CheckAttackDistanceForEating() {
    float distance = 0;
    if (_zombieMechanismBehaviour == ZombieMechanismBehaviour::RunAway && _zombieState == ZombieState::RunAway) {
        distance = Utilitiess::Distance(transform().position(), PlayerPosition());
    } else if (_zombieMechanismBehaviour == ZombieMechanismBehaviour::Follow && _zombieState == ZombieState::Following &&
               _targetTransform) {
        distance = Utilitiess::Distance(transform().position(), _targetTransform->position());
    } else {
        return;
    }
    // During a transition the base layer is between two states, and a trigger set then could start
    // a second attack right after the current one. The check is simply made again half a second
    // later.
    if (distance > _attackRange || BaseLayerInTransition()) return;
    if (_zombieMechanismBehaviour == ZombieMechanismBehaviour::RunAway) CheckCloserEnemy();  // its bite is at the player
    if (_animator) _animator->SetTrigger("Attack");
}

void ZombieController::Attack() {
    const bool runAway = _zombieMechanismBehaviour == ZombieMechanismBehaviour::RunAway;
    const bool follow = _zombieMechanismBehaviour == ZombieMechanismBehaviour::Follow;
    // Only a zombie on the move may begin a bite. One that is idle, hit, down or already biting is
    // turned away, so repeated calls do not queue up attacks.
    if (!(runAway && _zombieState == ZombieState::RunAway) && !(follow && _zombieState == ZombieState::Following)) return;
    if (BaseLayerInTransition()) return;
    // A fleeing zombie has no hunt target: its bite is at the player it ran into.
    if (runAway) CheckCloserEnemy();
    const LevelServices* gpm = _gamePlayManager.get();
    const PlayerState* player = gpm ? gpm->_playerController.get() : nullptr;
    // CheckCloserEnemy stores either _myTransform or the player's own transform, depending on
    // which is there, so both have to be compared to recognize the player.
    const bool atPlayer = player && _targetTransform &&
                          (_targetTransform == player->_myTransform.get() || _targetTransform.get() == &player->transform());
    // Against armour the zombie plays another clip and keeps its agent, as it will go on hunting.
    // For the real bite the agent is disabled below, which leaves the body to the slide in
    // OnUpdate.
    if (ArmorProgress() > 0 && (runAway || atPlayer)) {
        if (_animator) _animator->SetTrigger("AttackArmoured");
        return;
    }
    if (_animator) _animator->SetTrigger("Attack");
    if (_agent) _agent->SetEnabled(false);
}

void ZombieController::FaceTarget() {
    if (!_targetTransform) return;
    Vec3 at = _targetTransform->position();
    // The target's height is replaced by the zombie's own so that it turns without tilting. When
    // the two stand on one spot there is no direction to look in, and the facing stays as it is.
    at.y = transform().position().y;
    if (glm::length(at - transform().position()) > 1e-4f) transform().LookAt(at, math::kUp);
}

void ZombieController::AttackState() {
    if (!_targetTransform) return;  // nothing to bite: the path updates keep running
    // Ends the path updates and the distance checks together, including the extra ones that
    // repeated sightings added. A branch below that lets the hunt go on has to start the path
    // updates anew.
    CancelInvoke();
    LevelServices* gpm = _gamePlayManager.get();
    PlayerState* player = gpm ? gpm->_playerController.get() : nullptr;
    const bool atPlayer = player && (_targetTransform == player->_myTransform.get() || _targetTransform.get() == &player->transform());
    if (atPlayer) {
        if (_zombieState == ZombieState::Death || player->_death) return;
        if (ArmorProgress() > 0) {
            // The armour turns the bite away; the hunt resumes 3 s later.
            InvokeRepeating("CalculatePathToPlayer", 3.0f, world().random().Range(0.5f, 1.5f));
            FaceTarget();
            // The player still gets a hit of zero damage, placed 1 m above its position. The state
            // is not set to Attack on this branch, so the zombie does not slide up to the player.
            player->GetHit(0, PlayerPosition() + Vec3(0, 1, 0), false, false, false, false, 0.5f);
            return;
        }
    }
    _zombieState = ZombieState::Attack;
    FaceTarget();
    // The angle tells from which side the bite comes, as seen by the target: 0 when the zombie
    // stands straight ahead of it, near 180 either way when it is behind. It depends on positions
    // and the target's facing only, so turning the zombie first does not alter it.
    const float angle = math::SignedAngle(transform().position() - _targetTransform->position(), _targetTransform->forward(), math::kUp);
    if (_enemyController) {
        // Offered for zombies that hunt an enemy; no zombie chooses one yet.
        _enemyController->ZombieEating(angle);
        if (gpm) {
            // Stage targets are listed by their root object, which is the parent where there is
            // one, so that is the object to remove.
            Object* root = transform().parent() ? &transform().parent()->object() : &object();
            RemoveFrom(gpm->_stageTargets, root);
            gpm->CheckStageEndSpawn(_spawnEnemyType, false);
        }
        return;
    }
    if (atPlayer) player->ZombieEating(angle);
}

// Half the height with half the centre keeps the capsule's foot on the ground: it now spans 0 to 1
// m instead of 0 to 2 m.
void ZombieController::EatCollider() { SetCollider({0, 0.5f, 0}, 1); }

void ZombieController::CancelGroke() {
    // Goes back to wandering by playing the walk clip directly, without waiting for a trigger and
    // its transition. The timer of 0 has the next Wander call choose a new goal.
    timer = 0;
    _zombieState = ZombieState::Wander;
    if (_animator) _animator->Play("WalkA");
}

// ---- the umbrella ----

Routine ZombieController::UmbrellaRoutine() {
    Random& random = world().random();
    spawnStartTime = random.Range(1.0f, 5.0f);
    co_await Wait(spawnStartTime);
    for (;;) {
        // The upper bound is left out, so the pause is 8 or 9 s, drawn anew for each round. With
        // an open time of 2.2 to 4.1 s the zombie is covered for roughly a quarter of the cycle.
        spawnInterval = static_cast<float>(random.Range(8, 10));
        // The status is looked at only at the start of a round, so an umbrella already open when
        // the zombie is washed or escapes is still closed in the usual way and both models are
        // hidden in the next round.
        if (escapeStatus == ZombieEscapeStatus::Escaped || escapeStatus == ZombieEscapeStatus::Washed) {
            SetShown(umbrellaOpen, false);
            SetShown(umbrellaClose, false);
            co_await Wait(spawnInterval);
            continue;
        }
        // This flag, not the model, is what shields the zombie: while it is set, Washing refills
        // even inside the spray. It is cleared together with the change back to the closed model.
        hasUmbrella = true;
        if (_animator) {
            _animator->SetBool("UmbrellaOpen", true);
            _animator->SetLayerWeight(2, 1);
        }
        SetShown(umbrellaOpen, true);
        SetShown(umbrellaClose, false);
        co_await Wait(random.Range(2.2f, 4.1f));
        if (_animator) {
            _animator->SetBool("UmbrellaOpen", false);
            _animator->SetLayerWeight(2, 0);
        }
        SetShown(umbrellaOpen, false);
        SetShown(umbrellaClose, true);
        hasUmbrella = false;
        co_await Wait(spawnInterval);
    }
}

// ---- helpers ----

void ZombieController::SetCollider(Vec3 center, float height) {
    if (!_collider) return;
    _collider->center = center;
    _collider->height = height;
}

void ZombieController::ResetTriggers(std::initializer_list<const char*> names) {
    if (!_animator) return;
    for (const char* n : names) _animator->ResetTrigger(n);
}

// The names are also keys for code in this class: CalculatePathToPlayer and
// CheckAttackDistanceForEating are handed to InvokeRepeating as text, which no compiler checks, so
// a renamed method needs its strings changed as well.
void ZombieController::Describe(TypeBuilder<ZombieController>& t) {
    t.Field("boss", &ZombieController::boss);
    t.Field("_spawnEnemyType", &ZombieController::_spawnEnemyType);
    t.Field("_eventingScripts", &ZombieController::_eventingScripts);
    t.Field("_zombieState", &ZombieController::_zombieState);
    t.Field("zombieBehaviour", &ZombieController::zombieBehaviour);
    t.Field("_zombieMechanismBehaviour", &ZombieController::_zombieMechanismBehaviour);
    t.Field("_zombiSkinsHolder", &ZombieController::_zombiSkinsHolder);
    t.Field("_zombiBossSkinsHolder", &ZombieController::_zombiBossSkinsHolder);
    t.Field("_idleAnimationClips", &ZombieController::_idleAnimationClips);
    t.Field("_walkAnimationClips", &ZombieController::_walkAnimationClips);
    t.Field("_runAnimationClips", &ZombieController::_runAnimationClips);
    t.Field("_zombiHitSkinsHolder", &ZombieController::_zombiHitSkinsHolder);
    t.Field("_zombiEscapedSkinsHolder", &ZombieController::_zombiEscapedSkinsHolder);
    t.Field("deactivateMe", &ZombieController::deactivateMe);
    t.Field("deactivateDelay", &ZombieController::deactivateDelay);
    t.Field("_targetDistance", &ZombieController::_targetDistance);
    t.Field("dontStartMusic", &ZombieController::dontStartMusic);
    t.Field("_maxSpeed", &ZombieController::_maxSpeed);
    t.Field("_targetSeeRange", &ZombieController::_targetSeeRange);
    t.Field("_attackRange", &ZombieController::_attackRange);
    t.Field("_groundYPos", &ZombieController::_groundYPos);
    t.Field("_health", &ZombieController::_health);
    t.Field("_healthStarted", &ZombieController::_healthStarted);
    t.Field("_lifeCount", &ZombieController::_lifeCount);
    t.Field("_lives", &ZombieController::_lives);
    t.Field("zombiePaintWeight", &ZombieController::zombiePaintWeight);
    t.Field("_spawnedZombie", &ZombieController::_spawnedZombie);
    t.Field("skinId", &ZombieController::skinId);
    t.Field("hitSkinId", &ZombieController::hitSkinId);
    t.Field("escapedSkinId", &ZombieController::escapedSkinId);
    t.Field("limitOneDamgerPerFrame", &ZombieController::limitOneDamgerPerFrame);
    t.Field("canTakeDamage", &ZombieController::canTakeDamage);
    t.Field("ySize", &ZombieController::ySize);
    t.Field("fillRate", &ZombieController::fillRate);
    t.Field("deFillSpeed", &ZombieController::deFillSpeed);
    t.Field("fillSpeed", &ZombieController::fillSpeed);
    t.Field("skinnedMeshRenderer", &ZombieController::skinnedMeshRenderer);
    t.Field("escapeStatus", &ZombieController::escapeStatus);
    t.Field("umbrellaOpen", &ZombieController::umbrellaOpen);
    t.Field("umbrellaClose", &ZombieController::umbrellaClose);
    t.Op("SetZombieSkin", &ZombieController::SetZombieSkin);
    t.Op("ResetZombie", &ZombieController::ResetZombie);
    t.Op("Escaped", &ZombieController::Escaped);
    t.Op("ZombieSaw", &ZombieController::ZombieSaw);
    t.Op("CalculatePathToPlayer", &ZombieController::CalculatePathToPlayer);
    t.Op("CheckAttackDistanceForEating", &ZombieController::CheckAttackDistanceForEating);
    t.Op("EatPlayer", &ZombieController::EatPlayer);
    t.Op("Attack", &ZombieController::Attack);
    t.Op("EatCollider", &ZombieController::EatCollider);
    t.Op("CancelGroke", &ZombieController::CancelGroke);
    t.Op("Eat", &ZombieController::Eat);
    t.Op("PlaySFX", &ZombieController::PlaySFX);
    t.Op("HitState", &ZombieController::HitState);
    t.Op("StandingState", &ZombieController::StandingState);
    t.Op("AttackState", &ZombieController::AttackState);
    t.Op("HitEnd", &ZombieController::HitEnd);
    t.Op("Hit", &ZombieController::Hit);
    t.Op("Blow", &ZombieController::Blow);
    t.Op("DieWithPainter", &ZombieController::DieWithPainter);
    t.Op("DieWithVacuum", &ZombieController::DieWithVacuum);
}

}  // namespace sw
