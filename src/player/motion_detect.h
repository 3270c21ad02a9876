#pragma once
// Turns the movement of its object into a wobble amplitude written into a material's "_Amp"
// (the storm cloud quivers while the player moves and settles when it stands).

#include "platform/reflect/type_builder.h"
#include "platform/scene/component.h"
#include "platform/scene/math.h"
#include "platform/scene/ref.h"

namespace sw {

class MeshRenderer;

class MotionDetect : public Component {
public:
    Ref<MeshRenderer> targetMat;  // its material in slot 0 gets "_Amp"
    float sensitivity = 1;
    float decayRate = 0.2f;  // [1/s]; squared, it is subtracted each second
    Vec3 lastPos{0, 0, 0};
    Vec3 speedVec{0, 0, 0};
    Quat lastRot{1, 0, 0, 0};
    Quat rotVec{1, 0, 0, 0};
    float maxAmplitude = 10;
    float amp = 0;
    float movementDelta = 0;

    void OnStarted() override;
    void OnUpdate() override;

    static void Describe(TypeBuilder<MotionDetect>& t);
};

}  // namespace sw
