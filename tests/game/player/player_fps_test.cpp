// First-person mode on a small fixture: an FPSTarget with a backdrop tagged "FpsBound", the
// interface's aim mark and touch layers. Entering switches the touch layers, the collider and
// the aim solver as the target asks and leaving puts them back; the aim mark sits where the aim
// point is seen; the ride follows the target's follow object; the record's accuracy reads 1.5
// every frame of the mode, stays after it and is saved and read back as it is.

#include <gtest/gtest.h>

#include <filesystem>

#include <unistd.h>

#include "core/start_operations.h"
#include "game/player/player_fixture.h"
#include "platform/animation/controller_json.h"
#include "platform/log/log.h"
#include "platform/physics/box_collider.h"
#include "platform/services/calendar.h"
#include "platform/services/preferences.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_rect.h"
#include "platform/ui/ui_system.h"
#include "play/level_hud.h"
#include "player/fps_target.h"

namespace sw {
namespace {

using testing::PlayerLevel;

// The interface as first-person mode sees it: the aim mark and the two touch layers.
class FpsHud : public LevelHud {
public:
    FpsElements elements;
    void UpdateCoinCountText() override {}
    void UpdateGemCountText() override {}
    void HeadShot() override {}
    void GameOver(int) override {}
    void Pause() override {}
    void HideMovementHints() override {}
    FpsElements Fps() const override { return elements; }
};

std::shared_ptr<const AnimationController> FpsParameters() {
    auto r = ParseControllerJson(R"({ "kind": "AnimationController",
      "parameters": [ { "name": "idleOverride", "type": "bool" }, { "name": "DeathOverride", "type": "bool" },
                      { "name": "X", "type": "float" }, { "name": "Y", "type": "float" } ],
      "clips": [ { "name": "Idle", "length": 1, "loop": true } ],
      "layers": [ { "name": "Base", "entry": "Idle", "states": [ { "name": "Idle", "clip": "Idle" } ] },
                  { "name": "Storm", "entry": "Idle", "states": [ { "name": "Idle", "clip": "Idle" } ] },
                  { "name": "UpperBody", "weight": 1, "entry": "Idle", "states": [ { "name": "Idle", "clip": "Idle" } ] },
                  { "name": "RightArm", "weight": 0, "entry": "Idle", "states": [ { "name": "Idle", "clip": "Idle" } ] } ] })");
    return r.controller;
}

struct FpsLevel : PlayerLevel {
    FpsHud* hud = nullptr;
    UiRect* mark = nullptr;
    Object* defaultTouch = nullptr;
    Object* fpsTouch = nullptr;
    FPSTarget* target = nullptr;
    Object* cart = nullptr;

