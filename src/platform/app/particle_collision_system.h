#pragma once
// ParticleCollisionSystem: particles of effects with `collision` on touching colliders call
// Component::OnParticleCollision on both objects. It joins the render service's particles to the
// physics service's queries, so it lives with the runners rather than in either service.
//
// In each fixed step, after the physics step (add it after PhysicsSystem), every live particle of
// every active ParticleEffect whose `collision` is on is tested as a sphere of half the particle's
// size against the colliders on the effect's `collisionLayers`; trigger volumes count only with
// `collideWithTriggers`. The collided object is the collider's body's object when the collider
// has a body, else the collider's object (as for query hits). For each effect and collided object,
// however many particles touch it, once per step:
//   - every component of the collider's object and, when different, of its body's object gets
//     OnParticleCollision(effect's object) (each object once per effect and step);
//   - then every component of the effect's object gets OnParticleCollision(collided object).
// Disabled components receive; inactive objects do not (the contact rule of trigger volumes).
// Colliders on the effect's own object are skipped (an emitter inside its own shape).
//
// Limits: particles move once a frame (the render system steps them in Present), so the steps of
// one frame test the positions of the last frame. Cost: one overlap query per live particle of a
// colliding effect; effects with collision off cost a flag test. Without a render system or a
// physics service it does nothing.

#include <memory>

#include "platform/scene/world_system.h"

namespace sw {

class World;

class ParticleCollisionSystem final : public WorldSystem {
public:
    explicit ParticleCollisionSystem(World& world);
    ~ParticleCollisionSystem() override;

    // Adds a particle collision system to the world; call after PhysicsSystem::Install.
    static ParticleCollisionSystem& Install(World& world);

    // Tests the colliding effects' particles and delivers the callbacks (see above).
    void PhysicsStep(float stepSeconds) override;

private:
    struct Scratch;
    World& world_;
    std::unique_ptr<Scratch> scratch_;  // buffers kept between steps
};

}  // namespace sw
