#pragma once
// The camera shake requested by strikes, blasts and animation events. A request records its
// time and leaves the camera where it is: the hand-held sway of the follow camera is the
// only camera motion. The curves (time, value keys per axis) and randomize are authored.

#include <vector>

#include "platform/reflect/type_builder.h"
#include "platform/scene/component.h"
#include "platform/scene/math.h"

namespace sw {

class CamShake : public Component {
public:
    std::vector<Vec2> camShakeY;  // keys (time [0..1], offset [m])
    std::vector<Vec2> camShakeX;
    std::vector<Vec2> camShakeZ;
    bool randomize = false;
    float _time = 0;  // [s] of the latest request

    // Requests a shake of intensity for time [s]; shakeY adds the vertical axis.
    void Shake(float intensity, bool shakeY, float time);
    // Returns -1 or 1 with equal chance.
    float RandomSign();

    static void Describe(TypeBuilder<CamShake>& t);
};

}  // namespace sw
