#pragma once
// A particle effect component. With playOnAwake (the default) it plays when its object is
// activated and restarts when re-activated; deactivation stops it and clears its particles.
// Play, Stop and the "is alive" test act on the effects in the object's children too unless told
// not to (an effect of several parts is one effect to game code). Settings are authored fields;
// fields written by code reach the live effect at the next Play or Present, the setters at once.

#include <string_view>
#include <vector>

#include "platform/assets/asset_ref.h"
#include "platform/render/material_asset.h"
#include "platform/render/render_types.h"
#include "platform/scene/component.h"

namespace sw {

template <class T>
class TypeBuilder;
class RenderSystem;

// One colour key of an effect's colour over life.
struct ParticleColorKey {
    float time = 0;  // [0..1] of a particle's life
    Color color{1, 1, 1, 1};
    static void Describe(TypeBuilder<ParticleColorKey>& t);
};

// A burst of an effect's cycle.
struct ParticleBurstSpec {
    float time = 0;     // [s] into the cycle
    int count = 10;
    int cycles = 1;
    float interval = 0.1f;  // [s]
    static void Describe(TypeBuilder<ParticleBurstSpec>& t);
};

class ParticleEffect : public Component {
public:
    bool playOnAwake = true;
    float duration = 5.0f;            // [s]
    bool loop = true;
    float startDelay = 0.0f;          // [s]
    Vec2 startLifetime{5, 5};         // min, max [s]
    Vec2 startSpeed{5, 5};            // min, max [m/s]
    Vec2 startSize{1, 1};             // min, max [m]
    Vec2 startRotation{0, 0};         // min, max [deg]
    Color startColor{1, 1, 1, 1};
    std::vector<ParticleColorKey> colorOverLifetime;
    float endSizeFactor = 1.0f;
    float gravity = 0.0f;             // multiplier of 9.81 m/s² down
    float drag = 0.0f;                // [1/s]
    int maxParticles = 1000;
    bool emission = true;
    float rateOverTime = 10.0f;       // [1/s]
    std::vector<ParticleBurstSpec> bursts;
    EmitterShape shape = EmitterShape::Cone;
    float shapeAngle = 25.0f;         // [deg]
    float shapeRadius = 1.0f;         // [m]
    Vec3 shapeBox{1, 1, 1};           // [m]
    bool worldSpace = true;
    float stretch = 0.0f;             // [s] of motion a streak spans (rain); 0: round sprites
    AssetRef<MaterialAsset> material; // a Particle kind material; none: soft additive sprites
    // Collision (ParticleCollisionSystem): live particles touching colliders call OnParticleCollision
    // on both objects, once per physics step and pair.
    bool collision = false;
    int collisionLayers = -1;         // bit per layer the particles collide with; -1: every layer
    bool collideWithTriggers = false; // whether trigger volumes count as hits

    static void Describe(TypeBuilder<ParticleEffect>& t);

    // Plays (from the start of a cycle, after the delay); nothing for parts already playing.
    void Play(bool withChildren = true);
    // Stops emitting; live particles finish their lives unless clear.
    void Stop(bool withChildren = true, bool clear = false);
    // Removes the live particles.
    void Clear(bool withChildren = true);
    // Returns whether the effect plays or has live particles.
    bool isAlive(bool withChildren = true);
    bool isPlaying();
    // Returns whether the effect does not play and has no particles.
    bool isStopped(bool withChildren = true) { return !isAlive(withChildren); }
    int particleCount();
    // Fills out with this effect's live particles (world positions [m], sizes [m]) as of the last frame.
    void ReadParticles(std::vector<ParticlePoint>& out) const;

    // Turns emission on or off (rain), keeping the effect playing.
    void SetEmissionEnabled(bool enabled);
    // Sets the emission rate [1/s].
    void SetEmissionRate(float perSecond);
    void SetLoop(bool looping);
    // Sets the start size [m] (min and max alike).
    void SetStartSize(float size);
    void SetStartLifetime(float seconds);
    void SetStartDelay(float seconds);
    void SetMaxParticles(int count);
    // Replaces the particle material.
    void SetMaterial(AssetRef<MaterialAsset> asset);
    // Writes a parameter of this effect's own copy of its material ("_DISSOLVETIME").
    void SetMaterialFloat(std::string_view name, float value);

    // Returns the settings built from the fields.
    ParticleSettings settings() const;
    ParticleSystemId handle() const { return handle_; }

    void OnEnabled() override;
    void OnDisabled() override;
    void OnDestroyed() override;
    ~ParticleEffect() override;

private:
    friend class RenderSystem;
    // Operations by name ("Play", "Stop", "Clear"), for invocations and event hooks.
    void PlayOp() { Play(); }
    void StopOp() { Stop(); }
    void ClearOp() { Clear(); }
    bool Ensure();
    void PushSettings();
    void Push();
    void Release();
    std::vector<ParticleEffect*> Parts(bool withChildren);
    RenderSystem* system_ = nullptr;
    ParticleSystemId handle_;
    MaterialId ownMaterial_;
};

}  // namespace sw
