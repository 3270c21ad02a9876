#pragma once
// A tiny world for the fracture tests: physics, a floor whose top is at y = 0, a fracture log,
// and builders for a breakable box and a connected cluster of boxes in a row.

#include <string>

#include <gtest/gtest.h>

#include "platform/fracture/fracturable.h"
#include "platform/fracture/fracture_fragment.h"
#include "platform/fracture/fracture_log.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/level_geometry.h"
#include "platform/physics/physics_system.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/object.h"
#include "platform/scene/world.h"
#include "support/test_backends.h"
#include "support/world_runner.h"

namespace sw::testing {

struct FractureWorld {
    FractureWorld() : world(Options()) {
        physics = &InstallBulletPhysics(world);
        log = &world.SetService(std::make_unique<FractureLog>());
        Object* floor = world.CreateObject("Floor");
        auto* g = floor->AddComponent<LevelGeometry>();
        g->boxes.push_back(LevelBox{{0, -0.5f, 0}, {60, 1, 60}});
        g->SetEnabled(false);  // authored lists are read when enabled
        g->SetEnabled(true);
    }

    static WorldOptions Options() {
        WorldOptions o;
        o.seed = 7;
        return o;
    }

    // A 1 m breakable box standing on the floor at x (a body only when body is true).
    Fracturable* Box(const std::string& name, Vec3 at, FractureSimulation sim = FractureSimulation::Inactive,
                     bool body = false) {
        Object* o = world.CreateObject(name);
        o->SetActive(false);
        o->transform().SetPosition(at);
        o->AddComponent<MeshFilter>()->SetShape(PrimitiveShape::Box, {1, 1, 1});
        o->AddComponent<MeshRenderer>();
        if (body) o->AddComponent<Rigidbody>();
        o->AddComponent<BoxCollider>();
        auto* f = o->AddComponent<Fracturable>();
        f->simulationType = sim;
        f->fragmentCount = 6;
        f->fragmentLifetime = 2.0f;
        o->SetActive(true);
        return f;
    }

    // A cluster of count 0.9 m boxes, part i at x = i (local), sharing one kinematic body.
    Fracturable* Cluster(const std::string& name, Vec3 at, int count) {
        Object* o = world.CreateObject(name);
        o->SetActive(false);
        o->transform().SetPosition(at);
        o->AddComponent<Rigidbody>();
        for (int i = 0; i < count; ++i) {
            Object* part = world.CreateObject(name + " Part " + std::to_string(i), &o->transform());
            part->transform().SetLocalPosition({float(i), 0, 0});
            part->AddComponent<MeshFilter>()->SetShape(PrimitiveShape::Box, {0.9f, 0.9f, 0.9f});
            part->AddComponent<MeshRenderer>();
            part->AddComponent<BoxCollider>()->size = {0.9f, 0.9f, 0.9f};
        }
        auto* f = o->AddComponent<Fracturable>();
        f->objectType = FractureObjectType::ConnectedCluster;
        f->simulationType = FractureSimulation::Kinematic;
        f->fragmentCount = 4;
        o->SetActive(true);
        return f;
    }

    // Returns the child of a cluster named "<cluster> Part i".
    static Object* Part(Fracturable* cluster, int i) {
        return &cluster->transform().children().at(static_cast<size_t>(i))->object();
    }
    // Whether an object still draws and collides.
    static bool Intact(Object* o) {
        return o->GetComponent<MeshRenderer>()->enabled() && o->GetComponent<Collider>()->enabled();
    }
    int Fragments() { return static_cast<int>(world.FindObjectsOfType<FractureFragment>().size()); }
    void Seconds(double s) { RunSeconds(world, s, 0.02); }

    World world;
    PhysicsSystem* physics = nullptr;
    FractureLog* log = nullptr;
};

class FractureTest : public ::testing::Test, public FractureWorld {};

}  // namespace sw::testing
