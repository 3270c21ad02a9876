#pragma once
// Enumerations of the level and stage records.

namespace sw {

class TypeRegistry;

// Break level or colour (painting) level.
enum class LevelType { Break = 0, Color = 1 };
// Authoring labels of a level's look and weather.
enum class Atmosphere { Day = 0, Cloudy = 1, Night = 2, Winter = 3 };
enum class Weather { Beauty = 0, Rain = 1, RainAndThunder = 2, Snow = 3 };
// What a death or an event asks to spawn.
enum class SpawnEnemyType { none = 0, enemy = 1, zombie = 2, noSpawn = 3 };
enum class SpawnHelperType { none = 0, sideKick = 1, noSpawn = 2 };
// How a no-gun spawner is started and how many it brings a step.
enum class SpawnType { TimerBased = 0, EventBased = 1 };
enum class ZombieSpawnType { CertainCount = 0, Random = 1 };
enum class LedgeDirection { Up = 0, Down = 1 };
// Paint colours of a stage's target list.
enum class PHType { Red_0 = 0, Blue_1 = 1, Purple_2 = 2, Yellow_3 = 3, Green_4 = 4 };

// Registers the enumerations above by name.
void RegisterLevelEnums(TypeRegistry& types);

}  // namespace sw
