#pragma once
// Enumerations of the painters and the colorable props, carried by the stage records and the
// painting components.

namespace sw {

class TypeRegistry;

enum class PainterStartBehaviour { Random = 0, Idle = 1, Wander = 2 };
enum class FollowerType { Painter = 0, Soldier = 1 };
// Painting is declared for the authored data; no painter enters it (painting is a flag).
enum class PainterState { idle = 0, Wander = 1, Following = 2, ReadyToPainting = 3, Painting = 4, Death = 5 };
enum class TargetType { None = 0, Charecter = 1, Colorable = 2 };

enum class ColorableState { Live = 0, Dead = 1 };
enum class RewardType { None = 0, Dollar = 1 };
// The kind of a prop's fill sound; nothing depends on it.
enum class FillSoundSFXType { Metal = 0, Building = 1 };

// Registers the enumerations above by name.
void RegisterPaintingEnums(TypeRegistry& types);

}  // namespace sw
