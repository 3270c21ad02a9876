#pragma once
// A small armed scene: the shipped assets and systems (headless), GlobalVars with the shipped
// configuration, a level manager with its weapon lists, a ShotLog that keeps every hit, and a
// minimal armed owner (TestOwner) that carries a Shooting and states its target and distance
// directly, standing in for the armed enemies and sidekicks.

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "characters/enemy_controller.h"
#include "characters/zombie_controller.h"
#include "core/global_vars.h"
#include "level/level_manager.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/physics_system.h"
#include "platform/physics/box_collider.h"
#include "platform/scene/object.h"
#include "platform/scene/world.h"
#include "support/game_world.h"
#include "support/world_runner.h"
#include "weapons/armed_owner.h"
#include "weapons/shooting.h"
#include "weapons/shot_log.h"
#include "weapons/weapon.h"

namespace sw::testing {

// The minimal armed owner: its fields are what the enemy and sidekick controllers will hold.
class TestOwner : public Component, public ArmedOwner {
public:
    ShooterKind kind = ShooterKind::Enemy;
    Transform* target = nullptr;
    float distance = 5;
    float range = 10;
    ZombieController* zombie = nullptr;
    EnemyController* enemy = nullptr;
    bool enemyClean = false;
    bool clean = false;
    bool inCover = false;

    ShooterKind shooterKind() const override { return kind; }
    Transform* myTransform() const override { return &transform(); }
    Transform* targetTransform() const override { return target; }
    float targetDistance() const override { return distance; }
    float shootRange() const override { return range; }
    ZombieTarget* targetZombie() const override { return zombie; }
    EnemyTarget* targetEnemy() const override { return enemy; }
    bool targetEnemyCleanTarget() const override { return enemyClean; }
    void SetCleanTarget(bool c) override { clean = c; }
    bool covered() const override { return inCover; }
};

struct ArmedScene {
    GameWorld game{"sw-weapons"};
    World* world = &game.world();
    GlobalVars* globals = &game.globals();
    LevelManager* level = nullptr;
    ShotLog* log = nullptr;

    ArmedScene() {
        level = world->CreateObject("Level")->AddComponent<LevelManager>();
        log = &world->SetService(std::make_unique<ShotLog>());
    }

    // An armed owner at position facing +z with weapon name from its list, set up.
    Shooting* Owner(ShooterKind kind, WpTypeName weapon, int damage = 10, int capacity = 30, Vec3 at = {0, 0, 0}) {
        std::vector<WpType>& list = kind == ShooterKind::Enemy ? level->enemyWeapons : level->sideKickWeapons;
        list = {WpType{weapon, damage, capacity}};
        Object* o = world->CreateObject(kind == ShooterKind::Enemy ? "Shooter" : "SideKickShooter");
        o->transform().SetPosition(at);
        Object* hand = world->CreateObject("Hand", &o->transform());
        hand->transform().SetLocalPosition(Vec3{0, 1.4f, 0.3f});
        Object* aim = world->CreateObject("AimPoint", &o->transform());
        aim->transform().SetLocalPosition(Vec3{0, 1.4f, 0.9f});
        auto* owner = o->AddComponent<TestOwner>();
        owner->kind = kind;
        auto* s = o->AddComponent<Shooting>();
        s->_weaponHolder = &hand->transform();
        s->_fixedAimPoint = &aim->transform();
        s->Setup();
        return s;
    }
    static TestOwner& OwnerOf(Shooting& s) { return *s.object().GetComponent<TestOwner>(); }

    // A body with a capsule (tag, at position) and, for zombies and enemies, its controller.
    Object* Body(const std::string& name, const std::string& tag, Vec3 at) {
        Object* o = world->CreateObject(name);
        o->SetTag(tag);
        o->transform().SetPosition(at);
        auto* c = o->AddComponent<CapsuleCollider>();
        c->center = Vec3{0, 1, 0};
        c->radius = 0.4f;
        c->height = 2;
        return o;
    }
    Object* Wall(const std::string& name, Vec3 at, Vec3 size, const std::string& tag = "Untagged") {
        Object* o = world->CreateObject(name);
        o->SetTag(tag);
        o->transform().SetPosition(at);
        o->AddComponent<BoxCollider>()->size = size;
        return o;
    }
    void Settle() {
        if (auto* p = world->GetSystem<PhysicsSystem>()) p->SyncTransforms();
    }
};

}  // namespace sw::testing
