#pragma once
// The objects that may show in a SceneView (a tag the view reads, a sidekick or a kill volume),
// in the order a walk of the scene meets them, active or not. Gathered from the world's tag
// lists (World::ObjectsWithTag) and its components by type, and gathered again only when the
// scene's objects changed (World::objectsVersion) or sidekicks or kill volumes came or went
// (ComponentIndex::Version), so the autopilot's look at the scene costs the objects it may
// see, not every bone of every character.

#include <cstdint>
#include <vector>

namespace sw {

class Object;
class World;

class SceneCandidates {
public:
    // Returns the candidates of world as it stands (walks the scene only after a change).
    const std::vector<Object*>& Of(const World& world);

private:
    const World* world_ = nullptr;
    std::uint64_t objectsVersion_ = 0;
    std::uint64_t componentsVersion_ = 0;
    std::vector<Object*> candidates_;
};

}  // namespace sw
