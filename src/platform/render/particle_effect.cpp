/*
 * Ties the authored fields of an effect to one particle system that the renderer owns. Ensure
 * looks up the render system and creates that system on first need; from then on handle_ set
 * implies system_ set, which the methods testing handle_ alone rely on. Push copies fields, pose
 * and visibility across, while the setters write the field and, once the system exists, pass the
 * change on at once. Play, Stop, Clear and isAlive walk the parts that Parts returns, and Release
 * gives everything back.
 */
#include "platform/render/particle_effect.h"

#include "platform/reflect/type_builder.h"
#include "platform/render/render_system.h"
#include "platform/scene/object.h"

namespace sw {

void ParticleColorKey::Describe(TypeBuilder<ParticleColorKey>& t) {
    t.Field("time", &ParticleColorKey::time);
    t.Field("color", &ParticleColorKey::color);
}

void ParticleBurstSpec::Describe(TypeBuilder<ParticleBurstSpec>& t) {
    t.Field("time", &ParticleBurstSpec::time);
    t.Field("count", &ParticleBurstSpec::count);
    t.Field("cycles", &ParticleBurstSpec::cycles);
    t.Field("interval", &ParticleBurstSpec::interval);
}

void ParticleEffect::Describe(TypeBuilder<ParticleEffect>& t) {
    t.Field("playOnAwake", &ParticleEffect::playOnAwake);
    t.Field("duration", &ParticleEffect::duration);
    t.Field("loop", &ParticleEffect::loop);
    t.Field("startDelay", &ParticleEffect::startDelay);
    t.Field("startLifetime", &ParticleEffect::startLifetime);
    t.Field("startSpeed", &ParticleEffect::startSpeed);
    t.Field("startSize", &ParticleEffect::startSize);
    t.Field("startRotation", &ParticleEffect::startRotation);
    t.Field("startColor", &ParticleEffect::startColor);
    t.Field("colorOverLifetime", &ParticleEffect::colorOverLifetime);
    t.Field("endSizeFactor", &ParticleEffect::endSizeFactor);
    t.Field("gravity", &ParticleEffect::gravity);
    t.Field("drag", &ParticleEffect::drag);
    t.Field("maxParticles", &ParticleEffect::maxParticles);
    t.Field("emission", &ParticleEffect::emission);
    t.Field("rateOverTime", &ParticleEffect::rateOverTime);
    t.Field("bursts", &ParticleEffect::bursts);
    t.Field("shape", &ParticleEffect::shape);
    t.Field("shapeAngle", &ParticleEffect::shapeAngle);
    t.Field("shapeRadius", &ParticleEffect::shapeRadius);
    t.Field("shapeBox", &ParticleEffect::shapeBox);
    t.Field("worldSpace", &ParticleEffect::worldSpace);
    t.Field("stretch", &ParticleEffect::stretch);
    t.Field("material", &ParticleEffect::material);
    t.Field("collision", &ParticleEffect::collision);
    t.Field("collisionLayers", &ParticleEffect::collisionLayers);
    t.Field("collideWithTriggers", &ParticleEffect::collideWithTriggers);
    // The wrappers call Play, Stop and Clear with their default arguments, so an operation run by
    // name acts on the children too.
    t.Op("Play", &ParticleEffect::PlayOp);
    t.Op("Stop", &ParticleEffect::StopOp);
    t.Op("Clear", &ParticleEffect::ClearOp);
}

// Vec2 fields become ranges with x as the minimum and y as the maximum. The material is left out
// because resolving it needs the render system; PushSettings adds it.
ParticleSettings ParticleEffect::settings() const {
    ParticleSettings s;
    s.duration = duration;
    s.loop = loop;
    s.startDelay = startDelay;
    s.startLifetime = {startLifetime.x, startLifetime.y};
    s.startSpeed = {startSpeed.x, startSpeed.y};
    s.startSize = {startSize.x, startSize.y};
    s.startRotation = {startRotation.x, startRotation.y};
    s.startColor = startColor;
    for (const auto& k : colorOverLifetime) s.colorOverLifetime.keys.push_back({k.time, k.color});
    s.endSizeFactor = endSizeFactor;
    s.gravity = gravity;
    s.drag = drag;
    s.maxParticles = maxParticles;
    s.emissionEnabled = emission;
    s.rateOverTime = rateOverTime;
    for (const auto& b : bursts) s.bursts.push_back({b.time, b.count, b.cycles, b.interval});
    s.shape = shape;
    s.shapeAngle = shapeAngle;
    s.shapeRadius = shapeRadius;
    s.shapeBox = shapeBox;
    s.worldSpace = worldSpace;
    s.stretch = stretch;
    return s;
}

// Returns false while the world has no render system, and a later call tries again. On success the
// renderer's system has its settings, material, pose and visibility before anyone plays it.
bool ParticleEffect::Ensure() {
    if (handle_) return true;
    if (!system_) {
        system_ = RenderSystem::Of(world());
        if (!system_) return false;
        // Reached once per lookup, since system_ stays set until Release, which makes the matching
        // Untrack call.
        system_->Track(this);
    }
    handle_ = system_->renderer().CreateParticles(settings());
    PushSettings();
    Push();
    return true;
}

// Needs system_ and handle_. The effect's own material copy wins over the shared one; with
// neither, the settings keep their default material.
void ParticleEffect::PushSettings() {
    ParticleSettings s = settings();
    if (ownMaterial_) s.material = ownMaterial_;
    else if (material) s.material = system_->MaterialFor(material.shared());
    system_->renderer().SetParticleSettings(handle_, s);
}

void ParticleEffect::Push() {
    PushSettings();  // fields written by code take effect by the next frame
    system_->renderer().SetParticlePose(handle_, transform().localToWorld());
    system_->renderer().SetParticlesVisible(handle_, object().activeInHierarchy());
}

std::vector<ParticleEffect*> ParticleEffect::Parts(bool withChildren) {
    // Without children the list is just this effect, whatever its state.
    if (!withChildren) return {this};
    return object().GetComponentsInChildren<ParticleEffect>(false);
}

void ParticleEffect::Play(bool withChildren) {
    for (ParticleEffect* p : Parts(withChildren))
        if (p->Ensure()) {
            // Fields and pose go across before the start, so the cycle begins with the values the
            // fields hold now.
            p->Push();
            p->system_->renderer().PlayParticles(p->handle_);
        }
}

// A part without a handle was never played or enabled, so it is skipped rather than created just
// to be stopped.
void ParticleEffect::Stop(bool withChildren, bool clear) {
    for (ParticleEffect* p : Parts(withChildren))
        if (p->handle_)
            p->system_->renderer().StopParticles(
                p->handle_, clear ? ParticleStopMode::StopEmittingAndClear : ParticleStopMode::StopEmitting);
}

void ParticleEffect::Clear(bool withChildren) {
    for (ParticleEffect* p : Parts(withChildren))
        if (p->handle_) p->system_->renderer().ClearParticles(p->handle_);
}

// One live part is enough for true; parts without a handle count as not alive.
bool ParticleEffect::isAlive(bool withChildren) {
    for (ParticleEffect* p : Parts(withChildren))
        if (p->handle_ && p->system_->renderer().particleState(p->handle_).alive) return true;
    return false;
}

bool ParticleEffect::isPlaying() { return handle_ && system_->renderer().particleState(handle_).playing; }

void ParticleEffect::ReadParticles(std::vector<ParticlePoint>& out) const {
    // Without a live system out is emptied, so a caller that reuses its vector does not see
    // particles of an earlier read.
    if (handle_ && system_) system_->renderer().ReadParticles(handle_, out);
    else out.clear();
}

int ParticleEffect::particleCount() { return handle_ ? system_->renderer().particleState(handle_).particleCount : 0; }

// The field has to change along with the live system, because the next PushSettings sends the
// field again and would undo a change made in the renderer alone.
void ParticleEffect::SetEmissionEnabled(bool enabled) {
    emission = enabled;
    if (handle_) system_->renderer().SetParticleEmission(handle_, enabled);
}

void ParticleEffect::SetEmissionRate(float perSecond) {
    rateOverTime = perSecond;
    if (handle_) system_->renderer().SetParticleRate(handle_, perSecond);
}

void ParticleEffect::SetLoop(bool looping) {
    loop = looping;
    if (handle_) PushSettings();
}

void ParticleEffect::SetStartSize(float size) {
    // Equal minimum and maximum remove the random spread: SetStartSize(2) gives the range 2 to 2.
    startSize = {size, size};
    if (handle_) PushSettings();
}

void ParticleEffect::SetStartLifetime(float seconds) {
    startLifetime = {seconds, seconds};
    if (handle_) PushSettings();
}

void ParticleEffect::SetStartDelay(float seconds) {
    startDelay = seconds;
    if (handle_) PushSettings();
}

void ParticleEffect::SetMaxParticles(int count) {
    maxParticles = count;
    if (handle_) PushSettings();
}

// Parameters written through SetMaterialFloat are lost with the own copy; the next such write
// clones the new material.
void ParticleEffect::SetMaterial(AssetRef<MaterialAsset> asset) {
    material = std::move(asset);
    if (ownMaterial_ && system_) system_->renderer().DestroyMaterial(ownMaterial_);
    // Cleared before PushSettings, which would otherwise pick the destroyed copy over the new
    // material.
    ownMaterial_ = {};
    if (handle_) PushSettings();
}

// The first write makes a copy owned by this effect, so other users of the shared material keep
// their values. Later writes go to the same copy.
void ParticleEffect::SetMaterialFloat(std::string_view name, float value) {
    if (!Ensure()) return;
    Renderer& r = system_->renderer();
    if (!ownMaterial_) {
        MaterialId shared = material ? system_->MaterialFor(material.shared()) : MaterialId{};
        if (shared) {
            ownMaterial_ = r.CloneMaterial(shared);
        } else {
            // With no shared material to clone, the copy starts as an additive particle material
            // that leaves depth unwritten.
            MaterialDesc d;
            d.kind = ShaderKind::Particle;
            d.blend = BlendMode::Additive;
            d.depthWrite = false;
            ownMaterial_ = r.CreateMaterial(d);
        }
        // Points the live system at the new copy. Later writes skip this because the material id
        // stays the same.
        PushSettings();
    }
    r.SetFloat(ownMaterial_, name, value);
}

void ParticleEffect::OnEnabled() {
    if (!Ensure()) return;
    // Ensure returns early when the handle survives from an earlier activation, so the fields and
    // pose are sent again here.
    Push();
    if (playOnAwake) {
        // Re-activation restarts the effect.
        system_->renderer().StopParticles(handle_, ParticleStopMode::StopEmittingAndClear);
        // Play does nothing on a system that is already playing, hence the stop before it.
        system_->renderer().PlayParticles(handle_);
    }
}

// The handle is kept, so enabling the object again reuses the same system.
void ParticleEffect::OnDisabled() {
    if (!handle_) return;
    system_->renderer().StopParticles(handle_, ParticleStopMode::StopEmittingAndClear);
    system_->renderer().SetParticlesVisible(handle_, false);
}

void ParticleEffect::OnDestroyed() { Release(); }

// Runs from both OnDestroyed and the destructor; the second call finds system_ null and returns.
// system_ is cleared last because the destroy calls and Untrack go through it.
void ParticleEffect::Release() {
    if (!system_) return;
    if (handle_) system_->renderer().DestroyParticles(handle_);
    if (ownMaterial_) system_->renderer().DestroyMaterial(ownMaterial_);
    handle_ = {};
    ownMaterial_ = {};
    system_->Untrack(this);
    system_ = nullptr;
}

ParticleEffect::~ParticleEffect() { Release(); }

}  // namespace sw
