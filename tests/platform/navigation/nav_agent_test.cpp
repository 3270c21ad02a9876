// NavAgent and NavigationSystem in tiny worlds: agents advance once a frame before the
// updates; an agent with position (rotation) updates moves (turns) its object; one without
// keeps its simulated position for code to read and write; code that moves the object moves
// the agent; re-enabling places the agent on the mesh under the object; deactivation and
// destruction take the agent out; settings changed by code reach it; level meshes load.

#include "nav_test_levels.h"
#include "platform/navigation/detour_navigation.h"
#include "platform/navigation/nav_agent.h"
#include "platform/navigation/nav_data.h"
#include "platform/navigation/navigation_system.h"
#include "platform/scene/component_registry.h"
#include "platform/scene/world.h"
#include "support/world_runner.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace sw {
namespace {

using testing::RunFrames;
using testing::RunSeconds;

// Drives NavAgent components through a running World that has a NavigationSystem on the Detour
// backend. SetUp registers the types, installs the system, then bakes and loads a floor with a
// wall. A test spawns walkers, sets goals or moves objects, lets RunFrames or RunSeconds advance
// the world, and compares three views of the agent: the component, its object's transform and the
// service's own state. The last three tests leave the fixture aside and build what they need, as
// they cover a world without the service, type registration and loading from files.
class NavWorld : public ::testing::Test {
protected:
    void SetUp() override {
        NavigationSystem::RegisterTypes(world.types());
        system = &NavigationSystem::Install(world, std::make_unique<DetourNavigation>());
        const NavBakeResult bake = BakeNavMesh(navtest::FloorWithWall());
        ASSERT_TRUE(bake.ok());
        ASSERT_TRUE(system->LoadNavMesh(bake.data).ok());
    }
    // The object is put in place before the component is added, so the agent starts where the
    // object stands. The two flags are written to the component afterwards, as code in a level
    // would do.
    NavAgent* Spawn(const Vec3& at, bool updatePosition = true, bool updateRotation = true) {
        Object* o = world.CreateObject("Walker");
        o->transform().SetPosition(at);
        auto* agent = o->AddComponent<NavAgent>();
        agent->updatePosition = updatePosition;
        agent->updateRotation = updateRotation;
        return agent;
    }
    // Reaches the service behind the component, for state that NavAgent does not show. The pointer
    // is not checked, so it may only be used once SetUp has installed the system.
    NavigationService& nav() { return *world.GetService<NavigationService>(); }

