#pragma once
// Forwards animation and editor events to the scene's camera shake.

#include "platform/reflect/type_builder.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace sw {

class CamShake;

class ShakeCamera : public Component {
public:
    float myValue = 0;
    Ref<CamShake> _camShake;

    // Finds the scene's camera shake.
    void SetupSC();
    // Shakes with `value` as intensity and time.
    void ShakeCam(float value);
    // Shakes with myValue as intensity and time.
    void ShakeCamMyValue();

    static void Describe(TypeBuilder<ShakeCamera>& t);
};

}  // namespace sw
