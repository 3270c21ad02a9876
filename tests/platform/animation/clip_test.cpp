// Clips on their own: curve interpolation, hooks collected over long intervals and loops,
// root motion, and the JSON form (round trip and the errors a broken file gives).
#include <gtest/gtest.h>

#include "platform/animation/animation_clip.h"
#include "platform/animation/clip_json.h"
#include "platform/animation/curve.h"

namespace sw {
namespace {

// Order and duplicates are kept, so one comparison against a list of names checks both which hooks
// fired and in what sequence.
std::vector<std::string> Ops(const std::vector<HookHit>& hits) {
    std::vector<std::string> out;
    for (const auto& h : hits) out.push_back(h.hook->operation);
    return out;
}

TEST(Curve, InterpolatesLinearStepAndSmoothSegments) {
    // With zero tangents at both ends a smooth segment is 3u² - 2u³, so the last case expects 10 *
    // (0.1875 - 0.03125) = 1.5625. The step case still reads 0 at 0.99 because a step holds its
    // first key until the next one is reached.
    struct Case {
        Interpolation interp;
        float at;
        float expected;
    } cases[] = {
        {Interpolation::Linear, 0.25f, 2.5f}, {Interpolation::Step, 0.99f, 0.0f},
        {Interpolation::Smooth, 0.5f, 5.0f},  // flat ends: symmetric S-curve passes the middle
        {Interpolation::Smooth, 0.25f, 10.0f * (3 * 0.0625f - 2 * 0.015625f)},
    };
    for (const auto& c : cases) {
        Curve curve(1);
        curve.AddKey(1.0f, 10.0f);
        // The mode goes on the key at time 0 because a segment takes its shape from the key that
        // starts it.
        curve.AddKey(0.0f, 0.0f, c.interp);  // out of order on purpose
        curve.Finalize(false);
        EXPECT_NEAR(curve.SampleScalar(c.at), c.expected, 1e-4f) << static_cast<int>(c.interp) << " at " << c.at;
        // Outside the keys the end values hold: -1 reads the first key's 0 and 5 reads the last
        // key's 10, with no extrapolation.
        EXPECT_FLOAT_EQ(curve.SampleScalar(-1.0f), 0.0f);
        EXPECT_FLOAT_EQ(curve.SampleScalar(5.0f), 10.0f);
    }
}

TEST(Curve, RotationKeysTurnTheShortWay) {
    Curve curve(4, true);
    // The keys are 20 degrees apart going through 180, so the midpoint must be 180. Turning the
    // long way would put it at 0.
    curve.AddKey(0.0f, RotationValue(Vec3{0, 170, 0}));
    curve.AddKey(1.0f, RotationValue(Vec3{0, 190, 0}));
    curve.Finalize(false);
    Vec4 v = curve.Sample(0.5f);
    // Quat takes w first while the sampled Vec4 keeps it last, hence the reordering.
    Vec3 e = math::ToEuler(Quat{v.w, v.x, v.y, v.z});
    EXPECT_NEAR(e.y, 180.0f, 0.01f);
    // A plain average of these two unit quaternions would have length cos(5 deg) = 0.9962, so this
    // fails if the sample is not brought back to unit length.
    EXPECT_NEAR(glm::length(v), 1.0f, 1e-5f);
}

TEST(Curve, ClosedLoopGetsTangentsAcrossTheSeam) {
    // A sine-like cycle: 0, +1, -1, 0. Across the seam it rises at (1 - (-1)) / 0.5 = 4 per second.
    Curve cyclic(1);
    for (auto [t, v] : {std::pair{0.0f, 0.0f}, {0.25f, 1.0f}, {0.75f, -1.0f}, {1.0f, 0.0f}})
        cyclic.AddKey(t, v, Interpolation::Smooth);
    // Copied before either curve is finalized, so both hold the same keys and differ only in the
    // flag given to Finalize.
    Curve open = cyclic;
    cyclic.Finalize(true);
    open.Finalize(false);
    // The neighbours across the seam are the keys at 0.75 and 0.25, which lie 0.5 s apart once the
    // cycle wraps. First and last key must agree, or the loop would show a kink.
    EXPECT_FLOAT_EQ(cyclic.keys().front().tangent.x, 4.0f);
    EXPECT_FLOAT_EQ(cyclic.keys().back().tangent.x, 4.0f);
    // An open curve has no neighbour before its first key, so that end is flat.
    EXPECT_FLOAT_EQ(open.keys().front().tangent.x, 0.0f);
    // The tangent of 4 lifts the closed curve straight away, while the open one leaves 0 flat.
    EXPECT_GT(cyclic.SampleScalar(0.02f), open.SampleScalar(0.02f));
}

TEST(AnimationClip, LoopingHooksFireOncePerCycleInOrderOverALongInterval) {
    AnimationClip clip("Walk", 1.0f, true);
    // The hooks go in out of time order; the results below depend on their being put in order by
    // time.
    clip.AddHook(0.75f, "D");
    clip.AddHook(0.0f, "A");
    clip.AddHook(0.5f, "C");
    clip.AddHook(0.25f, "B");
    clip.Finalize();
    std::vector<HookHit> hits;
    clip.CollectHooks(0.0, 0.3, true, hits);
    EXPECT_EQ(Ops(hits), (std::vector<std::string>{"A", "B"}));
    // CollectHooks appends to the vector, so the first interval's hits have to go before the next
    // comparison.
    hits.clear();
    // Two whole cycles from 0.3 on: the hooks fall at 0.5, 0.75, 1, 1.25, 1.5, 1.75, 2 and 2.25,
    // each of the four twice.
    clip.CollectHooks(0.3, 2.3, true, hits);
    EXPECT_EQ(Ops(hits), (std::vector<std::string>{"C", "D", "A", "B", "C", "D", "A", "B"}));
    // clipTime keeps counting through the loops. A time wrapped into the clip would drop from 0.75
    // back to 0 at the second A.
    for (size_t i = 1; i < hits.size(); ++i) EXPECT_GT(hits[i].clipTime, hits[i - 1].clipTime);
}

TEST(AnimationClip, HeldClipFiresItsEndHookOnce) {
    AnimationClip clip("Shot", 1.0f, false);
    clip.AddHook(1.0f, "End");
    clip.AddHook(0.0f, "Start");
    clip.Finalize();
    // All four intervals add to this one vector, so an End fired twice would show. Time 1.0
    // borders on the second and the third interval and must count in just one of them; the fourth
    // lies wholly past the end.
    std::vector<HookHit> hits;
    clip.CollectHooks(0.0, 0.6, false, hits);
    clip.CollectHooks(0.6, 1.0, false, hits);  // lands exactly on the end
    clip.CollectHooks(1.0, 1.6, false, hits);
    clip.CollectHooks(1.6, 2.2, false, hits);
    EXPECT_EQ(Ops(hits), (std::vector<std::string>{"Start", "End"}));
}

TEST(AnimationClip, RootVelocityAndTurnIntegrateOverLoops) {
    AnimationClip clip("Walk", 1.0f, true);
    clip.SetRootVelocity(Vec3{0, 0, 2});
    clip.Finalize();
    // 2.25 s at 2 m/s make 4.5 m; passing the loop points at 1 and 2 must not pull the body back
    // to the start.
    RootDelta d = clip.RootMotionBetween(0.5, 2.75, true);
    EXPECT_NEAR(d.displacement.z, 4.5f, 1e-4f);
    EXPECT_NEAR(d.displacement.x, 0.0f, 1e-5f);

    // A quarter circle: 90 deg/s for 1 s at 1 m/s ends at (r, 0, r) with r = 1 / (pi / 2).
    AnimationClip turn("Turn", 1.0f, false);
    turn.SetRootVelocity(Vec3{0, 0, 1}, 90.0f);
    turn.Finalize();
    RootDelta q = turn.RootMotionBetween(0.0, 5.0, false);  // held: only the clip's 1 s moves
    // About 0.637. If the velocity did not turn with the body, the result would be x = 0 and z = 1
    // instead.
    float r = 2.0f / math::kPi;
    // Five seconds at 90 deg/s would be 450 degrees; the time past the clip's end adds nothing.
    EXPECT_NEAR(q.yaw, 90.0f, 1e-4f);
    EXPECT_NEAR(q.displacement.x, r, 1e-4f);
    EXPECT_NEAR(q.displacement.z, r, 1e-4f);
}

TEST(AnimationClip, RootCurvesGiveDisplacementInTheFrameAtTheIntervalStart) {
    AnimationClip clip("Arc", 2.0f, false);
    // Taken by reference because the keys must land in the clip itself, before it is finalized.
    auto& rm = clip.rootMotion();
    // The turn and the move are kept apart: yaw goes from 0 to 90 in the first second and the
    // position changes only in the second one, which is the interval asked for.
    rm.yaw.AddKey(0.0f, 0.0f);
    rm.yaw.AddKey(1.0f, 90.0f);
    rm.yaw.AddKey(2.0f, 90.0f);
    rm.position.AddKey(0.0f, Vec4{0, 0, 0, 0});
    rm.position.AddKey(1.0f, Vec4{0, 0, 0, 0});
    rm.position.AddKey(2.0f, Vec4{1, 0, 0, 0});  // after the turn, moves along clip +x
    clip.Finalize();
    RootDelta d = clip.RootMotionBetween(1.0, 2.0, false);
    // Having turned right by 90 deg, the clip's +x is the body's forward (+z).
    EXPECT_NEAR(d.displacement.z, 1.0f, 1e-4f);
    EXPECT_NEAR(d.displacement.x, 0.0f, 1e-4f);
    // Yaw is 90 at both ends of the interval. The result is the change, not the absolute angle.
    EXPECT_NEAR(d.yaw, 0.0f, 1e-4f);
}

TEST(ClipJson, RoundTripsTracksRootMotionAndHooks) {
    const char* text = R"({
      "kind": "AnimationClip", "name": "Fade", "length": 0.5, "loop": false,
      "tracks": [
        { "path": "Panel", "property": "float", "component": "CanvasGroup", "field": "alpha",
          "keys": [ { "t": 0, "v": 0 }, { "t": 0.5, "v": 1 } ] },
        { "path": "hips/spine", "property": "rotation", "interpolation": "smooth",
          "keys": [ { "t": 0, "v": [0, 30, 0] }, { "t": 0.5, "v": [10, 0, 0], "i": "step" } ] },
        { "path": "Icon", "property": "active", "keys": [ { "t": 0, "v": 0 }, { "t": 0.25, "v": 1 } ] },
        { "path": "Icon", "property": "color", "component": "Image", "field": "color",
          "keys": [ { "t": 0, "v": [1, 0, 0] } ] }
      ],
      "rootMotion": { "velocity": [0, 0, 1.5], "turnRate": 10 },
      "hooks": [ { "t": 0.5, "op": "GoToScene", "string": "Menu" }, { "t": 0.1, "op": "PlaySFX", "int": 3 },
                 { "t": 0.2, "op": "ShakeCam", "float": 0.25 } ]
    })";
    auto r = ParseClipJson(text);
    // Stops the test on an error, since the clip is dereferenced right after.
    ASSERT_FALSE(r.error) << r.error->jsonPointer << ": " << r.error->reason;
    // The second clip comes from the writer's own output, and the loop below puts both through the
    // same checks, so anything lost or altered in writing shows up.
    auto again = ParseClipJson(ClipToJson(*r.clip));
    ASSERT_FALSE(again.error) << again.error->reason;
    for (const auto* c : {r.clip.get(), again.clip.get()}) {
        EXPECT_EQ(c->name(), "Fade");
        EXPECT_FLOAT_EQ(c->length(), 0.5f);
        ASSERT_EQ(c->tracks().size(), 4u);
        EXPECT_EQ(c->tracks()[0].binding.component, "CanvasGroup");
        // No interpolation is given for this track, so it is linear: halfway through 0.5 s alpha
        // is 0.5.
        EXPECT_NEAR(c->tracks()[0].curve.SampleScalar(0.25f), 0.5f, 1e-5f);
        EXPECT_FLOAT_EQ(c->tracks()[2].curve.SampleScalar(0.2f), 0.0f);  // active keys step by default
        EXPECT_FLOAT_EQ(c->tracks()[3].curve.Sample(0).w, 1.0f);          // alpha defaults to 1
        // Rotation keys are authored as Euler degrees but held as quaternions, so the 30 degrees
        // are read back through ToEuler.
        Vec4 q = c->tracks()[1].curve.Sample(0.0f);
        EXPECT_NEAR(math::ToEuler(Quat{q.w, q.x, q.y, q.z}).y, 30.0f, 1e-3f);
        // The key's own "i" wins over the "smooth" set for the whole track.
        EXPECT_EQ(c->tracks()[1].curve.keys()[1].interpolation, Interpolation::Step);
        EXPECT_FLOAT_EQ(c->rootMotion().velocity.z, 1.5f);
        ASSERT_EQ(c->hooks().size(), 3u);
        // The file lists the hooks at 0.5, 0.1 and 0.2. They come out by time, which puts
        // GoToScene last.
        EXPECT_EQ(c->hooks()[0].operation, "PlaySFX");
        // std::get throws when the variant holds another type, so these lines check the kind of
        // argument as well as its value.
        EXPECT_EQ(std::get<int>(c->hooks()[0].argument), 3);
        EXPECT_FLOAT_EQ(std::get<float>(c->hooks()[1].argument), 0.25f);
        EXPECT_EQ(std::get<std::string>(c->hooks()[2].argument), "Menu");
    }
}

