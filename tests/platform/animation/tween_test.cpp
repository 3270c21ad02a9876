// Tweens without a scene: default easing, replacement of a running tween on the same
// channel, full turns that loop, delays and the clock each tween runs on.
#include <gtest/gtest.h>

#include "platform/animation/easing.h"
#include "platform/animation/tween_set.h"

namespace sw {
namespace {

// The result points into the caller's vector, so it is good only while that vector is unchanged.
// Null means the tween produced no frame in that step.
const TweenFrame* FrameOf(const std::vector<TweenFrame>& frames, int id) {
    for (const auto& f : frames)
        if (f.id == id) return &f;
    return nullptr;
}

TEST(Easing, CurvesStartAtZeroEndAtOneAndParseByName) {
    // Ease out is 1 - (1 - 0.5)^2 = 0.75, and ease in is 0.5^2 = 0.25.
    EXPECT_FLOAT_EQ(Ease(Easing::QuadOut, 0.5f), 0.75f);
    EXPECT_FLOAT_EQ(Ease(Easing::QuadIn, 0.5f), 0.25f);
    EXPECT_FLOAT_EQ(Ease(Easing::Linear, 0.3f), 0.3f);
    // Walks the enum by number up to BackInOut, so the values must be contiguous, and an easing
    // added after it would not be covered here.
    for (int e = 0; e <= static_cast<int>(Easing::BackInOut); ++e) {
        EXPECT_FLOAT_EQ(Ease(static_cast<Easing>(e), 0.0f), 0.0f) << e;
        EXPECT_FLOAT_EQ(Ease(static_cast<Easing>(e), 1.0f), 1.0f) << e;
        Easing back;
        ASSERT_TRUE(ParseEasing(EasingName(static_cast<Easing>(e)), back));
        EXPECT_EQ(static_cast<int>(back), e);
    }
    Easing e;
    // The text puts the direction before the curve, while the enumerator puts it after.
    ASSERT_TRUE(ParseEasing("easeInOutSine", e));
    EXPECT_EQ(e, Easing::SineInOut);
    ASSERT_TRUE(ParseEasing("easeOutQuad", e));
    EXPECT_EQ(e, Easing::QuadOut);
    EXPECT_FALSE(ParseEasing("wobbly", e));
}

TEST(TweenSet, MovesWithEaseOutQuadByDefaultAndFinishesOnce) {
    TweenSet set;
    TweenSpec s;
    s.target = 7;
    s.fromPosition = Vec3{0};
    s.toPosition = Vec3{10, 0, 0};
    s.duration = 1.0f;
    int id = set.Start(s);
    // No easing is set, so the default ease out quad gives 0.75 of the way to 10.
    const auto& half = set.Step({0.5f, 0.5f});
    ASSERT_EQ(half.size(), 1u);
    EXPECT_FLOAT_EQ(half[0].position.x, 7.5f);
    EXPECT_FALSE(half[0].finished);
    // 1.2 s overshoots the duration, yet the position stops at the target. This last frame carries
    // the finished flag, and the next step reports nothing.
    const auto& end = set.Step({0.7f, 0.7f});
    ASSERT_EQ(end.size(), 1u);
    EXPECT_FLOAT_EQ(end[0].position.x, 10.0f);
    EXPECT_TRUE(end[0].finished);
    EXPECT_FALSE(set.IsRunning(id));
    EXPECT_TRUE(set.Step({0.1f, 0.1f}).empty());
}

TEST(TweenSet, NewTweenOnTheSameChannelReplacesTheRunningOne) {
    TweenSet set;
    TweenSpec aim;
    aim.target = 1;
    aim.kind = TweenKind::MoveLocal;
    aim.toPosition = Vec3{1, 0, 0};
    int first = set.Start(aim);
    TweenSpec turn;
    turn.target = 1;
    turn.kind = TweenKind::RotateToWorld;
    turn.toRotation = math::FromEuler(Vec3{0, 90, 0});
    int rotation = set.Start(turn);  // another channel: both run
    set.Step({0.4f, 0.4f});
    EXPECT_TRUE(set.IsRunning(first));

    TweenSpec again = aim;
    // The set has no scene to read a position from, so the caller passes the start: 1 - 0.6^2 =
    // 0.64 after 0.4 s.
    again.fromPosition = Vec3{0.64f, 0, 0};  // where the first had got to
    again.toPosition = Vec3{0, 2, 0};
    again.kind = TweenKind::MoveWorld;       // world or local: the same position channel
    int second = set.Start(again);
    EXPECT_FALSE(set.IsRunning(first));
    EXPECT_TRUE(set.IsRunning(rotation));
    const auto& frames = set.Step({0.5f, 0.5f});
    // One frame each for the rotation and the new move. The replaced tween gives no closing frame.
    EXPECT_EQ(frames.size(), 2u);
    EXPECT_EQ(FrameOf(frames, first), nullptr);
    ASSERT_NE(FrameOf(frames, second), nullptr);
    EXPECT_NEAR(FrameOf(frames, second)->position.y, 1.5f, 1e-5f);
}

TEST(TweenSet, FullTurnLoopsAtAConstantRate) {
    TweenSet set;
    TweenSpec s;
    s.target = 3;
    s.kind = TweenKind::RotateByWorld;
    s.byEuler = Vec3{0, 360, 0};
    s.duration = 5.0f;
    s.easing = Easing::Linear;
    s.loop = TweenLoop::Restart;
    set.Start(s);
    float last = 0;
    // 300 steps make one 360 degree turn, so each step adds 1.2 degrees and the loop covers two
    // turns.
    for (int i = 1; i <= 600; ++i) {  // 10 s at 60 steps a second
        const auto& f = set.Step({1.0f / 60.0f, 1.0f / 60.0f});
        ASSERT_EQ(f.size(), 1u);
        float yaw = math::ToEuler(f[0].rotation).y;
        float expected = std::fmod(i * 360.0f / 300.0f, 360.0f);
        // Compared as a wrapped difference, since near the end of a turn 359.99 and 0.01 are
        // almost the same angle.
        float diff = std::fabs(math::DeltaAngle(yaw, expected));
        EXPECT_LT(diff, 0.05f) << "step " << i;
        last = yaw;
    }
    EXPECT_LT(std::fabs(math::DeltaAngle(last, 0.0f)), 0.05f);
    EXPECT_EQ(set.size(), 1u);
}

TEST(TweenSet, DelayAndClockChoice) {
    TweenSet set;
    TweenSpec s;
    s.target = 1;
    s.toPosition = Vec3{1, 0, 0};
    s.easing = Easing::Linear;
    s.delay = 0.5f;
    set.Start(s);
    EXPECT_TRUE(set.Step({0.25f, 0.25f}).empty());
    // 0.75 s in all, less the 0.5 s delay, leaves 0.25 s of movement: the part of a step beyond
    // the delay is not lost.
    EXPECT_NEAR(set.Step({0.5f, 0.5f})[0].position.x, 0.25f, 1e-5f);

    TweenSet paused;
    TweenSpec scaled = s, real = s;
    scaled.delay = real.delay = 0;
    // Needs its own target, because a second move on target 1 would replace the scaled tween.
    real.target = 2;
    real.unscaled = true;
    paused.Start(scaled);
    paused.Start(real);
    // The first number is the scaled delta and the second the unscaled one. The held tween still
    // reports a frame, at its start position.
    const auto& f = paused.Step({0.0f, 0.5f});  // time scale 0
    ASSERT_EQ(f.size(), 2u);
    EXPECT_FLOAT_EQ(f[0].position.x, 0.0f);
    EXPECT_FLOAT_EQ(f[1].position.x, 0.5f);
}

}  // namespace
}  // namespace sw
