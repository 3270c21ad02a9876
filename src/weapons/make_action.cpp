/*
 * Runs the one effect that actionType selects: a random shove, a particle effect or a break.
 * OnStarted has to come first, since it fetches the level services that PlaySfx needs and the part
 * the chosen action works on. ExecuteAction then dispatches, and Break takes its target through up
 * to three stages: the breakable's hit, the fracture damage and the impact.
 */
#include "weapons/make_action.h"

#include <algorithm>

#include "feedback/make_noise.h"
#include "play/level_services.h"
#include "platform/fracture/fracturable.h"
#include "platform/log/log.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_system.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_effect.h"
#include "platform/scene/object.h"
#include "platform/scene/transform.h"
#include "platform/scene/world.h"
#include "weapons/fracture_impact.h"
#include "weapons/shot_targets.h"
#include "world/breakable_on_the_way_controller.h"

namespace sw {

namespace {
constexpr int kSfxAddForce = 109;
constexpr int kSfxBurn = 107;
constexpr int kSfxBreak = 106;
}  // namespace

void MakeAction::OnStarted() {
    _gamePlayManager = LevelServices::Of(world());
    // The part is looked up once, for the type set at this moment; changing actionType later does
    // not fetch the part the new type needs.
    switch (actionType) {
        case ActionType::AddForce: rigidbody = object().GetComponent<Rigidbody>(); break;
        case ActionType::FillColor: renderer = object().GetComponent<MeshRenderer>(); break;
        case ActionType::Burn: burn = object().GetComponentInChildren<ParticleEffect>(true); break;
        case ActionType::Break: break;
    }
}

void MakeAction::ExecuteAction(Transform* my, Transform* target) {
    if (!my || !target) return;
    switch (actionType) {
        case ActionType::AddForce: {
            PlaySfx(kSfxAddForce);
            Random& r = world().random();
            const float x = r.Range(-2.2f, 2.2f);
            const float z = r.Range(-2.2f, 2.2f);
            if (rigidbody) {
                // A kinematic body ignores forces, so it is released first. The force is 150
                // upward and up to 220 either way on x and z: draws of 1.5 and -0.5 give (150,
                // 150, -50).
                rigidbody->isKinematic = false;
                rigidbody->AddForceAtPosition(Vec3{x * 100, 150, z * 100}, rigidbody->transform().position());
            }
            break;
        }
        case ActionType::Burn:
            PlaySfx(kSfxBurn);
            if (burn) burn->Play();
            break;
        case ActionType::Break: Break(*my, *target); break;
        case ActionType::FillColor: break;  // the renderer is taken when it starts; nothing else
    }
}

void MakeAction::Break(Transform& my, Transform& target) {
    PlaySfx(kSfxBreak);
    World& w = world();
    Collider* rayHit = nullptr;
    if (auto* physics = w.GetSystem<PhysicsSystem>()) {
        RayQuery q;
        q.origin = my.position();
        q.direction = target.position() - my.position();
        // With both at the same place there is no direction to cast along, and rayHit stays
        // nullptr.
        if (math::Length(q.direction) > 1e-5f) {
            if (auto hit = physics->RayCast(q)) rayHit = hit->collider;
        }
    }
    Object& o = target.object();
    if (auto* breakable = o.GetComponent<BreakableOnTheWayController>())
        ShotTargets::Of(w).BreakableHit(*breakable, 1);
    else
        log::Debug(o.name() + " is tagged such that is taking damage, but has no enemyStatControl script");
    // The breakable's hit above does not depend on this component; only the damage and impact
    // stages do.
    auto* fracture = o.GetComponent<Fracturable>();
    if (!fracture) {
        log::Debug("Rigid is null");
        return;
    }
    // When ApplyDamage returns true the break ends here without an impact. Zero damage, damage
    // disabled on the object, or a false result goes on to the impact below.
    if (damage != 0 && fracture->damageEnabled) {
        if (fracture->ApplyDamage(damage, target.position(), radius)) return;
    }
    ImpactSettings s;
    s.radius = radius;
    s.strength = strength;
    s.affectInactive = affectInactive;
    s.demolishCluster = demolishCluster;
    s.mask = static_cast<LayerMask>(mask);
    // The push is the whole vector from my to target, not a unit vector, so it grows with their
    // distance: 4 m apart at strength 2 makes an impulse of 8.
    FractureImpact(w, target, target.position(), target.position() - my.position(), rayHit, s);
}

void MakeAction::PlaySfx(int id) {
    if (_gamePlayManager && _gamePlayManager->_makeNoise) _gamePlayManager->_makeNoise->PlaySFX(id);
}

void MakeAction::Describe(TypeBuilder<MakeAction>& t) {
    t.Field("_gamePlayManager", &MakeAction::_gamePlayManager);
    t.Field("actionType", &MakeAction::actionType);
    t.Field("burn", &MakeAction::burn);
    t.Field("rigidbody", &MakeAction::rigidbody);
    t.Field("renderer", &MakeAction::renderer);
    t.Field("jumpForce", &MakeAction::jumpForce);
    t.Field("rounds", &MakeAction::rounds);
    t.Field("strength", &MakeAction::strength);
    t.Field("radius", &MakeAction::radius);
    t.Field("affectInactive", &MakeAction::affectInactive);
    t.Field("demolishCluster", &MakeAction::demolishCluster);
    t.Field("affectRigidBodies", &MakeAction::affectRigidBodies);
    t.Field("damage", &MakeAction::damage);
    t.Field("debris", &MakeAction::debris);
    t.Field("dust", &MakeAction::dust);
    t.Field("flash", &MakeAction::flash);
    t.Field("mask", &MakeAction::mask);
    t.Field("tagFilter", &MakeAction::tagFilter);
    t.Field("showRay", &MakeAction::showRay);
    t.Field("showHit", &MakeAction::showHit);
    t.Field("shooting", &MakeAction::shooting);
    t.Field("impactColliders", &MakeAction::impactColliders);
}

}  // namespace sw