    World world;
    NavigationSystem* system = nullptr;
};

TEST_F(NavWorld, AgentWithPositionUpdatesWalksItsObjectRoundTheWallToTheGoal) {
    NavAgent* agent = Spawn({-5, 0, -5});
    ASSERT_TRUE(agent->isOnNavMesh());
    ASSERT_TRUE(agent->SetGoal({5, 0, -5}));
    RunSeconds(world, 12);
    const Vec3 p = agent->transform().position();
    EXPECT_NEAR(p.x, 5, 0.05f);
    EXPECT_NEAR(p.z, -5, 0.05f);
    // With position updates on, the object takes over the simulated position itself, so the two
    // are equal and not merely close.
    EXPECT_EQ(p, agent->simulatedPosition());
    EXPECT_FALSE(agent->pathPending());
    // Exactly zero: on arrival the path is finished, although the position may still be up to 5 cm
    // off on each axis.
    EXPECT_EQ(agent->remainingDistance(), 0.0f);
    EXPECT_EQ(agent->velocity(), Vec3(0));
    // It turned toward its last leg (−z), as its rotation updates are on.
    EXPECT_LT(agent->transform().forward().z, -0.9f);
}

TEST_F(NavWorld, AgentWithoutUpdatesKeepsItsSimulatedPositionApartFromTheObject) {
    NavAgent* agent = Spawn({-5, 0, -8}, false, false);
    const Quat turned = math::AngleAxis(90, math::kUp);
    // The object faces along x while the agent will walk along z, so a rotation written to the
    // object by mistake would show.
    agent->transform().SetRotation(turned);
    agent->SetGoal({-5, 0, 6});
    RunSeconds(world, 1);
    EXPECT_EQ(agent->transform().position(), (Vec3{-5, 0, -8})) << "the object stays";
    EXPECT_LT(math::Angle(agent->transform().rotation(), turned), 0.01f);
    const Vec3 simulated = agent->simulatedPosition();
    // From z −8 this asks for more than 2 m of walking in the first second.
    EXPECT_GT(simulated.z, -6.0f) << "the agent walked on";
    // Code places the body between and writes the agent's position to it, as the enemy's
    // blend does; the agent goes on from there.
    const Vec3 body = (Vec3{-5, 0, -8} + simulated) * 0.5f;
    // Both sides are written, as neither follows the other with updates off. If the agent had
    // reached z −5, the body would go to z −6.5.
    agent->transform().SetPosition(body);
    agent->SetSimulatedPosition(body);
    EXPECT_NEAR(agent->simulatedPosition().z, body.z, 1e-3f);
    RunFrames(world, 1);
    EXPECT_EQ(agent->transform().position(), body);
    // The agent moves on from the written position without a new goal, so the write must leave its
    // path in place.
    EXPECT_GT(agent->simulatedPosition().z, body.z);
}

TEST_F(NavWorld, AgentsAdvanceBeforeTheUpdatesOfTheSameFrame) {
    // A component that reads the agent in its update, as the game's controllers do.
    struct Reader : Component {
        // OnUpdate uses this without a check, so it has to be set before the first frame runs.
        NavAgent* agent = nullptr;
        Vec3 seen{0};
        void OnUpdate() override { seen = agent->simulatedPosition(); }
    };
    NavAgent* agent = Spawn({-5, 0, -8}, false, false);
    auto* reader = agent->object().AddComponent<Reader>();
    reader->agent = agent;
    agent->SetGoal({-5, 0, 6});
    // Half a minute is not needed; thirty frames are enough to have the agent under way, so that a
    // single further frame moves it measurably.
    RunFrames(world, 30);
    const Vec3 before = agent->simulatedPosition();
    RunFrames(world, 1);
    // Were agents advanced after the updates, the reader would still have seen the value in
    // before. The next check adds that nothing moves the agent once the update has read it.
    EXPECT_GT(reader->seen.z, before.z);
    EXPECT_EQ(reader->seen, agent->simulatedPosition());
    // At time scale 0 nothing moves.
    world.clock().SetTimeScale(0);
    // The reference position is taken two frames after the change, which leaves room for a time
    // scale that only takes hold with the next frame.
    RunFrames(world, 2);
    const Vec3 paused = agent->simulatedPosition();
    RunFrames(world, 10);
    EXPECT_EQ(agent->simulatedPosition(), paused);
}

TEST_F(NavWorld, CodeMovingTheObjectMovesTheAgent) {
    NavAgent* agent = Spawn({-5, 0, -5});
    // One frame runs first, so the push is a change made to an object whose agent is already being
    // simulated.
    RunFrames(world, 1);
    agent->transform().SetPosition({-5, 0, -4});  // a small push
    RunFrames(world, 1);
    EXPECT_NEAR(agent->simulatedPosition().z, -4, 0.01f);
    agent->transform().SetPosition({6, 1, 3});  // a jump over the wall, above the floor
    RunFrames(world, 1);
    const Vec3 p = agent->simulatedPosition();
    EXPECT_NEAR(p.x, 6, 0.01f);
    EXPECT_NEAR(p.y, 0, 0.02f);
    // The object does not keep the height code gave it: it was set to y 1 and ends at the agent's
    // height on the floor, near 0.
    EXPECT_EQ(agent->transform().position(), p) << "the object is put on the mesh";
    // Turning the object turns the agent it follows.
    const Quat left = math::AngleAxis(-90, math::kUp);
    agent->transform().SetRotation(left);
    RunFrames(world, 1);
    // Read from the service, to show that the turn reached the simulation and not just the
    // transform.
    EXPECT_LT(math::Angle(nav().agentState(agent->handle()).rotation, left), 0.01f);
}

TEST_F(NavWorld, ReEnablingPlacesTheAgentOnTheMeshUnderTheObject) {
    // With updates off the object stays at its start while the agent walks away, so the two
    // positions differ by the time the agent is disabled.
    NavAgent* agent = Spawn({-5, 0, -8}, false, false);
    agent->SetGoal({-5, 0, 6});
    RunSeconds(world, 1);
    agent->SetEnabled(false);
    EXPECT_FALSE(agent->hasPath()) << "disabling drops the path";
    EXPECT_FALSE(agent->SetGoal({-5, 0, 0}));
    agent->transform().SetPosition({6, 1.5f, 2});  // reset elsewhere, in the air
    RunSeconds(world, 1);
    agent->SetEnabled(true);
    // No frame runs between enabling and this read, so the placement cannot wait for the next
    // step. It starts from the object's new position, not from where the agent had stopped, and
    // drops the 1.5 m to the floor.
    const Vec3 p = agent->simulatedPosition();
    EXPECT_NEAR(p.x, 6, 1e-3f);
    EXPECT_NEAR(p.y, 0, 0.02f);
    EXPECT_NEAR(p.z, 2, 1e-3f);
    // The old goal went with the path, so a new one is set. It lies 8 m away, which four seconds
    // cover at an average of 2 m/s.
    EXPECT_TRUE(agent->SetGoal({6, 0, -6}));
    RunSeconds(world, 4);
    EXPECT_NEAR(agent->simulatedPosition().z, -6, 0.05f);
}

TEST_F(NavWorld, DeactivatedOrDestroyedAgentsLeaveTheCrowd) {
    NavAgent* a = Spawn({-5, 0, -5});
    NavAgent* b = Spawn({-6, 0, -5});
    ASSERT_EQ(system->agents().size(), 2u);
    a->object().SetActive(false);
    // Checked without running a frame: deactivating takes the agent off the list at once.
    EXPECT_EQ(system->agents().size(), 1u);
    EXPECT_FALSE(nav().agentState(a->handle()).enabled);
    a->object().SetActive(true);
    EXPECT_TRUE(nav().agentState(a->handle()).enabled);
    // Copied before the object is destroyed, because b must not be used afterwards.
    const NavAgentHandle h = b->handle();
    world.Destroy(&b->object());
    // The frame gives the destruction time to complete, so the checks do not depend on Destroy
    // acting at once.
    RunFrames(world, 1);
    EXPECT_FALSE(nav().IsAgent(h));
    EXPECT_EQ(system->agents().size(), 1u);
}

TEST_F(NavWorld, SettingsChangedByCodeReachTheAgent) {
    NavAgent* agent = Spawn({-5, 0, -8});
    // Plain fields are written and no call passes them on; the running world has to pick up the
    // change, here and again in mid-walk below.
    agent->speed = 1.0f;
    agent->SetGoal({-5, 0, 8});
    RunSeconds(world, 1);
    EXPECT_NEAR(glm::length(agent->velocity()), 1.0f, 0.05f);
    agent->speed = 5.0f;
    agent->acceleration = 50.0f;
    agent->stoppingDistance = 3.0f;
    // At 50 m/s² the rise from 1 to 5 m/s takes 0.08 s, so half a second is ample.
    RunSeconds(world, 0.5);
    EXPECT_NEAR(glm::length(agent->velocity()), 5.0f, 0.1f);
    EXPECT_EQ(nav().agentParams(agent->handle()).stoppingDistance, 3.0f);
    // Of the 16 m to the goal about 12.6 m are left here. At 5 m/s the agent is within 3 m of it
    // after roughly two seconds, so four leave time to come to rest.
    RunSeconds(world, 4);
    EXPECT_LE(agent->remainingDistance(), 3.0f);
    // The lower bound shows that the agent stopped at the stopping distance and did not walk on to
    // the goal.
    EXPECT_GT(agent->remainingDistance(), 2.0f);
}

TEST_F(NavWorld, ComputedCompletePathIsFollowedElseTheGoalIsSet) {
    // The zombie's rule: follow a complete path, otherwise set the point as the goal.
    NavAgent* agent = Spawn({-5, 0, -5});
    const NavPath path = agent->ComputePath({5, 0, -5});
    ASSERT_EQ(path.status, NavPathStatus::Complete);
    EXPECT_TRUE(agent->FollowPath(path));
    // The path was computed beforehand, so nothing is pending and the remaining distance is known
    // before any frame has run.
    EXPECT_FALSE(agent->pathPending());
    EXPECT_NEAR(agent->remainingDistance(), path.length(), 0.01f);
    // This point cannot be reached from the mesh, so both halves of the rule refuse it: no path is
    // found and the goal is not accepted.
    EXPECT_EQ(agent->ComputePath({5, 0, 40}).status, NavPathStatus::Invalid);
    EXPECT_FALSE(agent->SetGoal({5, 0, 40}));
}

// No NavigationSystem is installed in this world. The component has to cope with the missing
// service: goals are refused and the simulated position falls back to the object's own.
TEST(NavWorldWithoutService, AgentsDoNothingAndReadDefaults) {
    World world;
    Object* o = world.CreateObject("Walker");
    o->transform().SetPosition({1, 2, 3});
    auto* agent = o->AddComponent<NavAgent>();
    EXPECT_FALSE(agent->SetGoal({0, 0, 0}));
    EXPECT_FALSE(agent->isOnNavMesh());
    EXPECT_EQ(agent->simulatedPosition(), (Vec3{1, 2, 3}));
    RunFrames(world, 3);
    EXPECT_EQ(o->transform().position(), (Vec3{1, 2, 3}));
}

TEST(NavWorldTypes, NavAgentIsRegisteredWithItsAuthoredFieldsInOrder) {
    TypeRegistry types;
    NavigationSystem::RegisterTypes(types);
    const TypeInfo* info = types.Find("NavAgent");
    ASSERT_NE(info, nullptr);
    EXPECT_TRUE(info->isComponent());
    std::vector<std::string> names;
    for (const FieldInfo& f : info->fields) names.push_back(f.name);
    // The whole list is compared, order included, so adding, renaming or moving an authored field
    // means changing it here too.
    EXPECT_EQ(names, (std::vector<std::string>{"speed", "angularSpeed", "acceleration", "stoppingDistance",
                                               "radius", "height", "updatePosition", "updateRotation"}));
}

TEST(NavWorldLevels, LevelMeshLoadsFromItsBakeAndMissingBakesAreReported) {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "sw_nav_level_test";
    std::filesystem::create_directories(dir / "Levels");
    const NavBakeResult bake = BakeNavMesh(navtest::Floor());
    ASSERT_TRUE(bake.ok());
    {
        // The inner scope closes the stream, so all bytes are in the file before it is loaded.
        std::ofstream out(dir / "Levels" / "Yard.nav", std::ios::binary);
        out.write(reinterpret_cast<const char*>(bake.data.data()), static_cast<std::streamsize>(bake.data.size()));
    }
    World world;
    NavigationSystem& system = NavigationSystem::Install(world, std::make_unique<DetourNavigation>());
    EXPECT_TRUE(system.LoadNavMeshFile(dir / "Levels" / "Yard.nav").ok());
    EXPECT_TRUE(world.GetService<NavigationService>()->navMeshInfo().loaded);
    const NavLoadResult missing = system.LoadNavMeshFile(dir / "Levels" / "Nowhere.nav");
    // A missing file shares its status with damaged data; only the message tells the two apart.
    EXPECT_EQ(missing.status, NavLoadStatus::Unreadable);
    EXPECT_NE(missing.message.find("missing"), std::string::npos);
    // The file exists in the temporary folder, but this world was given no asset root, so a level
    // name cannot lead to it.
    EXPECT_EQ(system.LoadLevelNavMesh("Levels/Yard").status, NavLoadStatus::Unreadable)
        << "a world without assets has no level bakes";
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace sw
