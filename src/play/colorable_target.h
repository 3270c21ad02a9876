#pragma once
// ColorableTarget: what a projectile that breaks on colorable props finds on the prop it
// struck: its hit entry point, which fills the prop. ColorableController implements it.

#include "platform/scene/component.h"

namespace sw {

class ColorableTarget : public Component {
public:
    // Fills the prop by a hit of damage [health points]; nothing once it is painted.
    virtual void Hit(int damage) = 0;
};

}  // namespace sw
