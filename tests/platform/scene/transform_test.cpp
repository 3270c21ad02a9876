// Transforms: world and local poses, re-parenting with and without keeping the world
// pose, conversions, look-at, and the version counter services use to see moves.

#include <gtest/gtest.h>

#include "platform/scene/world.h"

namespace sw {
namespace {

void ExpectVec3Near(const Vec3& a, const Vec3& b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

TEST(TransformTest, ChildPoseFollowsParentAndReparentingKeepsOrNotTheWorldPose) {
    World w;
    Object* p = w.CreateObject("P");
    Object* c = w.CreateObject("C");
    p->transform().SetPosition({10, 0, 0});
    p->transform().SetEulerAngles({0, 90, 0});
    p->transform().SetLocalScale({2, 2, 2});
    c->transform().SetPosition({1, 0, 0});

    c->transform().SetParent(&p->transform(), true);
    ExpectVec3Near(c->transform().position(), {1, 0, 0});
    ExpectVec3Near(c->transform().lossyScale(), {1, 1, 1});

    c->transform().SetParent(nullptr, true);
    c->transform().SetLocalPosition({0, 0, 1});
    c->transform().SetParent(&p->transform(), false);
    // Local (0,0,1) under a parent yawed 90° and scaled 2: two units along world +x.
    ExpectVec3Near(c->transform().position(), {12, 0, 0});
    ExpectVec3Near(c->transform().forward(), {1, 0, 0});
    ExpectVec3Near(p->transform().InverseTransformPoint({12, 0, 0}), {0, 0, 1});
    ExpectVec3Near(p->transform().TransformDirection({0, 0, 1}), {1, 0, 0});
}

TEST(TransformTest, LookAtFacesTheTargetAndVersionGrowsForChildrenWhenAParentMoves) {
    World w;
    Object* p = w.CreateObject("P");
    Object* c = w.CreateObject("C", &p->transform());
    uint64_t v = c->transform().version();
    p->transform().SetPosition({0, 0, 5});
    EXPECT_GT(c->transform().version(), v);

    c->transform().LookAt({3, 0, 9});
    ExpectVec3Near(c->transform().forward(), glm::normalize(Vec3{3, 0, 4}));
}

TEST(TransformTest, ReparentingUnderAnInactiveParentDeactivates) {
    World w;
    Object* p = w.CreateObject("P");
    Object* c = w.CreateObject("C");
    p->SetActive(false);
    c->transform().SetParent(&p->transform());
    EXPECT_FALSE(c->activeInHierarchy());
    c->transform().SetParent(nullptr);
    EXPECT_TRUE(c->activeInHierarchy());
}

}  // namespace
}  // namespace sw
