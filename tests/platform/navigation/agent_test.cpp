// Crowd agents: reaching goals round obstacles, stopping distance and the "arrived" reading
// (no path pending, nothing left to go, velocity zero), clearing paths, following computed
// paths, goals that move, code-set velocity for animation-driven agents, written simulated
// positions, placement, and enabling.

#include "nav_test_levels.h"
#include "platform/navigation/detour_navigation.h"

#include <gtest/gtest.h>

namespace sw {
namespace {

// Walks crowd agents of a DetourNavigation over small baked levels and checks the state they
// report. A test spawns an agent, gives it a goal or a path, advances the simulation in steps of
// 1/60 s, directly or through navtest::Run, and then reads agentState. On the fixture's level a
// wall near x = 0 separates the two sides, so a route across has to go round its +z end. Steering,
// code-set velocities and written positions all act on the same agent, and the tests check which
// of them wins and what each leaves unchanged.
constexpr float kDt = 1.0f / 60.0f;

class NavAgents : public ::testing::Test {
protected:
    // The mesh is loaded before any test spawns an agent, so agents can be placed on it straight
    // away.
    void SetUp() override { navtest::BakeAndLoad(nav, navtest::FloorWithWall()); }

    NavAgentHandle Spawn(const Vec3& at, NavAgentParams params = {}) {
        return nav.CreateAgent({.position = at, .rotation = math::kIdentity, .params = params});
    }
    // The game's own arrival test.
    bool Arrived(NavAgentHandle a) const {
        // The distance reads infinity while a path is pending and 0 when there is none, so an
        // agent without a path counts as arrived. With a path, the velocity must be exactly zero,
        // so an agent that is still braking has not arrived.
        const NavAgentState s = nav.agentState(a);
        return !s.pathPending && nav.RemainingDistance(a) <= nav.agentParams(a).stoppingDistance &&
               (!s.hasPath || s.velocity == Vec3(0));
    }
    // Steps until the agent has arrived or the time is up; returns the time taken [s].
    float RunUntilArrived(NavAgentHandle a, float maxSeconds) {
        // On a timeout the result is at least maxSeconds, so callers detect failure by comparing
        // it with a limit.
        float t = 0;
        while (t < maxSeconds && !Arrived(a)) {
            nav.Step(kDt);
            t += kDt;
        }
        return t;
    }

