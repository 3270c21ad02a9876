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
    // Its own flag stayed on throughout, so leaving the inactive parent is enough.
    EXPECT_TRUE(c->activeInHierarchy());
}

}  // namespace
}  // namespace sw

namespace sw {
namespace {

// Services compare versions to see moves: a version must grow for every move above and
// for re-parenting, stay put otherwise, and depths must follow the hierarchy.
TEST(TransformTest, VersionGrowsForEveryMoveAboveAndStaysPutOtherwise) {
    World w;
    Object* a = w.CreateObject("A");
    Object* b = w.CreateObject("B", &a->transform());
    Object* c = w.CreateObject("C", &b->transform());
    const uint64_t v0 = c->transform().version();
    EXPECT_EQ(c->transform().version(), v0) << "reading moves nothing";
    a->transform().SetLocalPosition(a->transform().localPosition());  // a write, even of the same value
    const uint64_t v1 = c->transform().version();
    EXPECT_GT(v1, v0);
    b->transform().SetLocalScale({2, 2, 2});
    c->transform().SetLocalPosition({1, 0, 0});  // two writes below one stale ancestor
    const uint64_t v2 = c->transform().version();
    EXPECT_GT(v2, v1);
    ExpectVec3Near(c->transform().position(), {2, 0, 0});
    Object* d = w.CreateObject("D");
    c->transform().SetParent(&d->transform(), true);
    EXPECT_GT(c->transform().version(), v2) << "re-parenting counts, even keeping the world pose";
    ExpectVec3Near(c->transform().position(), {2, 0, 0});
    EXPECT_EQ(c->transform().depth(), 1);
    d->transform().SetParent(&b->transform());
    EXPECT_EQ(d->transform().depth(), 2);
    EXPECT_EQ(c->transform().depth(), 3);
}

TEST(TransformTest, SetPositionAndRotationMatchesTheTwoWritesToTheBit) {
    World w;
    Object* p = w.CreateObject("P");
    p->transform().SetPositionAndRotation({1, 2, 3}, math::AngleAxis(33, Vec3{0.3f, 1, 0.1f}));
    p->transform().SetLocalScale({1.5f, 0.7f, 2});
    Object* one = w.CreateObject("One", &p->transform());
    Object* two = w.CreateObject("Two", &p->transform());
    const Vec3 at{4.25f, -1.5f, 7.125f};
    const Quat turn = math::AngleAxis(71, Vec3{0.2f, 0.9f, -0.4f});
    one->transform().SetPositionAndRotation(at, turn);
    two->transform().SetPosition(at);
    two->transform().SetRotation(turn);
    EXPECT_EQ(one->transform().localPosition(), two->transform().localPosition());
    EXPECT_EQ(one->transform().localRotation(), two->transform().localRotation());
}

}  // namespace
}  // namespace sw
