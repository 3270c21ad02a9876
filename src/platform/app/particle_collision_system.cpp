#include "platform/app/particle_collision_system.h"

#include <algorithm>
#include <vector>

#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/physics_system.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/particle_effect.h"
#include "platform/render/render_system.h"
#include "platform/scene/object.h"
#include "platform/scene/world.h"

namespace sw {

namespace {

// One collided object of an effect in this step, with the collider object that was hit.
struct Touch {
    Object* owner = nullptr;     // the body's object, else the collider's
    Object* collider = nullptr;  // the collider's object
};

bool Receives(const Object& o) { return o.activeInHierarchy() && !o.destroying(); }

// Calls OnParticleCollision(other) on every component of o, enabled or not.
void Deliver(Object& o, Object& other) {
    if (!Receives(o)) return;
    const auto& components = o.components();
    for (size_t i = 0; i < components.size(); ++i) {
        Component* c = components[i].get();
        if (c->destroying()) continue;
        c->OnParticleCollision(other);
        if (!Receives(o)) return;  // a handler deactivated its own object
    }
}

bool Colliding(const ParticleEffect& fx) {
    return fx.collision && fx.handle() && !fx.destroying() && Receives(fx.object());
}

}  // namespace

struct ParticleCollisionSystem::Scratch {
    std::vector<ParticleEffect*> effects;
    std::vector<ParticlePoint> points;
    OverlapList overlaps;
    std::vector<Touch> touches;
    std::vector<Object*> reached;  // collided-side objects already called for this effect
};

ParticleCollisionSystem::ParticleCollisionSystem(World& world)
    : world_(world), scratch_(std::make_unique<Scratch>()) {}

ParticleCollisionSystem::~ParticleCollisionSystem() = default;

ParticleCollisionSystem& ParticleCollisionSystem::Install(World& world) {
    return static_cast<ParticleCollisionSystem&>(world.AddSystem(std::make_unique<ParticleCollisionSystem>(world)));
}

void ParticleCollisionSystem::PhysicsStep(float /*stepSeconds*/) {
    RenderSystem* render = RenderSystem::Of(world_);
    PhysicsService* physics = world_.GetService<PhysicsService>();
    if (!render || !physics) return;
    Scratch& s = *scratch_;

    // Handlers may enable new effects (the render system's list grows); work on a copy.
    s.effects.clear();
    for (ParticleEffect* fx : render->particleEffects())
        if (Colliding(*fx)) s.effects.push_back(fx);

    for (ParticleEffect* fx : s.effects) {
        if (!Colliding(*fx)) continue;  // switched off by an earlier handler
        Object& self = fx->object();
        fx->ReadParticles(s.points);
        s.touches.clear();
        OverlapSphereQuery query;
        query.mask = static_cast<LayerMask>(fx->collisionLayers);
        for (const ParticlePoint& p : s.points) {
            query.center = p.position;
            query.radius = std::max(p.size, 0.0f) * 0.5f;
            physics->OverlapSphere(query, s.overlaps);
            for (const OverlapHit& h : s.overlaps.colliders) {
                Collider* collider = PhysicsSystem::ColliderOf(h.colliderData);
                if (!collider) continue;  // made straight through the service
                if (!fx->collideWithTriggers && physics->IsTrigger(h.collider)) continue;
                Rigidbody* body = h.body ? PhysicsSystem::RigidbodyOf(h.bodyData) : nullptr;
                Touch t{body ? &body->object() : &collider->object(), &collider->object()};
                if (t.owner == &self || t.collider == &self) continue;
                const bool seen = std::any_of(s.touches.begin(), s.touches.end(), [&](const Touch& o) {
                    return o.owner == t.owner && o.collider == t.collider;
                });
                if (!seen) s.touches.push_back(t);
            }
        }

        // Each collided object once: its collider objects and its body's object, then the effect.
        s.reached.clear();
        auto reach = [&](Object* o) {
            if (std::find(s.reached.begin(), s.reached.end(), o) != s.reached.end()) return;
            s.reached.push_back(o);
            Deliver(*o, self);
        };
        for (size_t i = 0; i < s.touches.size(); ++i) {
            Object* owner = s.touches[i].owner;
            const bool first = std::none_of(s.touches.begin(), s.touches.begin() + i,
                                            [&](const Touch& o) { return o.owner == owner; });
            if (!first) continue;
            for (size_t j = i; j < s.touches.size(); ++j)
                if (s.touches[j].owner == owner) reach(s.touches[j].collider);
            reach(owner);
            if (Receives(*owner)) Deliver(self, *owner);
            if (!Colliding(*fx)) break;  // a handler deactivated the effect
        }
    }
}

}  // namespace sw
