#include "platform/navigation/detour_navigation_impl.h"

#include <algorithm>

// The crowd mechanics DetourCrowd leaves to its user: joining and leaving the crowd, idle
// agents, goals that move, remaining distances, braking at the end of a path and gathering
// round a shared goal, parting stacked agents, turning.

namespace sw {

using namespace detour;



dtCrowdAgentParams DetourNavigation::Impl::CrowdParams(const Agent& a) const {
    dtCrowdAgentParams p{};
    p.radius = std::max(0.01f, a.params.radius);
    p.height = std::max(0.01f, a.params.height);
    p.maxAcceleration = std::max(0.0f, a.params.acceleration);
    p.maxSpeed = a.braking ? 0.0f : std::max(0.0f, a.params.speed);
    p.collisionQueryRange = p.radius * 4.0f;
    p.pathOptimizationRange = p.radius * 30.0f;
    p.separationWeight = kSeparationWeight;
    p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO |
                    DT_CROWD_SEPARATION;
    if (config.avoidance != NavAvoidanceQuality::None && !a.approaching) {
        p.updateFlags |= DT_CROWD_OBSTACLE_AVOIDANCE;
        p.obstacleAvoidanceType = static_cast<unsigned char>(static_cast<int>(config.avoidance) - 1);
    }
    p.queryFilterType = 0;
    return p;
}

// Puts an enabled agent into the crowd at the mesh point nearest its position.
void DetourNavigation::Impl::AddToCrowd(Agent& a) {
    if (!crowd || a.crowdIndex >= 0) return;
    Vec3 snapped = a.position;
    if (Nearest(a.position, kPlaceExtents, allAreas, &snapped)) a.position = snapped;
    const dtCrowdAgentParams p = CrowdParams(a);
    Float3 pos(a.position);
    a.crowdIndex = crowd->addAgent(pos, &p);
    if (a.crowdIndex < 0) return;  // crowd full: the agent stays off the mesh
    slotOfCrowdIndex[static_cast<std::size_t>(a.crowdIndex)] = static_cast<int>(&a - agents.data());
    const float zero[3] = {0, 0, 0};
    crowd->requestMoveVelocity(a.crowdIndex, zero);  // idle, not "no target" (see ClearPath)
}


void DetourNavigation::Impl::RemoveFromCrowd(Agent& a) {
    if (dtCrowdAgent* ca = CrowdAgent(a)) {
        a.position = ToVec3(ca->npos);
        crowd->removeAgent(a.crowdIndex);
        slotOfCrowdIndex[static_cast<std::size_t>(a.crowdIndex)] = -1;
    }
    a.crowdIndex = -1;
}

// Idle agents request a zero velocity: in that state DetourCrowd still plans velocity and
// brakes, while "no target" would keep the last planned velocity.
void DetourNavigation::Impl::ClearPath(Agent& a) {
    a.hasGoal = false;
    a.goalDeferred = false;
    a.goalRef = 0;
    a.cornersStale = false;
    if (a.braking || a.approaching) {
        a.braking = false;
        a.approaching = false;
        if (a.crowdIndex >= 0) {
            const dtCrowdAgentParams p = CrowdParams(a);
            crowd->updateAgentParameters(a.crowdIndex, &p);
        }
    }
    if (a.crowdIndex >= 0) {
        const float zero[3] = {0, 0, 0};
        crowd->requestMoveVelocity(a.crowdIndex, zero);
    }
}

// Extends the corridor of an agent with a valid full path to a goal moved a little.
bool DetourNavigation::Impl::ExtendCorridor(Agent& a, dtCrowdAgent& ca, const Vec3& goal) {
    if (ca.targetState != DT_CROWDAGENT_TARGET_VALID || ca.partial || ca.targetReplan)
        return false;
    if (math::Distance(ToVec3(ca.targetPos), goal) > kGoalExtendDistance) return false;
    Float3 g(goal);
    if (!ca.corridor.moveTargetPosition(g, query.get(), &allAreas)) return false;
    const Vec3 reached = ToVec3(ca.corridor.getTarget());
    if (HorizontalLength(reached - goal) > 0.01f) return false;  // blocked on the way
    ca.targetRef = ca.corridor.getLastPoly();
    dtVcopy(ca.targetPos, ca.corridor.getTarget());
    a.cornersStale = true;
    return true;
}


void DetourNavigation::Impl::RequestGoal(Agent& a) {
    dtCrowdAgent* ca = CrowdAgent(a);
    if (!ca) return;
    Float3 g(a.goal);
    a.goalDeferred = false;
    a.cornersStale = true;
    if (ExtendCorridor(a, *ca, a.goal)) return;
    LibraryTimer::Scope timed(libraryTimer);
    crowd->requestMoveTarget(a.crowdIndex, a.goalRef, g);
}

// Remaining distance from the crowd's corners when they reach the end, else -1.
float DetourNavigation::Impl::RemainingFromCorners(const Agent& a, const dtCrowdAgent& ca) const {
    if (a.cornersStale) return -1;
    if (ca.ncorners == 0) return math::Distance(ToVec3(ca.npos), ToVec3(ca.corridor.getTarget()));
    if (!(ca.cornerFlags[ca.ncorners - 1] & DT_STRAIGHTPATH_END)) return -1;
    float d = math::Distance(ToVec3(ca.npos), ToVec3(&ca.cornerVerts[0]));
    for (int i = 1; i < ca.ncorners; ++i)
        d += math::Distance(ToVec3(&ca.cornerVerts[(i - 1) * 3]), ToVec3(&ca.cornerVerts[i * 3]));
    return d;
}

// Lower bound of the remaining distance from the crowd's corners.
float DetourNavigation::Impl::RemainingLowerBound(const dtCrowdAgent& ca) const {
    if (ca.ncorners == 0) return 0;
    float d = math::Distance(ToVec3(ca.npos), ToVec3(&ca.cornerVerts[0]));
    for (int i = 1; i < ca.ncorners; ++i)
        d += math::Distance(ToVec3(&ca.cornerVerts[(i - 1) * 3]), ToVec3(&ca.cornerVerts[i * 3]));
    return d;
}

// Remaining distance along the whole corridor.
float DetourNavigation::Impl::RemainingFull(const dtCrowdAgent& ca) const {
    float corners[kMaxCorners * 3];
    unsigned char flags[kMaxCorners];
    dtPolyRef refs[kMaxCorners];
    int n = 0;
    {
        LibraryTimer::Scope timed(libraryTimer);
        query->findStraightPath(ca.npos, ca.corridor.getTarget(), ca.corridor.getPath(),
                            ca.corridor.getPathCount(), corners, flags, refs, &n, kMaxCorners);
    }
    if (n == 0) return math::Distance(ToVec3(ca.npos), ToVec3(ca.corridor.getTarget()));
    float d = math::Distance(ToVec3(ca.npos), ToVec3(corners));
    for (int i = 1; i < n; ++i)
        d += math::Distance(ToVec3(&corners[(i - 1) * 3]), ToVec3(&corners[i * 3]));
    if (!(flags[n - 1] & DT_STRAIGHTPATH_END))  // more corners than the buffer holds
        d += math::Distance(ToVec3(&corners[(n - 1) * 3]), ToVec3(ca.corridor.getTarget()));
    return d;
}

// Places a crowd agent at a mesh point, dropping its velocity; the goal is asked for again.
void DetourNavigation::Impl::PlaceInCrowd(Agent& a, dtCrowdAgent& ca, dtPolyRef ref, const Vec3& p) {
    ca.corridor.reset(ref, Float3(p));
    FromVec3(p, ca.npos);
    dtVset(ca.vel, 0, 0, 0);
    dtVset(ca.dvel, 0, 0, 0);
    dtVset(ca.nvel, 0, 0, 0);
    ca.boundary.reset();
    ca.state = DT_CROWDAGENT_STATE_WALKING;
    ca.topologyOptTime = 0;
    ca.ncorners = 0;
    ca.partial = false;
    if (a.hasGoal) {
        Float3 g(a.goal);
        crowd->requestMoveTarget(a.crowdIndex, a.goalRef, g);
        a.goalDeferred = false;
        a.cornersStale = true;
    } else {
        const float zero[3] = {0, 0, 0};
        crowd->requestMoveVelocity(a.crowdIndex, zero);
    }
}

// Rebuilds the crowd for the current mesh (or none), keeping agents' positions.
void DetourNavigation::Impl::ReleaseCrowd() {
    for (Agent& a : agents) {
        if (!a.alive) continue;
        RemoveFromCrowd(a);
        a.hasGoal = false;
        a.goalDeferred = false;
        a.braking = false;
        a.approaching = false;
    }
    crowd.reset();
}

void DetourNavigation::Impl::BuildCrowd() {
    if (!mesh) return;
    crowd.reset(dtAllocCrowd());
    if (!crowd || !crowd->init(config.maxAgents, config.maxAgentRadius, mesh.get())) {
        crowd.reset();
        return;
    }
    for (int i = 0; i < 4; ++i) {
        dtObstacleAvoidanceParams p = *crowd->getObstacleAvoidanceParams(i);
        p.velBias = kAvoidancePresets[i].velBias;
        p.adaptiveDivs = kAvoidancePresets[i].divs;
        p.adaptiveRings = kAvoidancePresets[i].rings;
        p.adaptiveDepth = kAvoidancePresets[i].depth;
        crowd->setObstacleAvoidanceParams(i, &p);
    }
    *crowd->getEditableFilter(0) = allAreas;
    slotOfCrowdIndex.assign(static_cast<std::size_t>(config.maxAgents), -1);
    for (Agent& a : agents)
        if (a.alive && a.enabled) AddToCrowd(a);
}

// Near the end of its path an agent stops avoiding (the avoidance would keep it off
// goals next to walls, as cover points and partial path ends are); within stopping
// distance its top speed is held at 0. An agent touching a stopped agent nearer the same
// goal stops too, so that a crowd sent to one point gathers round it instead of pressing
// into a heap. All of it is worked out again each step, from the last step's state.
void DetourNavigation::Impl::UpdateEndApproach() {
    for (Agent& a : agents) {
        a.nextBraking = false;
        a.nextApproaching = false;
        const dtCrowdAgent* ca = CrowdAgent(a);
        if (!ca || ca->state != DT_CROWDAGENT_STATE_WALKING || !a.hasGoal ||
            ca->targetState != DT_CROWDAGENT_TARGET_VALID)
            continue;
        const float stop = std::max(a.params.stoppingDistance, kArrivalDistance);
        const float near = stop + 2.0f * a.params.radius;
        // Lower bounds first: the corners' walk, or the straight line to the corridor's end.
        const float bound = a.cornersStale
                                ? math::Distance(ToVec3(ca->npos), ToVec3(ca->corridor.getTarget()))
                                : RemainingLowerBound(*ca);
        if (bound <= near) {
            float d = RemainingFromCorners(a, *ca);
            if (d < 0) d = RemainingFull(*ca);
            a.nextBraking = d <= stop;
            a.nextApproaching = d <= near;
        }
        if (!a.nextBraking) a.nextBraking = TouchesAnchorNearerGoal(a, *ca);
    }
    for (Agent& a : agents) {
        if (a.crowdIndex < 0) continue;
        if (a.nextBraking != a.braking || a.nextApproaching != a.approaching) {
            a.braking = a.nextBraking;
            a.approaching = a.nextApproaching;
            const dtCrowdAgentParams p = CrowdParams(a);
            crowd->updateAgentParameters(a.crowdIndex, &p);
        }
    }
}

// Turns an agent about the vertical toward its velocity, at its angular speed.
void DetourNavigation::Impl::Turn(Agent& a, const dtCrowdAgent& ca, float dt) {
    const Vec3 facing = a.rotation * math::kForward;
    const float yaw = std::atan2(facing.x, facing.z) * math::kRad2Deg;
    const float goalYaw = std::atan2(ca.vel[0], ca.vel[2]) * math::kRad2Deg;
    const float delta = math::DeltaAngle(yaw, goalYaw);
    const float turn = std::clamp(delta, -a.params.angularSpeed * dt, a.params.angularSpeed * dt);
    if (turn == 0 && std::abs(facing.y) < 1e-4f) return;
    a.rotation = math::AngleAxis(yaw + turn, math::kUp);
}

// Moves an agent a little off another standing on the same spot, in a direction picked
// from its crowd index so that the result is repeatable.
void DetourNavigation::Impl::Nudge(Agent& a, dtCrowdAgent& ca) {
    const float angle = static_cast<float>(a.crowdIndex) * 2.39996f;
    const float step = std::max(0.05f, a.params.radius * 0.25f);
    const Vec3 target = ToVec3(ca.npos) + Vec3{std::cos(angle), 0, std::sin(angle)} * step;
    ca.corridor.movePosition(Float3(target), query.get(), &allAreas);
    dtVcopy(ca.npos, ca.corridor.getPos());
}

// Whether b, sent to about the same goal as a, is stopped there or stands at it.
bool DetourNavigation::Impl::IsAnchorFor(const Agent& a, const Agent& b, const dtCrowdAgent& cb) const {
    if (!b.hasGoal || math::Distance(a.goal, b.goal) > kSameGoalDistance) return false;
    if (b.braking) return true;
    const float at = b.params.radius + std::max(b.params.stoppingDistance, kArrivalDistance);
    return math::Distance(ToVec3(cb.npos), b.goal) <= at;
}


bool DetourNavigation::Impl::TouchesAnchorNearerGoal(const Agent& a, const dtCrowdAgent& ca) const {
    const float ownDistance = math::Distance(ToVec3(ca.npos), a.goal);
    // A moving agent starts braking its braking distance before it touches; once stopped
    // it stays so with a little more gap (no flicker when pushed).
    const float speed = dtVlen(ca.vel);
    const float brakingDistance = a.params.acceleration > 0
                                      ? speed * speed / (2.0f * a.params.acceleration) : 0.0f;
    const float margin = kTouchMargin + (a.braking ? kTouchHysteresis : brakingDistance);
    for (int i = 0; i < ca.nneis; ++i) {
        const int slot = slotOfCrowdIndex[static_cast<std::size_t>(ca.neis[i].idx)];
        if (slot < 0) continue;
        const Agent& b = agents[static_cast<std::size_t>(slot)];
        const dtCrowdAgent* cb = CrowdAgent(b);
        const float touch = a.params.radius + b.params.radius + margin;
        if (ca.neis[i].dist > touch * touch) break;  // squared distances, nearest first
        if (!IsAnchorFor(a, b, *cb)) continue;
        if (math::Distance(ToVec3(cb->npos), a.goal) < ownDistance) return true;
    }
    return false;
}
}  // namespace sw
