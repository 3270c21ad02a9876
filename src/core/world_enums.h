#pragma once
// Enumerations of the collectibles, magnets, breakables and props (32-bit, stored by value).

#include "core/level_enums.h"  // PHType, shared with the stage records

namespace sw {

class TypeRegistry;

// How a pickup reaches its collector point.
enum class CollectType : int { Automatic = 0, WithPlayer = 1, running = 2 };
// What a pickup counts as.
enum class CollectibleType : int { Dollar = 0, Gem = 1, Coin = 2 };
enum class MarbleTypeName : int { StandartMarble = 0, SpecialMarble = 1 };

enum class BreakableState : int { Live = 0, Dead = 1 };
// A prop's material: chooses its impact sound and effect.
enum class EnvironmentObjMaterial : int { none = 0, stone = 1, plastic = 2, metal = 3, glass = 4, wood = 5 };
// A prop's physics reaction to shots and blasts.
enum class Forcing : int { none = 0, light = 1, normal = 2 };

// Registers the enumerations above by name.
void RegisterWorldEnums(TypeRegistry& types);

}  // namespace sw
