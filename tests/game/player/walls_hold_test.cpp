// Walls hold: in every level of the order, the stick steers the player hard left and right
// (A and D) and on the diagonals into the fences and walls of each stage, and the player
// never ends a frame inside a static collider nor off the walkable ground; in level 1 it
// stays between the track's fences, and walking off the track's end stops at its edge. A sidekick whose formation place lies inside level 4's
// courtyard wall stands beside the wall, on the player's side.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "characters/side_kick_controller.h"
#include "level/level_manager.h"
#include "platform/navigation/navigation.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_system.h"
#include "platform/scene/object.h"
#include "platform/scene/world.h"
#include "support/camera_stick.h"
#include "support/game_world_fixture.h"

namespace sw {
namespace {

constexpr float kBodyRadius = 0.4f;    // the characters' capsules
constexpr float kMeshErosion = 0.5f;   // [m] the bakes keep the mesh this far from walls
constexpr float kMeshCell = 0.25f;     // [m] and round its edges to their cells
// A body fits where the bake's mesh does not (a passage between crates and a fence narrower
// than twice the erosion): it stays within its own radius of the mesh's reach.
constexpr float kMeshReach = kMeshErosion + kMeshCell + kBodyRadius;
constexpr float kOverlapSlack = 0.01f; // [m] touching is not inside

// Returns the first solid collider without a body the capsule (feet at p) overlaps, or null.
// A body in cover is thinner and stands a little forward in its own frame (offset, radius).
const Collider* InsideStatic(World& world, const Vec3& p, Vec3 offset = {0, 0, 0}, float radius = kBodyRadius) {
    auto* physics = world.GetSystem<PhysicsSystem>();
    physics->SyncTransforms();
    // At body height: ground the walk rides over with its height held (a hump) is no wall.
    for (float y : {1.0f, 2.0f - kBodyRadius}) {
        OverlapSphereQuery q;
        q.center = p + offset + Vec3{0, y, 0};
        q.radius = radius - kOverlapSlack;
        for (const Collider* c : physics->OverlapSphere(q))
            if (!c->isTrigger && !c->attachedRigidbody()) return c;
    }
    return nullptr;
}

// Returns whether a solid collider without a body lies under the feet at p (no void).
bool OnGround(World& world, const Vec3& p) {
    RayQuery q;
    q.origin = p + Vec3{0, 1, 0};
    q.direction = Vec3{0, -1, 0};
    q.maxDistance = 1.6f;
    for (const SceneHit& hit : world.GetSystem<PhysicsSystem>()->RayCastAll(q))
        if (hit.collider && !hit.collider->isTrigger && !hit.rigidbody) return true;
    return false;
}

// Returns how far p lies from the walkable mesh, on the ground [m].
float OffMesh(World& world, const Vec3& p) {
    NavSampleParams q;
    q.position = p;
    q.maxDistance = 3;
    const NavSampleResult r = world.GetService<NavigationService>()->FindNearestPoint(q);
    if (!r.found()) return 1e9f;
    return std::hypot(r.position.x - p.x, r.position.z - p.z);
}

class WallsHoldTest : public testing::GameWorldFixture<::testing::TestWithParam<int>> {
protected:
    WallsHoldTest() : GameWorldFixture("sw-walls") {}
};

TEST_P(WallsHoldTest, SteeringIntoTheWallsOfEveryStageNeverPassesThem) {
    AddScript();
    const int levelInd = GetParam();
    StartLevel(levelInd);
    LevelManager& lm = *gpm->_levelManager;
    const Vec3 sticks[] = {{-1, 0, 0}, {1, 0, 0}, {-1, 0, 1}, {1, 0, 1}, {1, 0, -1}};  // A, D, diagonals
    for (size_t stage = 0; stage < lm.stages.size(); ++stage) {
        SCOPED_TRACE("stage " + std::to_string(stage + 1));
        if (stage > 0) gpm->StageSetup(false);
        // From the stage's start, a few metres in.
        Transform* root = lm.stages[stage].playerPosition.get();
        ASSERT_NE(root, nullptr);
        for (const Vec3& stick : sticks) {
            if (player->_death) break;  // a level's hazard may end the walk
            player->transform().SetPosition(root->position() + Vec3{0, 0, 2});
            testing::RunFrames(*world, 2);
            for (int i = 0; i < 90 && !player->_death; ++i) {
                testing::SteerAlong(*script, ScriptMoment::AtFrame(0), *player, math::Normalized(stick));
                world->Step(testing::kFrame60);
                const Vec3 p = player->transform().position();
                const CapsuleCollider& body = *player->_collider;
                const Vec3 offset = player->transform().TransformDirection(Vec3{body.center.x, 0, body.center.z});
                const Collider* in = InsideStatic(*world, p, offset, body.radius);
                ASSERT_EQ(in, nullptr) << "inside " << in->object().name() << " at (" << p.x << ", " << p.z << ")";
                ASSERT_TRUE(OnGround(*world, p)) << "over the void at (" << p.x << ", " << p.z << ")";
                ASSERT_LT(OffMesh(*world, p), kMeshReach)
                    << "off the walkable mesh at (" << p.x << ", " << p.z << ") by " << OffMesh(*world, p);
                if (levelInd == 1) {
                    ASSERT_LT(std::fabs(p.x), 4.25f - kBodyRadius + kOverlapSlack) << "past a fence";
                }
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, WallsHoldTest, ::testing::Values(1, 2, 3, 4, 5),
                         [](const auto& info) { return "Order" + std::to_string(info.param); });

TEST_F(WallsHoldTest, WalkingOffTheEndOfLevelOnesTrackStopsAtItsEdge) {
    AddScript();
    StartLevel(1);
    player->transform().SetPosition(Vec3{2, 0, 84});  // past the last marker, the track ends at z 86
    testing::RunFrames(*world, 2);
    for (int i = 0; i < 120; ++i) {
        testing::SteerAlong(*script, ScriptMoment::AtFrame(0), *player, Vec3{0, 0, 1});
        world->Step(testing::kFrame60);
        const Vec3 p = player->transform().position();
        ASSERT_TRUE(OnGround(*world, p)) << "frame " << i << ": over the void at z " << p.z;
    }
    EXPECT_GT(player->transform().position().z, 85.5f) << "walked up to the edge";
}

class SideKickWallTest : public testing::GameWorldFixture<> {
protected:
    SideKickWallTest() : GameWorldFixture("sw-kickwall") {}
};

TEST_F(SideKickWallTest, AFormationPlaceInsideTheCourtyardWallIsTakenBesideIt) {
    StartLevel(testing::PlaceOf(*world, 4));  // Squad Up: the courtyard of stage 2 and its sidekicks
    gpm->StageSetup(false);
    testing::RunFrames(*world, 2);
    auto* kick = world->FindObjectOfType<SideKickController>();
    ASSERT_NE(kick, nullptr);
    Object* wall = world->Find("YardL");  // x -9.25 .. -8.75, z 24 .. 54
    ASSERT_NE(wall, nullptr);
    const float face = wall->transform().position().x + 0.25f;
    // The second place of the V is 0.9 m to the player's left: inside the wall.
    player->followerSideKicks = {Ref<Transform>(), Ref<Transform>(&kick->transform())};
    for (int i = 0; i < 60; ++i) {
        player->transform().SetPosition(Vec3{face + kBodyRadius + 0.1f, 0, 40});
        world->Step(testing::kFrame60);
        const Vec3 k = kick->transform().position();
        ASSERT_EQ(InsideStatic(*world, k), nullptr) << "frame " << i << ": the sidekick at x " << k.x;
        ASSERT_GT(k.x, face) << "frame " << i << ": the sidekick went through the wall";
    }
}

}  // namespace
}  // namespace sw
