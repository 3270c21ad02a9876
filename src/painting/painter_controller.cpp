/*
 * Runs a painter from idling or wandering, through joining the player, to painting the prop that
 * is the current target. OnUpdate drives the states: CheckTarget lets it join, CheckCloserTarget
 * picks the player or the active prop, and MakePainting locks it onto the prop until that is Dead.
 * While followLikeSnake is set, only the joining and wandering parts run. Motion is split in two:
 * OnUpdate sets the animator's Speed, and OnAfterAnimationStep turns the animation's displacement
 * into agent velocity and places the body from the agent.
 */
#include "painting/painter_controller.h"

#include <algorithm>

#include "camera/deactivate_me.h"
#include "camera/flicker.h"
#include "core/global_vars.h"
#include "core/utilitiess.h"
#include "feedback/make_noise.h"
#include "feedback/vibration_controller.h"
#include "painting/colorable_controller.h"
#include "platform/animation/animation_clip.h"
#include "platform/animation/animator.h"
#include "platform/animation/ragdoll_puppet.h"
#include "platform/assets/template_asset.h"
#include "platform/navigation/nav_agent.h"
#include "platform/navigation/navigation.h"
#include "platform/navigation/navigation_system.h"
#include "platform/physics/capsule_collider.h"
#include "platform/render/particle_effect.h"
#include "platform/scene/object.h"
#include "platform/scene/random.h"
#include "platform/scene/transform.h"
#include "platform/scene/world.h"
#include "play/event_runner.h"
#include "play/level_services.h"
#include "play/player_state.h"
#include "world/coin_hit.h"

