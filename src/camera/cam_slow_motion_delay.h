#pragma once
// Slow motion requested by deaths and stage events.
// (Being built: this first form accepts requests and changes nothing.)

#include "platform/reflect/type_builder.h"
#include "platform/scene/component.h"

namespace sw {

class CamSlowMotionDelay : public Component {
public:
    // Requests slow motion after a delay [s, scaled]; not built yet, so it logs once.
    void StartSlowMotionDelay(float delay);

    static void Describe(TypeBuilder<CamSlowMotionDelay>& t);

private:
    bool warned_ = false;
};

}  // namespace sw
