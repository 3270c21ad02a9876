// Levels 4, 6 and 7 played headless with a scripted joystick, won by real play: the player
// walks through the first stage, the sidekicks join, and their fire and the level's own events
// do the rest. In "Squad Up" the "AO" across the yard opens the shed door, whose clip brings
// the six waiting zombies, and a waiting sidekick comes down by parachute; the squad clears the yard and the
// level is won once. In "Under Fire" the enemies, cover and reinforcements are set; the two
// sidekicks beat them and the victory script wins once. In "Gunner's Nest" the intro cut scene
// holds the player under a still camera, unveils the nest, gives control back and its camera
// volume restores the stage camera; the sidekicks beat the three enemies and the death
// watcher frees the gun and wins the level once.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "app/game_app.h"
#include "camera/cam_follow.h"
#include "characters/side_kick_landing.h"
#include "characters/zombie_controller.h"
#include "core/global_vars.h"
#include "level/enemies_died_callback_event.h"
#include "level/eventing.h"
#include "level/eventing_script.h"
#include "level/game_play_manager.h"
#include "weapons/heavy_weapon.h"
#include "level/level_manager.h"
#include "level/spawn_enemy_setup.h"
#include "level/static_enemy_setup.h"
#include "level/static_side_kick_setup.h"
#include "level/stage.h"
#include "level/zombie_spawner.h"
#include "platform/animation/animator.h"
#include "platform/device/haptics.h"
#include "platform/device/recording_haptics.h"
#include "platform/input/input.h"
#include "platform/input/scripted_input.h"
#include "platform/scene/object.h"
#include "platform/scene/transform.h"
#include "platform/scene/world.h"
#include "player/player_controller.h"
#include "support/camera_stick.h"
#include "support/game_world_fixture.h"
#include "support/world_runner.h"

namespace sw {
namespace {

class LevelsWonTest : public testing::GameWorldFixture<> {
protected:
    LevelsWonTest() : GameWorldFixture("sw-won") {}
    void SetUp() override {
        GameWorldFixture::SetUp();
        AddScript();
    }
    // Loads level template number, wherever the level order has it.
    void Load(int number, const std::string& rootName) {
        GlobalVars::FindOrCreate(*world)->gameData->armorProgress = 1;  // bites are turned away: the zombies do not hold the player
        StartLevel(testing::PlaceOf(*world, number));
        root = world->Find(rootName);
        ASSERT_NE(root, nullptr);
        lm = gpm->_levelManager.get();
        ASSERT_NE(lm, nullptr);
    }
    Object* Part(const std::string& path) const {
        Transform* t = root->transform().Find(path);
        return t ? &t->object() : nullptr;
    }
    // Pushes the stick up the middle of the track, camera-relative, one frame.
    void StepForward() {
        testing::SteerAlong(*script, ScriptMoment::AtFrame(frame), *player, testing::UpTheTrack(player->transform().position()));
        world->Step(testing::kFrame60);
        ++frame;
    }
    // Walks forward until done() holds, for at most seconds; returns whether it held.
    template <class F>
    bool WalkUntil(F done, float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
            if (done()) return true;
            StepForward();
        }
        return done();
    }
    void Release() {
        script->SetAxes(ScriptMoment::AtFrame(frame), 0, 0);
        world->Step(testing::kFrame60);
        ++frame;
    }
    // Kills every zombie in play, one at a time, by shot and blast in turn.
    int KillZombies(int most) {
        int kills = 0;
        for (; kills < most; ++kills) {
            ZombieController* z = nullptr;
            for (auto& c : gpm->_allZombies)
                if (c && c->_zombieState != ZombieState::Death && c->object().activeInHierarchy()) z = c.get();
            if (!z) break;
            if (kills % 2 == 0) z->GetHit(true, 0, Vec3(0), 50, false, false, true, TargetBodyPart::Head, true);
            else z->Blow(true);
            testing::RunSeconds(*world, 0.3);
        }
        return kills;
    }

