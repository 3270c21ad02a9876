#include "app/autopilot/scene_candidates.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "characters/side_kick_controller.h"
#include "platform/scene/object.h"
#include "platform/scene/transform.h"
#include "platform/scene/world.h"
#include "player/kill_player.h"

namespace sw {

namespace {

using namespace std::string_view_literals;
constexpr std::string_view kTags[] = {"Player"sv, "ST"sv, "AO"sv, "Obstacle"sv,
                                      "Zombie"sv, "Enemy"sv, "SideKick"sv, "Painter"sv};

// Where a walk of the scene meets o: its root's place among the roots (creation order), then
// its place among its siblings at each level down.
std::vector<std::uint64_t> WalkKey(const Object& o) {
    std::vector<std::uint64_t> key;
    const Transform* t = &o.transform();
    for (; t->parent(); t = t->parent()) key.push_back(static_cast<std::uint64_t>(t->siblingIndex()));
    key.push_back(t->object().id());
    std::reverse(key.begin(), key.end());
    return key;
}

}  // namespace

const std::vector<Object*>& SceneCandidates::Of(const World& world) {
    const ComponentIndex& index = world.componentIndex();
    const std::uint32_t sidekicks = index.QueryOf<SideKickController>();
    const std::uint32_t killers = index.QueryOf<KillPlayer>();
    const std::uint64_t components = index.Version(sidekicks) + index.Version(killers);
    if (world_ == &world && objectsVersion_ == world.objectsVersion() && componentsVersion_ == components)
        return candidates_;
    world_ = &world;
    objectsVersion_ = world.objectsVersion();
    componentsVersion_ = components;
    // The objects by tag and by component, then put in walk order: a few hundred, not every
    // object of the scene.
    std::vector<Object*> found;
    for (std::string_view tag : kTags)
        for (Object* o : world.ObjectsWithTag(std::string(tag))) found.push_back(o);
    std::vector<Component*> carriers;
    index.GatherAll(sidekicks, carriers);
    index.GatherAll(killers, carriers);
    for (Component* c : carriers) found.push_back(&c->object());
    std::sort(found.begin(), found.end());
    found.erase(std::unique(found.begin(), found.end()), found.end());
    std::vector<std::pair<std::vector<std::uint64_t>, Object*>> keyed;
    keyed.reserve(found.size());
    for (Object* o : found) keyed.emplace_back(WalkKey(*o), o);
    std::sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    candidates_.clear();
    for (const auto& [key, o] : keyed) candidates_.push_back(o);
    return candidates_;
}

}  // namespace sw
