// The humanoid rig and the procedural clip builders: bones by path, loops that close, hooks
// at foot plants and release frames, root motion, and end poses that make sense (a death
// lies on the ground, a climb rises by the ledge height).
#include <gtest/gtest.h>

#include "clipgen/procedural_clips.h"
#include "platform/animation/animation_controller.h"
#include "platform/animation/clip_json.h"
#include "platform/animation/controller_instance.h"
#include "platform/animation/rig_description.h"

namespace sw {
namespace {

// Returns the first track with this path and kind, or null when the clip has none, so callers
// assert the result before using it. The pointer leads into the clip's own tracks, so the clip
// must outlive it.
const AnimationTrack* TrackOf(const AnimationClip& c, const std::string& path, PropertyKind kind) {
    for (const auto& t : c.tracks())
        if (t.binding.path == path && t.binding.kind == kind) return &t;
    return nullptr;
}

TEST(Rig, HumanoidHasSixteenBonesWithPathsAndFeetOnTheGround) {
    RigDescription rig = RigDescription::Humanoid(1.8f);
    EXPECT_EQ(rig.bones().size(), 16u);
    EXPECT_EQ(rig.PathOf("Hand.R"), "Hips/Spine/Chest/UpperArm.R/LowerArm.R/Hand.R");
    EXPECT_EQ(rig.PathOf("Foot.L"), "Hips/UpperLeg.L/LowerLeg.L/Foot.L");
    EXPECT_NEAR(rig.RestPositionInRoot(rig.Find("Foot.L")).y, 0.05f, 1e-4f);
    EXPECT_LT(rig.RestPositionInRoot(rig.Find("Hand.L")).x, 0.0f);  // left is -x
    // Rest offsets scale linearly with the rig's height: 0.9 is half of 1.8, so bone 8 sits half
    // as high. Comparing by index relies on both rigs listing their bones in the same order.
    EXPECT_NEAR(RigDescription::Humanoid(0.9f).RestPositionInRoot(8).y, rig.RestPositionInRoot(8).y * 0.5f, 1e-4f);
    RigSkin skin = RigDescription::HumanoidSkin(rig);
    EXPECT_EQ(skin.parts.size(), 16u);
    // Find gives a negative index for an unknown name, so this catches a skin part tied to a bone
    // the rig lacks.
    for (const auto& p : skin.parts) EXPECT_GE(rig.Find(p.bone), 0) << p.bone;
}

TEST(ProceduralClips, GaitsLoopSeamlesslyPlantFeetAndCarryRootVelocity) {
    RigDescription rig = RigDescription::Humanoid();
    clipgen::GaitParams walk;
    walk.footstepHook = "FootStep";
    for (auto clip : {clipgen::Walk(rig, walk), clipgen::Run(rig)}) {
        EXPECT_TRUE(clip->loop());
        const AnimationTrack* knee = TrackOf(*clip, rig.PathOf("LowerLeg.L"), PropertyKind::LocalRotation);
        ASSERT_TRUE(knee);
        // The two ends must agree in sign as well as in rotation: q and -q turn a bone the same
        // way, yet their dot product is -1 and would fail here.
        Vec4 a = knee->curve.Sample(0.0f), b = knee->curve.Sample(clip->length());
        EXPECT_NEAR(glm::dot(a, b), 1.0f, 1e-5f) << clip->name();
        EXPECT_GT(clip->rootMotion().velocity.z, 1.0f);
        EXPECT_EQ(clip->tracks().size(), 15u);  // 14 bones (hands stay at rest) + hips height
    }
    auto w = clipgen::Walk(rig, walk);
    ASSERT_EQ(w->hooks().size(), 2u);
    // Only the first plant's time is checked, a quarter of the way through the cycle.
    EXPECT_FLOAT_EQ(w->hooks()[0].time, walk.cycle * 0.25f);
    EXPECT_EQ(w->hooks()[1].operation, "FootStep");

    clipgen::GaitParams back = walk;
    // The direction's second component maps to root z, so -1 makes the root travel backward.
    back.direction = Vec2{0, -1};
    EXPECT_LT(clipgen::Walk(rig, back)->rootMotion().velocity.z, 0.0f);
}

TEST(ProceduralClips, ActionsPutTheirHooksAtTheirFrames) {
    RigDescription rig = RigDescription::Humanoid();
    clipgen::ShootParams shot;
    shot.fireHooks = {"ShootEffect", "CapacityDowner"};
    // The caller's own hook sits at the very end of the clip, so it comes after the two fire
    // hooks: 2 + 1 = 3 in all, with this one at index 2.
    shot.hooks = {EventHook{shot.length, "AnimShootLockFalse", {}}};
    auto s = clipgen::Shoot(rig, shot);
    ASSERT_EQ(s->hooks().size(), 3u);
    EXPECT_FLOAT_EQ(s->hooks()[0].time, shot.fireTime);
    EXPECT_EQ(s->hooks()[2].operation, "AnimShootLockFalse");

    clipgen::ThrowParams th;
    th.releaseHooks = {"Release"};
    auto t = clipgen::Throw(rig, th);
    ASSERT_EQ(t->hooks().size(), 1u);
    EXPECT_NEAR(t->hooks()[0].time, th.releaseTime, 1e-5f);

    clipgen::ReloadParams rl;
    rl.hooks = {EventHook{0.3f, "ReloadSound", 0}, EventHook{0.9f, "ReloadSound", 1}};
    auto r = clipgen::Reload(rig, rl);
    // std::get throws if the argument holds another type, so this checks that the int survived as
    // an int, not only its value.
    EXPECT_EQ(std::get<int>(r->hooks()[1].argument), 1);
    for (auto c : {s, t, r, clipgen::Aim(rig), clipgen::Crouch(rig), clipgen::Idle(rig), clipgen::Dance(rig),
                   clipgen::Hit(rig, {"HitL", 0.5f, clipgen::HitDirection::Left, 1.0f, {}})})
        EXPECT_FALSE(c->tracks().empty()) << c->name();
}

TEST(ProceduralClips, DeathsEndLyingOnTheGroundAndClimbsRiseByTheLedgeHeight) {
    RigDescription rig = RigDescription::Humanoid();
    int hips = rig.Find("Hips");
    for (auto style : {clipgen::DeathStyle::Backward, clipgen::DeathStyle::Forward, clipgen::DeathStyle::Left,
                       clipgen::DeathStyle::Right, clipgen::DeathStyle::Collapse}) {
        clipgen::DeathParams d;
        d.style = style;
        auto clip = clipgen::Death(rig, d);
        EXPECT_FALSE(clip->loop());
        const AnimationTrack* pos = TrackOf(*clip, rig.PathOf(hips), PropertyKind::LocalPosition);
        ASSERT_TRUE(pos);
        // Whatever the style, the hips finish 0.13 above the root's origin.
        EXPECT_NEAR(pos->curve.Sample(clip->length()).y, 0.13f, 1e-3f);
        const AnimationTrack* rot = TrackOf(*clip, rig.PathOf(hips), PropertyKind::LocalRotation);
        ASSERT_TRUE(rot);
        Vec4 q = rot->curve.Sample(clip->length());
        // The curve keeps a quaternion as x, y, z, w, but this constructor takes w first. Passing
        // the values in stored order would build a different rotation.
        Vec3 up = Quat{q.w, q.x, q.y, q.z} * Vec3{0, 1, 0};
        // up.y is the cosine of the hips' tilt from vertical: upright gives 1, flat gives 0, and
        // staying below 0.2 means a tilt of more than about 78 degrees either way.
        EXPECT_LT(std::fabs(up.y), 0.2f) << static_cast<int>(style);  // the torso lies flat
        // Only the length of the slide is compared, so one check serves all the styles whichever
        // way they fall.
        EXPECT_NEAR(glm::length(clip->RootMotionBetween(0, clip->length(), false).displacement), d.slide, 1e-3f);
    }
    clipgen::ClimbParams up;
    up.height = 1.2f;
    RootDelta u = clipgen::Climb(rig, up)->RootMotionBetween(0, up.length, false);
    // The climb's rise is carried by root motion, so the object itself moves up.
    EXPECT_NEAR(u.displacement.y, 1.2f, 1e-4f);
    EXPECT_NEAR(u.displacement.z, up.forward, 1e-4f);
    clipgen::ClimbParams down;
    // A negative height is a climb down, and the root drops by that amount.
    down.height = -1.0f;
    EXPECT_NEAR(clipgen::Climb(rig, down)->RootMotionBetween(0, down.length, false).displacement.y, -1.0f, 1e-4f);
}

TEST(ProceduralClips, ClipsDriveTheRigThroughAController) {
    RigDescription rig = RigDescription::Humanoid();
    AnimationController c;
    c.AddClip(clipgen::Walk(rig));
    LayerSpec base;
    StateSpec s;
    s.name = "Walk";
    s.motion.clip = "Walk";
    base.states.push_back(s);
    c.AddLayer(base);
    auto shared = std::make_shared<AnimationController>(std::move(c));
    // Build returns something that tests true on failure. It runs before the instance is made from
    // the controller.
    ASSERT_FALSE(shared->Build());
    ControllerInstance inst(shared);
    inst.Step(0.3f);
    // The index found among the bindings is also the index into the pose's values; a negative one
    // means nothing animates that property.
    int knee = inst.bindings().Find(PropertyBinding{rig.PathOf("LowerLeg.R"), PropertyKind::LocalRotation, "", ""});
    ASSERT_GE(knee, 0);
    Vec4 q = inst.pose().values[static_cast<size_t>(knee)];
    EXPECT_NEAR(glm::length(q), 1.0f, 1e-4f);
    // For a turn about x, q.x is the sine of half the angle, so 0.01 asks for a bend of just over
    // 1 degree.
    EXPECT_GT(std::fabs(q.x), 0.01f);  // bent
    // The walk's default speed is 1.4, so one step of 0.3 s carries the root 0.42 forward.
    // lastStep covers the whole distance because only one step was taken.
    EXPECT_NEAR(inst.lastStep().root.displacement.z, 1.4f * 0.3f, 1e-4f);
}

}  // namespace
}  // namespace sw

