// The small visual behaviours level designers hang on props and the two that rid the level of
// a defeated body: a sunk body goes under and hides after about 4 s, a blinking one blinks
// faster and hides after its duration, DeactivateMe hides after its delay in game time; lights
// flicker and blink at their odds; props slide left, turn a full turn every 5 s, follow another
// object's position and heading, ease toward a target, face the camera; a decorated stage puts
// on the chosen look; the dissolve plane bobs with a period of 8 s.

#include <gtest/gtest.h>

#include <cmath>

#include "camera/deactivate_me.h"
#include "camera/dissolve_object.h"
#include "camera/flicker.h"
#include "camera/follow_transform.h"
#include "camera/light_script.h"
#include "camera/liner.h"
#include "camera/look_at_camera.h"
#include "camera/look_at_object.h"
#include "camera/preset_changer.h"
#include "camera/rotate_around.h"
#include "game/game_types.h"
#include "platform/animation/animation_install.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/object.h"
#include "platform/scene/world.h"
#include "support/test_backends.h"
#include "support/world_runner.h"

namespace sw {
namespace {

// Runs the small prop, light and body behaviours in a bare world and checks them against the
// clock. The fixture registers the game types, the animation and a null renderer before a test
// adds components, and Seconds turns a duration into fixed frames of a sixtieth of a second. Timed
// effects are looked at just before and just after they are due, and random ones over many calls.
// Where a component reads its settings on activation, its object is kept inactive until they are
// set.
constexpr double kFrame = 1.0 / 60.0;

class SmallBehavioursTest : public ::testing::Test {
protected:
    SmallBehavioursTest() {
        RegisterGameTypes(world.types());
        InstallAnimation(world);
        testing::InstallNullRenderer(world);
    }
    // Rounding matters because kFrame is not exact in binary: 1.25 s must give 75 frames, and
    // plain truncation could give 74. Frames go on being stepped when the time scale is 0; only
    // game time stands still.
    void Seconds(double s) { testing::RunFrames(world, int(std::lround(s / kFrame)), kFrame); }
    World world;
};

TEST_F(SmallBehavioursTest, ASunkBodyGoesUnderForAboutFourSecondsThenHides) {
    Object* body = world.CreateObject("Body");
    body->transform().SetPosition(Vec3(2, 0.5f, 3));
    Object* skins = world.CreateObject("Skins", &body->transform());
    auto* flicker = body->AddComponent<Flicker>();
    flicker->GFX = {skins};
    flicker->FlickerRoutine(1.5f);
    // 87 frames, just short of the 1.5 s delay, so the body must not have begun to move.
    Seconds(1.45);
    EXPECT_FLOAT_EQ(body->transform().position().y, 0.5f) << "still until the delay";
    Seconds(1.0);
    const float y = body->transform().position().y;
    EXPECT_LT(y, 0.4f);
    EXPECT_GT(y, -3.0f);
    EXPECT_FLOAT_EQ(body->transform().position().x, 2.0f);
    // Brings the total to 4.95 s, 3.45 s into the sink, when the body must still be active. The
    // next 1.2 s reach 4.65 s into it, past the end.
    Seconds(2.5);
    EXPECT_TRUE(body->activeSelf());
    Seconds(1.2);
    EXPECT_FALSE(body->activeSelf()) << "hidden once the sink is over, about 4 s after the delay";
    EXPECT_LT(body->transform().position().y, -2.5f);
}

TEST_F(SmallBehavioursTest, ABlinkingBodyBlinksFasterThenHidesAndABodyWithoutPartsHidesAtOnce) {
    Object* body = world.CreateObject("Body");
    Object* part = world.CreateObject("Part", &body->transform());
    auto* flicker = body->AddComponent<Flicker>();
    flicker->GFX = {part};
    flicker->FlickerRoutineWithoutMove(0.1f);
    int toggles = 0;
    bool was = part->activeSelf();
    // Stepped one frame at a time so that no change of the part is missed between two looks. The
    // loop ends early if the body hides, as its blinking is over then.
    for (int f = 0; f < 50 && body->activeSelf(); ++f) {
        Seconds(kFrame);
        toggles += part->activeSelf() != was;
        was = part->activeSelf();
    }
    EXPECT_GE(toggles, 4) << "it blinks";
    Seconds(0.5);
    EXPECT_FALSE(body->activeSelf()) << "hidden after the blinking's duration";

    // This body has no GFX, so there is nothing to sink. It is hidden 0.3 s after the call, soon
    // after its 0.2 s delay, instead of staying for the four seconds of a sink.
    Object* bare = world.CreateObject("Bare");
    bare->AddComponent<Flicker>()->FlickerRoutine(0.2f);
    Seconds(0.3);
    EXPECT_FALSE(bare->activeSelf());
}

TEST_F(SmallBehavioursTest, DeactivateMeHidesAfterItsDelayInGameTime) {
    Object* body = world.CreateObject("Body");
    body->AddComponent<DeactivateMe>()->DeactivateMeProc(3.0f);
    Seconds(1.0);
    world.clock().SetTimeScale(0);
    Seconds(5.0);
    EXPECT_TRUE(body->activeSelf()) << "a paused game holds it";
    world.clock().SetTimeScale(1);
    // Game time now stands at 1.0 + 0 + 1.9 = 2.9 s, just under the delay of 3. The five paused
    // seconds add nothing, and the next 0.2 s pass the mark.
    Seconds(1.9);
    EXPECT_TRUE(body->activeSelf());
    Seconds(0.2);
    EXPECT_FALSE(body->activeSelf());
}

TEST_F(SmallBehavioursTest, LightsFlickerAroundTheirIntensityAndBlinkAtTheirOdds) {
    Object* lamp = world.CreateObject("Lamp");
    // The lamp stays off until its light has an intensity of 2, because the script takes that
    // value as its default when it wakes. Added to an active lamp, the script could read it too
    // early.
    lamp->SetActive(false);
    auto* light = lamp->AddComponent<Light>();
    light->intensity = 2.0f;
    auto* script = lamp->AddComponent<LightScript>();
    script->flame = true;
    lamp->SetActive(true);
    EXPECT_FLOAT_EQ(script->defaultInst, 2.0f);
    float least = 10, most = 0;
    for (int i = 0; i < 400; ++i) {
        // Called directly, without stepping the world, so that the 400 samples are not mixed with
        // scheduled calls. The outer limits keep the light within 1 of its default of 2, and the
        // inner ones show that it uses nearly all of that range.
        script->FlameLight();
        least = std::min(least, light->intensity);
        most = std::max(most, light->intensity);
    }
    EXPECT_GE(least, 1.0f);
    EXPECT_LE(most, 3.0f);
    EXPECT_LT(least, 1.2f);
    EXPECT_GT(most, 2.8f);
    // Lit, a call puts it out one time in ten; out, it comes back one time in two.
    int outs = 0, backs = 0;
    // The light is set on or off before each call, so each draw starts from a known state and the
    // two odds are counted apart.
    for (int i = 0; i < 2000; ++i) {
        light->SetEnabled(true);
        script->BlinkLight();
        outs += !light->enabled();
        light->SetEnabled(false);
        script->BlinkLight();
        backs += light->enabled();
    }
    // Over 2000 draws the standard deviation is about 0.007 for one in ten and 0.011 for one in
    // two. Both tolerances are more than four times that, so chance alone hardly ever fails them.
    EXPECT_NEAR(outs / 2000.0, 0.1, 0.03);
    EXPECT_NEAR(backs / 2000.0, 0.5, 0.05);
    // Scheduled: ten times a second from half a second on.
    light->SetEnabled(true);
    // The direct calls above left some random intensity behind. Back at exactly 2, any later
    // difference must come from the scheduled flicker.
    light->intensity = 2.0f;
    Seconds(0.45);
    EXPECT_FLOAT_EQ(light->intensity, 2.0f) << "nothing before half a second";
    Seconds(0.2);
    EXPECT_NE(light->intensity, 2.0f);
}

TEST_F(SmallBehavioursTest, PropsSlideTurnFollowAndFaceAsTold) {
    // Liner: to its own left at its speed.
    Object* slider = world.CreateObject("Slider");
    slider->transform().SetEulerAngles(Vec3(0, 90, 0));  // its left is the world's +z
    slider->AddComponent<Liner>()->speed = 2.0f;
    // RotateAround: a full turn about y every 5 s.
    Object* spinner = world.CreateObject("Spinner");
    spinner->AddComponent<RotateAround>();
    // FollowTransform: the leader's position and heading, its own tilt kept.
    Object* leader = world.CreateObject("Leader");
    leader->transform().SetPosition(Vec3(5, 1, -2));
    leader->transform().SetEulerAngles(Vec3(30, 70, 0));
    Object* follower = world.CreateObject("Follower");
    follower->transform().SetEulerAngles(Vec3(10, 0, 0));
    auto* follow = follower->AddComponent<FollowTransform>();
    follow->positionObj = &leader->transform();
    follow->rotationObj = &leader->transform();
    // LookAtObject: eased toward the target.
    Object* watcher = world.CreateObject("Watcher");
    auto* look = watcher->AddComponent<LookAtObject>();
    look->lookAtObj = &leader->transform();
    look->damp = 3.0f;

    Seconds(1.25);
    // At speed 2 for 1.25 s the slider covers 2.5 m. The spinner turns 360 / 5 = 72 degrees a
    // second, which makes 90 in the same time.
    EXPECT_NEAR(slider->transform().position().z, 2.5f, 0.05f);
    EXPECT_NEAR(slider->transform().position().x, 0.0f, 1e-3f);
    EXPECT_NEAR(spinner->transform().eulerAngles().y, 90.0f, 2.0f);
    EXPECT_LT(glm::distance(follower->transform().position(), Vec3(5, 1, -2)), 1e-4f);
    EXPECT_NEAR(follower->transform().eulerAngles().y, 70.0f, 0.1f);
    // Of the leader's angles only the yaw of 70 is taken over: the follower keeps its own tilt of
    // 10, not the leader's 30.
    EXPECT_NEAR(follower->transform().eulerAngles().x, 10.0f, 0.1f);
    const Vec3 toward = math::Normalized(leader->transform().position() - watcher->transform().position());
    // A dot product of 0.99 allows about 8 degrees, since the watcher is eased towards its target
    // and need not point at it exactly.
    EXPECT_GT(glm::dot(watcher->transform().forward(), toward), 0.99f);
    Seconds(3.75);
    float yaw = spinner->transform().eulerAngles().y;
    // After a whole turn the yaw may read just over 0 or just under 360. Taking the smaller of yaw
    // and 360 - yaw accepts both, so 359.5 counts as 0.5.
    EXPECT_NEAR(std::min(yaw, 360.0f - yaw), 0.0f, 2.0f) << "one whole turn in 5 s";
    // 6.25 s in all make 450 degrees, which reads as 90 again. A spinner that stopped after one
    // turn would still read 0.
    Seconds(1.25);
    yaw = spinner->transform().eulerAngles().y;
    EXPECT_NEAR(yaw, 90.0f, 2.0f) << "and on again";
}

TEST_F(SmallBehavioursTest, ASignFacesTheCameraMirrored) {
    Object* cam = world.CreateObject("Camera");
    cam->SetTag("MainCamera");
    cam->AddComponent<Camera>();
    cam->transform().SetPosition(Vec3(0, 2, -6));
    Object* sign = world.CreateObject("Sign");
    sign->AddComponent<LookAtCamera>();
    Seconds(0.1);
    EXPECT_EQ(sign->transform().localScale(), Vec3(-1, 1, 1));
    const Vec3 toward = math::Normalized(cam->transform().position() - sign->transform().position());
    // A dot product of 0.999 allows under 3 degrees, so the sign has to tilt up to the camera's
    // height as well as turn to it.
    EXPECT_GT(glm::dot(sign->transform().forward(), toward), 0.999f);
}

TEST_F(SmallBehavioursTest, TheDissolvePlaneBobsThroughTheObjectEveryEightSeconds) {
    Object* prop = world.CreateObject("Prop");
    prop->transform().SetPosition(Vec3(0, 2, 0));
    auto* renderer = prop->AddComponent<MeshRenderer>();
    auto* dissolve = prop->AddComponent<DissolveObject>();
    dissolve->objectHeight = 1.0f;
    float least = 10, most = -10;
    // 480 frames make one whole period, so both the lowest and the highest point are sure to be
    // passed.
    for (int f = 0; f < 8 * 60; ++f) {
        Seconds(kFrame);
        const float h = renderer->GetFloat(0, "_CutoffHeight");
        least = std::min(least, h);
        most = std::max(most, h);
    }
    // The plane moves half the object's height to either side of its position: 2 - 0.5 = 1.5 and 2
    // + 0.5 = 2.5.
    EXPECT_NEAR(least, 1.5f, 0.01f);
    EXPECT_NEAR(most, 2.5f, 0.01f);
    EXPECT_FLOAT_EQ(renderer->GetFloat(0, "_NoiseStrength"), 0.25f);
    // A frame more or less hardly matters here, because the curve is almost flat at its top.
    Seconds(2.0 - kFrame);  // 2 s into the next period: a quarter, the top
    EXPECT_NEAR(renderer->GetFloat(0, "_CutoffHeight"), 2.5f, 0.01f);
}

struct PresetCase {
    const char* name;
    bool isRandom;
    std::vector<int> ids;
    bool fog;
    int chosen;  // -1: any group
};

// SmallBehavioursTest already derives from testing::Test, so the parameter comes in through
// WithParamInterface. TestWithParam would bring a second Test base, which GoogleTest cannot use.
class PresetChangerTest : public SmallBehavioursTest, public ::testing::WithParamInterface<PresetCase> {};

TEST_P(PresetChangerTest, TheStagePutsOnTheChosenLook) {
    const PresetCase& c = GetParam();
    Object* stage = world.CreateObject("Stage");
    // Inactive while it is put together, so that the changer does not choose a look before its
    // groups, platforms and flags are filled in. Activating it below sets the choice going.
    stage->SetActive(false);
    Object* fog = world.CreateObject("Fog", &stage->transform());
    fog->AddComponent<MeshRenderer>();
    Object* plain = world.CreateObject("Plain", &stage->transform());
    plain->AddComponent<MeshFilter>();
    Object* hex = world.CreateObject("Hex", &stage->transform());
    hex->AddComponent<MeshFilter>();
    auto* changer = stage->AddComponent<PresetChanger>();
    changer->fogObject = fog;
    changer->isFogActive = c.fog;
    changer->platformsPlain = {plain};
    changer->platformsHex = {hex};
    changer->isRandom = c.isRandom;
    changer->randomPresetIds = c.ids;
    for (const char* mesh : {"Meshes/A", "Meshes/B", "Meshes/C"}) {
        PresetGroup g;
        // The references carry a path and no loaded mesh. The path is all the test compares, and
        // it names both the group and the kind of platform.
        g._platformMesh = AssetRef<MeshAsset>(std::string(mesh) + "/Plain", nullptr);
        g._platformHexMesh = AssetRef<MeshAsset>(std::string(mesh) + "/Hex", nullptr);
        changer->_presetGroups.push_back(g);
    }
    stage->SetActive(true);
    Seconds(kFrame);
    const int chosen = changer->choosenPresetId();
    if (c.chosen >= 0) EXPECT_EQ(chosen, c.chosen);
    // Group 0 has the meshes under A, group 1 those under B and group 2 those under C. When any
    // group may be chosen, this still checks that the plain and the hex platform get their meshes
    // from the one that choosenPresetId reports.
    const std::string letter(1, char('A' + chosen));
    EXPECT_EQ(plain->GetComponent<MeshFilter>()->mesh.path(), "Meshes/" + letter + "/Plain");
    EXPECT_EQ(hex->GetComponent<MeshFilter>()->mesh.path(), "Meshes/" + letter + "/Hex");
    EXPECT_EQ(fog->activeSelf(), c.fog);
}

// An empty list without random choice falls back to group 0, and a single listed id picks the
// group at that index. The last argument uses each case's name as the test's suffix, so names must
// be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Looks, PresetChangerTest,
    ::testing::Values(PresetCase{"EmptyListUsesTheFirst", false, {}, true, 0},
                      PresetCase{"OneListedId", false, {2}, true, 2},
                      PresetCase{"WithoutFog", false, {1}, false, 1},
                      PresetCase{"AnyGroup", true, {}, true, -1}),
    [](const ::testing::TestParamInfo<PresetCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace sw
