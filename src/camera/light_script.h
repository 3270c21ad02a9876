#pragma once
// Makes the light on its object flicker like a flame (a random intensity around the one it
// had) and/or blink (a lit light goes out now and then and comes back soon), ten times a
// second from half a second on.

#include "platform/reflect/type_builder.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace sw {

class Light;

class LightScript : public Component {
public:
    Ref<Light> _light;        // the light on the same object, found when created
    bool blink = false;
    bool flame = false;
    float defaultInst = 0;    // the light's intensity when created

    void OnCreated() override;
    // Sets a random intensity in [0.5, 1.5] × defaultInst.
    void FlameLight();
    // Toggles the light with chance 1/10 when lit and 1/2 when out.
    void BlinkLight();

    static void Describe(TypeBuilder<LightScript>& t);
};

}  // namespace sw