    DetourNavigation nav;
};

TEST_F(NavAgents, AgentReachesGoalAroundAWall) {
    const NavAgentHandle a = Spawn({-5, 0, -5});
    ASSERT_TRUE(nav.agentState(a).onMesh);
    ASSERT_EQ(nav.SetAgentGoal(a, {5, 0, -5}), NavRequestStatus::Accepted);
    EXPECT_TRUE(nav.agentState(a).hasPath);

    float t = 0, minX = 0;
    bool crossedBehindWallEnd = false;
    while (t < 20 && !Arrived(a)) {
        nav.Step(kDt);
        t += kDt;
        const Vec3 p = nav.agentState(a).position;
        // At 3.5 m/s a step covers about 0.06 m, so the agent can't skip this 1 m band around the
        // wall. The flag proves that the check inside really ran.
        if (std::abs(p.x) < 0.5f) {
            crossedBehindWallEnd = true;
            EXPECT_GT(p.z, 6.0f) << "walked through the wall";
        }
        minX = std::min(minX, p.x);
    }
    const NavAgentState s = nav.agentState(a);
    EXPECT_TRUE(crossedBehindWallEnd);
    // 25 m at 3.5 m/s take about 7.1 s. The rest of the 12 s leaves room for speeding up, turning
    // and braking.
    EXPECT_LT(t, 12.0f) << "about 25 m at 3.5 m/s";
    EXPECT_NEAR(s.position.x, 5, 0.05f);
    EXPECT_NEAR(s.position.z, -5, 0.05f);
    EXPECT_EQ(s.velocity, Vec3(0));
    EXPECT_TRUE(s.hasPath) << "a reached goal stays set";
    EXPECT_EQ(s.pathStatus, NavPathStatus::Complete);
    EXPECT_EQ(nav.RemainingDistance(a), 0.0f);
    // It faces where it last went (+z… −z leg toward the goal).
    EXPECT_LT((s.rotation * math::kForward).z, -0.9f);
}

TEST_F(NavAgents, AgentStopsAtItsStoppingDistance) {
    for (float stopping : {0.5f, 3.0f}) {
        SCOPED_TRACE(stopping);
        NavAgentParams params;
        params.stoppingDistance = stopping;
        const NavAgentHandle a = Spawn({-5, 0, -8}, params);
        ASSERT_EQ(nav.SetAgentGoal(a, {-5, 0, 6}), NavRequestStatus::Accepted);
        const float t = RunUntilArrived(a, 10);
        EXPECT_LT(t, 10.0f);
        const float left = math::Distance(nav.agentState(a).position, Vec3{-5, 0, 6});
        EXPECT_LE(left, stopping + 0.01f);
        // Braking from 3.5 m/s at 8 m/s² takes 3.5² / 16, about 0.77 m. With a stopping distance
        // of 3 m the agent therefore rests between 2 m and 3 m from the goal.
        EXPECT_GT(left, stopping - 1.0f) << "braking starts at the stopping distance";
        EXPECT_LE(nav.RemainingDistance(a), stopping);
        // Left in place, this agent would stand in the way of the next one, which walks the same
        // line.
        nav.DestroyAgent(a);
    }
}

TEST_F(NavAgents, GoalSetThisFrameIsPendingUntilTheNextStep) {
    const NavAgentHandle a = Spawn({-5, 0, -5});
    nav.SetAgentGoal(a, {5, 0, -5});
    EXPECT_TRUE(nav.agentState(a).pathPending);
    // Infinity keeps a goal set this frame from reading as already reached. A caller that compares
    // only the distance gets the right answer too.
    EXPECT_EQ(nav.RemainingDistance(a), math::kInfinity);
    EXPECT_FALSE(Arrived(a));
    navtest::Run(nav, 0.2f);
    EXPECT_FALSE(nav.agentState(a).pathPending);
    // The straight line is only 10 m, so more than 20 m shows that the distance is measured along
    // the route round the wall.
    EXPECT_GT(nav.RemainingDistance(a), 20.0f);
}

TEST_F(NavAgents, ClearedAgentBrakesToAStopAndHasNoPath) {
    const NavAgentHandle a = Spawn({-5, 0, -8});
    nav.SetAgentGoal(a, {-5, 0, 6});
    navtest::Run(nav, 1.5f);
    // Checks that the agent is near full speed, so that there is something to brake from.
    ASSERT_GT(glm::length(nav.agentState(a).velocity), 3.0f);
    nav.ClearAgentPath(a);
    navtest::Run(nav, 1.0f);  // 3.5 m/s at 8 m/s² stops within half a second
    const NavAgentState s = nav.agentState(a);
    EXPECT_FALSE(s.hasPath);
    EXPECT_EQ(s.velocity, Vec3(0));
    EXPECT_EQ(nav.RemainingDistance(a), 0.0f);
    const Vec3 stoppedAt = s.position;
    navtest::Run(nav, 1.0f);
    // Exact equality: a stopped agent must not creep, not even by a rounding error.
    EXPECT_EQ(nav.agentState(a).position, stoppedAt);
}

TEST_F(NavAgents, AgentFollowsAComputedPathAtOnce) {
    const NavAgentHandle a = Spawn({-5, 0, -5});
    const NavPath path = nav.FindPath({.start = nav.agentState(a).position, .goal = {5, 0, -5}});
    ASSERT_EQ(path.status, NavPathStatus::Complete);
    ASSERT_EQ(nav.FollowPath(a, path), NavRequestStatus::Accepted);
    const NavAgentState s = nav.agentState(a);
    EXPECT_TRUE(s.hasPath);
    // Unlike a goal, a computed path needs no search, so its status and remaining distance can be
    // read before any step.
    EXPECT_FALSE(s.pathPending);
    EXPECT_EQ(s.pathStatus, NavPathStatus::Complete);
    EXPECT_NEAR(nav.RemainingDistance(a), path.length(), 0.01f);
    EXPECT_LT(RunUntilArrived(a, 20), 12.0f);
    EXPECT_NEAR(nav.agentState(a).position.x, 5, 0.05f);
}

TEST_F(NavAgents, FollowingAPartialPathReportsItPartial) {
    // The island level needs its own service, because the fixture's is already loaded with the
    // wall level.
    DetourNavigation islandNav;
    navtest::BakeAndLoad(islandNav, navtest::FloorAndIsland());
    const NavAgentHandle a = islandNav.CreateAgent({.position = {0, 0, 0}, .params = {}});
    const NavPath path = islandNav.FindPath({.start = {0, 0, 0}, .goal = {18, 0, 0}});
    ASSERT_EQ(path.status, NavPathStatus::Partial);
    ASSERT_EQ(islandNav.FollowPath(a, path), NavRequestStatus::Accepted);
    EXPECT_EQ(islandNav.agentState(a).pathStatus, NavPathStatus::Partial);
    navtest::Run(islandNav, 5);
    EXPECT_NEAR(islandNav.agentState(a).position.x, path.corners.back().x, 0.05f);
    // The distance runs to the end of the partial path, not to the goal asked for. It reaches 0 at
    // the floor's edge, so only pathStatus tells that the goal was missed.
    EXPECT_EQ(islandNav.RemainingDistance(a), 0.0f);
    // Sent toward the island directly, it also ends at the edge with a partial path.
    islandNav.SetAgentGoal(a, {18, 0, 0});
    navtest::Run(islandNav, 2);
    EXPECT_EQ(islandNav.agentState(a).pathStatus, NavPathStatus::Partial);
    EXPECT_LT(islandNav.agentState(a).position.x, 10.0f);
}

TEST_F(NavAgents, GoalMovedALittleIsFollowedWithoutWaiting) {
    const NavAgentHandle a = Spawn({-5, 0, -8});
    nav.SetAgentGoal(a, {-5, 0, -3});
    // Lets the first path be found. The goal changes below then adjust an existing path instead of
    // starting a search.
    navtest::Run(nav, 0.5f);
    ASSERT_FALSE(nav.agentState(a).pathPending);
    // A target walking away at 2 m/s, re-sent every frame, as a chasing zombie does.
    Vec3 target{-5, 0, -3};
    for (int i = 0; i < 300; ++i) {
        target.z += 2.0f * kDt;
        ASSERT_EQ(nav.SetAgentGoal(a, target), NavRequestStatus::Accepted);
        // Read before the step on purpose: a small goal change must not make the path pending even
        // for one frame, or a chaser that re-sends its goal every frame would never have a usable
        // path.
        EXPECT_FALSE(nav.agentState(a).pathPending);
        nav.Step(kDt);
    }
    EXPECT_NEAR(nav.agentState(a).destination.z, target.z, 0.01f);
    // The target covers 10 m in 5 s, from z = -3 to z = 7. At 3.5 m/s against 2 m/s the agent
    // makes up its 5 m lag and ends close behind.
    EXPECT_LT(math::Distance(nav.agentState(a).position, target), 1.0f);
}

TEST_F(NavAgents, VelocitySetByCodeMovesTheAgentExactlyAndKeepsItsSteering) {
    const NavAgentHandle a = Spawn({-5, 0, -8});
    nav.SetAgentGoal(a, {5, 0, -5});  // round the wall: the path first heads +z
    navtest::Run(nav, 0.5f);
    // Root displacement of 1.5 m/s along +x each frame, as an animation would give.
    const Vec3 rootVelocity{1.5f, 0, 0};
    for (int i = 0; i < 60; ++i) {
        const Vec3 before = nav.agentState(a).position;
        // Set again before every step, as a caller with a new animation displacement each frame
        // would do.
        nav.SetAgentVelocity(a, rootVelocity);
        nav.Step(kDt);
        const NavAgentState s = nav.agentState(a);
        // 1.5 m/s over 1/60 s is 0.025 m per step. The agent's acceleration must not smooth this,
        // or the body would drift away from its animation.
        EXPECT_NEAR(s.position.x - before.x, rootVelocity.x * kDt, 1e-4f);
        EXPECT_NEAR(s.position.z - before.z, 0.0f, 1e-4f);
        EXPECT_EQ(s.velocity, rootVelocity);
        // The velocity points along +x while the wanted one still points along +z, so the caller
        // can read desiredVelocity to choose where to turn.
        EXPECT_GT(s.desiredVelocity.z, 2.0f) << "steering still points along the path";
    }
    // Driven into the wall, it stops at it and stays on the mesh.
    for (int i = 0; i < 180; ++i) {
        nav.SetAgentVelocity(a, rootVelocity);
        nav.Step(kDt);
    }
    const NavAgentState s = nav.agentState(a);
    EXPECT_TRUE(s.onMesh);
    // The two loops add up to 4 s at 1.5 m/s, or 6 m, which without a wall would bring it to about
    // x = 1. It has to stop short of the wall by its margin.
    EXPECT_LT(s.position.x, -0.25f);
    EXPECT_GT(s.position.x, -1.2f);
    EXPECT_TRUE(nav.FindNearestPoint({.position = s.position, .maxDistance = 0.01f}).found());
}

TEST_F(NavAgents, WrittenSimulatedPositionMovesAlongTheMeshAndStopsAtWalls) {
    const NavAgentHandle a = Spawn({-5, 0, -5});
    // About 1.1 m away, which is short enough to count as a move along the mesh.
    nav.SetSimulatedPosition(a, {-4, 0, -4.5f});
    EXPECT_NEAR(nav.agentState(a).position.x, -4, 1e-3f);
    EXPECT_NEAR(nav.agentState(a).position.z, -4.5f, 1e-3f);
    // The way to x = -1 is split into two moves of 1.5 m. A single write of 3 m would pass the 2 m
    // limit and be treated as a placement, not as a move that walls can stop.
    nav.SetSimulatedPosition(a, {-2.5f, 0, -4.5f});
    nav.SetSimulatedPosition(a, {-1.0f, 0, -4.5f});  // into the wall's margin
    const Vec3 p = nav.agentState(a).position;
    EXPECT_LT(p.x, -0.5f);
    EXPECT_NEAR(p.z, -4.5f, 0.05f);
    // A jump of more than 2 m is a placement, even across the wall.
    nav.SetSimulatedPosition(a, {5, 0, -4.5f});
    EXPECT_NEAR(nav.agentState(a).position.x, 5, 1e-3f);
}

TEST_F(NavAgents, PlacedAgentLandsOnTheMeshAndKeepsItsGoal) {
    const NavAgentHandle a = Spawn({-5, 0, -5});
    nav.SetAgentGoal(a, {-5, 0, 5});
    navtest::Run(nav, 0.5f);
    // The point is 1.5 m above the floor, and the agent is put on the mesh below it. Its velocity
    // is reset but its goal stays, so it walks on from the new place.
    EXPECT_EQ(nav.PlaceAgent(a, {-8, 1.5f, 3}), NavSampleStatus::Found);
    NavAgentState s = nav.agentState(a);
    EXPECT_NEAR(s.position.y, 0, 0.02f);
    EXPECT_NEAR(s.position.x, -8, 1e-3f);
    EXPECT_EQ(s.velocity, Vec3(0));
    EXPECT_TRUE(s.hasPath);
    // z = 40 is far beyond the floor. The search fails and the agent keeps its earlier place.
    EXPECT_EQ(nav.PlaceAgent(a, {-8, 0, 40}), NavSampleStatus::NotFound);
    EXPECT_NEAR(nav.agentState(a).position.x, -8, 1e-3f) << "a failed placement leaves it";
    navtest::Run(nav, 3);
    s = nav.agentState(a);
    EXPECT_LT(math::Distance(s.position, Vec3{-5, 0, 5}), 0.05f);
}

TEST_F(NavAgents, DisabledAgentStandsStillRefusesGoalsAndIsNoObstacle) {
    const NavAgentHandle walker = Spawn({-5, 0, -8});
    const NavAgentHandle blocker = Spawn({-5, 0, 0});
    nav.SetAgentEnabled(blocker, false);
    EXPECT_EQ(nav.SetAgentGoal(blocker, {-5, 0, 5}), NavRequestStatus::Disabled);
    nav.SetAgentGoal(walker, {-5, 0, 6});
    float closest = 1e9f;
    for (int i = 0; i < 300; ++i) {
        nav.Step(kDt);
        const Vec3 w = nav.agentState(walker).position;
        // Distance in x plus distance in z from the walker to the blocker's place at (-5, 0). An
        // avoided blocker would push the walker off the line x = -5 and keep this sum large.
        closest = std::min(closest, std::abs(w.x + 5) + std::abs(w.z));
    }
    EXPECT_LT(closest, 0.2f) << "the walker goes straight through the disabled agent's place";
    EXPECT_EQ(nav.agentState(blocker).position, (Vec3{-5, 0, 0}));
    EXPECT_FALSE(nav.agentState(blocker).enabled);

    // Enabled again it takes goals; it was not moved.
    nav.SetAgentEnabled(blocker, true);
    EXPECT_EQ(nav.agentState(blocker).position, (Vec3{-5, 0, 0}));
    EXPECT_EQ(nav.SetAgentGoal(blocker, {-8, 0, 0}), NavRequestStatus::Accepted);
    navtest::Run(nav, 2);
    EXPECT_NEAR(nav.agentState(blocker).position.x, -8, 0.05f);
}

TEST_F(NavAgents, SpeedChangesTakeEffect) {
    NavAgentParams params;
    params.speed = 1.0f;
    const NavAgentHandle a = Spawn({-5, 0, -8}, params);
    nav.SetAgentGoal(a, {-5, 0, 8});
    navtest::Run(nav, 1.0f);
    EXPECT_NEAR(glm::length(nav.agentState(a).velocity), 1.0f, 0.05f);
    params.speed = 5.0f;
    // At 100 m/s² going from 1 to 5 m/s takes 0.04 s. At 8 m/s² it would take the whole 0.5 s that
    // is run below.
    params.acceleration = 100.0f;
    nav.SetAgentParams(a, params);
    navtest::Run(nav, 0.5f);
    EXPECT_NEAR(glm::length(nav.agentState(a).velocity), 5.0f, 0.1f);
    EXPECT_EQ(nav.agentParams(a).speed, 5.0f);
}

TEST_F(NavAgents, GoalsOffTheMeshAreRefusedAndAgentsOffTheMeshDoNotMove) {
    const NavAgentHandle a = Spawn({-5, 0, -5});
    EXPECT_EQ(nav.SetAgentGoal(a, {-5, 0, 40}), NavRequestStatus::GoalOffMesh);
    EXPECT_FALSE(nav.agentState(a).hasPath);
    // A path with no corners has nowhere to lead, and it is refused with the same status as a goal
    // off the mesh.
    EXPECT_EQ(nav.FollowPath(a, NavPath{}), NavRequestStatus::GoalOffMesh);

    const NavAgentHandle lost = Spawn({-5, 0, 40});
    EXPECT_FALSE(nav.agentState(lost).onMesh);
    // The goal itself lies on the mesh here, so the status names the agent as the reason.
    EXPECT_EQ(nav.SetAgentGoal(lost, {-5, 0, 0}), NavRequestStatus::AgentOffMesh);
    // Without a place on the mesh there is no surface to move along, so a velocity set by code has
    // no effect either.
    nav.SetAgentVelocity(lost, {1, 0, 0});
    navtest::Run(nav, 1);
    EXPECT_EQ(nav.agentState(lost).position, (Vec3{-5, 0, 40}));
}

TEST_F(NavAgents, AgentsAvoidEachOtherHeadOn) {
    NavAgentParams params;
    params.radius = 0.5f;
    const NavAgentHandle a = Spawn({-8, 0, -5}, params);
    const NavAgentHandle b = Spawn({-2, 0, -5}, params);
    // Each is sent to the other's starting place on the same line, so neither can arrive without
    // stepping aside.
    nav.SetAgentGoal(a, {-2, 0, -5});
    nav.SetAgentGoal(b, {-8, 0, -5});
    float closest = 1e9f;
    for (int i = 0; i < 360; ++i) {
        nav.Step(kDt);
        closest = std::min(closest, math::Distance(nav.agentState(a).position, nav.agentState(b).position));
    }
    // Two radii of 0.5 m make 1 m between centres at contact. The bound allows 0.2 m of overlap,
    // as avoidance steers the agents but is not a hard collision.
    EXPECT_GT(closest, 0.8f) << "two 0.5 m agents passed through each other";
    EXPECT_LT(math::Distance(nav.agentState(a).position, Vec3{-2, 0, -5}), 0.3f);
    EXPECT_LT(math::Distance(nav.agentState(b).position, Vec3{-8, 0, -5}), 0.3f);
}

TEST_F(NavAgents, NewMeshPlacesAgentsAgainAndDropsTheirGoals) {
    const NavAgentHandle a = Spawn({-5, 0, -5});
    nav.SetAgentGoal(a, {5, 0, -5});
    navtest::Run(nav, 0.5f);
    NavGeometry raised;
    // Height 1 centred at y = 0.5 puts the top at y = 1, so an agent left at its old height would
    // show up below.
    raised.AddBox({0, 0.5f, 0}, {20, 1, 20}, math::kIdentity, NavSurfaceKind::Walkable);
    navtest::BakeAndLoad(nav, raised);
    const NavAgentState s = nav.agentState(a);
    EXPECT_TRUE(s.onMesh);
    EXPECT_NEAR(s.position.y, 1.0f, 0.02f);
    // The old path belongs to the mesh that was replaced, so the caller has to set the goal again.
    EXPECT_FALSE(s.hasPath);
    nav.UnloadNavMesh();
    // The agent and its handle outlive the mesh. It only loses its place and refuses goals.
    EXPECT_FALSE(nav.agentState(a).onMesh);
    EXPECT_EQ(nav.SetAgentGoal(a, {0, 0, 0}), NavRequestStatus::AgentOffMesh);
}

}  // namespace
}  // namespace sw
