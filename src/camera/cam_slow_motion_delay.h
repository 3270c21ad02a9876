#pragma once
// Slow motion asked for by stage events: the global time scale at 0.3 for a duration of real
// time, with the process-wide flag that pitches sounds and holds the armed characters' fire.
// A pause (time scale 0) starts the duration again; something that restores normal speed
// while it runs (leaving the pause panel) is set back to slow. Deaths' requests are accepted
// and ignored.

#include "platform/reflect/type_builder.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"
#include "platform/time/routine.h"

namespace sw {

class GlobalVars;

class CamSlowMotionDelay : public Component {
public:
    static constexpr float kSlowTimeScale = 0.3f;

    float slowMotionTimeScale = 0.2f;  // authored; no running operation reads it
    Ref<GlobalVars> _globalVars;       // found on first use

    // Slows the world for duration [s, real time]; a second call starts over with its duration.
    void SlowMotionEffect(float duration);
    // Ends slow motion at once: the flag cleared, the global time scale back to 1.
    void EndMotionEffect();
    // Accepted and ignored: deaths ask for it, nothing slows.
    void StartSlowMotionDelay(float duration);

    static void Describe(TypeBuilder<CamSlowMotionDelay>& t);

private:
    Routine SlowMotionEffectTime(float duration);
    GlobalVars* Globals();
};

}  // namespace sw
