#pragma once
// Small clips made in code for the audio tests.

#include <cmath>
#include <string>

#include "platform/audio/audio_types.h"

namespace sw::testing {

// A sine tone of the given length [s] at 22050 Hz, mono.
inline ClipData Tone(const std::string& name, float seconds, float hz = 440.0f, float amplitude = 0.5f) {
    ClipData clip;
    clip.name = name;
    clip.sampleRate = 22050;
    clip.channels = 1;
    const int count = static_cast<int>(seconds * clip.sampleRate);
    clip.samples.resize(count);
    for (int i = 0; i < count; ++i)
        clip.samples[i] = static_cast<int16_t>(std::lround(
            amplitude * 32767.0f * std::sin(2.0f * 3.14159265f * hz * static_cast<float>(i) / clip.sampleRate)));
    return clip;
}

}  // namespace sw::testing
