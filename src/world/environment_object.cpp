/*
 * Turns a shot or blast into a prop's reactions: push, break, sound, impact effect and hit
 * countdown, in that order. OnCreated prepares what EnvironmentEffect consumes (force factor,
 * body, effect pool, detached replacement), so it has to run first. Setup separately enters props
 * with a physics reaction in the level's list. A hit that breaks the prop still plays its material
 * sound and effect.
 */
#include "world/environment_object.h"

#include <algorithm>

#include "feedback/make_noise.h"
#include "play/level_services.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene/object.h"
#include "platform/scene/transform.h"
#include "platform/scene/world.h"

namespace sw {

namespace {
constexpr int kPooledEffects = 2;
constexpr float kLightForce = 200;
constexpr float kNormalForce = 80;

struct MaterialEntry {
    int sound;
    const char* effect;
};

// Sound and impact effect of each material; none keeps the authored sound and has no effect.
MaterialEntry MaterialOf(EnvironmentObjMaterial m) {
    switch (m) {
        case EnvironmentObjMaterial::stone: return {2, "StoneImpact"};
        case EnvironmentObjMaterial::plastic: return {1, "PlastikImpact"};
        case EnvironmentObjMaterial::metal: return {34, "MetalImpact"};
        case EnvironmentObjMaterial::glass: return {52, "GlassImpact"};
        case EnvironmentObjMaterial::wood: return {2, "WoodImpact"};
        case EnvironmentObjMaterial::none: break;
    }
    // The null effect tells OnCreated to leave SoundIndex as authored; the -1 is never played.
    return {-1, nullptr};
}
}  // namespace

void EnvironmentObject::OnCreated() {
    World& w = world();
    _hitCount = hitCount;
    if (material == EnvironmentObjMaterial::none) effectTemplateName.clear();
    const MaterialEntry entry = MaterialOf(material);
    if (entry.effect) {
        SoundIndex = entry.sound;
        effectTemplateName = entry.effect;
    }
    if (material != EnvironmentObjMaterial::none && !noParticle && !effectTemplateName.empty() && w.hasAssets()) {
        _particles.clear();
        // A failed Instantiate leaves the pool shorter, which is why EnvironmentEffect works from
        // the vector's size and not from kPooledEffects.
        for (int i = 0; i < kPooledEffects; ++i)
            if (Object* fx = w.Instantiate(effectTemplateName)) {
                fx->SetActive(false);
                _particles.emplace_back(fx);
            }
    }
    if (forceMode != Forcing::none) {
        _force = forceMode == Forcing::light ? kLightForce : kNormalForce;
        Rigidbody* rb = object().GetComponent<Rigidbody>();
        // A body already on the object keeps its own mass, drag and gravity; the values below
        // apply to an added one only.
        if (!rb) {
            rb = object().AddComponent<Rigidbody>();
            rb->mass = rigidMass == 0 ? 1.0f : rigidMass;
            rb->drag = 1;
            rb->angularDrag = 0.75f;
            rb->useGravity = true;
        }
        _rigidbody = rb;
    }
    if (breakObject) {
        // As a child, the replacement would go inactive together with this object when the prop
        // breaks.
        breakObject->transform().SetParent(nullptr, true);
        // Taken at creation, so a prop that has since been pushed or knocked up leaves its
        // replacement at the original height.
        YPos = transform().position().y;
    }
}

void EnvironmentObject::Setup() {
    if (!_gamePlayManager) _gamePlayManager = LevelServices::Of(world());
    if (!_gamePlayManager || forceMode == Forcing::none) return;
    auto& list = _gamePlayManager->_allRigidEnvironments;
    // The search keeps a repeated Setup from listing the prop twice.
    if (std::find(list.begin(), list.end(), this) == list.end()) list.emplace_back(this);
}

void EnvironmentObject::EnvironmentEffect(Vec3 pos, Vec3 direction, MakeNoise* makeNoise, float forceMultiply) {
    // The lower bound makes a hit cost at least 1 health: with health 3 and a factor of 2, the
    // first hit leaves 1 and the second breaks the prop.
    forceMultiply = std::clamp(forceMultiply, 1.0f, 5.0f);
    if (forceMode != Forcing::none && _rigidbody) {
        _rigidbody->AddForceAtPosition(direction * _force * forceMultiply, pos);
        if (forceMode == Forcing::light)
            _rigidbody->AddVelocity(Vec3{0, static_cast<float>(world().random().Range(3, 7)), 0});
    }
    if (breakObject) {
        health -= forceMultiply;
        if (health <= 0) {
            const Vec3 p = transform().position();
            breakObject->transform().SetPosition(Vec3{p.x, YPos, p.z});
            breakObject->SetActive(true);
            PlaySfx(makeNoise, breakSoundInd);
            object().SetActive(false);
        }
    }
    if (material != EnvironmentObjMaterial::none) PlaySfx(makeNoise, SoundIndex);
    if (!_particles.empty()) {
        // The index is a public, registered field, so it may arrive here out of range.
        if (_particleInd < 0 || _particleInd >= static_cast<int>(_particles.size())) _particleInd = 0;
        if (Object* fx = _particles[static_cast<size_t>(_particleInd)].get()) {
            fx->transform().SetPosition(pos);
            // Switching off first gives an effect still active from an earlier hit a new
            // activation.
            fx->SetActive(false);
            fx->SetActive(true);
        }
        _particleInd = (_particleInd + 1) % static_cast<int>(_particles.size());
    }
    // The authored hitCount decides whether hits are counted at all, while _hitCount runs down:
    // from 2, the second hit reaches 0 and hides the prop if disableAfterHitCount is set.
    if (hitCount >= 1) {
        _hitCount -= 1;
        if (_hitCount <= 0 && disableAfterHitCount) object().SetActive(false);
    }
}

// Without a caller's MakeNoise the manager's is used, looked up here in case Setup has not run;
// when neither exists the sound is dropped.
void EnvironmentObject::PlaySfx(MakeNoise* makeNoise, int id) {
    if (!makeNoise) {
        if (!_gamePlayManager) _gamePlayManager = LevelServices::Of(world());
        if (_gamePlayManager) makeNoise = _gamePlayManager->_makeNoise.get();
    }
    if (makeNoise) makeNoise->PlaySFX(id);
}

void EnvironmentObject::Describe(TypeBuilder<EnvironmentObject>& t) {
    t.Field("material", &EnvironmentObject::material);
    t.Field("hitCount", &EnvironmentObject::hitCount);
    t.Field("disableAfterHitCount", &EnvironmentObject::disableAfterHitCount);
    t.Field("noParticle", &EnvironmentObject::noParticle);
    t.Field("_particles", &EnvironmentObject::_particles);
    t.Field("_particleInd", &EnvironmentObject::_particleInd);
    t.Field("_hitCount", &EnvironmentObject::_hitCount);
    t.Field("effectTemplateName", &EnvironmentObject::effectTemplateName);
    t.Field("SoundIndex", &EnvironmentObject::SoundIndex);
    t.Field("health", &EnvironmentObject::health);
    t.Field("breakObject", &EnvironmentObject::breakObject);
    t.Field("breakSoundInd", &EnvironmentObject::breakSoundInd);
    t.Field("YPos", &EnvironmentObject::YPos);
    t.Field("forceMode", &EnvironmentObject::forceMode);
    t.Field("rigidMass", &EnvironmentObject::rigidMass);
    t.Field("_rigidbody", &EnvironmentObject::_rigidbody);
    t.Field("_force", &EnvironmentObject::_force);
    t.Field("_gamePlayManager", &EnvironmentObject::_gamePlayManager);
    t.Op("Setup", &EnvironmentObject::Setup);
}

}  // namespace sw
