#pragma once
// The demo scene's one behaviour: turns its object and bobs it, and reports once a
// second of game time, so a headless run shows the world ticking.

#include "platform/scene/component.h"
#include "platform/reflect/type_builder.h"

namespace sw {

class Spinner : public Component {
public:
    float degreesPerSecond = 90.0f;
    float bobHeight = 0.25f;
    bool report = false;

    void OnStarted() override;
    void OnUpdate() override;
    void Report();

    static void Describe(TypeBuilder<Spinner>& t);

private:
    float baseY_ = 0;
    int reports_ = 0;
};

}  // namespace sw
