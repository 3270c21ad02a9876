/*
 * Carries navigation data between a world's agents and its navigation service. Registered agents
 * sit in one list of raw pointers. NavigationStep walks it twice, first pushing changed settings
 * and poses to the service, then, once the service has stepped, writing simulated poses back to
 * the objects. What was last pushed or written is remembered on the agent itself, and comparing
 * with that record tells changes made by code from the system's own writes. The loaders feed one
 * another: level name to file, file to bytes, bytes to service.
 */
#include "platform/navigation/navigation_system.h"

#include "platform/navigation/nav_agent.h"
#include "platform/navigation/nav_data.h"
#include "platform/navigation/nav_surface.h"
#include "platform/navigation/navigation.h"
#include "platform/assets/asset_database.h"
#include "platform/scene/component_registry.h"
#include "platform/scene/world.h"

#include <algorithm>

namespace sw {

namespace {

constexpr float kMovedDistance = 1e-5f;  // object moves below this are not code moves [m]
constexpr float kTurnedDegrees = 1e-3f;

// Compares exactly, with no tolerance, so the smallest change gets pushed. A field added to
// NavAgentParams must be added here too, or changing it alone would not reach the service.
bool SameParams(const NavAgentParams& a, const NavAgentParams& b) {
    return a.speed == b.speed && a.angularSpeed == b.angularSpeed && a.acceleration == b.acceleration &&
           a.stoppingDistance == b.stoppingDistance && a.radius == b.radius && a.height == b.height &&
           a.updatePosition == b.updatePosition && a.updateRotation == b.updateRotation;
}

}  // namespace

NavigationSystem::NavigationSystem(World& world) : world_(world) {}

NavigationSystem& NavigationSystem::Install(World& world, std::unique_ptr<NavigationService> service) {
    world.SetService<NavigationService>(std::move(service));
    // AddSystem hands back the system made on this line, so the downcast holds.
    return static_cast<NavigationSystem&>(world.AddSystem(std::make_unique<NavigationSystem>(world)));
}

void NavigationSystem::RegisterTypes(TypeRegistry& types) {
    if (types.Find<NavAgent>()) return;  // registered already
    types.RegisterEnum<NavSurfaceKind>("NavSurfaceKind",
                                       {{"Walkable", NavSurfaceKind::Walkable}, {"Obstacle", NavSurfaceKind::Obstacle}});
    RegisterComponent<NavAgent>(types, "NavAgent");
    RegisterComponent<NavSurface>(types, "NavSurface");
}

// ---- Mesh loading -------------------------------------------------------------------------------

NavLoadResult NavigationSystem::LoadNavMesh(std::span<const std::uint8_t> data) {
    NavigationService* nav = service();
    if (!nav) return {NavLoadStatus::BadMesh, "the world has no navigation service"};
    return nav->LoadNavMesh(data);
}

NavLoadResult NavigationSystem::LoadNavMeshFile(const std::filesystem::path& file) {
    const std::vector<std::uint8_t> bytes = ReadNavFile(file);
    if (bytes.empty()) return {NavLoadStatus::Unreadable, file.string() + ": missing"};
    NavLoadResult r = LoadNavMesh(bytes);
    if (!r.ok()) r.message = file.string() + ": " + r.message;
    return r;
}

NavLoadResult NavigationSystem::LoadLevelNavMesh(const std::string& resourcePath) {
    if (!world_.hasAssets()) return {NavLoadStatus::Unreadable, resourcePath + ": the world has no assets"};
    // The name goes through the asset database's checks, like any resource name.
    if (!AssetDatabase::IsSafeName(resourcePath))
        return {NavLoadStatus::Unreadable, "refused resource name \"" + resourcePath + "\""};
    const std::string file = world_.assets().FileOf(resourcePath, ".nav");
    // LevelNavFile serves here just to name the expected path in the message; the lookup itself is
    // done by FileOf.
    if (file.empty()) return {NavLoadStatus::Unreadable, LevelNavFile(world_.assets().root(), resourcePath).string() + ": missing"};
    return LoadNavMeshFile(file);
}

NavigationService* NavigationSystem::service() const { return world_.GetService<NavigationService>(); }

// ---- Agents -------------------------------------------------------------------------------------

void NavigationSystem::Add(NavAgent& agent) {
    // A second Add of the same agent changes nothing, so it is stepped once per frame.
    if (std::find(agents_.begin(), agents_.end(), &agent) == agents_.end()) agents_.push_back(&agent);
}

void NavigationSystem::Remove(NavAgent& agent) {
    agents_.erase(std::remove(agents_.begin(), agents_.end(), &agent), agents_.end());
}

// ---- Stepping -----------------------------------------------------------------------------------

void NavigationSystem::NavigationStep(float dt) {
    NavigationService* nav = service();
    if (!nav) return;

    // Settings changed by code, and objects moved or turned by code since the last write.
    for (NavAgent* agent : agents_) {
        const NavAgentParams params = agent->Params();
        if (!SameParams(params, agent->pushed_)) {
            nav->SetAgentParams(agent->handle_, params);
            agent->pushed_ = params;
        }
        Transform& t = agent->transform();
        // An unchanged version means the transform was not touched since the last write-back, so
        // the distance and angle tests can be skipped.
        if (t.version() == agent->writtenVersion_) continue;
        // Only the parts that the agent writes are sent. A 1 mm move is above kMovedDistance
        // (0.001 > 0.00001) and counts as made by code.
        if (agent->updatePosition && math::Distance(t.position(), agent->writtenPosition_) > kMovedDistance)
            nav->SetSimulatedPosition(agent->handle_, t.position());
        if (agent->updateRotation && math::Angle(t.rotation(), agent->writtenRotation_) > kTurnedDegrees)
            nav->SetAgentRotation(agent->handle_, t.rotation());
    }

    nav->Step(dt);

    for (NavAgent* agent : agents_) {
        const NavAgentState s = nav->agentState(agent->handle_);
        Transform& t = agent->transform();
        if (s.valid && s.onMesh) {
            // One write, so the parent's pose is read once and the world pose worked out once.
            if (agent->updatePosition && agent->updateRotation) t.SetPositionAndRotation(s.position, s.rotation);
            else if (agent->updatePosition) t.SetPosition(s.position);
            else if (agent->updateRotation) t.SetRotation(s.rotation);
        }
        // Read after the write, so the system's own change does not look like a move by code next
        // time. The pose is read back from the transform, which also covers agents off the mesh,
        // whose objects were not written.
        agent->writtenVersion_ = t.version();
        agent->writtenPosition_ = t.position();
        agent->writtenRotation_ = t.rotation();
    }
}

}  // namespace sw
