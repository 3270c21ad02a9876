#pragma once
// The player's small level with physics, plus what the world objects need around it: the
// sound effects (recording their ids), the two collector points of the camera rig and
// helpers that build breakables, pickups and coin pools in code.

#include <string>

#include "feedback/make_noise.h"
#include "game/player/player_fixture.h"
#include "platform/fracture/fracturable.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/sphere_collider.h"
#include "platform/render/text_label_3d.h"
#include "world/breakable_on_the_way_controller.h"
#include "world/collector.h"

namespace sw::testing {

struct WorldLevel : PlayerLevel {
    MakeNoise* noise = nullptr;
    Object* dollarKeeper = nullptr;
    Object* gemKeeper = nullptr;

    explicit WorldLevel(Vec3 playerStart = Vec3{0, 0, -20}) : PlayerLevel(Options{true, playerStart, true}) {
        noise = world->CreateObject("Noise")->AddComponent<MakeNoise>();
        gpm->_makeNoise = noise;
        dollarKeeper = Keeper("DollarKeeper", Vec3{-2.2f, 9, -20});
        gemKeeper = Keeper("GemKeeper", Vec3{2.2f, 9, -20});
        Frames(2);
        gpm->_makeNoise = noise;
        gpm->_playerController = player;
    }

    Object* Keeper(const char* name, Vec3 at) {
        Object* o = world->CreateObject(name);
        o->SetTag("DollarCollector");
        o->SetLayer(world->layers().NameToLayer("Collider"));
        o->transform().SetPosition(at);
        o->AddComponent<SphereCollider>()->isTrigger = true;
        o->GetComponent<SphereCollider>()->radius = 0.6f;
        return o;
    }

    // A pickup as the level's templates make it: a body, a trigger and a Collector.
    Collector* Pickup(const char* name, CollectibleType kind, CollectType how, Vec3 at, bool kinematic) {
        Object* o = world->CreateObject(name);
        o->SetActive(false);
        o->SetLayer(world->layers().NameToLayer("Collider"));
        o->transform().SetPosition(at);
        auto* rb = o->AddComponent<Rigidbody>();
        rb->isKinematic = kinematic;
        rb->useGravity = false;
        auto* trigger = o->AddComponent<SphereCollider>();
        trigger->isTrigger = true;
        trigger->radius = 0.5f;
        auto* c = o->AddComponent<Collector>();
        c->_gamePlayManager = gpm;
        c->_collectibleType = kind;
        c->_collectType = how;
        c->dollarCollectorGO = dollarKeeper;
        c->coinCollectorGO = dollarKeeper;
        c->gemCollectorGO = gemKeeper;
        return c;
    }

    // Fills the manager's coin pool with count inactive coins.
    void CoinPool(int count) {
        gpm->_breakableCoinFXs.clear();
        gpm->_breakableCoinFXIndex = 0;
        for (int i = 0; i < count; ++i)
            gpm->_breakableCoinFXs.emplace_back(
                &Pickup(("Coin" + std::to_string(i)).c_str(), CollectibleType::Coin, CollectType::WithPlayer, Vec3{0, 0, 0}, false)
                     ->object());
    }

    // A breakable crate as the level authors it: tag and layer "Breakable", a trigger box, a
    // label of the hits left, a fracture component breaking after health hits and a gem.
    BreakableOnTheWayController* Crate(const char* name, Vec3 at, int health, bool hasCoin) {
        Object* o = world->CreateObject(name);
        o->SetActive(false);
        o->SetTag("Breakable");
        o->SetLayer(world->layers().NameToLayer("Breakable"));
        o->transform().SetPosition(at);
        o->AddComponent<BoxCollider>()->isTrigger = true;
        auto* f = o->AddComponent<Fracturable>();
        f->damageEnabled = true;
        f->maxDamage = static_cast<float>(health);
        f->activateByImpact = false;
        auto* b = o->AddComponent<BreakableOnTheWayController>();
        b->_gamePlayManager = gpm;
        b->_health = health;
        b->hasCoin = hasCoin;
        b->worldLabel = world->CreateObject("Label", &o->transform())->AddComponent<TextLabel3D>();
        b->_connectedGem = Pickup((std::string(name) + "Gem").c_str(), CollectibleType::Gem, CollectType::Automatic,
                                  at + Vec3{0, 2, 0}, true);
        b->_connectedGem->object().SetActive(true);
        o->SetActive(true);
        b->Setup();
        return b;
    }

    int Played(int id) const {
        int n = 0;
        for (int p : noise->played()) n += p == id ? 1 : 0;
        return n;
    }
    int ActiveCoins() const {
        int n = 0;
        for (const auto& c : gpm->_breakableCoinFXs) n += c && c->activeSelf() ? 1 : 0;
        return n;
    }
};

}  // namespace sw::testing
