/*
 * Drives the player from input and trigger volumes. An update turns the stick into a
 * camera-relative direction, Movement passes that through a chain of helper transforms into
 * moveDirection, and the MoveCharacter routine applies it and then places the followers and
 * sidekicks. A late update puts the player back on the last solid ground. Trigger handlers start
 * strikes, pick-ups, cover, crouch, ledge and camera changes. Setup must come first: it finds the
 * helpers and sets run, which gates both updates. _death is the shared latch that stops most other
 * work, and the other game systems are reached through _gamePlayManager.
 */
#include "player/player_controller.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "camera/cam_follow.h"
#include "camera/cam_shake.h"
#include "camera/cam_slow_motion_delay.h"
#include "core/currency.h"
#include "core/global_vars.h"
#include "feedback/make_noise.h"
#include "feedback/player_voice.h"
#include "player/cam_control_trigger.h"
#include "play/event_runner.h"
#include "player/ledge.h"
#include "player/lightning_bolt.h"
#include "platform/audio/audio_source.h"
#include "play/level_hud.h"
#include "weapons/grenade.h"
#include "weapons/make_action.h"
#include "feedback/vibration_controller.h"
#include "play/level_services.h"
#include "platform/animation/aim_solver.h"
#include "platform/animation/animator.h"
#include "platform/animation/look_at_solver.h"
#include "platform/input/input.h"
#include "platform/log/log.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/physics_system.h"
#include "platform/physics/static_sweep.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/camera.h"
#include "platform/render/particle_effect.h"
#include "platform/scene/object.h"
#include "platform/scene/transform.h"
#include "platform/scene/world.h"
#include "platform/ui/slider.h"
#include "player/fps_target.h"
#include "player/skin_change.h"

