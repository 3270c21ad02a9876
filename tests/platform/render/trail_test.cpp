// Trails: points follow the head by the minimum vertex distance while emitting, age out after
// the trail's time, and can be added and cleared by hand.
#include <gtest/gtest.h>

#include "platform/render/null_renderer.h"
#include "platform/render/trail_path.h"

namespace sw {
namespace {

TEST(TrailPath, PointsFollowTheHeadByMinimumDistance) {
    TrailSettings s;
    s.minVertexDistance = 0.5f;
    TrailPath t(s);
    for (int i = 0; i <= 20; ++i) t.SetHead({i * 0.1f, 0, 0});  // two metres in 10 cm steps
    EXPECT_EQ(t.points().size(), 5u) << "0, 0.5, 1, 1.5, 2";
    t.SetEmitting(false);
    t.SetHead({10, 0, 0});
    EXPECT_EQ(t.points().size(), 5u) << "no points while not emitting";
    EXPECT_EQ(t.head(), (Vec3{10, 0, 0}));
}

TEST(TrailPath, PointsAgeOutAfterTheTrailTime) {
    TrailSettings s;
    s.time = 0.3f;
    s.minVertexDistance = 0.0f;
    TrailPath t(s);
    for (int i = 0; i < 10; ++i) {
        t.SetHead({float(i), 0, 0});
        t.Step(0.1f);
    }
    EXPECT_EQ(t.points().size(), 3u);
    EXPECT_EQ(t.points().back().position.x, 9.0f);
    t.AddPoint({0, 5, 0});
    EXPECT_EQ(t.points().size(), 4u) << "a bounce adds a point whatever the distance";
    t.Clear();
    EXPECT_TRUE(t.points().empty());
}

TEST(TrailPath, RendererStepsTrailsInScaledTime) {
    NullRenderer r;
    TrailSettings s;
    s.time = 1.0f;
    s.minVertexDistance = 0.0f;
    TrailId trail = r.CreateTrail(s);
    r.SetTrailHead(trail, {0, 0, 0});
    r.SetTrailHead(trail, {1, 0, 0});
    EXPECT_EQ(r.trailPointCount(trail), 2);
    r.Step(0.0f);  // paused time: nothing ages
    EXPECT_EQ(r.trailPointCount(trail), 2);
    r.Step(1.5f);
    EXPECT_EQ(r.trailPointCount(trail), 0);
    r.AddTrailPoint(trail, {2, 0, 0});
    r.ClearTrail(trail);
    EXPECT_EQ(r.trailPointCount(trail), 0);
}

}  // namespace
}  // namespace sw
