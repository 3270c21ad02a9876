/*
 * Joins the effect and music recipes into one list, and turns a recipe's float signal into a mono
 * 16-bit clip.
 */
#include "sfxgen/sound_bank.h"

#include <algorithm>
#include <cmath>

namespace sw::sfx {

std::vector<SoundSpec> SoundBank() {
    std::vector<SoundSpec> bank = EffectSounds();
    for (SoundSpec& m : MusicLoops()) bank.push_back(std::move(m));
    return bank;
}

ClipData Render(const SoundSpec& sound) {
    const Signal s = sound.make();
    ClipData clip;
    clip.name = sound.name;
    clip.sampleRate = kSampleRate;
    clip.channels = 1;
    clip.samples.resize(s.size());
    // Clamping comes first so that 1.2 becomes 32767 instead of overflowing int16_t.
    for (size_t i = 0; i < s.size(); ++i)
        clip.samples[i] = static_cast<int16_t>(std::lround(std::clamp(s[i], -1.0f, 1.0f) * 32767.0f));
    return clip;
}

}  // namespace sw::sfx
