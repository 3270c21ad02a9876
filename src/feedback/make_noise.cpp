/*
 * Runs a fixed pool of audio sources for numbered effects. OnCreated builds three parallel lists,
 * the sources, their tags and their base volumes, and one index addresses all three. PlaySFX gets
 * a source for each matching entry from ChooseSource, which uses the tag's id to recognise an
 * effect already playing. OnUpdate resets the tags of idle sources and rescales the playing ones
 * from their base volumes.
 */
#include "feedback/make_noise.h"

#include <algorithm>

#include "core/game_config.h"
#include "core/game_datas.h"
#include "core/global_vars.h"
#include "core/sound_source_spawner.h"
#include "feedback/audio_tag.h"
#include "platform/audio/audio_source.h"
#include "platform/scene/object.h"
#include "platform/scene/world.h"

namespace sw {

void MakeNoise::OnCreated() {
    globalVars = world().FindObjectOfType<GlobalVars>();
    // Clearing first keeps a repeated call from growing the lists.
    _sources.clear();
    _audiotagss.clear();
    for (int i = 0; i < _sourceCount; ++i) {
        AudioSource* source = SoundSourceSpawner::Spawn(*this);
        AudioTag* tag = source->object().GetComponent<AudioTag>();
        _sources.emplace_back(source);
        _audiotagss.emplace_back(tag ? tag : source->object().AddComponent<AudioTag>());
    }
    baseVolumes_.assign(_sources.size(), 0.0f);
}

namespace {
// With no state holder or no player record, effects count as on.
bool EffectsOn(const GlobalVars* g) { return !g || !g->gameData || g->gameData->soundOn; }
}  // namespace

float MakeNoise::EffectsVolume() const {
    return globalVars && globalVars->gameData ? globalVars->gameData->soundFXVolume : 1.0f;
}

void MakeNoise::OnUpdate() {
    if (!globalVars) globalVars = world().FindObjectOfType<GlobalVars>();
    if (!EffectsOn(globalVars.get())) {
        StopAllSounds();
        return;
    }
    const float effects = EffectsVolume();
    for (size_t i = 0; i < _sources.size(); ++i) {
        AudioSource* s = _sources[i].get();
        if (!s) continue;
        if (!s->isPlaying()) {
            if (_audiotagss[i]) _audiotagss[i]->_id = -1;
        } else {
            // The pause panel's slider is heard at once, not only by the next effect.
            s->SetVolume(baseVolumes_[i] * effects);
        }
    }
}

// The walk ends at the first source that is idle or already tagged with id. With sources 0 and 1
// busy with effects 5 and 7, a request for 7 stops source 1 and reuses it, while a request for 9
// moves on to the next idle one.
size_t MakeNoise::ChooseSource(int id, const std::vector<size_t>& takenNow) {
    for (size_t i = 0; i < _sources.size(); ++i) {
        AudioSource* s = _sources[i].get();
        AudioTag* tag = _audiotagss[i].get();
        // A source an earlier entry of this same request took keeps playing: every entry is heard.
        if (!s || std::find(takenNow.begin(), takenNow.end(), i) != takenNow.end()) continue;
        if (!s->isPlaying()) {
            if (tag) tag->_id = id;
            return i;
        }
        if (tag && tag->_id == id) {
            s->Stop();
            return i;
        }
    }
    // Index 0 is valid here because PlaySFX returns early on an empty pool.
    return 0;  // every source busy with other effects: the first one is taken, its tag kept
}

void MakeNoise::PlaySFX(int id) {
    if (!globalVars) globalVars = world().FindObjectOfType<GlobalVars>();
    if (id == 0) return;
    // Recorded before the checks on the setting and the pool, so both lists also hold requests
    // that made no sound.
    played_.push_back(id);
    history_.push_back({id, world().clock().realtimeSinceStartup()});
    if (!EffectsOn(globalVars.get())) return;
    if (_sources.empty()) return;
    const bool slow = globalVars && globalVars->slowMotionEffect;
    const float slowPitch = slow && globalVars->gameConfig ? globalVars->gameConfig->slowMoPitch : 1.0f;
    std::vector<size_t> takenNow;
    for (AudioClips& entry : AudioList) {
        if (entry.id != id) continue;
        const size_t i = ChooseSource(id, takenNow);
        takenNow.push_back(i);
        AudioSource* s = _sources[i].get();
        if (!s) continue;
        // Kept without the effects volume so that OnUpdate can apply the current one: entry volume
        // 0.8, sfxVolume 1 and effects volume 0.5 play at 0.4.
        baseVolumes_[i] = entry.volume * sfxVolume;
        s->SetVolume(baseVolumes_[i] * EffectsVolume());
        s->SetLoop(entry.loop);
        // A pitch below 0.1, such as 0, is played as 1. Slow motion then multiplies the result, so
        // pitch 1.2 with a slow pitch of 0.5 gives 0.6.
        s->SetPitch((entry.pitch < 0.1f ? 1.0f : entry.pitch) * (slow ? slowPitch : 1.0f));
        s->SetClip(entry.NextClip(clipChoice_));
        s->Play();
    }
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
