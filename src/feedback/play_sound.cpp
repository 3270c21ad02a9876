/*
 * Forwards effect requests to the noise player, which is looked up in the world on first use
 * unless one has already been set.
 */
#include "feedback/play_sound.h"

#include "feedback/make_noise.h"
#include "platform/scene/world.h"

namespace sw {

void PlaySound::SetupP(MakeNoise* mn) { makeNoise = mn; }

MakeNoise* PlaySound::Noise() {
    // When none is found, the request is dropped and the next call searches again.
    if (!makeNoise) makeNoise = world().FindObjectOfType<MakeNoise>();
    return makeNoise.get();
}

void PlaySound::PlaySoundFX(int id) {
    if (MakeNoise* mn = Noise()) mn->PlaySFX(id);
}

void PlaySound::PlayMySound() {
    if (soundInd != 0) PlaySoundFX(soundInd);
}

void PlaySound::Describe(TypeBuilder<PlaySound>& t) {
    t.Field("soundInd", &PlaySound::soundInd);
    t.Field("makeNoise", &PlaySound::makeNoise);
    t.Op("PlaySoundFX", &PlaySound::PlaySoundFX);
    t.Op("PlayMySound", &PlaySound::PlayMySound);
}

}  // namespace sw
