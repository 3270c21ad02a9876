#pragma once
// NavigationSystem: the navigation service's hooks into the world's frame. Each frame, in
// NavigationStep (after the fixed steps, before the updates), it hands NavAgent settings
// and code-made moves of their objects to the service, steps the crowd by the scaled frame
// time, then writes positions and rotations back to the objects whose agents update them.
// It also loads the level's baked navigation mesh. The service itself is a world service
// (World::GetService<NavigationService>()), for queries such as FindNearestPoint.

#include "platform/navigation/navigation_types.h"
#include "platform/scene/world_system.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace sw {

class NavAgent;
class NavigationService;
class TypeRegistry;
class World;

class NavigationSystem final : public WorldSystem {
public:
    explicit NavigationSystem(World& world);

    // Hands service to world as its NavigationService and adds a NavigationSystem.
    static NavigationSystem& Install(World& world, std::unique_ptr<NavigationService> service);
    // Registers the navigation types with a world's registry (once): the NavAgent and
    // NavSurface components and the NavSurfaceKind enum.
    static void RegisterTypes(TypeRegistry& types);

    // Loads baked navigation data into the world's service.
    NavLoadResult LoadNavMesh(std::span<const std::uint8_t> data);
    // Loads baked navigation data from a file; a missing file is Unreadable ("missing").
    NavLoadResult LoadNavMeshFile(const std::filesystem::path& file);
    // Loads the bake of a level template (LevelNavFile: "<assets root>/Levels/Level3.nav" for
    // "Levels/Level3"), at level start. The level must stand where it was baked: at its
    // authored pose, as World::Instantiate(resourcePath) puts it.
    NavLoadResult LoadLevelNavMesh(const std::string& resourcePath);

    // Returns the world's navigation service, or nullptr.
    NavigationService* service() const;
    // Returns the enabled agents, in the order they were enabled.
    const std::vector<NavAgent*>& agents() const { return agents_; }

    void NavigationStep(float dt) override;

private:
    friend class NavAgent;
    void Add(NavAgent& agent);
    void Remove(NavAgent& agent);

    World& world_;
    std::vector<NavAgent*> agents_;
};

}  // namespace sw