namespace sw {

namespace {

constexpr int kSfxJoined = 68;
// Damping time handed to the animator with Speed, so that the value eases toward its goal instead
// of jumping.
constexpr float kSpeedDamp = 0.5f;       // [s]
constexpr float kArriveDistance = 0.2f;  // [m] from the target at which painting starts
constexpr float kWanderArrive = 0.3f;    // [m]
constexpr float kColorableReach = 1000;  // [m] a target farther than this is not taken
constexpr float kEmissionIdle = 0.05f, kEmissionWander = 0.15f, kEmissionJoined = 0.4f;  // [1/s]

std::vector<Ref<Object>> ChildrenOf(const Ref<Transform>& holder) {
    std::vector<Ref<Object>> out;
    if (!holder) return out;
    for (Transform* c : holder->children()) out.emplace_back(&c->object());
    return out;
}

// An index outside the list is ignored, so a painter whose skin holder is unset or empty shows
// nothing for that look.
void Show(const std::vector<Ref<Object>>& list, int index, bool shown) {
    if (index >= 0 && index < static_cast<int>(list.size()) && list[static_cast<size_t>(index)])
        list[static_cast<size_t>(index)]->SetActive(shown);
}

}  // namespace

// ---- created and started ----

void PainterController::OnCreated() {
    _gamePlayManager = LevelServices::Of(world());
    if (!_collider) _collider = object().GetComponent<CapsuleCollider>();
    // The animator's clip override slots are its own, so each painter can draw its variants.
    _animator = object().GetComponentInChildren<Animator>(true);
    _agent = object().GetComponent<NavAgent>();
    // The body is placed from the agent after each animation step (and by the player's
    // follower chain while it is in it), so the agent never moves or turns it by itself.
    if (_agent) {
        _agent->updatePosition = false;
        _agent->updateRotation = false;
    }
    _coinHit = object().GetComponentInChildren<CoinHit>(true);
    _flicker = object().GetComponentInChildren<Flicker>(true);
    if (!deactivateMe) deactivateMe = object().GetComponentInChildren<DeactivateMe>(true);
    _myTransform = &transform();
}

void PainterController::OnStarted() {
    // Random must be settled before Reset, which only tells Idle from the rest. The draw gives 0,
    // 1 or 2, so on average one painter in three idles and the others wander.
    if (_startBehaviour == PainterStartBehaviour::Random)
        _startBehaviour = world().random().Range(0, 3) == 0 ? PainterStartBehaviour::Idle : PainterStartBehaviour::Wander;
    followLikeSnake = true;
    if (_gamePlayManager) _gamePlayManager->activePainterCount += 1;
    Reset();
    SetSkin();
    // With wanderTimer at 0 and timer set to 0 by MakeWander, the first call of Wander picks a
    // goal at once.
    wanderTimer = 0;
}

void PainterController::Reset() {
    if (_startBehaviour == PainterStartBehaviour::Idle) {
        _painterState = PainterState::idle;
        SetEmission(kEmissionIdle);
    } else {
        _painterState = PainterState::Wander;
        SetEmission(kEmissionWander);
        MakeWander();
    }
    if (_painterSetup && !_painterSetup->children().empty()) _lookatPoint = _painterSetup->children().front();
    if (_agent) {
        _agent->radius = 0.3f;
        _agent->stoppingDistance = 0.5f;
        // The agent has to start under the body: OnAfterAnimationStep copies the agent's position
        // back to the body, so an agent left elsewhere would pull the body there.
        _agent->SetEnabled(true);
        _agent->PlaceAt(transform().position());
    }
    if (_collider) {
        _collider->center = Vec3(0, 1, 0);
        _collider->height = 2;
        _collider->SetEnabled(true);
    }
    ResetTriggers({"Active", "Hit", "Run", "Attack"});
    if (_animator) {
        _animator->SetFloat("Speed", 0);
        _animator->SetFloat("HitAngle", 0);
    }
    if (RagdollPuppet* r = ragdoll.get()) {
        for (const auto* list : {&_leftArmMuscleIndex, &_rightArmMuscleIndex, &_spineMuscleIndex})
            for (int i : *list) {
                if (i < 0 || i >= r->muscleCount()) continue;  // a smaller rig has fewer muscles
                if (Transform* t = r->MuscleTarget(i)) t->SetLocalScale(math::kOne);
                if (Transform* b = r->MuscleBone(i)) b->SetLocalScale(math::kOne);
            }
        r->stateSettings.killDuration = 0;
        r->blendTime = 1;
        r->SetState(PuppetState::Alive);
        r->SetMode(PuppetMode::Active);
    }
}

void PainterController::SetSkin() {
    // The holders of both types are cleared first, since skins of either may be showing. The three
    // ids are drawn once here, so ShowSkin can switch between the looks later without a new draw.
    for (const Ref<Transform>* h : {&_idleSkinsHolderPainter, &_joinedSkinsHolderPainter, &_deadSkinsHolderPainter,
                                    &_idleSkinsHolderSoldier, &_joinedSkinsHolderSoldier, &_deadSkinsHolderSoldier})
        for (const auto& o : ChildrenOf(*h)) o->SetActive(false);
    const bool painter = _followerType == FollowerType::Painter;
    _idleSkins = ChildrenOf(painter ? _idleSkinsHolderPainter : _idleSkinsHolderSoldier);
    _joinedSkins = ChildrenOf(painter ? _joinedSkinsHolderPainter : _joinedSkinsHolderSoldier);
    _deadSkins = ChildrenOf(painter ? _deadSkinsHolderPainter : _deadSkinsHolderSoldier);
    Random& random = world().random();
    idleSkinId = random.Range(0, static_cast<int>(_idleSkins.size()));
    joinedSkinId = random.Range(0, static_cast<int>(_joinedSkins.size()));
    deadSkinId = random.Range(0, static_cast<int>(_deadSkins.size()));
    ShowSkin(true, false, false);
    if (Transform* root = transform().parent()) root->SetLocalScale(math::kOne);
}

void PainterController::ShowSkin(bool idle, bool joined, bool dead) {
    Show(_idleSkins, idleSkinId, idle);
    Show(_joinedSkins, joinedSkinId, joined);
    Show(_deadSkins, deadSkinId, dead);
}

// ---- each frame ----

void PainterController::OnUpdate() {
    if (_painterState == PainterState::Death) return;
    const float dt = static_cast<float>(world().clock().deltaTime());
    // In this mode the frame ends here: no search for props, no painting and no placing on the
    // ground below. A painter that is not wandering has its Speed eased toward half of
    // _followSpeed.
    if (followLikeSnake) {
        // A wanderer walks at its own pace until it joins; the chain moves a joined painter.
        DampSpeed(_painterState == PainterState::Wander ? _wanderSpeed : _followSpeed * 0.5f, dt);
        if (_painterState == PainterState::Wander) Wander();
        CheckTarget();
        return;
    }
    if (paintingLock && _colorableController) {
        // Faces the prop on the ground plane at 2 radians per second, so a frame of 0.02 s allows
        // about 2.3 degrees. The length test avoids normalizing a zero vector when the painter
        // stands at the prop's centre.
        Vec3 to = _colorableController->transform().position() - transform().position();
        to.y = 0;
        if (glm::length(to) > 1e-4f) TurnToward(glm::normalize(to), glm::degrees(2 * dt));
    }
    CheckTarget();
    // The prop has been finished, so the painter lets go of it and returns to Following; the next
    // frame CheckCloserTarget looks for new work. paintingLock must be cleared too, or
    // OnAfterAnimationStep would not turn the painter along its next path.
    if (_colorableController && _colorableController->_state == ColorableState::Dead) {
        paintingLock = false;
        _colorableController.reset();
        _painterState = PainterState::Following;
        Run();
        return;
    }
    if (_painterState == PainterState::Following) {
        CheckCloserTarget();
        // CheckCloserTarget may just have changed the state to ReadyToPainting. The second test
        // keeps Speed from being damped twice in one frame, since the block below does it in that
        // case.
        if (_painterState == PainterState::Following) DampSpeed(_followSpeed, dt);
    }
    if (_painterState == PainterState::ReadyToPainting) {
        DampSpeed(_followSpeed, dt);
        // Arrival is one way into painting; the other is the prop's trigger volume, where
        // ColorableController calls MakePainting. The state stays ReadyToPainting, so this repeats
        // each frame while the painter is within reach.
        if (_painterState == PainterState::ReadyToPainting && _targetTransform &&
            Utilitiess::Distance(transform().position(), _targetTransform->position()) <= kArriveDistance)
            MakePainting();
    }
    if (_painterState == PainterState::Wander) {
        DampSpeed(_wanderSpeed, dt);
        Wander();
    }
    Vec3 pos = transform().position();
    pos.y = _groundYPos;
    transform().SetPosition(pos);
}

void PainterController::DampSpeed(float value, float dt) {
    if (_animator) _animator->SetFloat("Speed", value, kSpeedDamp, dt);
}

// ---- joining the player ----

PlayerState* PainterController::Player() const {
    return _gamePlayManager ? _gamePlayManager->_playerController.get() : nullptr;
}

// Without a player this gives the painter's own position, which would measure as a distance of 0.
// CheckTarget therefore tests Player() before it compares the range.
Vec3 PainterController::PlayerPosition() const {
    const PlayerState* p = Player();
    if (!p) return transform().position();
    return p->_myTransform ? p->_myTransform->position() : p->transform().position();
}

void PainterController::CheckTarget() {
    LevelServices* gpm = _gamePlayManager.get();
    if (!gpm || !gpm->_playerInput || walkAutomatically || !Player()) return;
    // Only a painter that has not joined yet may go on. The range is measured after this cheaper
    // test and includes the border: a painter exactly _playerSeeRange away joins.
    if (_painterState != PainterState::idle && _painterState != PainterState::Wander) return;
    if (Utilitiess::Distance(transform().position(), PlayerPosition()) > _playerSeeRange) return;
    // A painter from a hut is in the list since it came.
    if (std::find(gpm->_allPainters.begin(), gpm->_allPainters.end(), this) == gpm->_allPainters.end())
        gpm->_allPainters.emplace_back(this);
    // Leaving idle or Wander makes the state test above turn away the next frame's call. While the
    // painter stays Following, the sound and the entry in the chain are not repeated.
    _painterState = PainterState::Following;
    ShowSkin(false, true, false);
    if (_followerType == FollowerType::Painter) {
        if (bucket) bucket->SetActive(true);
        if (brush) brush->SetActive(true);
    }
    if (gpm->_makeNoise) gpm->_makeNoise->PlaySFX(kSfxJoined);
    SetEmission(kEmissionJoined);
    // In the chain the painter becomes part of the player's follower list and needs no paths.
    // Otherwise it starts its own path updates through SawSomething.
    if (followLikeSnake) {
        StartRoutine(AddToPlayerFollowerPart());
        return;
    }
    if (_animator) _animator->Play("RunA");
    SawSomething();
}

Routine PainterController::AddToPlayerFollowerPart() {
    LevelServices* gpm = _gamePlayManager.get();
    GlobalVars* g = gpm ? gpm->globalVars.get() : nullptr;
    if (g && g->vibrationController) g->vibrationController->Vibrate(HapticPattern::HeavyImpact);
    if (_animator) _animator->SetTrigger("Walkk");
    if (puff) {
        _sp = world().Instantiate(*puff, nullptr, false);
        if (_sp) {
            _sp->transform().SetPosition(transform().position() + Vec3{0, 0.5f, 0});
            if (auto* fx = _sp->GetComponentInChildren<ParticleEffect>()) fx->Play();
        }
    }
    if (PlayerState* p = Player()) {
        // The id is the list's size before the append, which makes it this painter's index: the
        // fourth to join finds 3 entries and gets 3. Swapping the two lines would shift each id by
        // one.
        followLikeSnakeOrderId = static_cast<int>(p->followerBodyParts.size());
        p->followerBodyParts.emplace_back(&transform());
    }
    co_await Wait(0.2f);
    transform().SetLocalScale(math::kOne);
}

// ---- targets and paths ----

void PainterController::SawSomething() {
    // The chain carried the body away from the agent: start the agent where the body is.
    if (_agent && _agent->enabled()) _agent->PlaceAt(transform().position());
    // The first path comes after 0.5 s, then at an interval drawn once per painter between 0.5 and
    // 1.5 s, so painters that join together drift apart in when they search. The string has to
    // stay equal to the name registered in Describe.
    InvokeRepeating("CalculatePathToTarget", 0.5f, world().random().Range(0.5f, 1.5f));
}

// Chooses between following and painting. A player with followSystemActive wins over any prop;
// otherwise the first prop in the list with thisIsActive is taken. OnUpdate calls this only while
// the painter is Following, so one already heading for a prop is not called back from here.
void PainterController::CheckCloserTarget() {
    LevelServices* gpm = _gamePlayManager.get();
    if (!gpm || !gpm->_playerInput || _painterState == PainterState::Death) return;
    PlayerState* player = Player();
    if (player && player->followSystemActive) {
        _targetTransform = player->_myTransform ? player->_myTransform.get() : &player->transform();
        _targetType = TargetType::Charecter;
        _targetDistance = Utilitiess::Distance(transform().position(), _targetTransform->position());
        _painterState = PainterState::Following;
    } else {
        ColorableController* active = nullptr;
        for (auto& c : gpm->_allColorableObjects)
            if (c && c->thisIsActive) {
                active = c.get();
                break;
            }
        if (active) {
            _colorableController = active;
            const float distance = Utilitiess::Distance(transform().position(), active->transform().position());
            // A prop out of reach leaves the state and the target as they were, so the painter
            // stays Following and measures again next frame.
            if (distance < kColorableReach) {
                _targetTransform = &active->transform();
                _targetType = TargetType::Colorable;
                _targetDistance = distance;
                _painterState = PainterState::ReadyToPainting;
                if (_lookatPoint) _lookatPoint->SetParent(&active->transform());
            }
        } else if (!isDancing) {
            // No prop is active, so the painter dances. With the agent off, CalculatePathToTarget,
            // MakePainting and OnAfterAnimationStep return early and the body stays put. isDancing
            // keeps this from being repeated every frame.
            if (_agent) _agent->SetEnabled(false);
            ResetTriggers({"Active", "Hit", "Run", "Attack", "Walkk"});
            if (_animator) _animator->SetBool("Dancing", true);
            isDancing = true;
        }
    }
    // As a child of the target at zero offset, the look point moves with the target without
    // further updates.
    if (_targetTransform && _lookatPoint) {
        _lookatPoint->SetParent(_targetTransform.get());
        _lookatPoint->SetLocalPosition(math::kZero);
    }
}

void PainterController::CalculatePathToTarget() {
    NavAgent* agent = _agent.get();
    if (!agent || !agent->enabled()) return;
    Vec3 goal{0};
    // Near the player the goal is shifted by 1 on x and z: for a player at (4, 0, 4) the painter
    // heads for (5, 0, 5) and not for the player's own spot. A prop is aimed at directly.
    if (_targetType == TargetType::Charecter && _targetTransform) goal = _targetTransform->position() + Vec3(1, 0, 1);
    else if (_targetType == TargetType::Colorable && _targetTransform) goal = _targetTransform->position();
    const NavPath path = agent->ComputePath(goal);
    // Only a complete path is followed. With a partial or failed one the agent is given the
    // target's own position instead, without the shift used above.
    if (path.status == NavPathStatus::Complete) agent->FollowPath(path);
    else if (_targetTransform) agent->SetGoal(_targetTransform->position());
}

void PainterController::MakeWander() {
    timer = 0;
    if (_animator) _animator->SetTrigger("Walkk");
}

// Draws a point within dist of origin and returns the mesh point nearest to it, searched for
// within dist again. The result can therefore lie up to twice dist away: 16 m for a dist of 8. The
// lower bound of 0.01 keeps the search radius positive when dist is 0.
Vec3 PainterController::RandomNavSphere(World& world, Vec3 origin, float dist, int layermask) {
    const NavigationSystem* nav = world.GetSystem<NavigationSystem>();
    const NavigationService* service = nav ? nav->service() : nullptr;
    const Vec3 point = origin + world.random().InsideUnitSphere() * dist;
    if (!service) return origin;
    NavSampleParams q;
    q.position = point;
    q.maxDistance = std::max(dist, 0.01f);
    q.areaMask = static_cast<NavAreaMask>(layermask);
    const NavSampleResult hit = service->FindNearestPoint(q);
    // With no mesh near, the painter keeps its place rather than heading for the origin.
    return hit.found() ? hit.position : origin;
}

// The timer climbs from -8 to wanderTimer, which OnStarted sets to 0, so a goal that is not
// reached is replaced after 8 seconds. Arriving within 0.3 m sets the timer to 0 and the next call
// draws a new goal. If RandomNavSphere returned the painter's own position, the distance is
// already 0 and the next frame tries again. The draw radius is a whole number from 5 to 9.
void PainterController::Wander() {
    if (_painterState != PainterState::Wander) return;
    timer += static_cast<float>(world().clock().deltaTime());
    if (timer >= wanderTimer) {
        timer = -8;
        newPos = RandomNavSphere(world(), transform().position(), static_cast<float>(world().random().Range(5, 10)), 1);
        if (_agent && _agent->enabled()) _agent->SetGoal(newPos);
    }
    if (math::Distance(transform().position(), newPos) <= kWanderArrive) timer = 0;
}

// The path is dropped before the target's type is tested, so a painter still heading for the
// player also halts for the moment, but only one whose target is a prop is locked. The lock hands
// turning over from OnAfterAnimationStep to OnUpdate.
void PainterController::MakePainting() {
    if (!_agent || !_agent->enabled()) return;
    _agent->ClearPath();
    if (_targetType != TargetType::Colorable) return;
    paintingLock = true;
    if (_animator) {
        _animator->SetBool("Painting", true);
        _animator->SetFloat("Speed", _followSpeed / 5, kSpeedDamp, static_cast<float>(world().clock().deltaTime()));
    }
}

// Ends the painting animation only. paintingLock and the state are left to the caller, as OnUpdate
// does when a prop is Dead.
void PainterController::Run() {
    if (_animator) _animator->SetBool("Painting", false);
}

// Joins three movers each step: the animation supplies the speed, the agent steers and advances
// its own simulated position, and the body is then set to that position at the height _groundYPos.
void PainterController::OnAfterAnimationStep() {
    // In the chain the player moves the body; a wanderer that has not joined yet walks itself.
    if (followLikeSnake && _painterState != PainterState::Wander) return;
    NavAgent* agent = _agent.get();
    if (!agent || !agent->enabled() || !_animator) return;
    const float dt = static_cast<float>(world().clock().deltaTime());
    // A step of 0.03 m in 0.02 s becomes 1.5 m/s. With dt at 0 the division is skipped and no new
    // velocity is given.
    if (dt > 0) agent->SetVelocity(_animator->deltaPosition() / dt);
    // In Death the roles turn round: the body follows the animation's root, and the agent is moved
    // to it so that the two do not separate.
    if (_painterState == PainterState::Death) {
        Vec3 at = _animator->rootPosition();
        at.y = _groundYPos;
        transform().SetPosition(at);
        agent->SetSimulatedPosition(at);
        return;
    }
    Vec3 next = agent->simulatedPosition();
    next.y = _groundYPos;
    transform().SetPosition(next);
    Vec3 desired = agent->desiredVelocity();
    desired.y = 0;
    // A resting agent has no direction to face, and normalizing a zero vector would put NaN into
    // the rotation.
    if (glm::length(desired) < 1e-5f) return;
    const float maxDegrees = agent->angularSpeed * dt;
    // While painting, OnUpdate turns the body toward the prop, so the path's direction is ignored.
    // A wanderer without the lock passes through both calls and can turn by twice maxDegrees: at
    // 120 degrees per second and 0.02 s that is 2.4 + 2.4 = 4.8.
    if (!paintingLock) TurnToward(glm::normalize(desired), maxDegrees);
    if (_painterState == PainterState::Wander) TurnToward(glm::normalize(desired), maxDegrees);
}

// direction must be a unit vector and not zero; the callers test the length before they normalize.
// The turn is limited to maxDegrees per call, so callers scale it by the frame time.
void PainterController::TurnToward(Vec3 direction, float maxDegrees) {
    const Quat goal = math::LookRotation(direction, math::kUp);
    transform().SetRotation(math::RotateTowards(transform().rotation(), goal, maxDegrees));
}

// ---- state callbacks and hooks ----

void PainterController::PutRandomClip(const std::vector<AssetRef<AnimationClip>>& clips, const std::string& slot) {
    // An empty list, or a drawn entry that is not set, leaves the slot's present clip in place.
    if (!_animator || clips.empty()) return;
    const auto& clip = clips[static_cast<size_t>(world().random().Range(0, static_cast<int>(clips.size())))];
    if (clip) _animator->SetClipOverride(slot, clip.shared());
}

void PainterController::SetIdleAnimations(const std::string& animName) {
    // Only Death and Wander survive this call. From the other states the painter goes back to
    // idle, where CheckTarget accepts it again.
    if (_painterState == PainterState::Death) return;
    // The controller enters its idle state first of all: a wanderer keeps wandering.
    if (_painterState != PainterState::Wander) _painterState = PainterState::idle;
    PutRandomClip(_idleAnimationClips, animName);
}

void PainterController::SetWalkAnimations(const std::string& animName) {
    if (_painterState == PainterState::Death) return;
    if (_animator) _animator->SetBool("Down", false);
    PutRandomClip(_walkAnimationClips, animName);
    // A wanderer gets the new clip but no triggers, so it is not pushed out of its walk into the
    // run.
    if (_painterState != PainterState::Wander && _animator) {
        _animator->SetTrigger("Active");
        _animator->SetTrigger("Run");
    }
}

void PainterController::SetRunAnimations(const std::string& animName) {
    if (_painterState == PainterState::Death) return;
    PutRandomClip(_runAnimationClips, animName);
}

void PainterController::HitEnd() {
    _hit = false;
    // Set without damping, so Speed jumps to 1.5 at once; later calls of DampSpeed ease it on from
    // there.
    if (_animator) _animator->SetFloat("Speed", 1.5f);
}

void PainterController::EatCollider() {
    if (!_collider) return;
    // Halves the capsule but keeps its foot at 0: centre 0.5 and height 1 span 0 to 1, where Reset
    // gives 0 to 2. Changing only the height would leave the capsule hanging in the air.
    _collider->center = Vec3(0, 0.5f, 0);
    _collider->height = 1;
}

// ---- helpers ----

void PainterController::SetEmission(float perSecond) {
    if (dropPaintPS) dropPaintPS->SetEmissionRate(perSecond);
}

// A trigger that was set but not yet used by a transition stays pending and could fire later, in a
// state it was not meant for.
void PainterController::ResetTriggers(std::initializer_list<const char*> names) {
    if (!_animator) return;
    for (const char* n : names) _animator->ResetTrigger(n);
}

// Two registered values do not survive OnStarted: followLikeSnake is set to true there whatever
// was given, and a _startBehaviour of Random is replaced by the behaviour drawn. The names are
// plain strings, so renaming a member does not change them.
void PainterController::Describe(TypeBuilder<PainterController>& t) {
    t.Field("_followerType", &PainterController::_followerType);
    t.Field("_painterSetup", &PainterController::_painterSetup);
    t.Field("ragdoll", &PainterController::ragdoll);
    t.Field("_leftArmMuscleIndex", &PainterController::_leftArmMuscleIndex);
    t.Field("_rightArmMuscleIndex", &PainterController::_rightArmMuscleIndex);
    t.Field("_spineMuscleIndex", &PainterController::_spineMuscleIndex);
    t.Field("_headJoint", &PainterController::_headJoint);
    t.Field("_eventingScripts", &PainterController::_eventingScripts);
    t.Field("_painterState", &PainterController::_painterState);
    t.Field("_startBehaviour", &PainterController::_startBehaviour);
    t.Field("_idleSkinsHolderPainter", &PainterController::_idleSkinsHolderPainter);
    t.Field("_joinedSkinsHolderPainter", &PainterController::_joinedSkinsHolderPainter);
    t.Field("_deadSkinsHolderPainter", &PainterController::_deadSkinsHolderPainter);
    t.Field("_idleSkinsHolderSoldier", &PainterController::_idleSkinsHolderSoldier);
    t.Field("_joinedSkinsHolderSoldier", &PainterController::_joinedSkinsHolderSoldier);
    t.Field("_deadSkinsHolderSoldier", &PainterController::_deadSkinsHolderSoldier);
    t.Field("_collider", &PainterController::_collider);
    t.Field("_idleAnimationClips", &PainterController::_idleAnimationClips);
    t.Field("_walkAnimationClips", &PainterController::_walkAnimationClips);
    t.Field("_runAnimationClips", &PainterController::_runAnimationClips);
    t.Field("deactivateMe", &PainterController::deactivateMe);
    t.Field("deactivateDelay", &PainterController::deactivateDelay);
    t.Field("_followSpeed", &PainterController::_followSpeed);
    t.Field("_wanderSpeed", &PainterController::_wanderSpeed);
    t.Field("_colorableSeeRange", &PainterController::_colorableSeeRange);
    t.Field("_playerSeeRange", &PainterController::_playerSeeRange);
    t.Field("walkAutomatically", &PainterController::walkAutomatically);
    t.Field("_groundYPos", &PainterController::_groundYPos);
    t.Field("zombieColliderGO", &PainterController::zombieColliderGO);
    t.Field("dropPaintPS", &PainterController::dropPaintPS);
    t.Field("bucket", &PainterController::bucket);
    t.Field("brush", &PainterController::brush);
    t.Field("followLikeSnake", &PainterController::followLikeSnake);
    t.Field("puff", &PainterController::puff);
    t.Field("unpin", &PainterController::unpin);
    t.Field("force3", &PainterController::force3);
    t.Op("SetSkin", &PainterController::SetSkin);
    t.Op("SawSomething", &PainterController::SawSomething);
    t.Op("MakePainting", &PainterController::MakePainting);
    t.Op("CalculatePathToTarget", &PainterController::CalculatePathToTarget);
    t.Op("Run", &PainterController::Run);
    t.Op("HitEnd", &PainterController::HitEnd);
    t.Op("EatCollider", &PainterController::EatCollider);
    t.Op("Eat", &PainterController::Eat);
    t.Op("DropSFX", &PainterController::DropSFX);
    t.Op("AttackState", &PainterController::AttackState);
    t.Op("HitState", &PainterController::HitState);
    t.Op("StandingState", &PainterController::StandingState);
    t.Op("PlaySFX", &PainterController::PlaySFX);
    t.Op("DeadWithZombie", &PainterController::DeadWithZombie);
    t.Op("BlowFX", &PainterController::BlowFX);
    t.Op("FlyRagdoll", &PainterController::FlyRagdoll);
}

}  // namespace sw
