#pragma once
// NavAgent: puts its object on the world's navigation mesh as a crowd agent that walks to
// goals along paths and avoids the other agents. NavigationSystem advances it once a frame,
// after the fixed steps and before the updates; with updatePosition (updateRotation) on it
// then writes the agent's position (rotation) to the object, otherwise the agent keeps its
// simulated position apart, for code to read and write. Code that moves the object of an
// agent with position updates moves the agent along with it.
// Enabling the component (again) places the agent at the mesh point nearest below the
// object; disabling it stops the agent, drops its path and takes it out of the crowd.
// Without a navigation service in the world the component does nothing and reads defaults.

#include "platform/navigation/navigation_types.h"
#include "platform/scene/component.h"

#include <cstdint>

namespace sw {

template <class T> class TypeBuilder;
class NavigationService;

class NavAgent : public Component {
public:
    // ---- Authored settings (picked up at the next navigation step) ----
    float speed = 3.5f;             // top speed [m/s, >= 0]
    float angularSpeed = 120.0f;    // turn rate toward the movement [deg/s, >= 0]
    float acceleration = 8.0f;      // [m/s², >= 0]
    float stoppingDistance = 0.0f;  // stops this far from the goal [m, >= 0]
    float radius = 0.5f;            // for avoidance [m, > 0]
    float height = 2.0f;            // [m, > 0]
    bool updatePosition = true;     // the object follows the agent's position
    bool updateRotation = true;     // the object follows the agent's facing

    // Registers the authored fields (in the order above).
    static void Describe(TypeBuilder<NavAgent>& t);

    // ---- Goals (refused while disabled or off the mesh) ----
    // Sends the agent toward goal; false when refused (see NavRequestStatus).
    bool SetGoal(const Vec3& goal);
    // Computes a path from the agent's simulated position to goal, over every area.
    NavPath ComputePath(const Vec3& goal) const;
    // Makes the agent follow a computed path; false when refused.
    bool FollowPath(const NavPath& path);
    // Drops the goal and path; the agent brakes to a stop.
    void ClearPath();

    // ---- State ----
    bool isOnNavMesh() const;
    // Goal of the current path [m].
    Vec3 destination() const;
    bool hasPath() const;
    bool pathPending() const;
    NavPathStatus pathStatus() const;
    // Distance left along the path [m]; 0 without a path, infinite while pending.
    float remainingDistance() const;
    // Actual velocity [m/s].
    Vec3 velocity() const;
    // Moves the agent at velocity in the next step, bypassing acceleration [m/s].
    void SetVelocity(const Vec3& velocity);
    // Steering velocity along the path, avoidance included [m/s].
    Vec3 desiredVelocity() const;
    // The agent's own position on the mesh [m] (the object's, with position updates).
    Vec3 simulatedPosition() const;
    // Moves the agent's position along the mesh toward position (2 m or more: placed).
    void SetSimulatedPosition(const Vec3& position);
    // Places the agent at the mesh point nearest position; false when none is near.
    bool PlaceAt(const Vec3& position);

    // The service's handle (zero before the first enabling or without a service).
    NavAgentHandle handle() const { return handle_; }

    void OnEnabled() override;
    void OnDisabled() override;
    void OnDestroyed() override;

private:
    friend class NavigationSystem;
    NavigationService* service() const;
    NavAgentParams Params() const;
    NavAgentState State() const;

    NavAgentHandle handle_;
    NavAgentParams pushed_;                 // settings last given to the service
    std::uint64_t writtenVersion_ = ~0ull;  // transform version after the system's write
    Vec3 writtenPosition_{0};               // the pose the system last wrote or read
    Quat writtenRotation_ = math::kIdentity;
};

}  // namespace sw
