/*
 * Looks the level's services up in the world on every call, keeping no cached pointer.
 */
#include "play/level_services.h"

#include "platform/scene/world.h"

namespace sw {

LevelServices* LevelServices::Of(const World& world) { return world.FindObjectOfType<LevelServices>(); }

}  // namespace sw