TEST(ClipJson, BrokenClipsReportWhereAndWhy) {
    // The pointer is compared exactly. A missing member is reported at the path it would have had,
    // as with /tracks/0/component, while a hook with two arguments is wrong as a whole and is
    // reported as /hooks/0.
    struct Case {
        const char* text;
        const char* pointer;
    } cases[] = {
        {R"({"length": 0})", "/length"},
        {R"({"tracks": [ { "path": "a", "property": "wobble", "keys": [] } ]})", "/tracks/0/property"},
        {R"({"tracks": [ { "path": "a", "property": "position", "keys": [ { "t": 0, "v": [1, 2] } ] } ]})",
         "/tracks/0/keys/0/v"},
        {R"({"tracks": [ { "property": "float", "field": "alpha", "keys": [] } ]})", "/tracks/0/component"},
        {R"({"length": 1, "hooks": [ { "t": 2, "op": "Late" } ]})", "/hooks/0/t"},
        {R"({"hooks": [ { "t": 0, "op": "Both", "int": 1, "float": 2 } ]})", "/hooks/0"},
        {R"({"loop": "yes"})", "/loop"},
        {R"({"lenght": 1})", "/lenght"},  // authored data is read strictly
        {R"({ not json )", ""},
    };
    for (const auto& c : cases) {
        auto r = ParseClipJson(c.text);
        ASSERT_TRUE(r.error) << c.text;
        EXPECT_EQ(r.error->jsonPointer, c.pointer) << c.text << " -> " << r.error->reason;
        // An error and a clip exclude each other; no partly filled clip is handed out.
        EXPECT_FALSE(r.clip);
    }
}

}  // namespace
}  // namespace sw
