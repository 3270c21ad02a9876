#pragma once
// Private to the Detour backend: its constants, agent slots and state, shared by
// detour_navigation.cpp (service calls and stepping), detour_navigation_crowd.cpp (the
// crowd mechanics DetourCrowd leaves to its user) and detour_navigation_queries.cpp.
// Includes Detour; never include it outside those files.

#include "platform/navigation/detour_convert.h"
#include "platform/navigation/detour_navigation.h"
#include "platform/time/library_timer.h"

#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

namespace sw::detour {

// ---- Constants -------------------------------------------------------------------------------

inline constexpr int kQueryNodes = 8192;           // node pool of our own path searches
inline constexpr int kMaxPathPolys = 1024;         // longest corridor FindPath returns
inline constexpr int kMaxCorners = 256;            // corners of a path or remaining-distance walk
inline constexpr int kCorridorPolys = 256;         // DetourCrowd's corridor capacity per agent
inline constexpr float kPlaceExtents[3] = {2.0f, 4.0f, 2.0f};  // snapping box for agents [m]
inline constexpr float kGoalExtents[3] = {2.0f, 4.0f, 2.0f};   // snapping box for goals [m]
inline constexpr float kArrivalDistance = 0.01f;   // closer than this to the end counts as there [m]
inline constexpr float kTeleportDistance = 2.0f;   // simulated-position writes beyond this place [m]
inline constexpr float kGoalExtendDistance = 1.5f; // goal moves up to this extend the corridor [m]
inline constexpr float kGoalSlack = 0.1f;          // goal moves up to this may leave it alone [m]
inline constexpr float kTurnMinSpeed = 0.05f;      // slower agents keep their facing [m/s]
inline constexpr float kSeparationWeight = 2.0f;
inline constexpr float kSameGoalDistance = 1.0f;   // goals this close count as one when gathering [m]
inline constexpr float kTouchMargin = 0.1f;        // gap still counted as touching [m]
inline constexpr float kTouchHysteresis = 0.2f;    // more gap a stopped agent still counts [m]
inline constexpr float kStackedDistance = 0.01f;   // agents closer than this are parted [m]

// DetourCrowd avoidance presets, one slot per quality (None switches avoidance off).
struct AvoidancePreset { float velBias; unsigned char divs, rings, depth; };
inline constexpr AvoidancePreset kAvoidancePresets[4] = {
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

inline bool IsPending(unsigned char targetState) {
    return targetState == DT_CROWDAGENT_TARGET_REQUESTING ||
           targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
           targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
}

inline float HorizontalLength(const Vec3& v) { return std::sqrt(v.x * v.x + v.z * v.z); }

}  // namespace sw::detour

namespace sw {

// The backend's state. Agents live in slots; an enabled agent on a loaded mesh also lives
// in the crowd, which then holds its position and velocity.
struct DetourNavigation::Impl {
    NavigationConfig config;
    std::unique_ptr<dtNavMesh, detour::NavMeshDeleter> mesh;
    std::unique_ptr<dtNavMeshQuery, detour::QueryDeleter> query;
    std::unique_ptr<dtCrowd, detour::CrowdDeleter> crowd;
    dtQueryFilter allAreas;  // the agents' filter: every area
    std::vector<detour::Agent> agents;  // slot i has handle value (generation << 16 | (i + 1))
    std::vector<std::uint32_t> freeSlots;
    std::vector<int> slotOfCrowdIndex;  // -1 for free crowd slots
    Vec3 lastGoalQuery{0}, lastGoalSnapped{0};  // last goal snapped by SetAgentGoal
    dtPolyRef lastGoalRef = 0;                  // 0: nothing cached
    std::uint64_t stepCount = 0;
    mutable LibraryTimer libraryTimer;  // around the calls into Detour