namespace sw {

namespace {

// These three are compared with h² + v², not with the deflection itself: 0.1 is a stick pushed
// about 0.32 of the way, 0.01 a push of 0.1 and 0.001 one of about 0.03.
constexpr float kFirstInput = 0.1f;     // squared deflection that counts as the first input
constexpr float kMovingInput = 0.01f;   // squared deflection that makes the cloud angry
constexpr float kTurnInput = 0.001f;    // squared deflection that turns the movement pivot
const Vec3 kLookAhead{0, 1.15f, 8};     // the body faces +z, the way the level runs [m]
constexpr float kGroundProbeUp = 1.0f;    // [m] above the feet, where the look for ground starts
constexpr float kGroundProbeDown = 0.6f;  // [m] below the feet: ground deeper than this is none
constexpr float kFormationRoom = 0.9f;    // [m] a sidekick's place at least this far from the player (two bodies)

float Dt(World& w) { return static_cast<float>(w.clock().deltaTime()); }

}  // namespace

// ---- set-up -------------------------------------------------------------------------------

void PlayerController::Setup() {
    // Stays false until the last line of Setup, so that an update in between does nothing with
    // half-found helpers.
    run = false;
    followSystemActive = followSystemActive4SideKicks = true;
    World& w = world();
    _gamePlayManager = LevelServices::Of(w);
    if (Camera* cam = Camera::Main(w)) _mainCameraTransform = &cam->transform();
    _ANIMATOR = object().GetComponent<Animator>();
    _rigidbody = object().GetComponent<Rigidbody>();
    _skinChange = object().GetComponentInChildren<SkinChange>(true);
    if (_skinChange) _skinChange->Setup();

    // The helpers are found by child index, so the order of the children under _playerSetup is
    // fixed: 0 to 6 must exist and keep their places, and 0 and 6 need children of their own.
    Transform& setup = *_playerSetup;
    _spineAimIK = setup.GetChild(4)->object().GetComponent<AimSolver>();
    _rightArmAimIK = setup.GetChild(5)->object().GetComponent<AimSolver>();
    if (_rightArmAimIK) _rightArmAimIK->SetEnabled(false);
    // The spine solver is the one that Looking blends in and the cut scenes switch; the right
    // arm's stays off.
    _aimIK = _spineAimIK;
    _lookAtIkIK = object().GetComponentInChildren<LookAtSolver>(true);
    _lookAtWeight = 0;
    _collider = object().GetComponent<CapsuleCollider>();
    _myTransform = &transform();

    _MOVE_DIRECTION_PIVOT = setup.GetChild(0);
    _MOVE_DIRECTION_HELPER = _MOVE_DIRECTION_PIVOT->GetChild(0);
    _MOVE_DIRECTION_HELPER_OFFSET = _MOVE_DIRECTION_HELPER->GetChild(0);
    _INPUT_YZ_CONVERTER = setup.GetChild(1);
    _lookatPoint = setup.GetChild(2);
    _enemyPositionHelper = setup.GetChild(3);
    _MOVE_DIRECTION_ARROW_PIVOT = setup.GetChild(6);
    _MOVE_DIRECTION_ARROW_PIVOT_OFFSET = _MOVE_DIRECTION_ARROW_PIVOT->GetChild(0);
    // Taken by index first, detached after: detaching renumbers the children.
    _lookatPoint->SetParent(nullptr, true);
    _enemyPositionHelper->SetParent(nullptr, true);
    _MOVE_DIRECTION_ARROW_PIVOT->SetParent(nullptr, true);

    if (w.hasAssets()) {
        Object* blood = w.Instantiate("BloodParticle");
        blood->SetActive(false);
        _bloodPartickle = blood;
    }
    _health = 100;
    // PlayerDeath cancels this if the player dies within the half second.
    Invoke("StartSpeech", 0.5f);
    // FollowerChain takes element 0 as the head, so the player leads when the list is empty here.
    // Running Setup twice would enter the player twice.
    followerBodyParts.emplace_back(&transform());
    if (cloudAngry) cloudAngry->SetActive(false);
    if (cloudNormal) cloudNormal->SetActive(true);
    run = true;
}

// ---- per frame ----------------------------------------------------------------------------

void PlayerController::OnUpdate() {
    // The order of a frame is input, walk, keys, target checks, Movement and Looking. Each later
    // step reads what the earlier ones stored, such as _direction and _magnitude.
    if (!run) return;
    World& w = world();
    const InputService* input = w.GetService<InputService>();
    _h = input ? input->GetAxis("Horizontal") : 0.0f;
    _v = input ? input->GetAxis("Vertical") : 0.0f;

    // Camera-relative: right·h + forward·v on the ground plane.
    Vec3 f = _mainCameraTransform ? _mainCameraTransform->forward() : math::kForward;
    // Flattened before it is normalized, so that the camera's pitch does not slow the walk.
    f.y = 0;
    f = math::Normalized(f);
    // The right vector of a flat forward f is (f.z, 0, -f.x). With the camera facing +x, h = 1
    // gives (0, 0, -1) and v = 1 gives (1, 0, 0).
    _direction = Vec3{f.z * _h + f.x * _v, 0, f.z * _v - f.x * _h};
    _magnitude = _h * _h + _v * _v;

    LevelServices* gpm = _gamePlayManager.get();
    // The first clear push latches _playerInput. Until then Movement returns early and the cloud
    // keeps its calm look, so stick noise does not start the level.
    if (_magnitude > kFirstInput && gpm && !gpm->_playerInput) {
        gpm->_playerInput = true;
        HideTutorial();
    }
    StormCloudLook(gpm && gpm->_playerInput && _magnitude > kMovingInput);
    // A new routine is started on each update and makes one step. It is started before Movement
    // runs, so at this point moveDirection still holds an earlier value.
    StartRoutine(MoveCharacter());
    DevelopmentKeys();

    // Hit or dead, the player is held at groundYPos with x and z left alone, and the target
    // checks, Movement and Looking are skipped.
    if (_getHit || _death) {
        Vec3 p = transform().position();
        transform().SetPosition(Vec3{p.x, groundYPos, p.z});
        return;
    }
    // Stands the player up when the crouch zone's parent has been switched off, without waiting
    // for a trigger exit from the zone.
    if (_crouched && crouchTransform) {
        Transform* zoneParent = crouchTransform->parent();
        if (zoneParent && !zoneParent->object().activeInHierarchy()) UnCrouchPlayer();
    }
    if (fpsMode) {
        FPSStep();
        // The step may have ended in death, and a dead player is not turned.
        if (_death) return;
    } else {
        _footStepMagnitude = _magnitude;
        CalculateDistance();
        CheckCloserEnemy();
        if (_covered) {
            // The cover holds while the target stays in front of it.
            if (!_targeted || !_targetTransform || !currentCoverPoint) {
                UnCoverImmediate();
            } else {
                // A negative y ends the cover. Otherwise the sign of x picks the animator's side,
                // with exactly 0 counting as 1.
                const Vec2 side = TargetSide(*currentCoverPoint);
                if (side.y < 0) UnCoverImmediate();
                else if (_ANIMATOR) _ANIMATOR->SetFloat("EnemyPos", side.x < 0 ? -1.0f : 1.0f);
            }
        }
        // The point was detached in Setup, so it has to be carried along here. It lies straight
        // down +z from the player, which makes Looking face the way the level runs.
        if (_lookatPoint) _lookatPoint->SetPosition(transform().position() + kLookAhead);
        if (_MOVE_DIRECTION_ARROW_PIVOT) _MOVE_DIRECTION_ARROW_PIVOT->SetPosition(transform().position());
        Movement();
    }
    Looking();
}

void PlayerController::OnLateUpdate() {
    // After the walk, root motion and the camera's bounds: the storm never steps off the
    // ground into the void. Where nothing solid lies under it, it goes back to where it
    // last stood; a pit's kill volume, reached from its edge, still takes it. Ledge
    // climbs, vaults, FPS rides and cut scenes move it on their own paths.
    if (!run || _death || fpsMode || _ledging || _vaulting) return;
    Transform& t = transform();
    const Vec3 p = t.position();
    if (OnGround(p)) {
        lastGround_ = p;
        hasGround_ = true;
    } else if (hasGround_) {
        // Only x and z are restored. The height stays the current one, so a change of height on
        // the way is not undone. Before ground has been seen once there is no place to return to.
        t.SetPosition(Vec3{lastGround_.x, p.y, lastGround_.z});
    }
}

bool PlayerController::OnGround(const Vec3& feet) const {
    // GroundUnder gives nothing both for a void and for missing physics, so the second case is
    // sorted out first. Without it, a world without physics would count as all void.
    if (!world().GetSystem<PhysicsSystem>()) return true;
    return GroundUnder(feet).has_value();
}

std::optional<float> PlayerController::GroundUnder(const Vec3& feet) const {
    const PhysicsSystem* physics = world().GetSystem<PhysicsSystem>();
    if (!physics) return std::nullopt;
    // The ray starts 1 m above the feet and is 1.6 m long. With the feet at height 2, ground
    // between 3 and 1.4 is found, which allows for steps and slopes.
    RayQuery q;
    q.origin = feet + Vec3{0, kGroundProbeUp, 0};
    q.direction = Vec3{0, -1, 0};
    q.maxDistance = kGroundProbeUp + kGroundProbeDown;
    // Triggers and bodies with a rigidbody are passed over, so a pick-up volume or another
    // character does not count as ground.
    for (const SceneHit& hit : physics->RayCastAll(q))
        if (hit.collider && !hit.collider->isTrigger && !hit.rigidbody) return hit.point.y;
    return std::nullopt;
}

void PlayerController::StormCloudLook(bool moving) {
    if (rainPS) rainPS->SetEmissionEnabled(moving);
    // The active state is compared first, so the two clouds are switched only when the look
    // changes, not on each update.
    if (cloudAngry && cloudAngry->activeSelf() != moving) cloudAngry->SetActive(moving);
    if (cloudNormal && cloudNormal->activeSelf() == moving) cloudNormal->SetActive(!moving);
}

void PlayerController::Movement() {
    LevelServices* gpm = _gamePlayManager.get();
    // Nothing moves before the first input, which a stick push or a grenade throw sets.
    if (!gpm || !gpm->_playerInput) return;
    World& w = world();
    const float dt = Dt(w);
    // Below this the pivots keep their last rotation, since a near-zero direction gives no usable
    // heading.
    if (_magnitude > kTurnInput) {
        const Quat look = math::LookRotation(_direction, math::kUp);
        if (_MOVE_DIRECTION_PIVOT) _MOVE_DIRECTION_PIVOT->SetRotation(look);
        if (_MOVE_DIRECTION_ARROW_PIVOT) _MOVE_DIRECTION_ARROW_PIVOT->SetRotation(look);
    }
    if (!_MOVE_DIRECTION_HELPER || !_INPUT_YZ_CONVERTER) return;
    // The helper is pushed out along the turned pivot by the length of the input. The converter is
    // then put on that world point, and its local position gives the same step in its parent's
    // axes. A full diagonal has length 1.41 here; MoveCharacter cuts it to 1.
    _MOVE_DIRECTION_HELPER->SetLocalPosition(Vec3{0, 0, math::Length(_direction)});
    const Vec3 marker = _MOVE_DIRECTION_HELPER->position();
    Transform& conv = *_INPUT_YZ_CONVERTER;
    // With the stick pushed the converter jumps to the marker. On release it glides back, closing
    // a sixth of the gap per frame at 60 frames a second, so the step and the walk animation fade
    // out instead of stopping dead.
    if (_magnitude >= kMovingInput) conv.SetPosition(marker);
    else conv.SetPosition(math::Lerp(conv.position(), marker, math::Clamp01(dt * 10.0f)));

    const Vec3 local = conv.localPosition();
    moveDirection = Vec3{local.x, 0, local.z};
    animatorPos = Vec2{local.x, local.z};
    if (_ANIMATOR) {
        _ANIMATOR->SetFloat("X", animatorPos.x);
        _ANIMATOR->SetFloat("Y", animatorPos.y);
        // With both progress values at 1 the speed is 0.98 + 0.062 + 0.04 = 1.082. Without game
        // data the player keeps the base speed.
        float speed = 0.98f;
        if (GlobalVars* g = Globals(); g && g->gameData) {
            speed += g->gameData->speedProgress * 0.062f + g->gameData->staminaProgress * 0.04f;
        }
        _ANIMATOR->SetSpeed(speed);
    }
    // MoveCharacter adds moveDirection to a world position, so it is turned from the player's axes
    // to the world's. The animator values above were taken before this, as its blend needs the
    // local ones.
    if (!_vaulting && !_ledging && !dontMove) moveDirection = transform().TransformDirection(moveDirection);
}

Routine PlayerController::MoveCharacter() {
    // This also holds the followers and sidekicks, whose steps come further down.
    if (stopCharacter) co_return;
    const float dt = Dt(world());
    // Limits a diagonal push to the speed of a straight one.
    moveDirection = math::ClampLength(moveDirection, 1.0f);
    const Vec3 p = transform().position();
    // Goes the fraction dt · 10 of a step at most 1 m long, so about 10 m/s at full push: 0.17 m
    // per frame at 60 frames a second. The clamp keeps a long frame from moving the player more
    // than 1 m.
    transform().SetPosition(math::Lerp(p, p + moveDirection, math::Clamp01(dt * 10.0f)));
    if (followSystemActive) FollowerChain(dt);
    if (followSystemActive4SideKicks) SideKickFormation();
    co_await NextFrame();
}

void PlayerController::FollowerChain(float dt) {
    if (followerBodyParts.empty() || !followerBodyParts[0]) return;
    // All parts are brought to the head's height, so a part does not keep a height it had on a
    // slope.
    const float height = followerBodyParts[0]->position().y;
    // Parts are moved front to back, so each one follows the place its leader has just taken. A
    // missing part also leaves the one behind it standing, since that one has no leader.
    for (size_t i = 0; i + 1 < followerBodyParts.size(); ++i) {
        PrevBodyPart = followerBodyParts[i];
        curBodyPart = followerBodyParts[i + 1];
        if (!PrevBodyPart || !curBodyPart) continue;  // a follower destroyed this frame
        Transform& prev = *PrevBodyPart;
        Transform& cur = *curBodyPart;
        dis = math::Distance(prev.position(), cur.position());
        // The pull grows with the gap. With dt 0.02, minimum distance 1 and speed 10, a gap of 2
        // gives 0.4, while a gap of 3 gives 0.6 and is cut to 0.5, so a part does not land on its
        // leader. followersMinDistance divides and must not be 0.
        const float t = std::min(dt * dis / followersMinDistance * followersSpeed, 0.5f);
        const Vec3 goal{prev.position().x, height, prev.position().z};
        cur.SetPosition(math::Slerp(cur.position(), goal, t));
        cur.SetRotation(math::Slerp(cur.rotation(), prev.rotation(), t));
    }
}

void PlayerController::SideKickFormation() {
    const Vec3 p = transform().position();
    for (size_t i = 0; i < followerSideKicks.size(); ++i) {
        if (!followerSideKicks[i]) continue;
        // Pairs share a row by integer division: sidekicks 0 and 1 stand at x +0.9 and -0.9,
        // sidekicks 2 and 3 at +1.8 and -1.8. Each stands as far back in z as it does sideways,
        // which forms a V along the world's axes, however the player is turned. An empty entry
        // leaves its slot open.
        const float a = static_cast<float>(i / 2) * 0.9f;
        const float x = (i % 2 == 0) ? a + 0.9f : -0.9f - a;
        sideKickDis = std::fabs(x);
        Transform& kick = *followerSideKicks[i];
        kick.SetPosition(FormationPlace(p, Vec3{p.x + x, p.y, p.z - std::fabs(x)}, kick.position()));
    }
}

Vec3 PlayerController::FormationPlace(const Vec3& from, const Vec3& slot, const Vec3& now) const {
    // Walls hold: a place beyond a wall (the player walks along one) is taken on the
    // player's side of it, so that the push out of the wall does not put the sidekick across.
    // With no room beside the player there, the sidekick stays where it stands: its body on
    // the player's would throw the player off.
    const Vec3 clear = MoveClearOfStatic(world().GetSystem<PhysicsSystem>(), from, slot);
    const Vec3 gap = clear - from;
    // Room is tested only when a wall has changed the place. The first slot is 1.27 m from the
    // player; cut to 0.8 m, it is refused and the sidekick keeps its present position.
    if (clear != slot && std::hypot(gap.x, gap.z) < kFormationRoom) return now;
    return clear;
}

void PlayerController::Looking() {
    const float dt = Dt(world());
    _aimWeight = 1;
    if (_aimIK) {
        // The aim is blended in over several frames, so that a solver whose weight was low does
        // not snap the spine.
        _aimIK->SetWeight(math::Lerp(_aimIK->GetWeight(), 1.0f, dt * 10.0f));
        if (_aimIK->target)
            _aimIK->target->SetLocalPosition(math::Lerp(_aimIK->target->localPosition(), math::kZero, math::Clamp01(dt)));
    }
    if (_lookAtIkIK) _lookAtIkIK->SetWeight(math::Lerp(_lookAtIkIK->GetWeight(), _lookAtWeight, dt * 10.0f));
    // Cover, vaults, ledges and dontLook keep their own facing. Without a target the player turns
    // only while the stick is pushed, so a standing player keeps its heading.
    if (_covered || _vaulting || _ledge || dontLook || (!_targeted && _magnitude < kTurnInput)) return;
    if (!_lookatPoint) return;
    Vec3 d = _lookatPoint->position() - transform().position();
    d.y = 0;
    // A look point right above or below the player gives no heading to turn to.
    if (math::Length(d) < 1e-5f) return;
    // The factor reaches 1 at 50 frames a second, which completes the turn in one frame; at 100
    // frames a second half of the angle is closed per frame.
    transform().SetRotation(math::Slerp(transform().rotation(), math::LookRotation(d, math::kUp), dt * 50.0f));
}

// Called before the hit and death exit of the update, so the keys are still read then;
// ThrowGrenade checks for death itself.
void PlayerController::DevelopmentKeys() {
    const InputService* input = world().GetService<InputService>();
    if (!input) return;
    // In first-person mode a click or a gamepad's trigger throws as well.
    if (input->KeyWentDown(Key::G) || (fpsMode && input->FireWentDown())) ThrowGrenade();
    if (input->KeyWentDown(Key::P)) PauseGame();
    if (input->KeyWentDown(Key::X)) isFiring = true;
    // B stops scaled time, and N sets the scale to 1 whatever it was before.
    if (input->KeyWentDown(Key::B)) world().clock().SetTimeScale(0);
    if (input->KeyWentDown(Key::N)) world().clock().SetTimeScale(1);
    // R and T are read and do nothing.
    (void)input->KeyWentDown(Key::R);
    (void)input->KeyWentDown(Key::T);
}

// ---- trigger volumes ----------------------------------------------------------------------

namespace {
bool OnLayer(const Object& o, const World& w, std::string_view name) { return o.layer() == w.layers().NameToLayer(name); }
}  // namespace

void PlayerController::OnTriggerEnter(Collider& other) {
    if (_death) return;
    Object& o = other.object();
    World& w = world();
    // A strike needs the tag, the layer of the same name and a MakeAction on the volume; a volume
    // with the tag alone is ignored.
    if (o.CompareTag("Breakable") && OnLayer(o, w, "Breakable") && StrikeAction(o)) {
        // The bolt takes its target from the collider before the action gets a chance to change
        // the volume.
        StrikeBolt(other);
        if (!lightingGroundEffects.empty()) {
            // The index relies on Range leaving out its upper bound; an empty list is kept away by
            // the test above.
            const int i = w.random().Range(0, static_cast<int>(lightingGroundEffects.size()));
            if (ParticleEffect* fx = lightingGroundEffects[static_cast<size_t>(i)].get()) fx->Play();
        }
        ExecuteStrike(o);
        // A breakable's lightning is switched off by time, a colorable's when the player leaves
        // its volume.
        StartRoutine(DeactivateCloudLighting());
    }
    if (o.CompareTag("Colorable") && OnLayer(o, w, "Colorable") && StrikeAction(o)) {
        StrikeBolt(other);
        ExecuteStrike(o);
    }
    if (o.CompareTag("Obstacle")) PlayerSmash();
}

void PlayerController::OnTriggerStay(Collider& other) {
    if (_death) return;
    Object& o = other.object();
    // These run for as long as the player is inside, not just on entry, so a crouch, cover or
    // ledge can begin later during the stay.
    if (o.CompareTag("Crouch")) StayInCrouch(o);
    if (o.CompareTag("Cover")) StayInCover(o);
    if (o.CompareTag("Ledge")) StayOnLedge(o);
    if (o.CompareTag("Grenade")) {
        Vibrate(static_cast<int>(HapticPattern::SoftImpact));
        if (GlobalVars* g = Globals(); g && g->gameData) g->gameData->grenadeCount = Currency::Add(g->gameData->grenadeCount, 1);
        // Switched off at once, because this handler runs again while the player stays inside and
        // would count the same grenade again. The other one-time volumes below do the same.
        o.SetActive(false);
        PlaySfx(16);
        Speech(6);
    }
    if (o.CompareTag("AO")) {
        RunEvents(o);
        o.SetActive(false);
    }
    // The volume is remembered, so its set-up is applied once and not again on each call during
    // the stay.
    if (o.CompareTag("Cam") && !(_camControllerTrigger == &o)) {
        _camControllerTrigger = &o;
        ApplyCamVolume(o);
    }
    if (o.CompareTag("ST")) {
        if (_gamePlayManager) _gamePlayManager->StageSetup(false);
        o.SetActive(false);
    }
    if (o.CompareTag("CP")) {
        o.SetActive(false);
        PlaySfx(35);
    }
}

void PlayerController::OnTriggerExit(Collider& other) {
    // There is no death check here, unlike on entry, so a crouch or camera volume is still
    // released after death.
    Object& o = other.object();
    if (o.CompareTag("Crouch")) LeaveCrouch(o);
    // Only the volume remembered as current may put the camera back; leaving another one changes
    // nothing.
    if (o.CompareTag("Cam") && _camControllerTrigger == &o) LeaveCamVolume(o);
    if (o.CompareTag("Colorable") && OnLayer(o, world(), "Colorable") && cloudLightning) cloudLightning->SetActive(false);
}

Routine PlayerController::DeactivateCloudLighting() {
    // Longer than the bolt's default showTime of 0.45 s, so with that setting the bolt has gone
    // out before its object is switched off.
    co_await Wait(1.5f);
    if (cloudLightning) cloudLightning->SetActive(false);
}

// ---- grenades, shots, hits ----------------------------------------------------------------

void PlayerController::ThrowGrenade() {
    if (_death) return;
    GlobalVars* g = Globals();
    if (!g || !g->gameData || g->gameData->grenadeCount < 1) return;
    // One grenade at a time: the last one has to be inactive before another is thrown.
    if (PlayerGrenadeActive()) return;
    Vibrate(static_cast<int>(HapticPattern::SoftImpact));
    // A throw counts as the first input, so Movement is released as well.
    if (_gamePlayManager) _gamePlayManager->_playerInput = true;
    // With no target held in first-person mode, the search is run for its distance alone: the
    // references and _targeted are cleared again, and _targetDistance stays, raised to at least 8.
    if (fpsMode && !_enemyController && !_zombieController && !_colorableController) {
        CalculateDistance();
        CheckCloserEnemy();
        _targetDistance = std::clamp(_targetDistance, 8.0f, 1000.0f);
        _enemyController.reset();
        _zombieController.reset();
        _colorableController.reset();
        _targeted = false;
    }
    // Taken off only after all refusals above, so a refused throw costs no grenade.
    g->gameData->grenadeCount -= 1;
}

void PlayerController::CapacityDowner() {
    // With nothing around to aim at, a shot outside first-person mode costs no accuracy and gives
    // no shake.
    if (_enemies.empty() && _zombies.empty() && _colorableObjects.empty() && _breakableOnTheWayObjects.empty() && !fpsMode)
        return;
    GlobalVars* g = Globals();
    if (g && g->gameData && g->gameConfig) {
        float& acc = g->gameData->accuracyProgress;
        // Held at 0, so a long burst cannot drive the accuracy negative.
        acc = std::max(0.0f, acc - g->gameConfig->dynamicConfig.accuracySingleShotDowner);
    }
    // Comes after the loss, so that the stats are refreshed with the lowered accuracy.
    if (_gamePlayManager) _gamePlayManager->UpdatePlayerStats();
    if (CamShake* shake = FindShake()) shake->Shake(0.1f, false, 0.5f);
    Vibrate(1.0f, 0.2f);
}

void PlayerController::HitEnd() {
    // The draw is 0, 1 or 2, so the sound effect comes two times in three and speech once.
    if (world().random().Range(0, 3) != 0) PlaySfx(10);
    else Speech(4);
    if (_health < 20) PlaySfx(11);
    // Until this is cleared, OnUpdate stops early and the player gets no new movement.
    _getHit = false;
}

void PlayerController::Hit(float damage) {
    // With the limit on, damage counts only while canTakeDamage is set. Health may go below 0
    // here, and nothing in this method starts the death.
    if (!limitOneDamgerPerFrame || canTakeDamage) _health -= damage;
}

// Hits that come through this entry point change nothing: no health is lost and _getHit is not
// set.
void PlayerController::GetHit(float, Vec3, bool, bool, bool, bool, float) {}

void PlayerController::ZombieEating(float) {}

void PlayerController::FireLockAfterPlayerStop() { StartRoutine(WaitSeconds(5.0f)); }

Routine PlayerController::WaitSeconds(float seconds) { co_await Wait(seconds); }

void PlayerController::OverrideDeathAnim(const AnimationClip*) { overrideDeath = true; }

void PlayerController::StartSpeech() { Speech(0); }

// ---- cut scenes ---------------------------------------------------------------------------

void PlayerController::CutSceneEnter() {
    if (_ANIMATOR) {
        // Clears the walk blend, which would otherwise keep its last value because Movement no
        // longer runs.
        _ANIMATOR->SetFloat("X", 0);
        _ANIMATOR->SetFloat("Y", 0);
        _ANIMATOR->SetApplyRootMotion(false);
    }
    if (_rigidbody) {
        // Kinematic, so that forces and gravity do not work against the path of the scene.
        _rigidbody->isKinematic = true;
        _rigidbody->freezeRotationX = _rigidbody->freezeRotationY = _rigidbody->freezeRotationZ = true;
    }
    if (_aimIK) _aimIK->SetEnabled(false);
    if (_lookAtIkIK) _lookAtIkIK->SetEnabled(false);
    // Stops the late update too; its ground check would otherwise pull the player back when the
    // scene carries it over a gap.
    run = false;
}

void PlayerController::CutSceneExit() {
    // Undoes CutSceneEnter step by step; a switch added to one of the two methods needs its
    // counterpart in the other.
    if (_ANIMATOR) _ANIMATOR->SetApplyRootMotion(true);
    if (_rigidbody) {
        _rigidbody->isKinematic = false;
        _rigidbody->freezeRotationX = _rigidbody->freezeRotationY = _rigidbody->freezeRotationZ = true;
        // The height is frozen from here on, so after the scene the physics does not change it.
        _rigidbody->freezePositionY = true;
    }
    if (_aimIK) _aimIK->SetEnabled(true);
    if (_lookAtIkIK) _lookAtIkIK->SetEnabled(true);
    run = true;
}

// ---- death --------------------------------------------------------------------------------

void PlayerController::PlayerSmash() {
    if (_death) return;  // one smash, one game over
    PlaySfx(26);
    if (_ANIMATOR) {
        // The variant is set before the flag that starts the death, so the animator has it when
        // the transition is taken.
        _ANIMATOR->SetFloat("DeathInd", 9);
        _ANIMATOR->SetBool("Death", true);
    }
    if (CamSlowMotionDelay* slow = FindSlowMotion()) slow->StartSlowMotionDelay(1);
    PlayerDeath();
}

void PlayerController::PlayerDeath() {
    // Drops calls still waiting, such as the opening speech, so they do not come after the death.
    CancelInvoke();
    stopCharacter = true;
    StartRoutine(WaitSeconds(5.0f));
    if (!gameOverReported_) {
        // Set before the report, so that a second death, or a call back into this method from the
        // game-over handling, does not report again.
        gameOverReported_ = true;
        ReportGameOver();
    }
    StopVoice();
    // With the aim solver and the second animator layer at weight 0, the death clip plays without
    // the spine or the overlay being bent away from it.
    if (_aimIK) _aimIK->SetWeight(0);
    if (_ANIMATOR && _ANIMATOR->layerCount() > 1) _ANIMATOR->SetLayerWeight(1, 0);
    Vibrate(1.0f, 0.5f, 1.0f);
    // From here on the enter and stay handlers return at once, and OnUpdate holds the body at
    // groundYPos.
    _death = true;
    // The body no longer blocks others or sets off volumes.
    if (_collider) _collider->SetEnabled(false);
}

// ---- partners -----------------------------------------------------------------------------

GlobalVars* PlayerController::Globals() {
    // Looked up on first use and kept; an empty reference is looked up again on the next call. The
    // result may still be null, so callers test it.
    if (!globalVars_) globalVars_ = world().FindObjectOfType<GlobalVars>();
    return globalVars_.get();
}

void PlayerController::Vibrate(int pattern) {
    if (GlobalVars* g = Globals(); g && g->vibrationController)
        g->vibrationController->Vibrate(static_cast<HapticPattern>(pattern));
}

void PlayerController::Vibrate(float intensity, float sharpness) {
    if (GlobalVars* g = Globals(); g && g->vibrationController) g->vibrationController->Vibrate(intensity, sharpness);
}

void PlayerController::Vibrate(float intensity, float sharpness, float duration) {
    if (GlobalVars* g = Globals(); g && g->vibrationController)
        g->vibrationController->Vibrate(intensity, sharpness, duration);
}

}  // namespace sw

