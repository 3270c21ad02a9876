#pragma once
// Enumerations of the zombies, armed enemies and sidekicks that the stage records carry.

namespace sw {

class TypeRegistry;

enum class ZombieBehaviour { random = 0, walking = 1, running = 2 };
enum class ZombieMechanismBehaviour { Random = 0, Follow = 1, RunAway = 2 };
enum class EnemySkinType { Looter = 0, Hazmat = 1, Soldier = 2, Expert = 3 };
enum class SideKickSkinType { StandartSideKick = 0 };

// Registers the enumerations above by name.
void RegisterCharacterEnums(TypeRegistry& types);

}  // namespace sw
