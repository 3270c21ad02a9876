// The autopilot's watch on moving hazards: a swinging beam's period is learned from its
// motion and its place a moment ahead is foretold; a beam that never moves is static and
// foretold where it stands; an unwatched one cannot be foretold.

#include <gtest/gtest.h>

#include <cmath>

#include "app/autopilot/hazard_tracker.h"

namespace sw {
namespace {

constexpr double kDt = 1.0 / 60.0;

// A beam of 0.8 m swinging across the path: x = 2.5 sin(2πt / period).
SeenHazard Beam(double t, double period) {
    const float x = 2.5f * static_cast<float>(std::sin(2 * M_PI * t / period));
    SeenHazard h;
    h.id = 7;
    h.box.min = Vec2{x - 0.4f, 7.6f};
    h.box.max = Vec2{x + 0.4f, 8.4f};
    h.box.bottom = 0.2f;
    h.box.top = 1.8f;
    return h;
}

TEST(HazardTrackerTest, LearnsTheSwingPeriodAndForetellsTheBeam) {
    for (double period : {1.2, 1.71, 2.4, 3.0}) {
        SCOPED_TRACE(period);
        HazardTracker tracker;
        double t = 0;
        for (; t < 8.0; t += kDt) tracker.Observe({Beam(t, period)}, t);
        t -= kDt;
        ASSERT_TRUE(tracker.IsMoving(7));
        ASSERT_TRUE(tracker.Period(7).has_value());
        EXPECT_NEAR(*tracker.Period(7), period, 0.03);
        for (double ahead : {0.1, 0.5, 1.0, 2.5}) {
            const auto seen = tracker.Predict(7, ahead);
            ASSERT_TRUE(seen.has_value());
            EXPECT_NEAR(seen->center().x, Beam(t + ahead, period).box.center().x, 0.25) << ahead;
        }
        const auto sweep = tracker.Sweep(7);
        ASSERT_TRUE(sweep.has_value());
        EXPECT_NEAR(sweep->min.x, -2.9f, 0.05f);
        EXPECT_NEAR(sweep->max.x, 2.9f, 0.05f);
    }
}

TEST(HazardTrackerTest, AStillBeamIsForetoldWhereItStandsAndAFreshOneNotAtAll) {
    HazardTracker tracker;
    SeenHazard still = Beam(0, 2.0);
    for (double t = 0; t < 2.0; t += kDt) tracker.Observe({still}, t);
    EXPECT_FALSE(tracker.IsMoving(7));
    ASSERT_TRUE(tracker.Predict(7, 1.0).has_value());
    EXPECT_FLOAT_EQ(tracker.Predict(7, 1.0)->center().x, still.box.center().x);

    HazardTracker fresh;
    for (double t = 0; t < 0.5; t += kDt) fresh.Observe({Beam(t, 2.0)}, t);
    EXPECT_TRUE(fresh.IsMoving(7));
    EXPECT_FALSE(fresh.Predict(7, 0.5).has_value());  // its period is not known yet
    EXPECT_FALSE(fresh.Predict(99, 0.5).has_value());
}

TEST(HazardTrackerTest, AHazardOutOfSightIsForgotten) {
    HazardTracker tracker;
    for (double t = 0; t < 1.0; t += kDt) tracker.Observe({Beam(t, 2.0)}, t);
    tracker.Observe({}, 2.5);
    EXPECT_FALSE(tracker.Sweep(7).has_value());
}

}  // namespace
}  // namespace sw
