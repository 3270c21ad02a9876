// The UFO game on a one-stage level placed in code and started by a real gameplay manager: a
// column of five UFOs (kinematic bodies with trigger spheres) and its camera holder, steered
// by a stick the test holds. What it shows: the column's layout and advance, the bounds, the
// tilt and its levelling out, the first input, the multiplier messages and the drop of each
// UFO at its first strike only, the camera holder following the UFO last in the column, and
// the level won once after the last drop.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "level/game_play_manager.h"
#include "level/level_manager.h"
#include "minigame/smooth_ufo_follower.h"
#include "minigame/ufo_collision_checker.h"
#include "minigame/ufo_manager.h"
#include "minigame/x1x2_game_controller.h"
#include "platform/input/input.h"
#include "platform/input/input_source.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"
#include "platform/scene/layer_table.h"
#include "platform/scene/object.h"
#include "platform/scene/transform.h"
#include "platform/scene/world.h"
#include "platform/ui/text_label.h"
#include "player/player_controller.h"
#include "support/game_world_fixture.h"
#include "support/placed_level.h"
#include "support/world_runner.h"
#include "ui/game_ui_manager.h"

namespace sw {
namespace {

// A thumb on the stick: holds whatever the test sets.
class HeldStick : public InputSource {
public:
    float h = 0, v = 0;
    void Poll(const PollContext&, InputSample& sample) override { sample.OfferAxes(h, v); }
};

// Counts the wins the UFO game asks for.
class CountingManager : public GamePlayManager {
public:
    int wins = 0;
    void StageEndNewAfterTime() override {
        ++wins;
        GamePlayManager::StageEndNewAfterTime();
    }
};

constexpr int kUfos = 5;

class UfoGameTest : public testing::GameWorldFixture<> {
protected:
    UfoGameTest() : GameWorldFixture("sw-ufo") {}

    void SetUp() override {
        GameWorldFixture::SetUp();
        stick = &static_cast<HeldStick&>(world->GetService<InputService>()->AddSource(std::make_unique<HeldStick>()));
        Object* level = world->CreateObject("SkyLevel");
        auto* lm = level->AddComponent<LevelManager>();
        Object* stage = testing::MakeStage(*world, *level, "Stage0");
        lm->levelStages.emplace_back(stage);

        game = world->CreateObject("UFOGame", &stage->transform())->AddComponent<X1X2GameController>();
        Object* holder = world->CreateObject("UFOS", &game->transform());
        for (int i = 0; i < kUfos; ++i) {
            Object* ufo = world->CreateObject("UFO" + std::to_string(i), &holder->transform());
            ufo->transform().SetPosition({0, 0, 80.0f + 12.0f * i});
            auto* body = ufo->AddComponent<Rigidbody>();
            body->useGravity = false;
            auto* sphere = ufo->AddComponent<SphereCollider>();
            sphere->radius = 1.0f;
            sphere->isTrigger = true;
            ufo->AddComponent<UFOCollisionChecker>()->rb = body;
            ufos.push_back(&ufo->transform());
        }
        Object* cam = world->CreateObject("UFOCam", &stage->transform());
        follower = cam->AddComponent<SmoothUFOFollower>();
        follower->target = ufos.back();
        game->_UFOSHolder = &holder->transform();
        game->_stillCamHolder = &cam->transform();

        auto* manager = world->CreateObject("GamePlayManager")->AddComponent<CountingManager>();
        manager->test = true;
        gpm = manager;
        counting = manager;
        testing::RunFrames(*world, 2);
        ui = dynamic_cast<GameUIManager*>(gpm->_gameUIManager.get());
        // The game runs inside a cut scene: the player does not read the stick.
        if (gpm->_playerController) gpm->_playerController->CutSceneEnter();
        gpm->_playerInput = false;
    }

    // A target across the column's way: tagged and layered "Breakable", a solid box.
    Object* Target(Vec3 at, Vec3 size = {4, 4, 1}) {
        Object* t = world->CreateObject("Target");
        t->SetTag("Breakable");
        t->SetLayer(world->layers().NameToLayer("Breakable"));
        t->transform().SetPosition(at);
        t->AddComponent<BoxCollider>()->size = size;
        return t;
    }
    void Run() {
        game->run = true;
        testing::RunFrames(*world, 1);
    }
    void Steps(int n) { testing::RunFrames(*world, n, 0.02); }  // one physics step a frame
    Vec3 BodyAt(int i) const { return ufos[static_cast<size_t>(i)]->object().GetComponent<Rigidbody>()->position(); }
    float Roll(int i) const {
        const float z = math::ToEuler(ufos[static_cast<size_t>(i)]->object().GetComponent<Rigidbody>()->rotation()).z;
        return z > 180 ? z - 360 : z;
    }
    std::string Message() const { return ui && ui->importantMessageInfoText ? ui->importantMessageInfoText->text : ""; }

