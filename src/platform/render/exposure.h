#pragma once
// How the GL renderer exposes light, so that a frame never turns white: a light's intensity
// is soft-clamped above a knee (a sun of 100, the thunder flash, lights like one of 3), and a
// lit surface's colour runs through a filmic shoulder that leaves darker values as they are
// and bends bright ones toward white without reaching it. The shaders carry the same curve
// (ShaderDefines); these functions are its reference on the CPU.

#include <string>

namespace sw {

class Exposure {
public:
    // Intensities up to the knee pass unchanged; above it they approach the ceiling.
    static constexpr float kLightKnee = 2.0f;
    static constexpr float kLightCeiling = 3.0f;
    // Colour channels up to the knee pass unchanged; above it they approach 1.
    static constexpr float kToneKnee = 0.6f;

    // Returns the intensity a light shines with [>= 0] for its set intensity [>= 0].
    static float LightIntensity(float intensity);
    // Returns the displayed value [0, 1) of a lit colour channel [>= 0].
    static float ToneMap(float channel);
    // Returns GLSL defines and the ToneMap function the mesh shaders use.
    static std::string ShaderDefines();
};

}  // namespace sw
