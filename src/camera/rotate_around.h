#pragma once
// Spins its object a full turn about the world's up axis every 5 s, for ever (a tween).

#include "platform/reflect/type_builder.h"
#include "platform/scene/component.h"

namespace sw {

class RotateAround : public Component {
public:
    void OnStarted() override;

    static void Describe(TypeBuilder<RotateAround>&) {}
};

}  // namespace sw