    HeldStick* stick = nullptr;
    X1X2GameController* game = nullptr;
    SmoothUFOFollower* follower = nullptr;
    CountingManager* counting = nullptr;
    GameUIManager* ui = nullptr;
    std::vector<Transform*> ufos;
};

TEST_F(UfoGameTest, TheColumnIsLaidOutAndAdvancesOneUnitEveryPhysicsStep) {
    ASSERT_EQ(game->UFOS.size(), static_cast<size_t>(kUfos));
    for (auto& body : game->UFOSRB) {
        ASSERT_TRUE(body);
        EXPECT_TRUE(body->isKinematic);
        EXPECT_TRUE(body->interpolate);
    }
    ufos[2]->SetPosition({3, 2, 10});  // anywhere before the start
    Steps(1);
    Run();
    EXPECT_TRUE(game->ordered);
    const float z0 = BodyAt(2).z;
    EXPECT_NEAR(BodyAt(2).x, 0, 1e-4f);
    Steps(10);
    for (int i = 0; i < kUfos; ++i) EXPECT_NEAR(BodyAt(i).z - BodyAt(0).z, 12.0f * i, 1e-3f);
    EXPECT_NEAR(BodyAt(2).z - z0, 10.0f, 1e-3f);
    // Frames of 1/60 s take one step five times in six: still one unit per step.
    const float before = BodyAt(0).z;
    testing::RunFrames(*world, 60);
    EXPECT_NEAR(BodyAt(0).z - before, 50.0f, 1.0f);
    // The camera holder trails the followed UFO by 40 on the centre line.
    EXPECT_NEAR(follower->transform().position().z, ufos.back()->position().z - 40, 1e-3f);
}

// Steering toward a bound stops the sideways or upward move there; the column keeps advancing.
struct BoundCase {
    const char* name;
    float h, v;
    Vec3 stop;  // where it stops sideways and in height
};

class UfoBoundsTest : public UfoGameTest, public ::testing::WithParamInterface<BoundCase> {};

TEST_P(UfoBoundsTest, AUfoSteeredPastABoundStopsThereAndKeepsAdvancing) {
    const BoundCase& c = GetParam();
    Run();
    stick->h = c.h;
    stick->v = c.v;
    Steps(40);
    const Vec3 p = BodyAt(0);
    EXPECT_NEAR(p.x, c.stop.x, 1e-3f);
    EXPECT_NEAR(p.y, c.stop.y, 1e-3f);
    Steps(3);
    EXPECT_NEAR(BodyAt(0).x, c.stop.x, 1e-3f);
    EXPECT_NEAR(BodyAt(0).z - p.z, 3.0f, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Bounds, UfoBoundsTest,
                         ::testing::Values(BoundCase{"RightFromEightAndAHalf", 0.5f, 0, {8.5f, 0, 0}},
                                           BoundCase{"Left", -1, 0, {-8, 0, 0}},
                                           BoundCase{"Up", 0, 0.5f, {0, 4.5f, 0}},
                                           BoundCase{"DownAndRight", 0.5f, -1, {8.5f, -4, 0}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(UfoGameTest, TheColumnTiltsWithTheStickAndLevelsOutAfterSixTenthsOfASecondWithoutInput) {
    Run();
    stick->h = 0.1f;
    Steps(25);  // x = 2.5: the roll heads for -12.5 degrees
    testing::RunFrames(*world, 30);
    EXPECT_LT(Roll(0), -8.0f);
    EXPECT_FLOAT_EQ(game->timer, 0.0f);
    stick->h = 0;
    testing::RunFrames(*world, 33);  // 0.55 s without input: still tilted
    EXPECT_LT(Roll(0), -8.0f);
    testing::RunFrames(*world, 60);
    EXPECT_NEAR(Roll(0), 0.0f, 0.5f);
    EXPECT_GT(game->timer, 0.6f);
    // Any input starts the timer again.
    stick->v = 0.01f;
    testing::RunFrames(*world, 1);
    EXPECT_FLOAT_EQ(game->timer, 0.0f);
}

// The first input only counts above a squared length of 0.1.
struct FirstInputCase {
    float h, v;
    bool counts;
};

class UfoFirstInputTest : public UfoGameTest, public ::testing::WithParamInterface<FirstInputCase> {};

TEST_P(UfoFirstInputTest, OnlyInputAboveATenthCountsAsThePlayersFirstAndHidesTheHands) {
    ASSERT_NE(ui, nullptr);
    ASSERT_TRUE(ui->handPointerMovementDrag && ui->handPointerMovementswipe);
    ui->handPointerMovementDrag->SetActive(true);
    ui->handPointerMovementswipe->SetActive(true);
    Run();
    stick->h = GetParam().h;
    stick->v = GetParam().v;
    testing::RunFrames(*world, 3);
    EXPECT_EQ(gpm->_playerInput, GetParam().counts);
    EXPECT_EQ(ui->handPointerMovementDrag->activeSelf(), !GetParam().counts);
    EXPECT_EQ(ui->handPointerMovementswipe->activeSelf(), !GetParam().counts);
}

INSTANTIATE_TEST_SUITE_P(FirstInput, UfoFirstInputTest,
                         ::testing::Values(FirstInputCase{0.3f, 0.0f, false}, FirstInputCase{0.2f, -0.2f, false},
                                           FirstInputCase{0.32f, 0.0f, true}, FirstInputCase{0.0f, -1.0f, true}));

TEST_F(UfoGameTest, EachStrikeShowsTheNextMultiplierTheCameraFollowsTheLastUfoAndTheLastDropWinsOnce) {
    // Two targets close together: every UFO meets the second before it drops, and only its
    // first strike counts.
    Target({0, 0, 200});
    Target({0, 0, 203});
    Run();
    std::vector<std::string> messages;
    std::vector<Transform*> followed;
    size_t flying = game->UFOS.size();
    for (int f = 0; f < 400 && !gpm->levelFinished; ++f) {
        testing::RunFrames(*world, 1);
        if (game->order - 1 > static_cast<int>(messages.size())) messages.push_back(Message());
        if (game->UFOS.size() != flying) {
            flying = game->UFOS.size();
            followed.push_back(follower->target.get());
            if (flying == 0) {
                EXPECT_EQ(counting->wins, 1);
                EXPECT_FALSE(gpm->levelFinished);  // half a second later
            }
        }
    }
    EXPECT_EQ(messages, (std::vector<std::string>{"X1", "X2", "X3", "X4", "X5"}));
    EXPECT_EQ(game->order, 6);
    // The front UFO strikes first; each drop hands the camera to the UFO now last in the column.
    ASSERT_EQ(followed.size(), static_cast<size_t>(kUfos));
    for (int i = 0; i + 1 < kUfos; ++i) EXPECT_EQ(followed[static_cast<size_t>(i)], ufos[static_cast<size_t>(kUfos - 2 - i)]);
    EXPECT_TRUE(gpm->levelFinished);
    EXPECT_EQ(ui->levelResult(), GameUIManager::LevelResult::Won);
    testing::RunFrames(*world, 120);
    EXPECT_EQ(counting->wins, 1);
    // The dropped UFOs fall away.
    for (Transform* u : ufos) {
        auto* body = u->object().GetComponent<Rigidbody>();
        EXPECT_FALSE(body->isKinematic);
        EXPECT_LT(body->position().y, -1.0f);
        EXPECT_TRUE(u->object().GetComponent<UFOCollisionChecker>()->struck());
    }
}

TEST_F(UfoGameTest, OnlyTargetsTaggedAndLayeredBreakableAreStruck) {
    Object* tagOnly = Target({0, 0, 150});
    tagOnly->SetLayer(0);
    Object* layerOnly = Target({0, 0, 170});
    layerOnly->SetTag("Untagged");
    Run();
    testing::RunFrames(*world, 120);
    EXPECT_EQ(game->order, 1);
    EXPECT_EQ(game->UFOS.size(), static_cast<size_t>(kUfos));
}

}  // namespace
}  // namespace sw

namespace sw {
namespace {

class UfoManagerTest : public testing::GameWorldFixture<> {
protected:
    UfoManagerTest() : GameWorldFixture("sw-ufo-manager") {}
};

TEST_F(UfoManagerTest, TheSandboxFleetFliesForwardAtTenMetresASecondWhateverTheStick) {
    StartScene("Sandbox");
    auto* fleet = world->FindObjectOfType<UFOManager>();
    ASSERT_NE(fleet, nullptr);
    ASSERT_TRUE(fleet->run);
    ASSERT_EQ(fleet->UFOS.size(), 2u);  // the StillCam is no UFO
    for (auto& u : fleet->UFOS) EXPECT_NE(u->object().name(), "StillCam");
    auto& script = AddScript();
    script.SetAxes(ScriptMoment::AtFrame(0), 1, 0);
    const float x0 = fleet->UFOS[0]->position().x;
    testing::RunSeconds(*world, 1);
    for (auto& body : fleet->UFOSRB) {
        ASSERT_TRUE(body);
        EXPECT_NEAR(body->velocity().z, 10.0f, 0.01f);
        EXPECT_NEAR(body->velocity().x, 0.0f, 0.01f);
    }
    EXPECT_NEAR(fleet->UFOS[0]->position().x, x0, 0.01f);  // the stick steers nothing
    EXPECT_EQ(fleet->moveDirection, Vec3(0, 0, 1));
    EXPECT_NEAR(fleet->_magnitude, 1.0f, 1e-4f);
}

}  // namespace
}  // namespace sw
