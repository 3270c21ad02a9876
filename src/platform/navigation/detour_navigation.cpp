#include "platform/navigation/detour_navigation.h"

#include "platform/navigation/detour_convert.h"
#include "platform/navigation/nav_data.h"

#include <DetourAlloc.h>
#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace sw {

using detour::Float3;
using detour::FromVec3;
using detour::ToVec3;

namespace {

// ---- Constants -------------------------------------------------------------------------------

constexpr int kQueryNodes = 8192;           // node pool of our own path searches
constexpr int kMaxPathPolys = 1024;         // longest corridor FindPath returns
constexpr int kMaxCorners = 256;            // corners of a path or remaining-distance walk
constexpr int kCorridorPolys = 256;         // DetourCrowd's corridor capacity per agent
constexpr float kPlaceExtents[3] = {2.0f, 4.0f, 2.0f};  // snapping box for agents [m]
constexpr float kGoalExtents[3] = {2.0f, 4.0f, 2.0f};   // snapping box for goals [m]
constexpr float kArrivalDistance = 0.01f;   // closer than this to the end counts as there [m]
constexpr float kTeleportDistance = 2.0f;   // simulated-position writes beyond this place [m]
constexpr float kGoalExtendDistance = 1.5f; // goal moves up to this extend the corridor [m]
constexpr float kGoalSlack = 0.1f;          // goal moves up to this may leave it alone [m]
constexpr float kTurnMinSpeed = 0.05f;      // slower agents keep their facing [m/s]
constexpr float kSeparationWeight = 2.0f;
constexpr float kSameGoalDistance = 1.0f;   // goals this close count as one when gathering [m]
constexpr float kTouchMargin = 0.1f;        // gap still counted as touching [m]
constexpr float kTouchHysteresis = 0.2f;    // more gap a stopped agent still counts [m]
constexpr float kStackedDistance = 0.01f;   // agents closer than this are parted [m]

// DetourCrowd avoidance presets, one slot per quality (None switches avoidance off).
struct AvoidancePreset { float velBias; unsigned char divs, rings, depth; };
constexpr AvoidancePreset kAvoidancePresets[4] = {
    {0.5f, 5, 2, 1},  // Low
    {0.5f, 5, 2, 2},  // Medium
    {0.5f, 7, 2, 3},  // Good
    {0.5f, 7, 3, 3},  // High
};

// ---- Internal types -------------------------------------------------------------------------

struct NavMeshDeleter { void operator()(dtNavMesh* p) const { dtFreeNavMesh(p); } };
struct QueryDeleter { void operator()(dtNavMeshQuery* p) const { dtFreeNavMeshQuery(p); } };
struct CrowdDeleter { void operator()(dtCrowd* p) const { dtFreeCrowd(p); } };

// One agent slot. While enabled on a loaded mesh the agent lives in the crowd (crowdIndex
// >= 0) and the crowd holds its position and velocity; otherwise `position` does.
struct Agent {
    std::uint32_t generation = 1;
    bool alive = false;
    bool enabled = false;
    int crowdIndex = -1;
    NavAgentParams params;
    Vec3 position{0};
    Quat rotation = math::kIdentity;
    // Goal as the game sees it: set until cleared, also after arrival.
    bool hasGoal = false;
    Vec3 goal{0};
    dtPolyRef goalRef = 0;
    bool goalDeferred = false;  // a newer goal waits for the pending path to finish
    bool braking = false;       // within stopping distance: top speed held at 0
    bool approaching = false;   // near the end: no avoidance
    bool nextBraking = false, nextApproaching = false;  // worked out before applying
    bool cornersStale = false;  // the corridor changed since the crowd last found corners
    bool velocityOverride = false;
    Vec3 overrideVelocity{0};
    // RemainingDistance cache, valid for one step.
    mutable std::uint64_t remainingStep = ~0ull;
    mutable float remaining = 0;
};

bool IsPending(unsigned char targetState) {
    return targetState == DT_CROWDAGENT_TARGET_REQUESTING ||
           targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
           targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
}

float HorizontalLength(const Vec3& v) { return std::sqrt(v.x * v.x + v.z * v.z); }

}  // namespace