    // What a level result pays and moves: the record's coins, gems and progress, the
    // process's count of finished levels, and the level-end vibrations.
    std::string Result() const {
        GlobalVars* g = GlobalVars::FindOrCreate(*world);
        auto* haptics = dynamic_cast<RecordingHaptics*>(world->GetService<HapticsService>());
        return "coins=" + std::to_string(g->gameData->coinCount) + " gems=" + std::to_string(g->gameData->gemCount) +
               " level=" + std::to_string(g->gameData->levelInd) + " difficulty=" + std::to_string(g->gameData->dynamicDifficulty) +
               " finished=" + std::to_string(g->levelFinished) +
               " endBuzz=" + std::to_string(haptics ? std::count_if(haptics->events().begin(), haptics->events().end(),
                                                                   [](const HapticEvent& e) {
                                                                       return e.kind == HapticKind::Pattern &&
                                                                              e.pattern == HapticPattern::MediumImpact;
                                                                   })
                                                    : 0);
    }
    // Runs a second way to the level's end and checks that it changes nothing.
    template <class F>
    void SecondWinChangesNothing(F secondWin) {
        testing::RunSeconds(*world, 1.0);
        const std::string before = Result();
        secondWin();
        testing::RunSeconds(*world, 1.0);
        EXPECT_EQ(Result(), before);
    }

