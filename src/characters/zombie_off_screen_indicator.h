#pragma once
// The arrow at the screen's edge that points to a zombie out of view.
// (Being built: the zombie switches it off at its death; the arrow comes with the indicators.)

#include "platform/reflect/type_builder.h"
#include "platform/scene/component.h"

namespace sw {

class ZombieOffScreenIndicator : public Component {
public:
    float distance = 16;  // [m]

    // Not built yet: logs once.
    void OnUpdate() override;

    static void Describe(TypeBuilder<ZombieOffScreenIndicator>& t) {
        t.Field("distance", &ZombieOffScreenIndicator::distance);
    }

private:
    bool warned_ = false;
};

}  // namespace sw