// ---- State ------------------------------------------------------------------------------------

struct DetourNavigation::Impl {
    NavigationConfig config;
    std::unique_ptr<dtNavMesh, NavMeshDeleter> mesh;
    std::unique_ptr<dtNavMeshQuery, QueryDeleter> query;
    std::unique_ptr<dtCrowd, CrowdDeleter> crowd;
    dtQueryFilter allAreas;  // the agents' filter: every area
    std::vector<Agent> agents;  // slot i has handle value (generation << 16 | (i + 1))
    std::vector<std::uint32_t> freeSlots;
    std::vector<int> slotOfCrowdIndex;  // -1 for free crowd slots
    Vec3 lastGoalQuery{0}, lastGoalSnapped{0};  // last goal snapped by SetAgentGoal
    dtPolyRef lastGoalRef = 0;                  // 0: nothing cached
    std::uint64_t stepCount = 0;

    // -- handles
    static NavAgentHandle MakeHandle(std::size_t slot, std::uint32_t generation) {
        return NavAgentHandle{(generation << 16) | static_cast<std::uint32_t>(slot + 1)};
    }
    Agent* Find(NavAgentHandle h) {
        const std::size_t slot = (h.value & 0xFFFFu);
        if (slot == 0 || slot > agents.size()) return nullptr;
        Agent& a = agents[slot - 1];
        return a.alive && a.generation == (h.value >> 16) ? &a : nullptr;
    }
    const Agent* Find(NavAgentHandle h) const { return const_cast<Impl*>(this)->Find(h); }

    // -- crowd access
    dtCrowdAgent* CrowdAgent(const Agent& a) {
        return crowd && a.crowdIndex >= 0 ? crowd->getEditableAgent(a.crowdIndex) : nullptr;
    }
    const dtCrowdAgent* CrowdAgent(const Agent& a) const {
        return crowd && a.crowdIndex >= 0 ? crowd->getAgent(a.crowdIndex) : nullptr;
    }
    bool Walking(const Agent& a) const {
        const dtCrowdAgent* ca = CrowdAgent(a);
        return ca && ca->state == DT_CROWDAGENT_STATE_WALKING;
    }
    Vec3 Position(const Agent& a) const {
        const dtCrowdAgent* ca = CrowdAgent(a);
        return ca ? ToVec3(ca->npos) : a.position;
    }

    // -- mesh queries
    dtPolyRef Nearest(const Vec3& p, const float* extents, const dtQueryFilter& filter,
                      Vec3* nearest) const {
        if (!query) return 0;
        dtPolyRef ref = 0;
        float out[3];
        Float3 center(p);
        if (dtStatusFailed(query->findNearestPoly(center, extents, &filter, &ref, out))) return 0;
        if (ref && nearest) *nearest = ToVec3(out);
        return ref;
    }

