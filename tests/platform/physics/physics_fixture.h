#pragma once
// Helpers for physics tests: a fresh Bullet world with the shipped layers and one-line makers
// for the usual pieces.

#include "platform/physics/bullet_physics.h"
#include "support/test_backends.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace sw::testing {

// Returns the physics configuration with the shipped layer table's names and collisions.
inline PhysicsConfig ShippedPhysicsConfig() {
    PhysicsConfig config;
    config.layers = PhysicsLayers::From(ShippedLayers());
    return config;
}

class PhysicsTest : public ::testing::Test {
protected:
    BulletPhysics physics{ShippedPhysicsConfig()};

    static ColliderGeometry Box(Vec3 size, Vec3 center = Vec3(0)) {
        ColliderGeometry g;
        g.shape = ShapeKind::Box;
        g.size = size;
        g.center = center;
        return g;
    }
    static ColliderGeometry Sphere(float radius, Vec3 center = Vec3(0)) {
        ColliderGeometry g;
        g.shape = ShapeKind::Sphere;
        g.radius = radius;
        g.center = center;
        return g;
    }
    static ColliderGeometry Capsule(float radius, float height, ShapeAxis axis = ShapeAxis::Y, Vec3 center = Vec3(0)) {
        ColliderGeometry g;
        g.shape = ShapeKind::Capsule;
        g.radius = radius;
        g.height = height;
        g.axis = axis;
        g.center = center;
        return g;
    }

    // Adds a collider without a body (level geometry or a volume moved by code).
    ColliderId Static(const ColliderGeometry& g, Vec3 position, bool trigger = false, int layer = 0,
                      UserData data = 0) {
        ColliderDesc d;
        d.geometry = g;
        d.pose.position = position;
        d.trigger = trigger;
        d.layer = layer;
        d.userData = data;
        auto added = physics.AddCollider(d);
        EXPECT_TRUE(added.ok());
        return added.id;
    }
    // Adds a body with no colliders.
    BodyId Body(Vec3 position, bool kinematic = false, UserData data = 0) {
        BodyDesc d;
        d.pose.position = position;
        d.kinematic = kinematic;
        d.userData = data;
        return physics.AddBody(d);
    }
    // Attaches a collider to a body at a local position.
    ColliderId Attach(BodyId body, const ColliderGeometry& g, Vec3 local = Vec3(0), bool trigger = false,
                      int layer = 0, UserData data = 0) {
        ColliderDesc d;
        d.geometry = g;
        d.pose.position = local;
        d.body = body;
        d.trigger = trigger;
        d.layer = layer;
        d.userData = data;
        auto added = physics.AddCollider(d);
        EXPECT_TRUE(added.ok());
        return added.id;
    }
    // Adds a 40 × 1 × 40 m floor whose top is at y = 0.
    ColliderId Floor() { return Static(Box({40, 1, 40}), {0, -0.5f, 0}); }

    void Steps(int n) {
        for (int i = 0; i < n; ++i) physics.Step(physics.fixedStep());
    }

    // Returns the events of the last step that involve both colliders, as a phase list.
    std::vector<TriggerPhase> PhasesOf(ColliderId a, ColliderId b) const {
        std::vector<TriggerPhase> phases;
        for (const TriggerEvent& e : physics.triggerEvents())
            if ((e.a == a && e.b == b) || (e.a == b && e.b == a)) phases.push_back(e.phase);
        return phases;
    }
    // Steps once and returns the events of the pair in that step.
    std::vector<TriggerPhase> StepPhases(ColliderId a, ColliderId b) {
        physics.Step(physics.fixedStep());
        return PhasesOf(a, b);
    }
    int Layer(const char* name) const { return physics.layers().Find(name); }
};

inline constexpr TriggerPhase kEnter = TriggerPhase::Enter;
inline constexpr TriggerPhase kStay = TriggerPhase::Stay;
inline constexpr TriggerPhase kExit = TriggerPhase::Exit;
using Phases = std::vector<TriggerPhase>;

}  // namespace sw::testing
