// The shipped "Character" on the full engine: set up, steered by a scripted joystick, it
// walks on its root-motion clips and the code step, its cloud turns angry while it moves,
// its lightning bolt runs from the cloud to the struck point for a moment, and a smash plays
// the death state and stills the cloud's hover layer.

#include <gtest/gtest.h>

#include "app/game_app.h"
#include "level/game_play_manager.h"
#include "platform/animation/aim_solver.h"
#include "platform/animation/animator.h"
#include "platform/physics/capsule_collider.h"
#include "platform/input/input.h"
#include "platform/input/scripted_input.h"
#include "platform/render/camera.h"
#include "platform/render/particle_effect.h"
#include "platform/scene/object.h"
#include "platform/scene/world.h"
#include "platform/render/light.h"
#include "platform/scene/random.h"
#include "platform/scene/transform.h"
#include "player/lightning_bolt.h"
#include "player/player_controller.h"
#include "support/game_world_fixture.h"
#include "support/world_runner.h"

namespace sw {
namespace {

class CharacterTemplateTest : public testing::GameWorldFixture<> {
protected:
    CharacterTemplateTest() : GameWorldFixture("sw-character") {}
    void SetUp() override {
        GameWorldFixture::SetUp();
        AddScript();
        Object* cam = world->CreateObject("Camera");
        cam->SetTag("MainCamera");
        cam->transform().SetPositionAndRotation(Vec3{0, 9, -9}, math::FromEuler(Vec3{40, 0, 0}));
        cam->AddComponent<Camera>();
        gpm = world->CreateObject("GamePlayManager")->AddComponent<GamePlayManager>();
        player = world->Instantiate("Character")->GetComponent<PlayerController>();
        ASSERT_NE(player, nullptr);
        player->Setup();
    }
};

TEST_F(CharacterTemplateTest, SetUpFindsEveryPartOfTheRig) {
    EXPECT_TRUE(player->run);
    EXPECT_TRUE(player->_ANIMATOR && player->_rigidbody && player->_collider && player->_lookAtIkIK);
    EXPECT_TRUE(player->_spineAimIK && player->_rightArmAimIK);
    EXPECT_FALSE(player->_rightArmAimIK->enabled());
    EXPECT_EQ(player->_aimIK.get(), player->_spineAimIK.get());
    EXPECT_EQ(player->_lookatPoint->parent(), nullptr);  // detached
    EXPECT_EQ(player->_MOVE_DIRECTION_ARROW_PIVOT->parent(), nullptr);
    EXPECT_EQ(player->_INPUT_YZ_CONVERTER->parent(), player->_playerSetup.get());
    EXPECT_EQ(player->followerBodyParts.size(), 1u);
    EXPECT_TRUE(player->cloudNormal->activeSelf());
    EXPECT_FALSE(player->cloudAngry->activeSelf());
    EXPECT_EQ(player->_ANIMATOR->layerCount(), 4);
    EXPECT_FLOAT_EQ(player->_health, 100);
}

TEST_F(CharacterTemplateTest, WalksForwardAngryAndStandsCalm) {
    // The stick is held for 60 frames, from frame 5 to frame 65. The checks after 35 frames fall
    // in the middle of the push, the position is read at 65, and the last 30 frames run with the
    // stick back at centre.
    script->SetAxes(ScriptMoment::AtFrame(5), 0, 1).SetAxes(ScriptMoment::AtFrame(65), 0, 0);
    testing::RunFrames(*world, 35);
    EXPECT_TRUE(player->cloudAngry->activeInHierarchy());
    EXPECT_FALSE(player->cloudNormal->activeSelf());
    EXPECT_TRUE(player->rainPS->emission);
    EXPECT_NEAR(player->_ANIMATOR->GetFloat("Y"), 1.0f, 1e-3f);
    EXPECT_EQ(player->_ANIMATOR->CurrentStateName(0), "Locomotion");
    testing::RunFrames(*world, 30);
    const Vec3 p = player->transform().position();
    // A second of about 10 m/s of code steps plus the run's root motion, straight on.
    EXPECT_GT(p.z, 9.0f);
    EXPECT_NEAR(p.x, 0.0f, 0.05f);
    EXPECT_NEAR(p.y, 0.0f, 1e-3f);
    testing::RunFrames(*world, 30);
    EXPECT_TRUE(player->cloudNormal->activeSelf());
    EXPECT_FALSE(player->cloudAngry->activeSelf());
    EXPECT_NEAR(player->_ANIMATOR->GetFloat("Y"), 0.0f, 1e-2f);
}

TEST_F(CharacterTemplateTest, TheBoltRunsFromTheCloudToTheStruckPointForAMomentAndDrawsNothingFromTheGamesRandom) {
    testing::RunFrames(*world, 5);
    player->cloudLightning->SetActive(true);
    auto* bolt = player->cloudLightning->GetComponent<LightningBolt>();
    ASSERT_NE(bolt, nullptr);
    const Random before = world->random();
    const Vec3 target = player->transform().position() + Vec3{1.2f, 0.5f, 0.4f};
    bolt->StrikeAt(target);
    testing::RunFrames(*world, 10);  // several new paths while it is seen
    ASSERT_TRUE(bolt->showing());

    // The cores join up from where the bolt leaves the cloud to the struck point.
    std::vector<Transform*> cores;
    for (Transform* t : bolt->transform().children())
        if (t->object().name() == "BoltCore") cores.push_back(t);
    ASSERT_EQ(cores.size(), static_cast<size_t>(bolt->kinks + 1));
    auto end = [&](Transform* t, float side) { return t->position() + t->forward() * (t->lossyScale().z - bolt->coreWidth) * 0.5f * side; };
    EXPECT_LT(math::Length(end(cores.front(), -1) - bolt->origin()), 0.01f);
    EXPECT_LT(math::Length(end(cores.back(), 1) - target), 0.01f);
    for (size_t i = 0; i + 1 < cores.size(); ++i) EXPECT_LT(math::Length(end(cores[i], 1) - end(cores[i + 1], -1)), 0.01f) << i;
    EXPECT_LT(bolt->origin().y, bolt->transform().position().y + 1e-4f);
    EXPECT_GT(math::Length(bolt->origin() - bolt->transform().position()), 0.5f) << "out of the cloud's side";
    EXPECT_GT(bolt->impactLight->intensity, 0);

    // Its kinks come from its own generator.
    Random expected = before;
    Random drawn = world->random();
    EXPECT_EQ(drawn.Value(), expected.Value());

    testing::RunSeconds(*world, bolt->showTime);
    EXPECT_FALSE(bolt->showing());
    EXPECT_FALSE(cores.front()->object().activeSelf());
    EXPECT_EQ(bolt->impactLight->intensity, 0);
    EXPECT_EQ(bolt->cloudLight->intensity, 0);

    // Switched off while it shows (the player leaves a colorable), it comes back dark.
    bolt->StrikeAt(target);
    testing::RunFrames(*world, 2);
    player->cloudLightning->SetActive(false);
    testing::RunFrames(*world, 2);
    player->cloudLightning->SetActive(true);
    testing::RunFrames(*world, 2);
    EXPECT_FALSE(bolt->showing());
    EXPECT_FALSE(cores.front()->object().activeSelf());
    EXPECT_EQ(bolt->impactLight->intensity, 0);
}

TEST_F(CharacterTemplateTest, ASmashPlaysTheDeathStateAndStopsTheCloudsHover) {
    testing::RunFrames(*world, 5);
    player->PlayerSmash();
    testing::RunFrames(*world, 30);
    EXPECT_EQ(player->_ANIMATOR->CurrentStateName(0), "Death");
    // Layer 1 carries the hover, so its stop shows as a weight of zero.
    EXPECT_FLOAT_EQ(player->_ANIMATOR->GetLayerWeight(1), 0);
    EXPECT_FALSE(player->_collider->enabled());
}

}  // namespace
}  // namespace sw
