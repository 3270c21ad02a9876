/*
 * Drives one looping audio source from the chosen stage track and the player record. PlayMusic
 * selects a track and starts it, then OnUpdate adjusts volume and pitch each frame. The musicEnd
 * flag switches OnUpdate between holding the track at its full volume and fading it; EndMusic sets
 * the flag and the next started track clears it.
 */
#include "core/give_me_the_music.h"

#include "core/game_config.h"
#include "core/game_datas.h"
#include "core/global_vars.h"
#include "core/sound_source_spawner.h"
#include "platform/audio/audio_source.h"
#include "platform/scene/object.h"
#include "platform/scene/world.h"

namespace sw {

void musicClass::Describe(TypeBuilder<musicClass>& t) {
    t.Field("clip", &musicClass::clip);
    t.Field("volume", &musicClass::volume);
}

void stageMusic::Describe(TypeBuilder<stageMusic>& t) {
    t.Field("name", &stageMusic::name);
    t.Field("music", &stageMusic::music);
}

void GiveMeTheMusic::OnCreated() {
    globalVars = world().FindObjectOfType<GlobalVars>();
    audioSource = SoundSourceSpawner::Spawn(*this);
    audioSource->SetLoop(true);
}

const stageMusic* GiveMeTheMusic::Track(int i) const {
    return i >= 0 && i < static_cast<int>(stageMusics.size()) ? &stageMusics[i] : nullptr;
}

float GiveMeTheMusic::MusicVolume() const {
    return globalVars && globalVars->gameData ? globalVars->gameData->musicVolume : 1.0f;
}

void GiveMeTheMusic::PlayMusic(int stageMusicInd) {
    // Looked up again because GlobalVars may not have existed when this component was created.
    if (!globalVars) globalVars = world().FindObjectOfType<GlobalVars>();
    const stageMusic* track = Track(stageMusicInd);
    // An authored list shorter than the stage types keeps the music as it is rather than
    // reading past the list.
    if (!track || !audioSource) return;
    // Stored before the early return below, so OnUpdate takes the volume of the requested entry
    // even when the same clip plays on.
    stageMusicIndGlobal = stageMusicInd;
    // A track that is fading is started again even when the clip is the same.
    if (audioSource->isPlaying() && audioSource->clip() == track->music.clip && !musicEnd) return;
    audioSource->SetClip(track->music.clip);
    currentVolume = track->music.volume * MusicVolume();
    audioSource->SetVolume(currentVolume);
    audioSource->Stop();
    musicEnd = false;
    audioSource->Play();
}

void GiveMeTheMusic::EndMusic() { musicEnd = true; }

void GiveMeTheMusic::OnUpdate() {
    if (!audioSource) return;
    if (!globalVars) globalVars = world().FindObjectOfType<GlobalVars>();
    const GameDatas* data = globalVars && globalVars->gameData ? globalVars->gameData.get() : nullptr;
    // Music switched off only mutes: the source is not stopped, and pitch and fade are left alone
    // until the switch is back on.
    if (data && !data->music) {
        audioSource->SetVolume(0);
        return;
    }
    const bool slow = globalVars && globalVars->slowMotionEffect && globalVars->gameConfig;
    audioSource->SetPitch(slow ? globalVars->gameConfig->slowMoPitch : 1.0f);
    if (!musicEnd) {
        const stageMusic* track = Track(stageMusicIndGlobal);
        currentVolume = (track ? track->music.volume : 0.0f) * MusicVolume();
        audioSource->SetVolume(currentVolume);
    } else {
        const float v = audioSource->volume();
        // Takes 0.35 of the remaining volume per second: from 0.8 with a 0.02 s frame it falls by
        // 0.0056 to 0.7944. The steps shrink with the volume, and the source is not stopped at the
        // end.
        audioSource->SetVolume(v + (0.0f - v) * 0.35f * world().clock().deltaTime());
    }
}

void GiveMeTheMusic::Describe(TypeBuilder<GiveMeTheMusic>& t) {
    t.Field("stageMusics", &GiveMeTheMusic::stageMusics);
    t.Field("audioSource", &GiveMeTheMusic::audioSource);
    t.Field("musicEnd", &GiveMeTheMusic::musicEnd);
    t.Field("globalVars", &GiveMeTheMusic::globalVars);
    t.Field("currentVolume", &GiveMeTheMusic::currentVolume);
    t.Field("stageMusicIndGlobal", &GiveMeTheMusic::stageMusicIndGlobal);
    t.Op("PlayMusic", &GiveMeTheMusic::PlayMusic);
    t.Op("EndMusic", &GiveMeTheMusic::EndMusic);
}

}  // namespace sw
