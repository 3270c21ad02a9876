/*
 * Flies a reusable grenade, counts down in a routine and deals the blast's hits. OnCreated gathers
 * the parts; _targetDistance, _throwHeigh and _direction must be set before Launch, which turns
 * them into a velocity and starts Explode. That routine paces the beeps, calls Blast and then
 * deactivates the object. The object's active flag is the in-flight mark that links the two ends:
 * Launch sets it, and only its clearing allows another throw.
 */
#include "weapons/grenade.h"

#include <cmath>
#include <vector>

#include "camera/cam_shake.h"
#include "core/global_vars.h"
#include "core/utilitiess.h"
#include "feedback/enemy_voices.h"
#include "feedback/make_noise.h"
#include "feedback/vibration_controller.h"
#include "play/level_services.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/physics_system.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene/object.h"
#include "platform/scene/transform.h"
#include "platform/scene/world.h"
#include "play/enemy_target.h"
#include "play/player_state.h"
#include "play/zombie_target.h"
#include "weapons/shot_log.h"
#include "weapons/shot_targets.h"
#include "world/environment_object.h"

namespace sw {

namespace {
constexpr int kSfxBlast = 14;
constexpr int kSfxBeep = 15;
constexpr int kVoiceGrenade = 4;
constexpr float kBeepSharpness = 0.5f;
constexpr float kEnvironmentForce = 3;

// Takes the target's x and z but keeps who's own height, so a LookAt at the result turns the body
// around the vertical axis without tilting it up or down.
Vec3 Flat(const Vec3& target, const Transform& who) {
    return Vec3{target.x, who.position().y, target.z};
}
}  // namespace

void Grenade::OnCreated() {
    World& w = world();
    _gamePlayManager = LevelServices::Of(w);
    _myTransform = &transform();
    _rigidbody = object().GetComponent<Rigidbody>();
    _collider = object().GetComponent<CapsuleCollider>();
    if (_rigidbody) {
        // Only the magnitude counts. With zero gravity in the world the 9.81 default stays, which
        // keeps a zero out of LaunchVelocity's divisor.
        const float g = math::Length(_rigidbody->worldGravity());
        if (g > 0) _gravity = g;
    }
    if (!_explosion) {
        // A root of its own: the explosion stays in view after the grenade is hidden.
        Object* fx = w.Instantiate("Explosion");
        fx->SetActive(false);
        _explosion = fx;
    }
}

// ---- the throw

Vec3 Grenade::LaunchVelocity() const {
    // The throw height fixes the horizontal speed v; the vertical speed w is solved so that
    // the flight time 2v / g carries the grenade _targetDistance over level ground.
    const float v = std::sqrt(2 * _gravity * _throwHeigh);
    const float t = 2 * v / _gravity;
    // The range on level ground is v times the time in the air, 2w / g, which equals w times t.
    // With gravity 9.81, height 3 and distance 10, v is about 7.67, t about 1.56 and w about 6.39;
    // 7.67 m/s over 1.30 s in the air covers the 10 m.
    const float w = _targetDistance / t;
    return Vec3{v * _direction.x, w, v * _direction.z};
}

void Grenade::Launch(bool player, float targetYPos) {
    if (object().activeSelf()) return;  // in flight: a second thrower does not re-aim it
    if (_rigidbody) _rigidbody->useGravity = true;
    object().SetActive(true);
    if (_rigidbody) {
        // The same instance is thrown again and again, so spin left from an earlier flight is
        // cleared before the new velocity is set.
        _rigidbody->SetAngularVelocity(Vec3{0, 0, 0});
        _rigidbody->SetVelocity(LaunchVelocity());
    }
    StartRoutine(Explode(player, targetYPos));
}

// ---- the countdown

Routine Grenade::Explode(bool player, float) {
    // Clear of the thrower's own body before it can collide.
    if (_collider) _collider->SetEnabled(false);
    co_await Wait(0.2f);
    if (_collider) _collider->SetEnabled(true);

    if (_gamePlayManager && _gamePlayManager->_EnemyVoices) _gamePlayManager->_EnemyVoices->Speech(kVoiceGrenade);
    // From launch to blast the waits add up to about 3.6 s plus five frames: 0.2 and 0.7 before
    // the first beep, 2.1 across the slow beeps, and about 0.6 for the three faster groups.
    float c = 0.7f;
    co_await Wait(c);
    // Slow beeps, each wait 0.1 s shorter: 0.6 … 0.1 s, seven beeps (float steps end just below 0).
    for (;;) {
        Beep(0.1f);
        c -= 0.1f;
        if (!(c > 0)) break;
        co_await Wait(c);
    }
    co_await Wait(0.1f);
    for (int i = 0; i < 3; ++i) {
        if (i > 0) co_await Wait(0.1f);
        Beep(0.2f);
    }
    co_await Wait(0.05f);
    for (int i = 0; i < 4; ++i) {
        if (i > 0) co_await Wait(0.05f);
        Beep(0.3f);
    }
    co_await Wait(0.025f);
    for (int i = 0; i < 5; ++i) {
        Beep(0.4f);
        // Also runs after the fifth beep, so the blast comes a frame later than the last beep.
        co_await NextFrame();
        if (i < 4) co_await Wait(0.025f);
    }
    Blast(player);
    object().SetActive(false);  // ends this routine too
}

void Grenade::Beep(float intensity) {
    if (_gamePlayManager && _gamePlayManager->_makeNoise) _gamePlayManager->_makeNoise->PlaySFX(kSfxBeep);
    Vibrate(intensity, kBeepSharpness);
}

// ---- the blast

void Grenade::Blast(bool player) {
    World& w = world();
    const Vec3 at = transform().position();
    LevelServices* gpm = _gamePlayManager.get();

    Vibrate(1, 0.1f, 0.5f);
    if (GlobalVars* g = Globals(); g && g->vibrationController) g->vibrationController->Vibrate(HapticPattern::SoftImpact);
    if (Object* fx = _explosion.get()) {
        fx->SetActive(false);  // restarts its effects
        // Moved while inactive, so the effects start at the new place and not at that of the
        // previous blast.
        fx->transform().SetPosition(at);
        fx->SetActive(true);
    }
    // Without level services the blast ends here, as haptics and the explosion effect only: the
    // target lists, sounds and camera shake come from them.
    if (!gpm) return;
    MakeNoise* noise = gpm->_makeNoise.get();
    if (noise) noise->PlaySFX(kSfxBlast);
    if (gpm->_camShake) gpm->_camShake->Shake(3, false, 0.4f);
    gpm->_thereIsNoise = true;

    // The lists are copied first: a dying character leaves them.
    ShotTargets& targets = ShotTargets::Of(w);
    for (EnemyTarget* e : gpm->EnemyTargets()) {
        Transform& et = e->transform();
        // The bound is exclusive: an enemy at exactly 5 m is spared.
        if (!(Utilitiess::Distance(et.position(), at) < kEnemyRange)) continue;
        et.LookAt(Flat(at, et));
        ShotRecord hit;
        hit.damage = e->health();  // a kill
        hit.point = et.position() + Vec3{0, 1, 0};
        hit.heavyHit = true;
        hit.grenade = true;
        hit.groke = false;
        hit.headShot = false;
        targets.EnemyGetHit(*e, hit);
    }
    for (ZombieTarget* z : gpm->ZombieTargets())
        if (Utilitiess::Distance(z->transform().position(), at) < kZombieRange) z->Blow(player);
    for (EnvironmentObject* prop : LiveOf<EnvironmentObject>(gpm->_allRigidEnvironments)) {
        const Vec3 p = prop->transform().position();
        // The vector points from the blast to the prop and is not normalised, so its length is the
        // distance between them.
        if (Utilitiess::Distance(p, at) < kEnvironmentRange)
            targets.EnvironmentEffect(*prop, Vec3{0, 0, 0}, p - at, noise, kEnvironmentForce);
    }
    BlastPlayer();
}

void Grenade::BlastPlayer() {
    PlayerState* pc = _gamePlayManager ? _gamePlayManager->_playerController.get() : nullptr;
    if (!pc) return;
    World& w = world();
    Transform& pt = pc->transform();
    const Vec3 at = transform().position();
    const float d = Utilitiess::Distance(pt.position(), at);

    bool clear = false;  // the blast reaches the player: the ray's first hit is the player
    // The ray is cast only from 1 m up to 5 m. Nearer, the player is hit whatever stands between;
    // farther, no hit is possible.
    if (!(d < kPlayerKill) && d < kPlayerHalf) {
        if (auto* physics = w.GetSystem<PhysicsSystem>()) {
            const float centre = pc->_collider ? pc->_collider->center.y : 1.0f;
            // Aims at the height of the collider's centre above the player's ground level, or 1 m
            // above it when there is no collider.
            const Vec3 aim{pt.position().x, pc->groundYPos + centre, pt.position().z};
            RayQuery q;
            q.origin = at;
            q.direction = aim - at;
            q.mask = ~w.layers().MaskOf({"Collider"});
            // The first hit that is not the grenade's own body decides, so this relies on the hits
            // coming nearest first. A hit on a child of the player counts as the player.
            for (const SceneHit& hit : physics->RayCastAll(q)) {
                if (_rigidbody && hit.rigidbody == _rigidbody.get()) continue;  // its own shell
                clear = hit.transform && hit.transform->object().GetComponentInParent<PlayerState>() == pc;
                break;
            }
        }
    }
    // With a health of 100: at 0.8 m the player takes 100 even behind cover; at 2 m, 100 with a
    // clear line and nothing without; at 4 m, 50 with a clear line.
    const bool heavy = d < kPlayerKill || (clear && d < kPlayerHeavy);
    if (!heavy && !clear) return;

    ShotRecord hit;
    hit.point = pt.position() + Vec3{0, 1, 0};
    hit.grenade = true;
    if (heavy) {
        pt.LookAt(Flat(at, pt));
        hit.damage = pc->_health;
        hit.heavyHit = true;
    } else {
        hit.damage = pc->_health / 2;
        hit.heavyHit = false;
    }
    if (ShotLog* log = w.GetService<ShotLog>()) {
        hit.call = ShotCall::PlayerGetHit;
        hit.target = &pc->object();
        hit.name = pc->object().name();
        hit.frame = static_cast<long>(w.clock().frameCount());
        log->records.push_back(hit);
    }
    pc->GetHit(hit.damage, hit.point, hit.heavyHit, true, false, false, 1);
}

// ---- haptics

GlobalVars* Grenade::Globals() {
    // The level services' reference is preferred over a search of the world. Either way the
    // callers check the result for nullptr.
    if (_gamePlayManager && _gamePlayManager->globalVars) return _gamePlayManager->globalVars.get();
    return world().FindObjectOfType<GlobalVars>();
}

void Grenade::Vibrate(float intensity, float sharpness) {
    if (GlobalVars* g = Globals(); g && g->vibrationController) g->vibrationController->Vibrate(intensity, sharpness);
}

void Grenade::Vibrate(float intensity, float sharpness, float duration) {
    if (GlobalVars* g = Globals(); g && g->vibrationController)
        g->vibrationController->Vibrate(intensity, sharpness, duration);
}

void Grenade::Describe(TypeBuilder<Grenade>& t) {
    t.Field("_gamePlayManager", &Grenade::_gamePlayManager);
    t.Field("_targetDistance", &Grenade::_targetDistance);
    t.Field("_throwHeigh", &Grenade::_throwHeigh);
    t.Field("_direction", &Grenade::_direction);
    t.Field("_rigidbody", &Grenade::_rigidbody);
    t.Field("_gravity", &Grenade::_gravity);
    t.Field("_collider", &Grenade::_collider);
    t.Field("_explosion", &Grenade::_explosion);
    t.Field("_myTransform", &Grenade::_myTransform);
}

}  // namespace sw
