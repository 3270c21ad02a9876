#include "app/autopilot/scene_candidates.h"

#include <string_view>

#include "characters/side_kick_controller.h"
#include "platform/scene/object.h"
#include "platform/scene/transform.h"
#include "platform/scene/world.h"
#include "player/kill_player.h"

namespace sw {

namespace {

void Collect(Object& o, std::vector<Object*>& out) {
    if (SceneCandidates::MayShow(o)) out.push_back(&o);
    for (Transform* c : o.transform().children()) Collect(c->object(), out);
}

}  // namespace

bool SceneCandidates::MayShow(const Object& o) {
    // Every tag SceneView reads, and the components it looks for on any object.
    using namespace std::string_view_literals;
    static constexpr std::string_view kTags[] = {"Player"sv, "ST"sv, "AO"sv, "Obstacle"sv,
                                                 "Zombie"sv, "Enemy"sv, "SideKick"sv, "Painter"sv};
    if (!o.CompareTag("Untagged"sv))
        for (std::string_view tag : kTags)
            if (o.CompareTag(tag)) return true;
    return o.GetComponent<SideKickController>() || o.GetComponent<KillPlayer>();
}

const std::vector<Object*>& SceneCandidates::Of(const World& world) {
    const ComponentIndex& index = world.componentIndex();
    const std::uint64_t components = index.Version(index.QueryOf<SideKickController>()) +
                                     index.Version(index.QueryOf<KillPlayer>());
    if (world_ == &world && objectsVersion_ == world.objectsVersion() && componentsVersion_ == components)
        return candidates_;
    world_ = &world;
    objectsVersion_ = world.objectsVersion();
    componentsVersion_ = components;
    candidates_.clear();
    for (Object* root : world.Roots()) Collect(*root, candidates_);
    return candidates_;
}

}  // namespace sw
