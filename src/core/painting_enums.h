#pragma once
// Enumerations of the painters that the stage records carry.

namespace sw {

class TypeRegistry;

enum class PainterStartBehaviour { Random = 0, Idle = 1, Wander = 2 };
enum class FollowerType { Painter = 0, Soldier = 1 };

// Registers the enumerations above by name.
void RegisterPaintingEnums(TypeRegistry& types);

}  // namespace sw