    // -- handles
    static NavAgentHandle MakeHandle(std::size_t slot, std::uint32_t generation) {
        return NavAgentHandle{(generation << 16) | static_cast<std::uint32_t>(slot + 1)};
    }
    detour::Agent* Find(NavAgentHandle h) {
        const std::size_t slot = (h.value & 0xFFFFu);
        if (slot == 0 || slot > agents.size()) return nullptr;
        detour::Agent& a = agents[slot - 1];
        return a.alive && a.generation == (h.value >> 16) ? &a : nullptr;
    }
    const detour::Agent* Find(NavAgentHandle h) const { return const_cast<Impl*>(this)->Find(h); }

    // -- crowd access
    dtCrowdAgent* CrowdAgent(const detour::Agent& a) {
        return crowd && a.crowdIndex >= 0 ? crowd->getEditableAgent(a.crowdIndex) : nullptr;
    }
    const dtCrowdAgent* CrowdAgent(const detour::Agent& a) const {
        return crowd && a.crowdIndex >= 0 ? crowd->getAgent(a.crowdIndex) : nullptr;
    }
    Vec3 Position(const detour::Agent& a) const {
        const dtCrowdAgent* ca = CrowdAgent(a);
        return ca ? detour::ToVec3(ca->npos) : a.position;
    }

    // -- mesh queries
    dtPolyRef Nearest(const Vec3& p, const float* extents, const dtQueryFilter& filter,
                      Vec3* nearest) const {
        if (!query) return 0;
        dtPolyRef ref = 0;
        float out[3];
        detour::Float3 center(p);
        if (dtStatusFailed(query->findNearestPoly(center, extents, &filter, &ref, out))) return 0;
        if (ref && nearest) *nearest = detour::ToVec3(out);
        return ref;
    }

    dtCrowdAgentParams CrowdParams(const detour::Agent& a) const;

    // Puts an enabled agent into the crowd at the mesh point nearest its position.
    void AddToCrowd(detour::Agent& a);

    void RemoveFromCrowd(detour::Agent& a);

    // Idle agents request a zero velocity: in that state DetourCrowd still plans velocity and
    // brakes, while "no target" would keep the last planned velocity.
    void ClearPath(detour::Agent& a);

    // Extends the corridor of an agent with a valid full path to a goal moved a little.
    bool ExtendCorridor(detour::Agent& a, dtCrowdAgent& ca, const Vec3& goal);

    void RequestGoal(detour::Agent& a);

    // Remaining distance from the crowd's corners when they reach the end, else -1.
    float RemainingFromCorners(const detour::Agent& a, const dtCrowdAgent& ca) const;

    // Lower bound of the remaining distance from the crowd's corners.
    float RemainingLowerBound(const dtCrowdAgent& ca) const;

    // Remaining distance along the whole corridor.
    float RemainingFull(const dtCrowdAgent& ca) const;

    // Places a crowd agent at a mesh point, dropping its velocity; the goal is asked for again.
    void PlaceInCrowd(detour::Agent& a, dtCrowdAgent& ca, dtPolyRef ref, const Vec3& p);

    // Takes every agent out of the crowd (keeping its position, dropping its goal) and
    // drops the crowd; done before the mesh it uses goes.
    void ReleaseCrowd();
    // Makes a crowd for the current mesh and puts the enabled agents in it.
    void BuildCrowd();

    // Near the end of its path an agent stops avoiding (the avoidance would keep it off
    // goals next to walls, as cover points and partial path ends are); within stopping
    // distance its top speed is held at 0. An agent touching a stopped agent nearer the same
    // goal stops too, so that a crowd sent to one point gathers round it instead of pressing
    // into a heap. All of it is worked out again each step, from the last step's state.
    void UpdateEndApproach();

    // Turns an agent about the vertical toward its velocity, at its angular speed.
    void Turn(detour::Agent& a, const dtCrowdAgent& ca, float dt);

    // Moves an agent a little off another standing on the same spot, in a direction picked
    // from its crowd index so that the result is repeatable.
    void Nudge(detour::Agent& a, dtCrowdAgent& ca);

    // Whether b, sent to about the same goal as a, is stopped there or stands at it.
    bool IsAnchorFor(const detour::Agent& a, const detour::Agent& b, const dtCrowdAgent& cb) const;

    bool TouchesAnchorNearerGoal(const detour::Agent& a, const dtCrowdAgent& ca) const;
};

}  // namespace sw
