// The contract every navigation backend keeps, run against the Detour backend and the
// stand-in: handles, settings read back, refusals with their reasons, and what a service
// without a usable mesh answers. The stand-in must not drift from the real backend here.

#include "nav_test_levels.h"
#include "platform/navigation/detour_navigation.h"
#include "platform/navigation/null_navigation.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace sw {
namespace {

// Runs one set of expectations against several implementations of NavigationService. Each entry
// pairs a name with a factory; the fixture calls the factory in SetUp, so every test gets a
// service of its own with no mesh loaded. The tests talk to it only through the base interface,
// and gtest repeats each of them for every entry in the list at the end. Only the last test gets a
// mesh loaded, so the others also show what holds without one.
struct Backend {
    const char* name;
    std::function<std::unique_ptr<NavigationService>()> make;
};

class NavContract : public ::testing::TestWithParam<Backend> {
protected:
    void SetUp() override { nav = GetParam().make(); }
    std::unique_ptr<NavigationService> nav;
};

// The settings are compared for exact equality, so a backend has to keep them as given, without
// clamping or converting. No mesh is loaded here: creating an agent and reading its state must
// work without one.
TEST_P(NavContract, CreatedAgentReadsBackItsSettings) {
    NavAgentParams params;
    params.speed = 5;
    params.angularSpeed = 240;
    params.acceleration = 12;
    params.stoppingDistance = 2.5f;
    params.radius = 0.3f;
    params.height = 1.6f;
    params.updatePosition = true;
    params.updateRotation = false;
    const Quat facing = math::AngleAxis(90, math::kUp);
    const NavAgentHandle a = nav->CreateAgent({.position = {1, 0, 2}, .rotation = facing, .params = params});
    ASSERT_TRUE(a);
    EXPECT_TRUE(nav->IsAgent(a));
    const NavAgentParams back = nav->agentParams(a);
    EXPECT_EQ(back.speed, 5);
    EXPECT_EQ(back.angularSpeed, 240);
    EXPECT_EQ(back.acceleration, 12);
    EXPECT_EQ(back.stoppingDistance, 2.5f);
    EXPECT_EQ(back.radius, 0.3f);
    EXPECT_EQ(back.height, 1.6f);
    EXPECT_TRUE(back.updatePosition);
    EXPECT_FALSE(back.updateRotation);
    const NavAgentState s = nav->agentState(a);
    EXPECT_TRUE(s.valid);
    EXPECT_TRUE(s.enabled);
    EXPECT_FALSE(s.hasPath);
    EXPECT_FALSE(s.pathPending);
    EXPECT_LT(math::Angle(s.rotation, facing), 0.01f);

    // SetAgentParams takes the whole struct, so the test changes one field of the params it
    // created the agent with and the rest stay as they were.
    params.speed = 2;
    nav->SetAgentParams(a, params);
    EXPECT_EQ(nav->agentParams(a).speed, 2);
    nav->SetAgentEnabled(a, false);
    EXPECT_FALSE(nav->agentState(a).enabled);
}

TEST_P(NavContract, DestroyedHandleIsStaleEverywhere) {
    const NavAgentHandle a = nav->CreateAgent({});
    nav->DestroyAgent(a);
    EXPECT_FALSE(nav->IsAgent(a));
    EXPECT_FALSE(nav->agentState(a).valid);
    EXPECT_EQ(nav->agentParams(a).speed, NavAgentParams{}.speed);
    EXPECT_EQ(nav->SetAgentGoal(a, {0, 0, 0}), NavRequestStatus::NoAgent);
    EXPECT_EQ(nav->FollowPath(a, {}), NavRequestStatus::NoAgent);
    EXPECT_EQ(nav->PlaceAgent(a, {0, 0, 0}), NavSampleStatus::NotFound);
    EXPECT_EQ(nav->RemainingDistance(a), 0.0f);
    // Writes to a stale handle are ignored, also after its slot is reused.
    const NavAgentHandle b = nav->CreateAgent({.position = {3, 0, 3}, .params = {}});
    // The new agent may take the freed slot. The handles must still differ, or the writes below
    // would land on b.
    EXPECT_NE(a, b);
    nav->SetSimulatedPosition(a, {9, 0, 9});
    nav->SetAgentParams(a, NavAgentParams{.speed = 99});
    // Destroying the same handle twice must do nothing the second time, even if b now lives in
    // that slot.
    nav->DestroyAgent(a);
    EXPECT_TRUE(nav->IsAgent(b));
    // b was created with default params, so a speed of 99 could only have come through the stale
    // handle.
    EXPECT_NE(nav->agentParams(b).speed, 99);
    EXPECT_FALSE(nav->IsAgent(NavAgentHandle{}));
}

TEST_P(NavContract, DisabledAgentRefusesGoals) {
    const NavAgentHandle a = nav->CreateAgent({.position = {0, 0, 0}, .params = {}, .enabled = false});
    EXPECT_FALSE(nav->agentState(a).enabled);
    // The agent is off the mesh as well, since none is loaded. Expecting Disabled rather than
    // AgentOffMesh fixes the order of the checks: enabled first, then the mesh.
    EXPECT_EQ(nav->SetAgentGoal(a, {1, 0, 1}), NavRequestStatus::Disabled);
    EXPECT_EQ(nav->FollowPath(a, {}), NavRequestStatus::Disabled);
}

TEST_P(NavContract, WithoutAMeshNothingIsFoundAndAgentsStayPut) {
    const NavAgentHandle a = nav->CreateAgent({.position = {1, 0, 1}, .params = {}});
    EXPECT_FALSE(nav->navMeshInfo().loaded);
    EXPECT_FALSE(nav->agentState(a).onMesh);
    const NavSampleResult sample = nav->FindNearestPoint({.position = {0, 0, 0}, .maxDistance = 50});
    EXPECT_EQ(sample.status, NavSampleStatus::NotFound);
    EXPECT_EQ(sample.position, Vec3(0));
    EXPECT_EQ(nav->FindPath({.start = {0, 0, 0}, .goal = {1, 0, 0}}).status, NavPathStatus::Invalid);
    EXPECT_EQ(nav->SetAgentGoal(a, {2, 0, 2}), NavRequestStatus::AgentOffMesh);
    nav->SetAgentVelocity(a, {1, 0, 0});
    // At 1 m/s for half a second an agent that took the velocity would stand at x 1.5; the
    // position is compared exactly, so no drift passes.
    nav->Step(0.5f);
    EXPECT_EQ(nav->agentState(a).position, (Vec3{1, 0, 1}));
    EXPECT_EQ(nav->agentState(a).velocity, Vec3(0));
    // Its simulated position can still be written and read.
    nav->SetSimulatedPosition(a, {4, 0, 4});
    EXPECT_EQ(nav->agentState(a).position, (Vec3{4, 0, 4}));
}

TEST_P(NavContract, UnreadableDataIsRefusedWithAReason) {
    const std::vector<std::uint8_t> garbage = {1, 2, 3, 4, 5, 6, 7, 8, 9};
    for (const auto& bytes : {std::vector<std::uint8_t>{}, garbage}) {
        const NavLoadResult r = nav->LoadNavMesh(bytes);
        EXPECT_EQ(r.status, NavLoadStatus::Unreadable);
        // Only the presence of a reason is checked, so each backend may word its own.
        EXPECT_FALSE(r.message.empty());
        EXPECT_FALSE(nav->navMeshInfo().loaded);
    }
}

TEST_P(NavContract, BakedDataLoadsAndUnloads) {
    const NavBakeResult bake = BakeNavMesh(navtest::Floor());
    ASSERT_TRUE(bake.ok());
    EXPECT_TRUE(nav->LoadNavMesh(bake.data).ok());
    EXPECT_TRUE(nav->navMeshInfo().loaded);
    nav->UnloadNavMesh();
    EXPECT_FALSE(nav->navMeshInfo().loaded);
}

// A backend added to this list runs through every test above. The last argument turns its name
// into part of the test name, so names must be unique and hold only letters, digits and
// underscores, as gtest demands.
INSTANTIATE_TEST_SUITE_P(
    Backends, NavContract,
    ::testing::Values(Backend{"Detour", [] { return std::make_unique<DetourNavigation>(); }},
                      Backend{"Null", [] { return std::make_unique<NullNavigation>(); }}),
    [](const ::testing::TestParamInfo<Backend>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace sw
