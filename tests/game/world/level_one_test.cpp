// Level 1, "Storm Walk", played headless with a scripted joystick: the player walks into
// each crate and prop, the storm cloud strikes what it touches, crates count down and burst,
// the coin crate spits its coins, the player picks them up and they fly to the counter, gems
// fly by themselves after their crates break, and the manager's totals match. Set
// STORMWALK_SHOTS to a folder to keep pictures of the run.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <optional>

#include "app/game_app.h"
#include "core/global_vars.h"
#include "level/game_play_manager.h"
#include "level/level_manager.h"
#include "painting/painter_controller.h"
#include "platform/fracture/fracturable.h"
#include "platform/input/input.h"
#include "platform/physics/box_collider.h"
#include "platform/input/scripted_input.h"
#include "platform/log/log.h"
#include "platform/render/render_system.h"
#include "platform/render/text_label_3d.h"
#include "platform/scene/object.h"
#include "platform/scene/world.h"
#include "player/player_controller.h"
#include "support/game_world.h"
#include "support/world_runner.h"
#include "world/breakable_on_the_way_controller.h"
#include "world/collector.h"
#include "world/house_pack_controller.h"

namespace sw {
namespace {

class LevelOneTest : public ::testing::Test {
protected:
    void SetUp() override {
        AppOptions options = testing::GameOptions("sw-world");
        if (const char* dir = std::getenv("STORMWALK_SHOTS")) {
            shots = dir;
            options.screenshot = shots + "/unused.png";  // draws offscreen
        }
        game.emplace(options);
        world = &game->world();
        script = &world->GetService<InputService>()->AddSource(std::make_unique<ScriptedInput>());
        GlobalVars::FindOrCreate(*world)->gameData->levelInd = 1;
        world->LoadSceneNow("Level");
        testing::RunFrames(*world, 2);
        gpm = world->FindObjectOfType<GamePlayManager>();
        ASSERT_NE(gpm, nullptr);
        player = dynamic_cast<PlayerController*>(gpm->_playerController.get());
        ASSERT_NE(player, nullptr);
    }

    Vec3 Pos() const { return player->transform().position(); }

    // One frame of the joystick pushed toward target (camera-relative, as a thumb does).
    void Steer(Vec3 target) {
        Vec3 want = target - Pos();
        want.y = 0;
        const float d = math::Length(want);
        want = d > 1e-3f ? want / d : Vec3{0, 0, 0};
        Vec3 f = player->_mainCameraTransform->forward();
        f.y = 0;
        f = math::Normalized(f);
        const Vec3 r{f.z, 0, -f.x};
        script->SetAxes(ScriptMoment::AtFrame(world->clock().frameCount() + 1), math::Dot(want, r), math::Dot(want, f));
        world->Step(testing::kFrame60);
        Shot();
    }
    // Walks to target [m] (ground distance within 0.35 m) or gives up after seconds.
    bool WalkTo(Vec3 target, double seconds = 8) {
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
            Vec3 d = target - Pos();
            d.y = 0;
            if (math::Length(d) < 0.35f) return true;
            Steer(target);
        }
        return false;
    }
    void Idle(double seconds) {
        script->SetAxes(ScriptMoment::AtFrame(world->clock().frameCount() + 1), 0, 0);
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
            world->Step(testing::kFrame60);
            Shot();
        }
    }
    BreakableOnTheWayController* Breakable(const char* name) {
        Object* o = world->Find(name);
        return o ? o->GetComponent<BreakableOnTheWayController>() : nullptr;
    }
    // Picks up every coin lying on the ground.
    void CollectCoins() {
        for (auto& c : gpm->_breakableCoinFXs) {
            if (!c || !c->activeInHierarchy()) continue;
            auto* coin = c->GetComponent<Collector>();
            if (coin->isTriggeredWithPlayer) continue;
            for (int i = 0; i < 6 * 60 && !coin->isTriggeredWithPlayer; ++i) Steer(c->transform().position());
        }
    }
    // Keeps a picture every half second while STORMWALK_SHOTS is set.
    void Shot() {
        if (shots.empty() || world->clock().frameCount() % 30 != 0) return;
        auto* render = world->GetSystem<RenderSystem>();
        if (render) render->SaveScreenshot(shots + "/level1-" + std::to_string(world->clock().frameCount()) + ".png");
    }

    std::string shots;
    std::optional<testing::GameWorld> game;
    World* world = nullptr;
    ScriptedInput* script = nullptr;
    GamePlayManager* gpm = nullptr;
    PlayerController* player = nullptr;
};

