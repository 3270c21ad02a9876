/*
 * Keeps agents in a slot table reached through handles, and mirrors the enabled ones into a Detour
 * crowd while a mesh is loaded. An agent outside the crowd lives on its stored position; inside
 * it, the crowd agent holds the live position, velocity and corridor. Setters and goal calls
 * change the slot and, where needed, the crowd agent at once, while deferred goals and code-set
 * velocities wait for the next Step. Loading or unloading a mesh rebuilds or drops the crowd, so
 * agents survive it but their goals do not. Remaining distances are cached per step, and calls
 * that move an agent or change its goal mark that cache as outdated.
 */
#include "platform/navigation/detour_navigation_impl.h"
#include "platform/navigation/nav_data.h"

#include <DetourAlloc.h>

#include <algorithm>
#include <cstring>

// The service calls of the Detour backend and its step; the crowd mechanics are in
// detour_navigation_crowd.cpp, the mesh queries in detour_navigation_queries.cpp.

namespace sw {

using namespace detour;

// ---- Lifecycle ------------------------------------------------------------------------------

DetourNavigation::DetourNavigation(const NavigationConfig& config) : impl_(std::make_unique<Impl>()) {
    impl_->config = config;
    // At least one agent, because this count sizes both the crowd and its index-to-slot table: 0
    // or -5 becomes 1.
    impl_->config.maxAgents = std::max(1, config.maxAgents);
    impl_->allAreas.setIncludeFlags(static_cast<unsigned short>(kAllNavAreas));
    impl_->allAreas.setExcludeFlags(0);
}

// Defaulted here, where Impl is a complete type, as unique_ptr needs that to delete it.
DetourNavigation::~DetourNavigation() = default;

// ---- Mesh -----------------------------------------------------------------------------------

NavLoadResult DetourNavigation::LoadNavMesh(std::span<const std::uint8_t> data) {
    // The new mesh and query are built in locals first, so a failed load returns with the current
    // mesh, crowd and goals untouched.
    const NavDataView view = ReadNavData(data);
    if (!view.ok()) return {NavLoadStatus::Unreadable, ToString(view.status)};
    // Detour gets its own copy because DT_TILE_FREE_DATA makes the mesh free the block with
    // dtFree, which must not happen to the caller's bytes.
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
    // The old crowd goes while its mesh still exists: releasing it copies the agents' last
    // positions back into their slots, from which BuildCrowd places them on the new mesh.
    impl_->ReleaseCrowd();
    impl_->mesh = std::move(mesh);
    impl_->query = std::move(query);
    // Polygon references belong to one mesh, so the cached goal must be snapped again on the new
    // one.
    impl_->lastGoalRef = 0;
    impl_->BuildCrowd();
    return {NavLoadStatus::Loaded, {}};
}

void DetourNavigation::UnloadNavMesh() {
    // Crowd, then query, then mesh: the first two hold pointers to the mesh. Agents stay alive
    // with their last positions and join again at the next load.
    impl_->ReleaseCrowd();
    impl_->lastGoalRef = 0;
    impl_->query.reset();
    impl_->mesh.reset();
}

NavMeshInfo DetourNavigation::navMeshInfo() const {
    NavMeshInfo info;
    if (!impl_->mesh) return info;
    info.loaded = true;
    const dtNavMesh& mesh = *impl_->mesh;
    bool first = true;
    // Walks the tile slots, skipping those without a header, which hold no tile.
    for (int i = 0; i < mesh.getMaxTiles(); ++i) {
        const dtMeshTile* tile = mesh.getTile(i);
        if (!tile || !tile->header) continue;
        info.polygons += tile->header->polyCount;
        const Vec3 lo = ToVec3(tile->header->bmin), hi = ToVec3(tile->header->bmax);
        // The first tile sets the bounds outright; merging it with the initial values could
        // stretch the box to a point outside the mesh.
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
        // Caps the table at 65535 slots; beyond that an empty handle is returned. Growing the
        // table may move the agents, so a pointer to one must not be kept across this call.
        if (m.agents.size() >= 0xFFFF) return {};
        slot = m.agents.size();
        m.agents.emplace_back();
    }
    Agent& a = m.agents[slot];
    // The generation outlives the reset of a reused slot, which tells the new agent's handle from
    // those given out for its predecessor.
    const std::uint32_t generation = a.generation;
    a = Agent{};
    a.generation = generation;
    a.alive = true;
    a.enabled = desc.enabled;
    a.params = desc.params;
    a.position = desc.position;
    a.rotation = desc.rotation;
    // Without a mesh this does nothing, and the agent waits in its slot until BuildCrowd adds it.
    if (a.enabled) m.AddToCrowd(a);
    return Impl::MakeHandle(slot, a.generation);
}

void DetourNavigation::DestroyAgent(NavAgentHandle h) {
    Impl& m = *impl_;
    Agent* a = m.Find(h);
    if (!a) return;
    // Must come before the slot is freed: it also clears the crowd's link back to this slot, which
    // the next agent may take.
    m.RemoveFromCrowd(*a);
    a->alive = false;
    // Outdates the handles given out so far. The count stays in 16 bits and skips 0: 5 becomes 6,
    // while 0xFFFF wraps to 0 and is set to 1.
    a->generation = (a->generation + 1) & 0xFFFFu;
    if (a->generation == 0) a->generation = 1;
    m.freeSlots.push_back(static_cast<std::uint32_t>(a - m.agents.data()));
}

bool DetourNavigation::IsAgent(NavAgentHandle h) const { return impl_->Find(h) != nullptr; }

// ---- Agents: setters and getters --------------------------------------------------------------

void DetourNavigation::SetAgentEnabled(NavAgentHandle h, bool enabled) {
    Impl& m = *impl_;
    Agent* a = m.Find(h);
    // Repeating the present state does nothing, so enabling twice keeps the current path.
    if (!a || a->enabled == enabled) return;
    a->enabled = enabled;
    if (enabled) {
        m.AddToCrowd(*a);
    } else {
        // Drops the goal and also the braking state, which would otherwise give the agent a top
        // speed of 0 when it joins again. RemoveFromCrowd then saves the position it will resume
        // from.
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
    // Outside the crowd the stored values are enough, since AddToCrowd reads them. CrowdParams
    // keeps a braking agent's top speed at 0, so a new speed does not set it moving.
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
    // Outside the crowd only the stored fields are known; velocities and path status keep their
    // defaults.
    if (!ca) return s;
    s.onMesh = ca->state == DT_CROWDAGENT_STATE_WALKING;
    s.velocity = ToVec3(ca->vel);
    // The planned velocity after obstacle avoidance, while vel is the actual one, limited by
    // acceleration.
    s.desiredVelocity = ToVec3(ca->nvel);
    if (a->hasGoal) {
        s.pathPending = a->goalDeferred || IsPending(ca->targetState);
        // While a search waits for the path queue the agent already follows the crowd's quick
        // partial corridor, hence Partial together with pathPending.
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
    // Infinity means "not known yet", so that a caller testing for arrival does not take a pending
    // or failed path for a finished one.
    if (a->goalDeferred || IsPending(ca->targetState)) return math::kInfinity;
    if (ca->targetState != DT_CROWDAGENT_TARGET_VALID) return math::kInfinity;
    // Worked out at most once per step unless outdated: five calls after step 12 measure once. The
    // cheap walk over the crowd's corners gives -1 when they are stale or stop short of the end,
    // and then the whole corridor is measured. Distances under kArrivalDistance are reported as
    // exactly 0.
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
    // Nothing has been changed yet, so a position too far from the mesh leaves the agent where it
    // was.
    if (!ref) return NavSampleStatus::NotFound;
    // A step number the counter does not reach in practice, which forces RemainingDistance to
    // measure again.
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
    // An agent that is not walking on the mesh has no corridor to move along. The position is
    // stored as given, and a crowd agent is also put back on the mesh there if a polygon is near
    // enough.
    if (!ca || ca->state != DT_CROWDAGENT_STATE_WALKING) {
        a->position = position;
        if (ca) PlaceAgent(h, position);
        return;
    }
    // Too far to slide along the corridor, so the agent is placed anew. PlaceInCrowd zeroes the
    // velocity, which is put back because the agent is still in motion.
    if (math::Distance(ToVec3(ca->npos), position) > kTeleportDistance) {
        const Vec3 vel = ToVec3(ca->vel);
        if (PlaceAgent(h, position) == NavSampleStatus::Found) FromVec3(vel, ca->vel);
        return;
    }
    Float3 target(position);
    // Slides along the mesh surface and may stop at its edge, so the crowd position is read back
    // from the corridor instead of taken from the argument; the two must agree.
    ca->corridor.movePosition(target, m.query.get(), &m.allAreas);
    dtVcopy(ca->npos, ca->corridor.getPos());
    // The crowd's corners were found from the old position and do not serve for distances until
    // the next update.
    a->cornersStale = a->hasGoal;
    a->remainingStep = ~0ull;
}

void DetourNavigation::SetAgentRotation(NavAgentHandle h, const Quat& rotation) {
    if (Agent* a = impl_->Find(h)) a->rotation = rotation;
}

void DetourNavigation::SetAgentVelocity(NavAgentHandle h, const Vec3& velocity) {
    Agent* a = impl_->Find(h);
    if (!a || !a->enabled) return;
    // Lasts for one Step, which clears it, so a lasting velocity has to be set again before each
    // step.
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
    // The exact goal is stored even when the corridor stays. The slack is measured from the
    // corridor's end, not from the previous goal, so small moves cannot add up: at 0.6 of the
    // slack nothing is sent, at 1.2 the goal is requested.
    a->hasGoal = true;
    a->goal = snapped;
    a->goalRef = ref;
    a->remainingStep = ~0ull;
    if (small) return NavRequestStatus::Accepted;
    // A new request would restart the running search, and a target moving each frame could keep it
    // from ending.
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
    // The route's size stands for "not found". With route 7, 9, 12, 15 and the agent on 12, start
    // is 2 and the corridor becomes 12, 15.
    std::size_t start = path.route.size();
    for (std::size_t i = 0; i < path.route.size(); ++i)
        if (static_cast<dtPolyRef>(path.route[i]) == current) { start = i; break; }
    const Vec3 end = path.corners.back();
    // Searches anew when the agent has left the route or its last polygon is no longer valid, as
    // after a mesh change.
    if (start == path.route.size() || !m.query->isValidPolyRef(static_cast<dtPolyRef>(path.route.back()), &m.allAreas))
        return SetAgentGoal(h, end);

    dtPolyRef polys[kCorridorPolys];
    const int n = static_cast<int>(std::min<std::size_t>(path.route.size() - start, kCorridorPolys));
    for (int i = 0; i < n; ++i) polys[i] = static_cast<dtPolyRef>(path.route[start + static_cast<std::size_t>(i)]);
    const dtPolyRef endRef = static_cast<dtPolyRef>(path.route.back());
    float corridorEnd[3];
    FromVec3(end, corridorEnd);
    // A corridor's target must lie on its last polygon, so a cut route ends at the point of that
    // polygon closest to the real end.
    if (polys[n - 1] != endRef)  // truncated: the crowd replans the rest near the cut
        m.query->closestPointOnPoly(polys[n - 1], Float3(end), corridorEnd, nullptr);
    // From here the crowd agent is given by hand the state a finished move request would leave.
    // targetRef and targetPos keep the real end even for a cut route, so that replanning aims
    // there, and clearing the queue reference makes the agent forget a search still running.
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
    // A deferred goal left standing would make Step issue a request that could replace this route.
    a->goalDeferred = false;
    a->cornersStale = true;
    a->remainingStep = ~0ull;
    return NavRequestStatus::Accepted;
}

void DetourNavigation::ClearAgentPath(NavAgentHandle h) {
    Impl& m = *impl_;
    if (Agent* a = m.Find(h)) {
        // The agent stays in the crowd and brakes to a stop at its own acceleration.
        m.ClearPath(*a);
        a->remainingStep = ~0ull;
    }
}

// ---- Stepping ---------------------------------------------------------------------------------

void DetourNavigation::SetLibraryTiming(bool on) { impl_->libraryTimer.SetEnabled(on); }

double DetourNavigation::libraryTime() const { return impl_->libraryTimer.seconds(); }

void DetourNavigation::Step(float dt) {
    Impl& m = *impl_;
    ++m.stepCount;
    // Written so that a NaN dt is refused too. Pending velocities are dropped here as well, or
    // they would act in a later step.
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
    // Must run before the velocities are applied: it may rewrite an agent's whole parameter set,
    // which would undo the zero acceleration set below.
    m.UpdateEndApproach();
    for (Agent& a : m.agents) {
        dtCrowdAgent* ca = m.CrowdAgent(a);
        if (!ca || !a.velocityOverride) continue;
        // The crowd changes vel by at most maxAcceleration * dt: at 8 and 0.02 s that is 0.16, at
        // 0 nothing, so this velocity survives the update.
        FromVec3(a.overrideVelocity, ca->vel);
        ca->params.maxAcceleration = 0;
    }

    {
        LibraryTimer::Scope timed(m.libraryTimer);
        m.crowd->update(dt, nullptr);
    }

    // After: restore acceleration, part agents standing exactly on each other (the crowd
    // parts them by their desired velocities, which are zero when they stand), turn toward
    // the movement.
    for (Agent& a : m.agents) {
        dtCrowdAgent* ca = m.CrowdAgent(a);
        if (!ca) continue;
        if (a.velocityOverride) {
            // The same clamp as in CrowdParams, so the crowd gets back the value it had before.
            ca->params.maxAcceleration = std::max(0.0f, a.params.acceleration);
            a.velocityOverride = false;
        }
        a.cornersStale = false;
        // Neighbour distances are squared and sorted nearest first, so one look at the first is
        // enough. Only the higher crowd index moves: of agents 3 and 7 on one spot, 7 is nudged
        // and 3 stays.
        if (ca->nneis > 0 && ca->neis[0].dist < kStackedDistance * kStackedDistance &&
            ca->neis[0].idx < a.crowdIndex && ca->state == DT_CROWDAGENT_STATE_WALKING)
            m.Nudge(a, *ca);
        // Below this speed the direction of the velocity is mostly noise and would make a standing
        // agent twitch.
        if (HorizontalLength(ToVec3(ca->vel)) > kTurnMinSpeed && a.params.angularSpeed > 0) m.Turn(a, *ca, dt);
    }
}

}  // namespace sw
