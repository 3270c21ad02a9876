#pragma once
// Slides its object steadily toward its own left (a conveyor of props, drifting clouds).

#include "platform/reflect/type_builder.h"
#include "platform/scene/component.h"

namespace sw {

class Liner : public Component {
public:
    float speed = 0.7f;  // [m/s]

    void OnUpdate() override;

    static void Describe(TypeBuilder<Liner>& t) { t.Field("speed", &Liner::speed); }
};

}  // namespace sw