namespace sw {
namespace {

TEST(ProceduralClips, GeneratedClipsSurviveTheirJsonForm) {
    RigDescription rig = RigDescription::Humanoid();
    clipgen::GaitParams g;
    g.footstepHook = "FootStep";
    for (auto clip : {clipgen::Walk(rig, g), clipgen::Death(rig), clipgen::Climb(rig)}) {
        auto back = ParseClipJson(ClipToJson(*clip));
        // The message reads through back.error, which is fine because gtest evaluates it only when
        // the assertion fails, that is, when an error is present.
        ASSERT_FALSE(back.error) << back.error->jsonPointer << ": " << back.error->reason;
        // Has to stop the test on a mismatch, since the loop below uses the same index k in both
        // clips.
        ASSERT_EQ(back.clip->tracks().size(), clip->tracks().size());
        EXPECT_EQ(back.clip->hooks().size(), clip->hooks().size());
        for (size_t k = 0; k < clip->tracks().size(); ++k)
            for (float t : {0.0f, 0.13f, 0.5f, 0.91f}) {
                Vec4 a = clip->tracks()[k].curve.Sample(t), b = back.clip->tracks()[k].curve.Sample(t);
                // Rotations are compared by the absolute dot product because q and -q are the same
                // turn: for b = -a this gives 0, where the plain distance would give 2. Other
                // curves use the distance between the values.
                float d = clip->tracks()[k].curve.rotation() ? 1.0f - std::fabs(glm::dot(a, b)) : glm::length(a - b);
                EXPECT_LT(d, 1e-4f) << clip->name() << " track " << k << " at " << t;
            }
        RootDelta r0 = clip->RootMotionBetween(0, clip->length(), false);
        RootDelta r1 = back.clip->RootMotionBetween(0, clip->length(), false);
        EXPECT_LT(glm::length(r0.displacement - r1.displacement), 1e-4f);
    }
}

}  // namespace
}  // namespace sw
