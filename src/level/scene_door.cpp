#include "level/scene_door.h"

#include "core/black.h"
#include "core/global_vars.h"
#include "platform/physics/collider.h"
#include "platform/scene/object.h"
#include "platform/scene/world.h"

namespace sw {

void SceneDoor::OnTriggerEnter(Collider& other) {
    if (opened_ || scene.empty() || !other.object().CompareTag("Player")) return;
    GlobalVars* g = GlobalVars::FindOrCreate(world());
    Black* black = g ? g->black() : nullptr;
    if (!black) return;
    opened_ = true;  // the fade takes a while; the player may touch the volume again meanwhile
    black->BlackIn(scene);
}

void SceneDoor::Describe(TypeBuilder<SceneDoor>& t) { t.Field("scene", &SceneDoor::scene); }

}  // namespace sw
