/*
 * Notes requested sound ids in played_ and stops the sources it holds; it starts no sound.
 */
#include "feedback/make_noise.h"

#include "core/global_vars.h"
#include "platform/audio/audio_source.h"
#include "platform/log/log.h"

namespace sw {

void MakeNoise::PlaySFX(int id) {
    // Id 0 counts as no request: it is neither noted nor warned about.
    if (id == 0) return;
    // Noted on every call, repeats included, even after the warning has gone quiet.
    played_.push_back(id);
    if (!warned_) log::Warn("MakeNoise.PlaySFX: sound effects are not built yet");
    warned_ = true;
}

void MakeNoise::StopAllSounds() {
    for (auto& s : _sources)
        if (s) s->Stop();
}

void MakeNoise::Describe(TypeBuilder<MakeNoise>& t) {
    t.Field("_sourceCount", &MakeNoise::_sourceCount);
    t.Field("AudioList", &MakeNoise::AudioList);
    t.Field("sfxVolume", &MakeNoise::sfxVolume);
    t.Field("globalVars", &MakeNoise::globalVars);
    t.Op("PlaySFX", &MakeNoise::PlaySFX);
    t.Op("StopAllSounds", &MakeNoise::StopAllSounds);
}

}  // namespace sw
