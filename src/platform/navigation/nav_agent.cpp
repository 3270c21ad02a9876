/*
 * Ties a scene object to one agent in the navigation service, reached through handle_. The agent
 * is created on the first enabling that finds a service, is only switched off while the component
 * is disabled, and goes away when it is destroyed. Goals, paths and state queries are forwarded by
 * handle, with the service looked up on each call. Without a service, requests return false or do
 * nothing, and queries fall back to defaults or the transform.
 */
#include "platform/navigation/nav_agent.h"

#include "platform/navigation/navigation.h"
#include "platform/navigation/navigation_system.h"
#include "platform/reflect/type_builder.h"
#include "platform/scene/object.h"
#include "platform/scene/world.h"

namespace sw {

// Params passes on these same eight fields, so a new tunable has to be added in both places.
void NavAgent::Describe(TypeBuilder<NavAgent>& t) {
    t.Field("speed", &NavAgent::speed);
    t.Field("angularSpeed", &NavAgent::angularSpeed);
    t.Field("acceleration", &NavAgent::acceleration);
    t.Field("stoppingDistance", &NavAgent::stoppingDistance);
    t.Field("radius", &NavAgent::radius);
    t.Field("height", &NavAgent::height);
    t.Field("updatePosition", &NavAgent::updatePosition);
    t.Field("updateRotation", &NavAgent::updateRotation);
}

// ---- Lifecycle ------------------------------------------------------------------------------

void NavAgent::OnEnabled() {
    NavigationService* nav = service();
    if (!nav) return;
    const Vec3 at = transform().position();
    if (!nav->IsAgent(handle_)) {
        // Keeps a copy of the parameters the service was given, since later edits to the fields do
        // not reach it by themselves.
        pushed_ = Params();
        handle_ = nav->CreateAgent({.position = at, .rotation = transform().rotation(), .params = pushed_});
    } else {
        // The object may have moved or turned while disabled, so the kept agent takes the
        // transform's current pose.
        nav->SetAgentEnabled(handle_, true);
        nav->PlaceAgent(handle_, at);
        nav->SetAgentRotation(handle_, transform().rotation());
    }
    writtenVersion_ = transform().version();
    // This records the transform's own position, not the mesh point the service may have snapped
    // the agent to.
    writtenPosition_ = at;
    writtenRotation_ = transform().rotation();
    // Joins the system last, once the handle and the written pose are set.
    if (NavigationSystem* system = world().GetSystem<NavigationSystem>()) system->Add(*this);
}

void NavAgent::OnDisabled() {
    if (NavigationSystem* system = world().GetSystem<NavigationSystem>()) system->Remove(*this);
    // The handle stays, so the next enabling finds the same agent again.
    if (NavigationService* nav = service()) nav->SetAgentEnabled(handle_, false);
}

void NavAgent::OnDestroyed() {
    if (NavigationSystem* system = world().GetSystem<NavigationSystem>()) system->Remove(*this);
    if (NavigationService* nav = service()) nav->DestroyAgent(handle_);
    // Drops the handle so that later calls cannot name the destroyed agent.
    handle_ = {};
}

// ---- Goals ------------------------------------------------------------------------------------

bool NavAgent::SetGoal(const Vec3& goal) {
    NavigationService* nav = service();
    // True means only that the request was accepted; the path itself may still be pending.
    return nav && nav->SetAgentGoal(handle_, goal) == NavRequestStatus::Accepted;
}

NavPath NavAgent::ComputePath(const Vec3& goal) const {
    NavigationService* nav = service();
    if (!nav) return {};
    // Starts where the simulation has the agent, which can differ from the transform. The agent's
    // current goal is left alone; FollowPath takes the result.
    return nav->FindPath({.start = simulatedPosition(), .goal = goal});
}

bool NavAgent::FollowPath(const NavPath& path) {
    NavigationService* nav = service();
    return nav && nav->FollowPath(handle_, path) == NavRequestStatus::Accepted;
}

void NavAgent::ClearPath() {
    if (NavigationService* nav = service()) nav->ClearAgentPath(handle_);
}

// ---- State ------------------------------------------------------------------------------------

bool NavAgent::isOnNavMesh() const { return State().onMesh; }
Vec3 NavAgent::destination() const { return State().destination; }
bool NavAgent::hasPath() const { return State().hasPath; }
bool NavAgent::pathPending() const { return State().pathPending; }
NavPathStatus NavAgent::pathStatus() const { return State().pathStatus; }
Vec3 NavAgent::velocity() const { return State().velocity; }
Vec3 NavAgent::desiredVelocity() const { return State().desiredVelocity; }

float NavAgent::remainingDistance() const {
    NavigationService* nav = service();
    // Zero also comes back without a service, so it does not prove arrival by itself.
    return nav ? nav->RemainingDistance(handle_) : 0.0f;
}

void NavAgent::SetVelocity(const Vec3& v) {
    if (NavigationService* nav = service()) nav->SetAgentVelocity(handle_, v);
}

Vec3 NavAgent::simulatedPosition() const {
    const NavAgentState s = State();
    // An invalid state carries no usable position, so the transform stands in for it.
    return s.valid ? s.position : transform().position();
}

void NavAgent::SetSimulatedPosition(const Vec3& position) {
    if (NavigationService* nav = service()) nav->SetSimulatedPosition(handle_, position);
}

bool NavAgent::PlaceAt(const Vec3& position) {
    NavigationService* nav = service();
    return nav && nav->PlaceAgent(handle_, position) == NavSampleStatus::Found;
}

// ---- Internal ---------------------------------------------------------------------------------

NavigationService* NavAgent::service() const { return world().GetService<NavigationService>(); }

NavAgentParams NavAgent::Params() const {
    return {.speed = speed,
            .angularSpeed = angularSpeed,
            .acceleration = acceleration,
            .stoppingDistance = stoppingDistance,
            .radius = radius,
            .height = height,
            .updatePosition = updatePosition,
            .updateRotation = updateRotation};
}

NavAgentState NavAgent::State() const {
    NavigationService* nav = service();
    // Each getter above fetches a fresh state, so code needing several values from one moment
    // should take them from a single call, as simulatedPosition does.
    return nav ? nav->agentState(handle_) : NavAgentState{};
}

}  // namespace sw