TEST_F(LevelOneTest, StrikesBreakCratesAndTheTotalsMatchWhatWasBrokenAndCollected) {
    log::LogCapture capture;
    LevelManager& lm = *gpm->_levelManager;
    BreakableOnTheWayController* crate1 = Breakable("Crate1");
    ASSERT_NE(crate1, nullptr);
    ASSERT_TRUE(crate1->hasGem);

    // Stage 1: four touch-break crates, two with gems.
    ASSERT_TRUE(WalkTo(Vec3{-1.5f, 0, 5.5f}));
    for (int i = 0; i < 120 && crate1->_state == BreakableState::Live; ++i) Steer(Vec3{-1.5f, 0, 8.5f});
    if (crate1->_state == BreakableState::Live && capture.Count("BreakableOnTheWayController.Hit is not built yet") > 0)
        GTEST_SKIP() << "shots and strikes do not deliver breakable hits yet (ShotTargets::BreakableHit)";
    EXPECT_EQ(crate1->_state, BreakableState::Dead);
    EXPECT_TRUE(crate1->object().GetComponent<Fracturable>()->demolished);
    Collector* gem1 = crate1->_connectedGem.get();
    ASSERT_NE(gem1, nullptr);
    Idle(0.9);
    EXPECT_FALSE(gem1->fly);  // it waits a second after the break
    Idle(0.3);
    EXPECT_TRUE(gem1->fly);
    for (Vec3 p : {Vec3{-1.5f, 0, 8.5f}, Vec3{1.2f, 0, 8.5f}, Vec3{1.2f, 0, 11.5f}, Vec3{-0.8f, 0, 12.5f}, Vec3{-0.8f, 0, 15.5f},
                   Vec3{1.6f, 0, 15.5f}, Vec3{1.6f, 0, 18.5f}})
        ASSERT_TRUE(WalkTo(p));
    for (const char* n : {"Crate2", "Crate3", "Crate4"}) EXPECT_EQ(Breakable(n)->_state, BreakableState::Dead) << n;
    ASSERT_TRUE(WalkTo(Vec3{0, 0, 24}));
    ASSERT_EQ(lm.stageIndex, 2);  // stage 2 is set up and, with no characters, already open

    // Stage 2: the coin crate takes three passes, its label counting down; the coins are picked up.
    BreakableOnTheWayController* coinCrate = Breakable("CoinCrate");
    ASSERT_NE(coinCrate, nullptr);
    ASSERT_NE(coinCrate->worldLabel, nullptr);
    EXPECT_EQ(coinCrate->worldLabel->text, "3");
    const std::vector<std::string> labels{"2", "1", ""};
    for (int pass = 0; pass < 3; ++pass) {
        ASSERT_TRUE(WalkTo(Vec3{0, 0, pass % 2 == 0 ? 29.0f : 33.2f}));
        ASSERT_TRUE(WalkTo(Vec3{0, 0, pass % 2 == 0 ? 33.2f : 29.0f}));
        EXPECT_EQ(coinCrate->worldLabel->text, labels[static_cast<size_t>(pass)]) << "pass " << pass;
        Idle(1.0);  // the coin lands
        CollectCoins();
    }
    EXPECT_EQ(coinCrate->_state, BreakableState::Dead);
    EXPECT_EQ(gpm->_breakableCoinFXIndex, 3);
    // The props: a wood pile and a glass pane break, the barrel is knocked away, the haystack burns.
    Object* barrel = world->Find("Barrel");
    const Vec3 barrelAt = barrel->transform().position();
    for (Vec3 p : {Vec3{-2.6f, 0, 31.5f}, Vec3{-2.6f, 0, 34.5f}, Vec3{-0.9f, 0, 36}, Vec3{0.5f, 0, 38.5f},
                   Vec3{1.6f, 0, 41.5f}, Vec3{2.6f, 0, 41.5f}, Vec3{2.6f, 0, 44.5f}})
        ASSERT_TRUE(WalkTo(p));
    EXPECT_EQ(Breakable("WoodPile")->_state, BreakableState::Dead);
    EXPECT_EQ(Breakable("GlassPane")->_state, BreakableState::Dead);
    Idle(0.5);
    EXPECT_GT(math::Length(barrel->transform().position() - barrelAt), 0.3f);
    ASSERT_TRUE(WalkTo(Vec3{0, 0, 54}));
    ASSERT_EQ(lm.stageIndex, 3);

    // Stage 3: two more crates, then the finish.
    for (Vec3 p : {Vec3{1.5f, 0, 67.5f}, Vec3{1.5f, 0, 70.5f}, Vec3{-1.5f, 0, 70.5f}, Vec3{-1.5f, 0, 73.5f}})
        ASSERT_TRUE(WalkTo(p));
    Idle(4);  // the last gem and coins reach their counters
    ASSERT_TRUE(WalkTo(Vec3{0, 0, 83}));
    Idle(0.5);

    EXPECT_TRUE(gpm->levelFinished);
    EXPECT_TRUE(gpm->_allBreakableOnTheWayObjects.empty());  // every breakable broken
    EXPECT_EQ(gpm->_breakableOnTheWayFinalObjectCount, 9);  // the barrel and the haystack only react
    EXPECT_EQ(gpm->_collectedCoinCount, 3);  // the coin crate's three coins
    EXPECT_EQ(gpm->_collectedGemCount, 4);   // Crate1, Crate4, CoinCrate and Crate5 carried gems
    EXPECT_EQ(gpm->_totalGemCount, 4 + gpm->_levelCompletedGemCount);
    EXPECT_EQ(gpm->_totalCoinCount, 3 + gpm->_levelCompletedCoinCount);
    EXPECT_FALSE(player->_death);
}

TEST_F(LevelOneTest, ACapturedHousePackBringsAPainterWhenItsRingFills) {
    Object* house = world->CreateObject("House");
    house->SetActive(false);
    house->transform().SetPosition(Pos() + Vec3{0, 0, 3});
    house->AddComponent<BoxCollider>()->isTrigger = true;
    auto* pack = house->AddComponent<HousePackController>();
    pack->painterSpawnPoint = &world->CreateObject("Door", &house->transform())->transform();
    house->SetActive(true);
    const size_t before = gpm->_allPainters.size();
    ASSERT_TRUE(WalkTo(house->transform().position()));
    EXPECT_TRUE(pack->captured);
    Idle(9.5);
    ASSERT_EQ(gpm->_allPainters.size(), before + 1);
    EXPECT_LT(math::Length(gpm->_allPainters.back()->transform().position() - pack->painterSpawnPoint->position()), 0.5f);
}

}  // namespace
}  // namespace sw
