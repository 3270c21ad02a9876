#pragma once
// The UFO flying multiplier game that a stage event switches on.
// (Being built: this first form holds the switch the stage events set.)

#include "platform/reflect/type_builder.h"
#include "platform/scene/component.h"

namespace sw {

class X1X2GameController : public Component {
public:
    bool run = false;

    static void Describe(TypeBuilder<X1X2GameController>& t);
};

}  // namespace sw
