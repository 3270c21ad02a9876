#pragma once
// Keeps its object facing the main camera (a sign or a sprite), mirrored on x so that a face
// authored toward +z reads the right way round.

#include "platform/reflect/type_builder.h"
#include "platform/scene/component.h"

namespace sw {

class LookAtCamera : public Component {
public:
    void OnStarted() override;
    void OnUpdate() override;

    static void Describe(TypeBuilder<LookAtCamera>&) {}
};

}  // namespace sw
