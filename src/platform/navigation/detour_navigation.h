#pragma once
// DetourNavigation: the navigation service on Detour (mesh queries) and DetourCrowd (agents
// steering along path corridors, avoiding each other). Loads meshes baked by recast_bake.
// Library-free header: Detour appears only in the backend's .cpp files and its private
// detour_navigation_impl.h and detour_convert.h.
// Limits: one single-tile mesh; NavigationConfig::maxAgents agents at once (more are created
// but stay off the mesh); each agent's corridor holds 256 polygons (longer paths replan).

#include "platform/navigation/navigation.h"

#include <memory>

namespace sw {

class DetourNavigation final : public NavigationService {
public:
    // Creates the service without a mesh.
    explicit DetourNavigation(const NavigationConfig& config = {});
    ~DetourNavigation() override;
    DetourNavigation(const DetourNavigation&) = delete;
    DetourNavigation& operator=(const DetourNavigation&) = delete;

    NavLoadResult LoadNavMesh(std::span<const std::uint8_t> data) override;
    void UnloadNavMesh() override;
    NavMeshInfo navMeshInfo() const override;

    NavAgentHandle CreateAgent(const NavAgentDesc& desc) override;
    void DestroyAgent(NavAgentHandle agent) override;
    bool IsAgent(NavAgentHandle agent) const override;

    void SetAgentEnabled(NavAgentHandle agent, bool enabled) override;
    void SetAgentParams(NavAgentHandle agent, const NavAgentParams& params) override;
    NavAgentParams agentParams(NavAgentHandle agent) const override;
    NavAgentState agentState(NavAgentHandle agent) const override;
    float RemainingDistance(NavAgentHandle agent) const override;
    NavSampleStatus PlaceAgent(NavAgentHandle agent, const Vec3& position) override;
    void SetSimulatedPosition(NavAgentHandle agent, const Vec3& position) override;
    void SetAgentRotation(NavAgentHandle agent, const Quat& rotation) override;
    void SetAgentVelocity(NavAgentHandle agent, const Vec3& velocity) override;

    NavRequestStatus SetAgentGoal(NavAgentHandle agent, const Vec3& goal) override;
    NavRequestStatus FollowPath(NavAgentHandle agent, const NavPath& path) override;
    void ClearAgentPath(NavAgentHandle agent) override;

    NavSampleResult FindNearestPoint(const NavSampleParams& params) const override;
    NavPath FindPath(const NavPathParams& params) const override;

    void Step(float dt) override;

    // Starts or stops summing the wall time spent inside Detour (crowd step, goals, paths); for benchmarks.
    void SetLibraryTiming(bool on);
    // Returns the wall time summed inside Detour while timing was on [s].
    double libraryTime() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace sw
