// Character bodies at running speed (10 m/s) against level geometry: driven by velocity (agent
// characters) or placed by code with a swept move (the player), they neither tunnel through
// thin walls nor jitter against them. Teleports, by contrast, go where they are sent. A body
// placed inside static geometry finds the shortest way out along its free axes, out of
// corners too, past triggers, other bodies and layers it does not collide with.

#include "physics_fixture.h"

namespace sw::testing {
namespace {

constexpr float kSpeed = 10.0f;       // [m/s]
constexpr float kRadius = 0.3f;
constexpr float kWallX = 3.0f;        // wall centre
constexpr float kWallHalf = 0.025f;   // 5 cm thick
constexpr float kStop = kWallX - kWallHalf - kRadius;  // where the capsule's centre must stop

enum class Wall { Box, Mesh };

class CharacterTest : public PhysicsTest, public ::testing::WithParamInterface<Wall> {
protected:
    BodyId player;

    void SetUp() override {
        Floor();
        player = physics.AddBody(BodyDesc{.pose = {{0, 0.05f, 0}, math::kIdentity}, .freeze = kFreezeRotation});
        Attach(player, Capsule(kRadius, 1.8f, ShapeAxis::Y, {0, 0.9f, 0}));
        Steps(20);
    }
    // A wall 5 cm thick, 3 m high and 40 m long across +x at kWallX.
    void AddWall(Wall kind) {
        if (kind == Wall::Box) {
            Static(Box({2 * kWallHalf, 3, 40}), {kWallX, 1.5f, 0});
            return;
        }
        const float x = kWallX - kWallHalf;  // a single sheet facing -x
        std::vector<Vec3> v = {{x, 0, -20}, {x, 3, -20}, {x, 3, 20}, {x, 0, 20}};
        std::vector<std::uint32_t> i = {0, 1, 2, 0, 2, 3};
        auto mesh = physics.CreateMesh(v, i);
        ASSERT_TRUE(mesh.ok());
        ColliderGeometry g;
        g.shape = ShapeKind::Mesh;
        g.mesh = mesh.id;
        Static(g, {0, 0, 0});
    }
    float X() const { return physics.BodyPose(player).position.x; }
};

INSTANTIATE_TEST_SUITE_P(Walls, CharacterTest, ::testing::Values(Wall::Box, Wall::Mesh),
                         [](const auto& info) { return info.param == Wall::Box ? "Box" : "Mesh"; });

TEST_P(CharacterTest, CapsuleRunningIntoAThinWallStopsThereWithoutJitter) {
    AddWall(GetParam());
    // Box walls stop it at contact; mesh walls (continuous collision only) let it touch up to
    // 3.5 cm deep for one step, then push it back.
    const float overshoot = GetParam() == Wall::Box ? 0.005f : 0.035f;
    std::vector<float> xs;
    for (int i = 0; i < 120; ++i) {
        const Vec3 v = physics.velocity(player);
        physics.SetVelocity(player, {kSpeed, v.y, 0});
        Steps(1);
        ASSERT_LT(X(), kStop + overshoot) << "step " << i;
        xs.push_back(X());
    }
    const auto [lo, hi] = std::minmax_element(xs.end() - 60, xs.end());
    EXPECT_GT(*lo, kStop - 0.05f);
    EXPECT_LT(*hi - *lo, 0.005f);  // steady against the wall
    EXPECT_NEAR(physics.BodyPose(player).position.y, 0.0f, 0.02f);
}

TEST_P(CharacterTest, CapsulePlacedByCodeWithSweptMovesStopsAndSlidesAlongTheWall) {
    AddWall(GetParam());
    const Vec3 dir = glm::normalize(Vec3(1, 0, 1));
    float lastZ = 0;
    std::vector<float> xs;
    for (int i = 0; i < 100; ++i) {
        Pose p = physics.BodyPose(player);
        p.position += dir * (kSpeed * 0.02f);
        physics.SetBodyPose(player, p, MoveMode::Swept);
        Steps(1);
        ASSERT_LT(X(), kStop + 0.005f) << "step " << i;
        const float z = physics.BodyPose(player).position.z;
        EXPECT_GT(z, lastZ) << "keeps sliding along the wall, step " << i;
        lastZ = z;
        xs.push_back(X());
    }
    const auto [lo, hi] = std::minmax_element(xs.end() - 50, xs.end());
    EXPECT_GT(*lo, kStop - 0.05f);
    EXPECT_LT(*hi - *lo, 0.005f);
}

TEST_P(CharacterTest, CapsulePlacedInsideAWallIsPushedBackOutTheWayItCame) {
    AddWall(GetParam());
    const Pose inside{{kStop + 0.1f, 0.05f, 0}, math::kIdentity};
    const PushOutResult out = physics.PushOutOfStatic(player, inside);
    ASSERT_TRUE(out.inside);
    EXPECT_NEAR(out.offset.x, -0.1f, 0.01f);
    EXPECT_NEAR(out.offset.y, 0.0f, 1e-4f);
    EXPECT_NEAR(out.offset.z, 0.0f, 1e-4f);
    EXPECT_FALSE(physics.PushOutOfStatic(player, Pose{inside.position + out.offset, inside.rotation}).inside);
    EXPECT_FALSE(physics.PushOutOfStatic(player, Pose{{kStop - 0.01f, 0.05f, 0}, math::kIdentity}).inside)
        << "touching is not inside";
}

TEST_P(CharacterTest, APushOutMovesOnlyAlongTheBodysFreeAxes) {
    AddWall(GetParam());
    const Pose inside{{kStop + 0.1f, 0.05f, 0}, math::kIdentity};
    physics.SetFreeze(player, kFreezeRotation | kFreezePositionY);  // a walker: height held
    EXPECT_NEAR(physics.PushOutOfStatic(player, inside).offset.x, -0.1f, 0.01f);
    physics.SetFreeze(player, kFreezeRotation | kFreezePositionX);  // no way out but through x
    const PushOutResult stuck = physics.PushOutOfStatic(player, inside);
    EXPECT_FALSE(stuck.inside);
    EXPECT_EQ(stuck.offset, Vec3(0));
}

TEST_F(PhysicsTest, APushOutClearsCornersAndIgnoresTriggersBodiesAndOtherLayers) {
    const BodyId walker = physics.AddBody(BodyDesc{.pose = {{0, 0, 0}, math::kIdentity}, .freeze = kFreezeRotation | kFreezePositionY});
    Attach(walker, Capsule(0.4f, 2, ShapeAxis::Y, {0, 1, 0}));
    Static(Box({0.3f, 1, 10}), {1.0f, 0.5f, 0});  // a fence at x 0.85..1.15
    Static(Box({10, 1, 0.3f}), {0, 0.5f, 1.0f});  // and one across z, meeting it at a corner
    const PushOutResult corner = physics.PushOutOfStatic(walker, Pose{{0.6f, 0, 0.7f}, math::kIdentity});
    ASSERT_TRUE(corner.inside);
    const Vec3 at = Vec3{0.6f, 0, 0.7f} + corner.offset;
    EXPECT_LE(at.x, 0.85f - 0.4f + 1e-3f);
    EXPECT_LE(at.z, 0.85f - 0.4f + 1e-3f);
    EXPECT_FALSE(physics.PushOutOfStatic(walker, Pose{at, math::kIdentity}).inside);

    // What the body passes through: a trigger, another body's solid, a layer it ignores.
    const int ghost = 3;
    physics.SetLayersCollide(0, ghost, false);
    Static(Box({1, 2, 1}), {-3, 1, 0}, /*trigger=*/true);
    const BodyId crate = Body({-6, 0.5f, 0}, /*kinematic=*/true);
    Attach(crate, Box({1, 1, 1}));
    Static(Box({1, 2, 1}), {-9, 1, 0}, false, ghost);
    for (float x : {-3.0f, -6.0f, -9.0f})
        EXPECT_FALSE(physics.PushOutOfStatic(walker, Pose{{x, 0, 0}, math::kIdentity}).inside) << "at x " << x;
    EXPECT_FALSE(physics.PushOutOfStatic(BodyId{}, Pose{{1, 0, 0}, math::kIdentity}).inside) << "no body";
}

TEST_P(CharacterTest, TeleportGoesThroughWalls) {
    AddWall(GetParam());
    physics.SetBodyPose(player, Pose{{6, 0, 0}, math::kIdentity}, MoveMode::Teleport);
    Steps(10);
    EXPECT_GT(X(), kWallX);
}

TEST_P(CharacterTest, FastSmallBallDoesNotTunnelThroughAThinWall) {
    AddWall(GetParam());
    const BodyId ball = physics.AddBody(BodyDesc{.pose = {{0, 1.5f, 2}, math::kIdentity}, .useGravity = false});
    Attach(ball, Sphere(0.05f));
    physics.SetVelocity(ball, {60, 0, 0});  // 1.2 m per step, 24 × its diameter
    Steps(20);
    EXPECT_LT(physics.BodyPose(ball).position.x, kWallX);
}

}  // namespace
}  // namespace sw::testing
