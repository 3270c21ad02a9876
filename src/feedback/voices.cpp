/*
 * Turns a line number into sound on one spawned source. Speech records the request, checks source,
 * sound setting, silence and overlap, sets volume, loop and pitch for the first entry with that
 * id, and hands the clip to Say. Subclasses shape this through the virtual hooks, while OnUpdate
 * cuts a playing line once sound is switched off.
 */
#include "feedback/voices.h"

#include <algorithm>

#include "core/game_datas.h"
#include "core/global_vars.h"
#include "core/sound_source_spawner.h"
#include "platform/audio/audio_source.h"
#include "platform/scene/object.h"
#include "platform/scene/world.h"

namespace sw {

Voices::Voices(std::string typeName) : typeName_(std::move(typeName)) {}

void Voices::OnCreated() {
    globalVars = world().FindObjectOfType<GlobalVars>();
    _source = SoundSourceSpawner::Spawn(*this);
}

bool Voices::SoundOn() const { return !globalVars || !globalVars->gameData || globalVars->gameData->soundOn; }

void Voices::OnUpdate() {
    if (!globalVars) globalVars = world().FindObjectOfType<GlobalVars>();
    if (_source && _source->isPlaying() && !SoundOn()) _source->Stop();
}

void Voices::Speech(int id) {
    asked_.push_back(id);
    if (!globalVars) globalVars = world().FindObjectOfType<GlobalVars>();
    if (!_source || !SoundOn() || Silenced()) return;
    if (_source->isPlaying() && !MayOverlap()) return;
    auto entry = std::find_if(AudioList.begin(), AudioList.end(), [id](const AudioClips& e) { return e.id == id; });
    if (entry == AudioList.end()) return;
    const float effects = globalVars && globalVars->gameData ? globalVars->gameData->soundFXVolume : 1.0f;
    // Set when a line starts: entry volume 1, sfxVolume 0.5 and effects volume 0.8 give 0.4, and a
    // later change of the effects volume waits for the next line.
    _source->SetVolume(entry->volume * sfxVolume * effects);
    _source->SetLoop(entry->loop);
    const std::string& clip = entry->NextClip(clipChoice_);
    if (SlowsDown()) {
        const bool slow = globalVars && globalVars->slowMotionEffect;
        // From pitch 1, two lines in slow motion get 0.5 and then 0.25; the first line after it
        // resets to 1.
        _source->SetPitch(slow ? _source->pitch() * 0.5f : 1.0f);
    }
    Say(*entry, clip);
}

void Voices::Say(const AudioClips&, const std::string& clip) { _source->PlayOneShot(clip); }

void Voices::StopTalking() {
    if (_source) _source->Stop();
}

}  // namespace sw
