#pragma once
// The game's whole sound bank as recipes: every clip's resource path, what it is
// for, and how to make it. Deterministic: each recipe seeds its own noise.

#include <functional>
#include <string>
#include <vector>

#include "platform/audio/audio_types.h"
#include "sfxgen/synth.h"

namespace sw::sfx {

struct SoundSpec {
    std::string name;     // resource path, e.g. "Sounds/Weapons/PistolShot1"; the file adds ".wav"
    std::string purpose;  // what the game plays it for
    bool loop = false;    // made to repeat seamlessly (music)
    std::function<Signal()> make;
};

// Returns every clip of the bank, effects first, then music.
std::vector<SoundSpec> SoundBank();
// Returns the effect recipes (weapons, impacts, ambience, interface, voices).
std::vector<SoundSpec> EffectSounds();
// Returns the music loops, one or more per stage type.
std::vector<SoundSpec> MusicLoops();
// Renders a recipe to 16-bit samples (clipped to the range).
ClipData Render(const SoundSpec& sound);

}  // namespace sw::sfx
