#pragma once
// ColorableTarget: what a projectile that breaks on colorable props finds on the prop it
// struck. Its hit entry point is not built yet, so ShotTargets only records the hit.
// ColorableController implements it.

#include "platform/scene/component.h"

namespace sw {

class ColorableTarget : public Component {};

}  // namespace sw
