#pragma once
// Slow motion requested by deaths and stage events.
// (Being built: this first form accepts requests and changes nothing.)

#include "platform/reflect/type_builder.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace sw {

class GlobalVars;

class CamSlowMotionDelay : public Component {
public:
    // Requests slow motion after a delay [s, scaled]; not built yet, so it logs once.
    void StartSlowMotionDelay(float delay);
    // Ends slow motion at once: the flag cleared, the global time scale back to 1.
    void EndMotionEffect();

    Ref<GlobalVars> _globalVars;  // found on first use

    static void Describe(TypeBuilder<CamSlowMotionDelay>& t);

private:
    bool warned_ = false;
};

}  // namespace sw
