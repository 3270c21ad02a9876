#include "platform/render/exposure.h"

#include <algorithm>
#include <cmath>

namespace sw {

namespace {

// Identity up to knee, then knee + room · (1 − e^(−(x − knee) / room)): continuous with slope 1
// at the knee, approaching knee + room.
float Shoulder(float x, float knee, float room) {
    if (x <= knee) return x;
    return knee + room * (1.0f - std::exp(-(x - knee) / room));
}

}  // namespace

float Exposure::LightIntensity(float intensity) {
    return Shoulder(std::max(intensity, 0.0f), kLightKnee, kLightCeiling - kLightKnee);
}

float Exposure::ToneMap(float channel) { return Shoulder(std::max(channel, 0.0f), kToneKnee, 1.0f - kToneKnee); }

std::string Exposure::ShaderDefines() {
    return "#define TONE_KNEE " + std::to_string(kToneKnee) +
           "\n"
           "vec3 ToneMap(vec3 c) {\n"
           "    vec3 room = vec3(1.0 - TONE_KNEE);\n"
           "    vec3 bent = TONE_KNEE + room * (1.0 - exp(-(c - TONE_KNEE) / room));\n"
           "    return mix(c, bent, step(vec3(TONE_KNEE), c));\n"
           "}\n";
}

}  // namespace sw
