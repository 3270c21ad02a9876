#pragma once
// The player's enumerations: which shoot/reload layer and aim solver FPS mode uses, and the
// body parts of a character's first-person hit zones.

#include <cstdint>

namespace sw {

enum class AnimatorMasks : int { UpperBody = 0, RightArm = 1 };

enum class TargetBodyPart : int { Body = 0, Head = 1, LUpArm = 2, LLowArm = 3, RUpArm = 4, RLowArm = 5, none = 6 };

}  // namespace sw