    LevelManager* lm = nullptr;
    Object* root = nullptr;
    int frame = 0;
};

TEST_F(LevelsWonTest, SquadUpsDoorBringsTheSixWaitingZombiesAndASidekickAndTheLevelIsWonOnceTheyAreGone) {
    Load(4, "Level4");
    ASSERT_EQ(lm->stages.size(), 2u);
    Stage& yard = lm->stages[1];
    EXPECT_EQ(yard.staticSideKicks.size(), 4u);
    EXPECT_EQ(yard.staticZombies.size(), 3u);
    EXPECT_EQ(yard.spawnZombies.size(), 6u);
    EXPECT_TRUE(yard.spawnOutOffScreen);
    EXPECT_FALSE(lm->sideKickWeapons.empty());
    Object* door = Part("Stage2/ZombieShed/Door");
    ASSERT_NE(door, nullptr);
    auto* animator = door->GetComponent<Animator>();
    auto* spawner = door->GetComponent<ZombieSpawner>();
    ASSERT_NE(animator, nullptr);
    ASSERT_NE(spawner, nullptr);
    Object* trigger = Part("Stage2/DoorTrigger");
    ASSERT_NE(trigger, nullptr);
    Object* latecomer = yard.staticSideKicks[3]->staticSideKick.sideKickGO.get();
    ASSERT_NE(latecomer, nullptr);
    EXPECT_FALSE(latecomer->activeSelf());

    // Through the first stage's trigger and up the yard into the door's trigger.
    ASSERT_TRUE(WalkUntil([&] { return !trigger->activeSelf(); }, 20)) << "z " << player->transform().position().z;
    Release();
    EXPECT_EQ(lm->stageIndex, 1);
    EXPECT_EQ(animator->CurrentStateName(0), "Open");
    EXPECT_TRUE(latecomer->activeSelf());
    // The latecomer is the parachute variant: it comes down from above the yard.
    auto* landing = latecomer->GetComponent<SideKickLanding>();
    ASSERT_NE(landing, nullptr);
    ASSERT_NE(latecomer->transform().Find("Body/Hips"), nullptr);
    EXPECT_GT(latecomer->transform().Find("Body/Hips")->localPosition().y, 3.0f);
    EXPECT_TRUE(landing->parachute->activeInHierarchy());
    const int firstWave = gpm->activeZombies;
    EXPECT_EQ(firstWave, 3);  // the door opens while the first wave still stands

    // The clip calls SpawnZombie(3) at 0.8 s and again at 3.5 s: six forced spawns, while the
    // sidekicks already fire at the first wave.
    testing::RunSeconds(*world, 5.5);
    EXPECT_EQ(spawner->spawnRequests(), 6);
    EXPECT_FALSE(landing->parachute->activeSelf());  // landed, gun out
    EXPECT_TRUE(landing->weapon->activeSelf());
    EXPECT_TRUE(yard.spawnZombies.empty());
    EXPECT_FALSE(gpm->levelFinished);
    EXPECT_FALSE(player->_death);

    // The player holds its ground while the squad fires, then walks up the yard to draw the
    // last of the first wave: the yard is cleared and the level won once.
    for (int i = 0; i < 60 * 30 && !gpm->levelFinished; ++i) world->Step(testing::kFrame60);
    WalkUntil([&] { return gpm->levelFinished || player->transform().position().z > 40; }, 30);
    Release();
    for (int i = 0; i < 60 * 60 && !gpm->levelFinished; ++i) world->Step(testing::kFrame60);
    EXPECT_TRUE(gpm->levelFinished);
    EXPECT_EQ(gpm->activeZombies, 0);
    EXPECT_FALSE(player->_death);
    SecondWinChangesNothing([&] { gpm->StageEndNewAfterTime(); });
}

TEST_F(LevelsWonTest, UnderFiresFightIsSetWithCoverReinforcementsAndAVictoryScriptThatWinsOnce) {
    Load(6, "Level6");
    ASSERT_EQ(lm->stages.size(), 2u);
    EXPECT_EQ(lm->weather, Weather::RainAndThunder);
    Stage& field = lm->stages[1];
    ASSERT_EQ(field.staticEnemies.size(), 3u);
    EXPECT_EQ(field.staticSideKicks.size(), 2u);
    EXPECT_EQ(field.spawnEnemies.size(), 2u);
    EXPECT_EQ(field.enemySkinTypes.size(), 4u);
    int passive = 0, ownCover = 0, farSight = 0;
    for (const auto& setup : field.staticEnemies) {
        const StaticEnemy& e = setup->staticEnemy;
        passive += e.passive;
        ownCover += e.preDefinedCoverPoint ? 1 : 0;
        farSight += e.maximizeTargetSeeRange;
        EXPECT_NE(e.enemyGO, nullptr);
    }
    EXPECT_EQ(passive, 1);
    EXPECT_EQ(ownCover, 1);
    EXPECT_EQ(farSight, 1);
    ASSERT_NE(field.spawnEnemyDiedEvent, nullptr);
    EXPECT_TRUE(field.spawnEnemyDiedEvent->eventing.endStage);
    EXPECT_GT(field.spawnEnemyDiedEvent->eventing.slowMotionEffect, 0.0f);

    // Into the field: the enemies' cover positions behind the far sandbags are offered.
    ASSERT_TRUE(WalkUntil([&] { return lm->stageIndex == 1 && player->transform().position().z > 31; }, 20));
    Release();
    testing::RunFrames(*world, 2);
    EXPECT_GE(gpm->coverPoses.size(), 4u);
    EXPECT_FALSE(player->_death);
    EXPECT_FALSE(gpm->levelFinished);

    // Up to the player's sandbags with the two sidekicks: their fire clears the field and the
    // reinforcements, and the victory script wins the level once.
    WalkUntil([&] { return gpm->levelFinished || player->transform().position().z > 43; }, 20);
    Release();
    for (int i = 0; i < 60 * 120 && !gpm->levelFinished; ++i) world->Step(testing::kFrame60);
    EXPECT_TRUE(gpm->levelFinished);
    EXPECT_EQ(gpm->activeEnemies, 0);
    EXPECT_FALSE(player->_death);
    SecondWinChangesNothing([&] { field.spawnEnemyDiedEvent->ExecuteEvents(); });
}

TEST_F(LevelsWonTest, GunnersNestIntroHoldsThePlayerUnderAStillCameraRevealsTheNestAndItsWatcherWinsOnce) {
    Load(7, "Level7");
    ASSERT_EQ(lm->stages.size(), 2u);
    Stage& camp = lm->stages[1];
    ASSERT_EQ(camp.heavyWeapons.size(), 1u);
    EXPECT_EQ(camp.staticEnemies.size(), 3u);
    EXPECT_EQ(camp.staticSideKicks.size(), 2u);
    EXPECT_EQ(camp.spawnZombies.size(), 4u);
    EXPECT_TRUE(camp.enemiesHasGrenade);
    HeavyWeapon* gun = camp.heavyWeapons[0].get();
    ASSERT_NE(gun, nullptr);
    EXPECT_NE(gun->weapon, nullptr);
    Object* camo = Part("Stage2/Camo");
    Object* ring = Part("Stage2/NestReveal/Ring");
    Object* flag = Part("Stage2/NestReveal/FlagPole");
    Object* restore = Part("Stage2/RestoreCam");
    Object* cutCam = Part("Stage2/CutCam");
    Object* intro = Part("Stage2/IntroTrigger");
    auto* searchlight = Part("Stage2/Searchlight/Lamp")->GetComponent<Animator>();
    ASSERT_TRUE(camo && ring && flag && restore && cutCam && intro && searchlight);
    EXPECT_FALSE(ring->activeSelf());     // hidden by the ActivateObject
    EXPECT_FALSE(restore->activeSelf());  // switched off by the exit script's set-up
    EXPECT_EQ(searchlight->speed, 0.0f);

    // Into the camp: the intro trigger freezes the player under the still camera.
    ASSERT_TRUE(WalkUntil([&] { return !intro->activeSelf(); }, 20));
    EXPECT_EQ(lm->stageIndex, 1);
    EXPECT_FALSE(player->run);
    EXPECT_EQ(gpm->_camFollow->_stillCam.get(), &cutCam->transform());
    EXPECT_EQ(searchlight->speed, 1.0f);
    const Vec3 held = player->transform().position();
    for (int i = 0; i < 60 * 2; ++i) StepForward();  // the stick does nothing meanwhile
    EXPECT_LT(glm::length(player->transform().position() - held), 0.3f);
    EXPECT_FALSE(camo->activeSelf());
    EXPECT_TRUE(ring->activeSelf());
    EXPECT_TRUE(flag->activeSelf());

    // The exit signal at 3.5 s: control back, the restore volume on; walking out of it
    // restores the stage camera.
    testing::RunSeconds(*world, 2.0);
    EXPECT_TRUE(player->run);
    EXPECT_TRUE(restore->activeSelf());
    EXPECT_NE(flag->GetComponent<Animator>()->CurrentStateName(0), "Lowered");
    ASSERT_TRUE(WalkUntil([&] { return gpm->_camFollow->_stillCam.get() == nullptr; }, 4));
    Release();
    EXPECT_FALSE(player->_death);
    EXPECT_FALSE(gpm->levelFinished);

    // Up to the sandbags with the two sidekicks: their fire beats the three enemies (the
    // gunner too), the watcher frees the gun and the level is won once.
    auto* watcher = Part("Stage2/StageObjects/NestDown")->GetComponent<EnemiesDiedCallbackEvent>();
    ASSERT_NE(watcher, nullptr);
    EXPECT_EQ(watcher->enemies.size(), 3u);
    ASSERT_NE(watcher->eventingScript, nullptr);
    WalkUntil([&] { return gpm->levelFinished || player->transform().position().z > 38; }, 20);
    Release();
    for (int i = 0; i < 60 * 120 && !gpm->levelFinished; ++i) world->Step(testing::kFrame60);
    EXPECT_TRUE(gpm->levelFinished);
    EXPECT_FALSE(gun->equipped);
    EXPECT_FALSE(player->_death);
    SecondWinChangesNothing([&] { watcher->eventingScript->ExecuteEvents(); });
}

}  // namespace
}  // namespace sw
