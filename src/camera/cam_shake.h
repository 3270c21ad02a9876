#pragma once
// The camera shake requested by strikes, blasts and events.
// (Being built: this first form holds the operation others call.)

#include "platform/reflect/type_builder.h"
#include "platform/scene/component.h"

namespace sw {

class CamShake : public Component {
public:
    bool randomize = false;
    float _time = 0;

    // Requests a shake of `intensity` for `time` [s]; shakeY adds the vertical axis.
    void Shake(float intensity, bool shakeY, float time);

    static void Describe(TypeBuilder<CamShake>& t);
};

}  // namespace sw
