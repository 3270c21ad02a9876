#pragma once
// NullNavigation: the navigation stand-in for tests and runs without navigation. It checks
// baked data like the real backend but keeps no mesh: samples are never found, paths are
// Invalid, agents stay off the mesh and never move. Agents' settings, enabled flags,
// positions and rotations are kept and read back, so code that only configures agents runs.

#include "platform/navigation/navigation.h"

#include <vector>

namespace sw {

class NullNavigation final : public NavigationService {
public:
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

private:
    struct Agent {
        std::uint32_t generation = 1;
        bool alive = false;
        NavAgentDesc desc;
    };
    Agent* Find(NavAgentHandle agent);
    const Agent* Find(NavAgentHandle agent) const;
    NavRequestStatus Refusal(NavAgentHandle agent) const;

    std::vector<Agent> agents_;
    std::vector<std::uint32_t> freeSlots_;
    bool loaded_ = false;
};

}  // namespace sw