    explicit FpsLevel(bool ride) : PlayerLevel({.physics = true}) {
        UiSystem::Install(*world, nullptr, {540, 960});
        Object* canvas = world->CreateObject("Canvas");
        canvas->AddComponent<Canvas>();
        Object* m = world->CreateObject("FpsTarget", &canvas->transform());
        mark = m->AddComponent<UiRect>();
        mark->sizeDelta = {90, 90};
        m->SetActive(false);
        defaultTouch = world->CreateObject("DefaultTouch", &canvas->transform());
        fpsTouch = world->CreateObject("FpsTouch", &canvas->transform());
        fpsTouch->SetActive(false);
        hud = world->CreateObject("Hud")->AddComponent<FpsHud>();
        hud->elements = {mark, defaultTouch, fpsTouch};
        player->_ANIMATOR->SetController(FpsParameters());

        Object* backdrop = world->CreateObject("Billboard");
        backdrop->SetTag("FpsBound");
        backdrop->transform().SetPosition(Vec3{0, 3, 20});
        auto* box = backdrop->AddComponent<BoxCollider>();
        box->isTrigger = true;
        box->size = Vec3{40, 40, 0.5f};  // reached by the camera's rays through the whole aiming box

        Object* t = world->CreateObject("Aim");
        t->transform().SetPosition(Vec3{0, 1.3f, 8});
        target = t->AddComponent<FPSTarget>();
        target->clampValue = Vec2{3, 2};
        target->animatorMask = AnimatorMasks::RightArm;
        target->headLookAtWeight = 0.6f;
        target->colliderCenter = Vec3{0, 0.8f, 0};
        target->colliderHeight = 1.6f;
        if (ride) {
            cart = world->CreateObject("Cart");
            cart->transform().SetPosition(Vec3{0, 1, 0});
            target->followObject = &cart->transform();
        }
        // The aim solvers aim at targets under the look point, as the character's do.
        for (AimSolver* s : {player->_spineAimIK.get(), player->_rightArmAimIK.get()})
            s->target = &world->CreateObject("AimTarget", player->_lookatPoint.get())->transform();
        cam->SetCamControlValues(StageCam());
        Frames(2);
        gpm->_gameUIManager = hud;  // after the manager's own start, which looks for the level's interface
    }
};

TEST(PlayerFpsMode, EnteringAndLeavingSwitchTheTouchLayersColliderAndSolvers) {
    FpsLevel level(false);
    PlayerController& p = *level.player;
    log::LogCapture capture;
    p.FPSModeEnter();
    EXPECT_TRUE(p.fpsMode);
    EXPECT_TRUE(p.dontLook);
    EXPECT_FALSE(p._targeted);
    EXPECT_TRUE(level.mark->object().activeSelf());
    EXPECT_FALSE(level.defaultTouch->activeSelf());
    EXPECT_TRUE(level.fpsTouch->activeSelf());
    EXPECT_FLOAT_EQ(p._collider->height, 1.6f);
    EXPECT_FLOAT_EQ(p._collider->center.y, 0.8f);
    EXPECT_EQ(p._aimIK.get(), p._rightArmAimIK.get());
    EXPECT_TRUE(p._rightArmAimIK->enabled());
    EXPECT_FALSE(p._spineAimIK->enabled());
    EXPECT_FLOAT_EQ(p._ANIMATOR->GetLayerWeight(3), 1);
    EXPECT_FLOAT_EQ(p._ANIMATOR->GetLayerWeight(2), 0);
    EXPECT_FLOAT_EQ(p._lookAtWeight, 0.6f);
    EXPECT_EQ(p._lookatPoint->parent(), &level.target->transform());
    EXPECT_EQ(level.target->fpsPosition, level.playerPos());

    p.FPSModeExit();
    EXPECT_FALSE(p.fpsMode);
    EXPECT_FALSE(p.dontLook);
    EXPECT_FALSE(level.mark->object().activeSelf());
    EXPECT_TRUE(level.defaultTouch->activeSelf());
    EXPECT_FALSE(level.fpsTouch->activeSelf());
    EXPECT_FLOAT_EQ(p._collider->height, 2);
    EXPECT_FLOAT_EQ(p._collider->center.y, 1);
    EXPECT_EQ(p._aimIK.get(), p._spineAimIK.get());
    EXPECT_TRUE(p._spineAimIK->enabled());
    EXPECT_FALSE(p._rightArmAimIK->enabled());
    EXPECT_FLOAT_EQ(p._ANIMATOR->GetLayerWeight(2), 1);
    EXPECT_FLOAT_EQ(p._ANIMATOR->GetLayerWeight(3), 0);
    EXPECT_EQ(p._lookatPoint->parent(), nullptr);
    EXPECT_EQ(capture.Count("first-person mode on"), 1);
    EXPECT_EQ(capture.Count("first-person mode off"), 1);

    // Leaving again changes nothing.
    level.defaultTouch->SetActive(false);
    p.FPSModeExit();
    EXPECT_FALSE(level.defaultTouch->activeSelf());
    EXPECT_EQ(capture.Count("first-person mode off"), 1);
}

TEST(PlayerFpsMode, AskedForOnAStageWithoutAnFpsTargetTheModeStaysOff) {
    PlayerLevel level({});
    log::LogCapture capture;
    level.player->FPSModeEnter();
    EXPECT_FALSE(level.player->fpsMode);
    EXPECT_FALSE(level.player->dontLook);
    EXPECT_EQ(capture.Count("first-person mode asked for on a stage without an FPSTarget"), 1);
    level.Frames(2);  // the walk and the target choice go on as before
    EXPECT_FALSE(level.player->fpsMode);
}

TEST(PlayerFpsMode, TheStickAimsWithinTheBoxAndTheMarkShowsWhereTheAimLandsOnTheBackdrop) {
    FpsLevel level(false);
    PlayerController& p = *level.player;
    p.FPSModeEnter();
    const Vec3 stand = level.playerPos();
    level.script->SetAxes(ScriptMoment::AtFrame(0), 1, -1);
    level.Frames(90);
    const Vec3 aim = p._lookatPoint->localPosition();
    EXPECT_NEAR(aim.x, 3, 1e-2f);  // the stick's full deflection reaches the box's edge
    EXPECT_NEAR(aim.y, -2, 1e-2f);
    EXPECT_EQ(level.playerPos(), stand);  // without a ride the player stays where it entered

    const Transform& aimTarget = *p._aimIK->target;
    EXPECT_NEAR(aimTarget.position().z, 19.75f, 0.3f);  // on the backdrop's near face, less the pull back of one frame
    const Vec3 seen = level.camera->WorldToScreenPoint(aimTarget.position());
    const Vec2 mark = level.mark->screenPosition();
    EXPECT_NEAR(mark.x, seen.x, 2.0f);
    EXPECT_NEAR(mark.y, seen.y, 2.0f);
}

TEST(PlayerFpsMode, OnADesktopTheModeAimsWithTheMouseAndAClickThrowsAGrenade) {
    FpsLevel level(false);
    InputService& input = *level.world->GetService<InputService>();
    level.data->grenadeCount = 2;
    input.OnPointer({PointerEvent::Kind::Down, kMousePointerId, {270, 480}});
    input.OnPointer({PointerEvent::Kind::Up, kMousePointerId, {270, 480}});
    level.Frames(1);
    EXPECT_EQ(level.data->grenadeCount, 2);  // on foot a click is the joystick's
    level.player->FPSModeEnter();
    EXPECT_TRUE(input.aimMode());
    input.OnPointer({PointerEvent::Kind::Down, kMousePointerId, {270, 480}});
    level.Frames(1);
    EXPECT_EQ(level.data->grenadeCount, 1);
    level.player->FPSModeExit();
    EXPECT_FALSE(input.aimMode());
}

TEST(PlayerFpsMode, TheRideFollowsTheFollowObjectAtItsHeight) {
    FpsLevel level(true);
    PlayerController& p = *level.player;
    p.FPSModeEnter();
    level.cart->transform().SetPosition(Vec3{0, 1, 3});
    level.Frames(240);
    EXPECT_NEAR(level.playerPos().z, 3, 0.1f);
    EXPECT_FLOAT_EQ(level.playerPos().y, 1);
    EXPECT_FLOAT_EQ(p.groundYPos, 1);
}

TEST(PlayerFpsMode, AccuracyReadsOneAndAHalfInTheModeStaysAfterItAndIsSavedAsItIs) {
    FpsLevel level(false);
    level.data->accuracyProgress = 0.4f;
    level.player->FPSModeEnter();
    level.Frames(1);
    EXPECT_FLOAT_EQ(level.data->accuracyProgress, 1.5f);
    level.data->accuracyProgress = 0.2f;  // a shot wears it down; the next frame writes it again
    level.Frames(1);
    EXPECT_FLOAT_EQ(level.data->accuracyProgress, 1.5f);
    level.player->FPSModeExit();
    level.Frames(5);
    EXPECT_FLOAT_EQ(level.data->accuracyProgress, 1.5f);

    const auto dir = std::filesystem::temp_directory_path() / ("sw-fps-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    auto config = std::make_shared<GameConfig>();
    config->levelOrder = {1, 2};
    config->dynamicConfig.characterInfos.resize(1);
    auto run = [&](std::shared_ptr<GameDatas> data) {
        auto w = std::make_unique<World>();
        RegisterGameTypes(w->types());
        w->SetService(std::make_unique<Preferences>(dir));
        w->SetService<Calendar>(std::make_unique<FixedCalendar>(LocalDateTime{2026, 12, 23, 9, 30, 5, 0}));
        Object* o = w->CreateObject("GlobalVars");
        o->SetActive(false);
        auto* start = o->AddComponent<StartOperations>();
        start->gameConfig = AssetRef<GameConfig>("Config/GameConfig", config);
        start->gameData = AssetRef<GameDatas>("GameDatas", data);
        o->SetActive(true);
        return std::make_pair(std::move(w), start);
    };
    auto saved = std::make_shared<GameDatas>();
    {
        auto [w, start] = run(saved);
        saved->accuracyProgress = level.data->accuracyProgress;
        start->SaveData();
    }
    auto loaded = std::make_shared<GameDatas>();
    auto [w, start] = run(loaded);
    EXPECT_FLOAT_EQ(loaded->accuracyProgress, 1.5f);  // above the upgrades' 1, read back as it was
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace sw
