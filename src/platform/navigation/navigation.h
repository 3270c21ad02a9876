#pragma once
// NavigationService: the navigation mesh of the loaded level, path finding, nearest-point
// sampling and crowd agents that follow paths and avoid each other.
// Backends: DetourNavigation (Detour and DetourCrowd; meshes baked by recast_bake with Recast)
// and NullNavigation (no mesh: samples are never found, paths are invalid, agents stand still).
// Frame: NavigationSystem calls Step once per frame, after the fixed steps and before the
// per-frame updates; everything else may be called at any time from the main thread.
// Limits: one mesh at a time; areas 0..15; agents all use every area; no off-mesh links.
// Agents' positions are their feet, on the mesh. Stale handles are ignored and read defaults.

#include "platform/navigation/navigation_types.h"

#include <cstdint>
#include <span>

namespace sw {

class NavigationService {
public:
    virtual ~NavigationService() = default;

    // ---- Mesh ------------------------------------------------------------------------------

    // Replaces the mesh with baked data (nav_data.h); agents are placed again on the new mesh
    // and their goals dropped. On failure the previous mesh is kept.
    virtual NavLoadResult LoadNavMesh(std::span<const std::uint8_t> data) = 0;
    // Drops the mesh; agents stay, off the mesh, until a mesh is loaded.
    virtual void UnloadNavMesh() = 0;
    // Returns what is loaded.
    virtual NavMeshInfo navMeshInfo() const = 0;

    // ---- Agents: lifecycle ------------------------------------------------------------------

    // Creates an agent at the mesh point nearest desc.position (off the mesh if none is near).
    virtual NavAgentHandle CreateAgent(const NavAgentDesc& desc) = 0;
    // Destroys an agent; its handle becomes stale. Stale handles are ignored.
    virtual void DestroyAgent(NavAgentHandle agent) = 0;
    // Returns whether the handle names a live agent.
    virtual bool IsAgent(NavAgentHandle agent) const = 0;

    // ---- Agents: setters and getters ---------------------------------------------------------

    // Enables or disables an agent. A disabled agent does not move, is no obstacle to others,
    // keeps its settings and loses its goal; enabling it keeps its position (PlaceAgent moves it).
    virtual void SetAgentEnabled(NavAgentHandle agent, bool enabled) = 0;
    // Replaces an agent's settings; takes effect at the next step.
    virtual void SetAgentParams(NavAgentHandle agent, const NavAgentParams& params) = 0;
    // Returns an agent's settings (defaults for a stale handle).
    virtual NavAgentParams agentParams(NavAgentHandle agent) const = 0;
    // Returns an agent's state (valid = false for a stale handle).
    virtual NavAgentState agentState(NavAgentHandle agent) const = 0;
    // Returns the distance left along the path to its end [m]: 0 without a path, infinite
    // while the path is pending. Under 1 cm reads 0.
    virtual float RemainingDistance(NavAgentHandle agent) const = 0;

    // Moves an agent to the mesh point nearest position (within a few metres), dropping
    // its velocity but keeping its goal; NotFound leaves it where it was.
    virtual NavSampleStatus PlaceAgent(NavAgentHandle agent, const Vec3& position) = 0;
    // Moves an agent's simulated position toward position along the mesh surface (walls
    // stop it); jumps over 2 m are placements. Keeps velocity and path.
    virtual void SetSimulatedPosition(NavAgentHandle agent, const Vec3& position) = 0;
    // Sets the rotation the agent turns from.
    virtual void SetAgentRotation(NavAgentHandle agent, const Quat& rotation) = 0;
    // Makes the agent move at velocity during the next step, bypassing its acceleration
    // (animation-driven agents); it keeps steering along its path [m/s].
    virtual void SetAgentVelocity(NavAgentHandle agent, const Vec3& velocity) = 0;

    // ---- Agents: goals -----------------------------------------------------------------------

    // Sends an agent toward goal (snapped to the mesh). The path is computed over the next
    // steps (pathPending); a goal moved a little from the current one extends the path at once.
    // Agents sent to about one point stop when they touch one that stands there already.
    virtual NavRequestStatus SetAgentGoal(NavAgentHandle agent, const Vec3& goal) = 0;
    // Makes an agent follow a path from FindPath at once (no pending search); an agent that
    // has left the path's polygons since searches anew to its end. Invalid paths are refused.
    virtual NavRequestStatus FollowPath(NavAgentHandle agent, const NavPath& path) = 0;
    // Drops an agent's goal and path; it brakes to a stop.
    virtual void ClearAgentPath(NavAgentHandle agent) = 0;

    // ---- Queries -----------------------------------------------------------------------------

    // Finds the mesh point nearest a position within a distance, over the masked areas.
    virtual NavSampleResult FindNearestPoint(const NavSampleParams& params) const = 0;
    // Computes a path; Partial when the goal cannot be reached, Invalid when an end is off
    // the mesh.
    virtual NavPath FindPath(const NavPathParams& params) const = 0;

    // ---- Stepping ------------------------------------------------------------------------------

    // Advances every enabled agent by dt [s, scaled, >= 0].
    virtual void Step(float dt) = 0;
};

}  // namespace sw