namespace sw {

void PlayerController::HideTutorial() {
    if (_gamePlayManager && _gamePlayManager->_gameUIManager) _gamePlayManager->_gameUIManager->HideMovementHints();
}

void PlayerController::PauseGame() {
    if (_gamePlayManager && _gamePlayManager->_gameUIManager) _gamePlayManager->_gameUIManager->Pause();
}

void PlayerController::StrikeBolt(const Collider& struck) {
    if (!cloudLightning) return;
    // Switched on before the strike, since the bolt needs late updates to age and go out.
    cloudLightning->SetActive(true);
    // Aims at the centre of the collider in world space, which can lie away from the object's own
    // origin.
    if (auto* bolt = cloudLightning->GetComponent<LightningBolt>()) bolt->StrikeAt(struck.transform().TransformPoint(struck.center));
}

// Both strike branches ask this before they draw a bolt, so lightning is not shown for a volume
// that has no action to run.
bool PlayerController::StrikeAction(Object& volume) const { return volume.GetComponent<MakeAction>() != nullptr; }

void PlayerController::ExecuteStrike(Object& volume) {
    if (auto* action = volume.GetComponent<MakeAction>()) action->ExecuteAction(&transform(), &volume.transform());
}

void PlayerController::RunEvents(Object& volume) {
    if (auto* events = volume.GetComponent<EventRunner>()) events->ExecuteEvents();
}

void PlayerController::ApplyCamVolume(Object& volume) {
    auto* trigger = volume.GetComponent<CamControlTrigger>();
    CamFollow* cam = _gamePlayManager ? _gamePlayManager->_camFollow.get() : nullptr;
    if (trigger && cam) cam->SetCamControlValues(trigger->camSetup);
}

void PlayerController::LeaveCamVolume(Object& volume) {
    auto* trigger = volume.GetComponent<CamControlTrigger>();
    // Without setDefaultOnExit the volume's set-up stays in force and the volume stays remembered,
    // so entering it again does not apply it a second time.
    if (!trigger || !trigger->camSetup.setDefaultOnExit) return;
    // Forgotten, so that coming back into the volume applies its set-up again.
    _camControllerTrigger.reset();
    CamFollow* cam = _gamePlayManager ? _gamePlayManager->_camFollow.get() : nullptr;
    if (!cam) return;
    // Changes the default itself, not just this return: after a volume with 3, later returns to
    // the default use damping 3 too. A value of 0 or less leaves the default alone. It must come
    // before the default is applied.
    if (trigger->camSetup.overWriteDefaultCamDamp > 0) cam->_defaultCamSetup.camDamp = trigger->camSetup.overWriteDefaultCamDamp;
    cam->SetCamControlValues(cam->_defaultCamSetup);
}

bool PlayerController::PlayerGrenadeActive() const {
    Grenade* g = _gamePlayManager ? _gamePlayManager->_playerGrenade.get() : nullptr;
    return g && g->object().activeInHierarchy();
}

CamShake* PlayerController::FindShake() {
    // The manager's reference comes first and spares a search of the world; the fallback may find
    // nothing, so callers test for null.
    if (_gamePlayManager && _gamePlayManager->_camShake) return _gamePlayManager->_camShake.get();
    return world().FindObjectOfType<CamShake>();
}

CamSlowMotionDelay* PlayerController::FindSlowMotion() {
    if (_gamePlayManager && _gamePlayManager->_camSlowMotionDelay) return _gamePlayManager->_camSlowMotionDelay.get();
    return world().FindObjectOfType<CamSlowMotionDelay>();
}

void PlayerController::ReportGameOver() {
    log::Info("PlayerController: game over");
    if (_gamePlayManager && _gamePlayManager->_gameUIManager) _gamePlayManager->_gameUIManager->GameOver(1);
}

void PlayerController::StopVoice() {
    if (PlayerVoice* v = _gamePlayManager ? _gamePlayManager->_PlayerVoice.get() : nullptr)
        if (v->_source) v->_source->Stop();
}

void PlayerController::PlaySfx(int id) {
    if (_gamePlayManager && _gamePlayManager->_makeNoise) _gamePlayManager->_makeNoise->PlaySFX(id);
}

void PlayerController::Speech(int id) {
    if (_gamePlayManager && _gamePlayManager->_PlayerVoice) _gamePlayManager->_PlayerVoice->Speech(id);
}

// Whatever refers to a field or operation by string depends on these names, odd spellings
// included, so a renamed member should keep its string.
void PlayerController::Describe(TypeBuilder<PlayerController>& t) {
    t.Field("_gamePlayManager", &PlayerController::_gamePlayManager);
    t.Field("_playerSetup", &PlayerController::_playerSetup);
    t.Field("_shootRange", &PlayerController::_shootRange);
    t.Field("animatorPos", &PlayerController::animatorPos);
    t.Field("_targeted", &PlayerController::_targeted);
    t.Field("_targetTransform", &PlayerController::_targetTransform);
    t.Field("_targetDistance", &PlayerController::_targetDistance);
    t.Field("_accuricyYPos", &PlayerController::_accuricyYPos);
    t.Field("_mainCameraTransform", &PlayerController::_mainCameraTransform);
    t.Field("_ANIMATOR", &PlayerController::_ANIMATOR);
    t.Field("_rigidbody", &PlayerController::_rigidbody);
    t.Field("_aimIK", &PlayerController::_aimIK);
    t.Field("_spineAimIK", &PlayerController::_spineAimIK);
    t.Field("_rightArmAimIK", &PlayerController::_rightArmAimIK);
    t.Field("_lookAtIkIK", &PlayerController::_lookAtIkIK);
    t.Field("_lookAtWeight", &PlayerController::_lookAtWeight);
    t.Field("_MOVE_DIRECTION_PIVOT", &PlayerController::_MOVE_DIRECTION_PIVOT);
    t.Field("_MOVE_DIRECTION_HELPER", &PlayerController::_MOVE_DIRECTION_HELPER);
    t.Field("_MOVE_DIRECTION_HELPER_OFFSET", &PlayerController::_MOVE_DIRECTION_HELPER_OFFSET);
    t.Field("_INPUT_YZ_CONVERTER", &PlayerController::_INPUT_YZ_CONVERTER);
    t.Field("_lookatPoint", &PlayerController::_lookatPoint);
    t.Field("_enemyPositionHelper", &PlayerController::_enemyPositionHelper);
    t.Field("_MOVE_DIRECTION_ARROW_PIVOT", &PlayerController::_MOVE_DIRECTION_ARROW_PIVOT);
    t.Field("_MOVE_DIRECTION_ARROW_PIVOT_OFFSET", &PlayerController::_MOVE_DIRECTION_ARROW_PIVOT_OFFSET);
    t.Field("_h", &PlayerController::_h);
    t.Field("_v", &PlayerController::_v);
    t.Field("_direction", &PlayerController::_direction);
    t.Field("groundYPos", &PlayerController::groundYPos);
    t.Field("_magnitude", &PlayerController::_magnitude);
    t.Field("_footStepMagnitude", &PlayerController::_footStepMagnitude);
    t.Field("_crouched", &PlayerController::_crouched);
    t.Field("crouchTransform", &PlayerController::crouchTransform);
    t.Field("_covered", &PlayerController::_covered);
    t.Field("currentCoverPoint", &PlayerController::currentCoverPoint);
    t.Field("_coverShootLock", &PlayerController::_coverShootLock);
    t.Field("_vaulting", &PlayerController::_vaulting);
    t.Field("_aimWeight", &PlayerController::_aimWeight);
    t.Field("_ledge", &PlayerController::_ledge);
    t.Field("_ledging", &PlayerController::_ledging);
    t.Field("_collider", &PlayerController::_collider);
    t.Field("_death", &PlayerController::_death);
    t.Field("_getHit", &PlayerController::_getHit);
    t.Field("_melee", &PlayerController::_melee);
    t.Field("_meleeLock", &PlayerController::_meleeLock);
    t.Field("_shootLock", &PlayerController::_shootLock);
    t.Field("_health", &PlayerController::_health);
    t.Field("_slider", &PlayerController::_slider);
    t.Field("_camControllerTrigger", &PlayerController::_camControllerTrigger);
    t.Field("_bloodPartickle", &PlayerController::_bloodPartickle);
    t.Field("_myTransform", &PlayerController::_myTransform);
    t.Field("run", &PlayerController::run);
    t.Field("dontMove", &PlayerController::dontMove);
    t.Field("dontLook", &PlayerController::dontLook);
    t.Field("fpsMode", &PlayerController::fpsMode);
    t.Field("overrideDeath", &PlayerController::overrideDeath);
    t.Field("_fpsTarget", &PlayerController::_fpsTarget);
    t.Field("_fpsFollowAnimator", &PlayerController::_fpsFollowAnimator);
    t.Field("_currentFpsFollowAnimatorSpeed", &PlayerController::_currentFpsFollowAnimatorSpeed);
    t.Field("_fpsFollowAnimatorPaused", &PlayerController::_fpsFollowAnimatorPaused);
    t.Field("_skinChange", &PlayerController::_skinChange);
    t.Field("moveDirection", &PlayerController::moveDirection);
    t.Field("isFiring", &PlayerController::isFiring);
    t.Field("shotTimer", &PlayerController::shotTimer);
    t.Field("limitOneDamgerPerFrame", &PlayerController::limitOneDamgerPerFrame);
    t.Field("canTakeDamage", &PlayerController::canTakeDamage);
    t.Field("stopCharacter", &PlayerController::stopCharacter);
    t.Field("followSystemActive", &PlayerController::followSystemActive);
    t.Field("followSystemActive4SideKicks", &PlayerController::followSystemActive4SideKicks);
    t.Field("followerBodyParts", &PlayerController::followerBodyParts);
    t.Field("followerSideKicks", &PlayerController::followerSideKicks);
    t.Field("followersMinDistance", &PlayerController::followersMinDistance);
    t.Field("followersSpeed", &PlayerController::followersSpeed);
    t.Field("dis", &PlayerController::dis);
    t.Field("curBodyPart", &PlayerController::curBodyPart);
    t.Field("PrevBodyPart", &PlayerController::PrevBodyPart);
    t.Field("sideKickFollowersMinDistance", &PlayerController::sideKickFollowersMinDistance);
    t.Field("sideKickFollowersSpeed", &PlayerController::sideKickFollowersSpeed);
    t.Field("sideKickDis", &PlayerController::sideKickDis);
    t.Field("levelFinished", &PlayerController::levelFinished);
    t.Field("cloudNormal", &PlayerController::cloudNormal);
    t.Field("cloudAngry", &PlayerController::cloudAngry);
    t.Field("cloudLightning", &PlayerController::cloudLightning);
    t.Field("rain", &PlayerController::rain);
    t.Field("rainPS", &PlayerController::rainPS);
    t.Field("lightingGroundEffects", &PlayerController::lightingGroundEffects);

    // These methods can be reached by name; "StartSpeech", which Setup passes to Invoke, is among
    // them.
    t.Op("Setup", &PlayerController::Setup);
    t.Op("PlayerSmash", &PlayerController::PlayerSmash);
    t.Op("PlayerDeath", &PlayerController::PlayerDeath);
    t.Op("CutSceneEnter", &PlayerController::CutSceneEnter);
    t.Op("CutSceneExit", &PlayerController::CutSceneExit);
    t.Op("ThrowGrenade", &PlayerController::ThrowGrenade);
    t.Op("CapacityDowner", &PlayerController::CapacityDowner);
    t.Op("HitEnd", &PlayerController::HitEnd);
    t.Op("Hit", &PlayerController::Hit);
    t.Op("ZombieEating", &PlayerController::ZombieEating);
    t.Op("ReloadBtn", &PlayerController::ReloadBtn);
    t.Op("PourPaintBtn", &PlayerController::PourPaintBtn);
    t.Op("FireLockAfterPlayerStop", &PlayerController::FireLockAfterPlayerStop);
    t.Op("StartSpeech", &PlayerController::StartSpeech);
    t.Op("FPSModeEnter", &PlayerController::FPSModeEnter);
    t.Op("FPSModeExit", &PlayerController::FPSModeExit);
    t.Op("CrouchPlayer", &PlayerController::CrouchPlayer);
    t.Op("UnCrouchPlayer", &PlayerController::UnCrouchPlayer);
    t.Op("MeleeAttack", &PlayerController::MeleeAttack);
    t.Op("MeleeEnd", &PlayerController::MeleeEnd);
    t.Op("MeleeLock", &PlayerController::MeleeLock);
    t.Op("UnCover", &PlayerController::UnCover);
    t.Op("CoerShootLockFalse", &PlayerController::CoerShootLockFalse);
    t.Op("Vault", &PlayerController::Vault);
    t.Op("VaultDone", &PlayerController::VaultDone);
    t.Op("LedgingDone", &PlayerController::LedgingDone);
}

}  // namespace sw