    dtCrowdAgentParams CrowdParams(const Agent& a) const {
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
    void AddToCrowd(Agent& a) {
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

    void RemoveFromCrowd(Agent& a) {
        if (dtCrowdAgent* ca = CrowdAgent(a)) {
            a.position = ToVec3(ca->npos);
            crowd->removeAgent(a.crowdIndex);
            slotOfCrowdIndex[static_cast<std::size_t>(a.crowdIndex)] = -1;
        }
        a.crowdIndex = -1;
    }

    // Idle agents request a zero velocity: in that state DetourCrowd still plans velocity and
    // brakes, while "no target" would keep the last planned velocity.
    void ClearPath(Agent& a) {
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
    bool ExtendCorridor(Agent& a, dtCrowdAgent& ca, const Vec3& goal) {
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

    void RequestGoal(Agent& a) {
        dtCrowdAgent* ca = CrowdAgent(a);
        if (!ca) return;
        Float3 g(a.goal);
        a.goalDeferred = false;
        a.cornersStale = true;
        if (ExtendCorridor(a, *ca, a.goal)) return;
        crowd->requestMoveTarget(a.crowdIndex, a.goalRef, g);
    }

    // Remaining distance from the crowd's corners when they reach the end, else -1.
    float RemainingFromCorners(const Agent& a, const dtCrowdAgent& ca) const {
        if (a.cornersStale) return -1;
        if (ca.ncorners == 0) return math::Distance(ToVec3(ca.npos), ToVec3(ca.corridor.getTarget()));
        if (!(ca.cornerFlags[ca.ncorners - 1] & DT_STRAIGHTPATH_END)) return -1;
        float d = math::Distance(ToVec3(ca.npos), ToVec3(&ca.cornerVerts[0]));
        for (int i = 1; i < ca.ncorners; ++i)
            d += math::Distance(ToVec3(&ca.cornerVerts[(i - 1) * 3]), ToVec3(&ca.cornerVerts[i * 3]));
        return d;
    }

    // Lower bound of the remaining distance from the crowd's corners.
    float RemainingLowerBound(const dtCrowdAgent& ca) const {
        if (ca.ncorners == 0) return 0;
        float d = math::Distance(ToVec3(ca.npos), ToVec3(&ca.cornerVerts[0]));
        for (int i = 1; i < ca.ncorners; ++i)
            d += math::Distance(ToVec3(&ca.cornerVerts[(i - 1) * 3]), ToVec3(&ca.cornerVerts[i * 3]));
        return d;
    }

    // Remaining distance along the whole corridor.
    float RemainingFull(const dtCrowdAgent& ca) const {
        float corners[kMaxCorners * 3];
        unsigned char flags[kMaxCorners];
        dtPolyRef refs[kMaxCorners];
        int n = 0;
        query->findStraightPath(ca.npos, ca.corridor.getTarget(), ca.corridor.getPath(),
                                ca.corridor.getPathCount(), corners, flags, refs, &n, kMaxCorners);
        if (n == 0) return math::Distance(ToVec3(ca.npos), ToVec3(ca.corridor.getTarget()));
        float d = math::Distance(ToVec3(ca.npos), ToVec3(corners));
        for (int i = 1; i < n; ++i)
            d += math::Distance(ToVec3(&corners[(i - 1) * 3]), ToVec3(&corners[i * 3]));
        if (!(flags[n - 1] & DT_STRAIGHTPATH_END))  // more corners than the buffer holds
            d += math::Distance(ToVec3(&corners[(n - 1) * 3]), ToVec3(ca.corridor.getTarget()));
        return d;
    }

    // Places a crowd agent at a mesh point, dropping its velocity; the goal is asked for again.
    void PlaceInCrowd(Agent& a, dtCrowdAgent& ca, dtPolyRef ref, const Vec3& p) {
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
    void RebuildCrowd() {
        for (Agent& a : agents) {
            if (!a.alive) continue;
            RemoveFromCrowd(a);
            a.hasGoal = false;
            a.goalDeferred = false;
            a.braking = false;
            a.approaching = false;
        }
        crowd.reset();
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
    void UpdateEndApproach() {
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
    void Turn(Agent& a, const dtCrowdAgent& ca, float dt) {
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
    void Nudge(Agent& a, dtCrowdAgent& ca) {
        const float angle = static_cast<float>(a.crowdIndex) * 2.39996f;
        const float step = std::max(0.05f, a.params.radius * 0.25f);
        const Vec3 target = ToVec3(ca.npos) + Vec3{std::cos(angle), 0, std::sin(angle)} * step;
        ca.corridor.movePosition(Float3(target), query.get(), &allAreas);
        dtVcopy(ca.npos, ca.corridor.getPos());
    }

    // Whether b, sent to about the same goal as a, is stopped there or stands at it.
    bool IsAnchorFor(const Agent& a, const Agent& b, const dtCrowdAgent& cb) const {
        if (!b.hasGoal || math::Distance(a.goal, b.goal) > kSameGoalDistance) return false;
        if (b.braking) return true;
        const float at = b.params.radius + std::max(b.params.stoppingDistance, kArrivalDistance);
        return math::Distance(ToVec3(cb.npos), b.goal) <= at;
    }

    bool TouchesAnchorNearerGoal(const Agent& a, const dtCrowdAgent& ca) const {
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
};

// ---- Lifecycle ------------------------------------------------------------------------------

DetourNavigation::DetourNavigation(const NavigationConfig& config) : impl_(std::make_unique<Impl>()) {
    impl_->config = config;
    impl_->config.maxAgents = std::max(1, config.maxAgents);
    impl_->allAreas.setIncludeFlags(static_cast<unsigned short>(kAllNavAreas));
    impl_->allAreas.setExcludeFlags(0);
}

DetourNavigation::~DetourNavigation() = default;

// ---- Mesh -----------------------------------------------------------------------------------

NavLoadResult DetourNavigation::LoadNavMesh(std::span<const std::uint8_t> data) {
    const NavDataView view = ReadNavData(data);
    if (!view.ok()) return {NavLoadStatus::Unreadable, ToString(view.status)};
    auto* copy = static_cast<unsigned char*>(dtAlloc(static_cast<int>(view.payload.size()), DT_ALLOC_PERM));
    if (!copy) return {NavLoadStatus::BadMesh, "out of memory"};
    std::memcpy(copy, view.payload.data(), view.payload.size());
    std::unique_ptr<dtNavMesh, NavMeshDeleter> mesh(dtAllocNavMesh());
    if (!mesh || dtStatusFailed(mesh->init(copy, static_cast<int>(view.payload.size()), DT_TILE_FREE_DATA))) {
        dtFree(copy);  // not taken over by a failed init
        return {NavLoadStatus::BadMesh, "mesh data rejected (wrong Detour version or layout)"};
    }
    std::unique_ptr<dtNavMeshQuery, QueryDeleter> query(dtAllocNavMeshQuery());
    if (!query || dtStatusFailed(query->init(mesh.get(), kQueryNodes)))
        return {NavLoadStatus::BadMesh, "query init failed"};
    impl_->mesh = std::move(mesh);
    impl_->query = std::move(query);
    impl_->lastGoalRef = 0;
    impl_->RebuildCrowd();
    return {NavLoadStatus::Loaded, {}};
}

void DetourNavigation::UnloadNavMesh() {
    impl_->lastGoalRef = 0;
    impl_->mesh.reset();
    impl_->query.reset();
    impl_->RebuildCrowd();
}

NavMeshInfo DetourNavigation::navMeshInfo() const {
    NavMeshInfo info;
    if (!impl_->mesh) return info;
    info.loaded = true;
    const dtNavMesh& mesh = *impl_->mesh;
    bool first = true;
    for (int i = 0; i < mesh.getMaxTiles(); ++i) {
        const dtMeshTile* tile = mesh.getTile(i);
        if (!tile || !tile->header) continue;
        info.polygons += tile->header->polyCount;
        const Vec3 lo = ToVec3(tile->header->bmin), hi = ToVec3(tile->header->bmax);
        info.boundsMin = first ? lo : glm::min(info.boundsMin, lo);
        info.boundsMax = first ? hi : glm::max(info.boundsMax, hi);
        first = false;
    }
    return info;
}

// ---- Agents: lifecycle ----------------------------------------------------------------------

NavAgentHandle DetourNavigation::CreateAgent(const NavAgentDesc& desc) {
    Impl& m = *impl_;
    std::size_t slot;
    if (!m.freeSlots.empty()) {
        slot = m.freeSlots.back();
        m.freeSlots.pop_back();
    } else {
        if (m.agents.size() >= 0xFFFF) return {};
        slot = m.agents.size();
        m.agents.emplace_back();
    }
    Agent& a = m.agents[slot];
    const std::uint32_t generation = a.generation;
    a = Agent{};
    a.generation = generation;
    a.alive = true;
    a.enabled = desc.enabled;
    a.params = desc.params;
    a.position = desc.position;
    a.rotation = desc.rotation;
    if (a.enabled) m.AddToCrowd(a);
    return Impl::MakeHandle(slot, a.generation);
}

void DetourNavigation::DestroyAgent(NavAgentHandle h) {
    Impl& m = *impl_;
    Agent* a = m.Find(h);
    if (!a) return;
    m.RemoveFromCrowd(*a);
    a->alive = false;
    a->generation = (a->generation + 1) & 0xFFFFu;
    if (a->generation == 0) a->generation = 1;
    m.freeSlots.push_back(static_cast<std::uint32_t>(a - m.agents.data()));
}

bool DetourNavigation::IsAgent(NavAgentHandle h) const { return impl_->Find(h) != nullptr; }

// ---- Agents: setters and getters --------------------------------------------------------------

void DetourNavigation::SetAgentEnabled(NavAgentHandle h, bool enabled) {
    Impl& m = *impl_;
    Agent* a = m.Find(h);
    if (!a || a->enabled == enabled) return;
    a->enabled = enabled;
    if (enabled) {
        m.AddToCrowd(*a);
    } else {
        m.ClearPath(*a);
        m.RemoveFromCrowd(*a);
        a->velocityOverride = false;
    }
}

void DetourNavigation::SetAgentParams(NavAgentHandle h, const NavAgentParams& params) {
    Impl& m = *impl_;
    Agent* a = m.Find(h);
    if (!a) return;
    a->params = params;
    if (a->crowdIndex >= 0) {
        const dtCrowdAgentParams p = m.CrowdParams(*a);
        m.crowd->updateAgentParameters(a->crowdIndex, &p);
    }
}

NavAgentParams DetourNavigation::agentParams(NavAgentHandle h) const {
    const Agent* a = impl_->Find(h);
    return a ? a->params : NavAgentParams{};
}

NavAgentState DetourNavigation::agentState(NavAgentHandle h) const {
    const Impl& m = *impl_;
    NavAgentState s;
    const Agent* a = m.Find(h);
    if (!a) return s;
    s.valid = true;
    s.enabled = a->enabled;
    s.rotation = a->rotation;
    s.position = m.Position(*a);
    s.hasPath = a->hasGoal;
    s.destination = a->goal;
    const dtCrowdAgent* ca = m.CrowdAgent(*a);
    if (!ca) return s;
    s.onMesh = ca->state == DT_CROWDAGENT_STATE_WALKING;
    s.velocity = ToVec3(ca->vel);
    s.desiredVelocity = ToVec3(ca->nvel);
    if (a->hasGoal) {
        s.pathPending = a->goalDeferred || IsPending(ca->targetState);
        if (ca->targetState == DT_CROWDAGENT_TARGET_VALID)
            s.pathStatus = ca->partial ? NavPathStatus::Partial : NavPathStatus::Complete;
        else if (ca->targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
                 ca->targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH)
            s.pathStatus = NavPathStatus::Partial;
    }
    return s;
}

float DetourNavigation::RemainingDistance(NavAgentHandle h) const {
    const Impl& m = *impl_;
    const Agent* a = m.Find(h);
    if (!a || !a->hasGoal) return 0;
    const dtCrowdAgent* ca = m.CrowdAgent(*a);
    if (!ca) return 0;
    if (a->goalDeferred || IsPending(ca->targetState)) return math::kInfinity;
    if (ca->targetState != DT_CROWDAGENT_TARGET_VALID) return math::kInfinity;
    if (a->remainingStep != m.stepCount) {
        float d = m.RemainingFromCorners(*a, *ca);
        if (d < 0) d = m.RemainingFull(*ca);
        a->remaining = d < kArrivalDistance ? 0.0f : d;
        a->remainingStep = m.stepCount;
    }
    return a->remaining;
}

NavSampleStatus DetourNavigation::PlaceAgent(NavAgentHandle h, const Vec3& position) {
    Impl& m = *impl_;
    Agent* a = m.Find(h);
    if (!a) return NavSampleStatus::NotFound;
    Vec3 p = position;
    const dtPolyRef ref = m.Nearest(position, kPlaceExtents, m.allAreas, &p);
    if (!ref) return NavSampleStatus::NotFound;
    a->remainingStep = ~0ull;
    if (dtCrowdAgent* ca = m.CrowdAgent(*a)) {
        m.PlaceInCrowd(*a, *ca, ref, p);
    } else {
        a->position = p;
        if (a->enabled) m.AddToCrowd(*a);  // an agent the full crowd had refused
    }
    return NavSampleStatus::Found;
}

void DetourNavigation::SetSimulatedPosition(NavAgentHandle h, const Vec3& position) {
    Impl& m = *impl_;
    Agent* a = m.Find(h);
    if (!a) return;
    dtCrowdAgent* ca = m.CrowdAgent(*a);
    if (!ca || ca->state != DT_CROWDAGENT_STATE_WALKING) {
        a->position = position;
        if (ca) PlaceAgent(h, position);
        return;
    }
    if (math::Distance(ToVec3(ca->npos), position) > kTeleportDistance) {
        const Vec3 vel = ToVec3(ca->vel);
        if (PlaceAgent(h, position) == NavSampleStatus::Found) FromVec3(vel, ca->vel);
        return;
    }
    Float3 target(position);
    ca->corridor.movePosition(target, m.query.get(), &m.allAreas);
    dtVcopy(ca->npos, ca->corridor.getPos());
    a->cornersStale = a->hasGoal;
    a->remainingStep = ~0ull;
}

void DetourNavigation::SetAgentRotation(NavAgentHandle h, const Quat& rotation) {
    if (Agent* a = impl_->Find(h)) a->rotation = rotation;
}

void DetourNavigation::SetAgentVelocity(NavAgentHandle h, const Vec3& velocity) {
    Agent* a = impl_->Find(h);
    if (!a || !a->enabled) return;
    a->velocityOverride = true;
    a->overrideVelocity = velocity;
}

// ---- Agents: goals ----------------------------------------------------------------------------

NavRequestStatus DetourNavigation::SetAgentGoal(NavAgentHandle h, const Vec3& goal) {
    Impl& m = *impl_;
    Agent* a = m.Find(h);
    if (!a) return NavRequestStatus::NoAgent;
    if (!a->enabled) return NavRequestStatus::Disabled;
    dtCrowdAgent* ca = m.CrowdAgent(*a);
    if (!ca || ca->state != DT_CROWDAGENT_STATE_WALKING) return NavRequestStatus::AgentOffMesh;
    // Crowds chasing one target send the same goal many times a frame: snap it once.
    if (!m.lastGoalRef || m.lastGoalQuery != goal) {
        m.lastGoalQuery = goal;
        m.lastGoalSnapped = goal;
        m.lastGoalRef = m.Nearest(goal, kGoalExtents, m.allAreas, &m.lastGoalSnapped);
    }
    const dtPolyRef ref = m.lastGoalRef;
    if (!ref) return NavRequestStatus::GoalOffMesh;
    const Vec3 snapped = m.lastGoalSnapped;
    // A goal re-sent within a few centimetres of the corridor's end, away from that end,
    // leaves the corridor as it is: chasers re-send every frame, and extending the corridor
    // that often costs more than the rest of their step.
    const bool small = a->hasGoal && !a->approaching && ca->targetState == DT_CROWDAGENT_TARGET_VALID &&
                       !ca->partial && math::Distance(ToVec3(ca->targetPos), snapped) <= kGoalSlack;
    a->hasGoal = true;
    a->goal = snapped;
    a->goalRef = ref;
    a->remainingStep = ~0ull;
    if (small) return NavRequestStatus::Accepted;
    if (IsPending(ca->targetState)) {
        a->goalDeferred = true;  // sent when the pending search ends (see Step)
    } else {
        m.RequestGoal(*a);
    }
    return NavRequestStatus::Accepted;
}

NavRequestStatus DetourNavigation::FollowPath(NavAgentHandle h, const NavPath& path) {
    Impl& m = *impl_;
    Agent* a = m.Find(h);
    if (!a) return NavRequestStatus::NoAgent;
    if (!a->enabled) return NavRequestStatus::Disabled;
    dtCrowdAgent* ca = m.CrowdAgent(*a);
    if (!ca || ca->state != DT_CROWDAGENT_STATE_WALKING) return NavRequestStatus::AgentOffMesh;
    if (path.status == NavPathStatus::Invalid || path.route.empty() || path.corners.empty())
        return NavRequestStatus::GoalOffMesh;

    // The corridor must start at the agent's polygon: cut the path there, or search anew.
    const dtPolyRef current = ca->corridor.getFirstPoly();
    std::size_t start = path.route.size();
    for (std::size_t i = 0; i < path.route.size(); ++i)
        if (static_cast<dtPolyRef>(path.route[i]) == current) { start = i; break; }
    const Vec3 end = path.corners.back();
    if (start == path.route.size() || !m.query->isValidPolyRef(static_cast<dtPolyRef>(path.route.back()), &m.allAreas))
        return SetAgentGoal(h, end);

    dtPolyRef polys[kCorridorPolys];
    const int n = static_cast<int>(std::min<std::size_t>(path.route.size() - start, kCorridorPolys));
    for (int i = 0; i < n; ++i) polys[i] = static_cast<dtPolyRef>(path.route[start + static_cast<std::size_t>(i)]);
    const dtPolyRef endRef = static_cast<dtPolyRef>(path.route.back());
    float corridorEnd[3];
    FromVec3(end, corridorEnd);
    if (polys[n - 1] != endRef)  // truncated: the crowd replans the rest near the cut
        m.query->closestPointOnPoly(polys[n - 1], Float3(end), corridorEnd, nullptr);
    ca->corridor.setCorridor(corridorEnd, polys, n);
    ca->boundary.reset();
    ca->partial = path.status == NavPathStatus::Partial;
    ca->targetRef = endRef;
    FromVec3(end, ca->targetPos);
    ca->targetPathqRef = DT_PATHQ_INVALID;
    ca->targetReplan = false;
    ca->targetReplanTime = 0;
    ca->targetState = DT_CROWDAGENT_TARGET_VALID;
    a->hasGoal = true;
    a->goal = end;
    a->goalRef = endRef;
    a->goalDeferred = false;
    a->cornersStale = true;
    a->remainingStep = ~0ull;
    return NavRequestStatus::Accepted;
}

void DetourNavigation::ClearAgentPath(NavAgentHandle h) {
    Impl& m = *impl_;
    if (Agent* a = m.Find(h)) {
        m.ClearPath(*a);
        a->remainingStep = ~0ull;
    }
}

// ---- Queries ----------------------------------------------------------------------------------

NavSampleResult DetourNavigation::FindNearestPoint(const NavSampleParams& params) const {
    const Impl& m = *impl_;
    NavSampleResult r;
    if (!m.query || !(params.maxDistance > 0)) return r;
    dtQueryFilter filter;
    filter.setIncludeFlags(static_cast<unsigned short>(params.areaMask & kAllNavAreas));
    const float d = params.maxDistance;
    const float extents[3] = {d, d, d};
    Vec3 nearest;
    const dtPolyRef ref = m.Nearest(params.position, extents, filter, &nearest);
    if (!ref) return r;
    const float distance = math::Distance(nearest, params.position);
    if (distance > d) return r;
    unsigned char area = 0;
    m.mesh->getPolyArea(ref, &area);
    r.status = NavSampleStatus::Found;
    r.position = nearest;
    r.distance = distance;
    r.area = area;
    return r;
}

NavPath DetourNavigation::FindPath(const NavPathParams& params) const {
    const Impl& m = *impl_;
    NavPath path;
    if (!m.query) return path;
    dtQueryFilter filter;
    filter.setIncludeFlags(static_cast<unsigned short>(params.areaMask & kAllNavAreas));
    const float extents[3] = {params.searchExtents.x, params.searchExtents.y, params.searchExtents.z};
    Vec3 start, goal;
    const dtPolyRef startRef = m.Nearest(params.start, extents, filter, &start);
    const dtPolyRef goalRef = m.Nearest(params.goal, extents, filter, &goal);
    if (!startRef || !goalRef) return path;

    std::vector<dtPolyRef> polys(kMaxPathPolys);
    int n = 0;
    const dtStatus status = m.query->findPath(startRef, goalRef, Float3(start), Float3(goal), &filter,
                                              polys.data(), &n, kMaxPathPolys);
    if (dtStatusFailed(status) || n == 0) return path;
    const bool partial = (status & DT_PARTIAL_RESULT) || polys[static_cast<std::size_t>(n - 1)] != goalRef;
    float end[3];
    FromVec3(goal, end);
    if (partial) m.query->closestPointOnPoly(polys[static_cast<std::size_t>(n - 1)], Float3(goal), end, nullptr);

    std::vector<float> corners(kMaxCorners * 3);
    unsigned char flags[kMaxCorners];
    dtPolyRef refs[kMaxCorners];
    int ncorners = 0;
    m.query->findStraightPath(Float3(start), end, polys.data(), n, corners.data(), flags, refs,
                              &ncorners, kMaxCorners);
    path.status = partial ? NavPathStatus::Partial : NavPathStatus::Complete;
    path.route.assign(polys.begin(), polys.begin() + n);
    for (int i = 0; i < ncorners; ++i) path.corners.push_back(ToVec3(&corners[static_cast<std::size_t>(i) * 3]));
    if (path.corners.empty()) path.corners = {start, ToVec3(end)};
    return path;
}

// ---- Stepping ---------------------------------------------------------------------------------

void DetourNavigation::Step(float dt) {
    Impl& m = *impl_;
    ++m.stepCount;
    if (!m.crowd || !(dt > 0)) {
        for (Agent& a : m.agents) a.velocityOverride = false;
        return;
    }

    // Before: send deferred goals, brake near ends, apply code-set velocities (acceleration 0
    // for this step, so the crowd integrates exactly that velocity).
    for (Agent& a : m.agents) {
        const dtCrowdAgent* ca = m.CrowdAgent(a);
        if (ca && a.goalDeferred && !IsPending(ca->targetState)) m.RequestGoal(a);
    }
    m.UpdateEndApproach();
    for (Agent& a : m.agents) {
        dtCrowdAgent* ca = m.CrowdAgent(a);
        if (!ca || !a.velocityOverride) continue;
        FromVec3(a.overrideVelocity, ca->vel);
        ca->params.maxAcceleration = 0;
    }

    m.crowd->update(dt, nullptr);

    // After: restore acceleration, part agents standing exactly on each other (the crowd
    // parts them by their desired velocities, which are zero when they stand), turn toward
    // the movement.
    for (Agent& a : m.agents) {
        dtCrowdAgent* ca = m.CrowdAgent(a);
        if (!ca) continue;
        if (a.velocityOverride) {
            ca->params.maxAcceleration = std::max(0.0f, a.params.acceleration);
            a.velocityOverride = false;
        }
        a.cornersStale = false;
        if (ca->nneis > 0 && ca->neis[0].dist < kStackedDistance * kStackedDistance &&
            ca->neis[0].idx < a.crowdIndex && ca->state == DT_CROWDAGENT_STATE_WALKING)
            m.Nudge(a, *ca);
        if (HorizontalLength(ToVec3(ca->vel)) > kTurnMinSpeed && a.params.angularSpeed > 0) m.Turn(a, *ca, dt);
    }
}

}  // namespace sw
