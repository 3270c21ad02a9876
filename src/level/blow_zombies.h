#pragma once
// Blows up the zombies of a list of placements when an authored event says so (a barrel
// going off); the blasts are not the player's, so they pay nothing.

#include <vector>

#include "platform/reflect/type_builder.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace sw {

class Object;

class BlowZombies : public Component {
public:
    std::vector<Ref<Object>> staticZombieSetup;  // objects that each carry a StaticZombieSetup

    // Blows apart the zombie of every listed placement.
    void BlowThem();

    static void Describe(TypeBuilder<BlowZombies>& t);
};

}  // namespace sw
