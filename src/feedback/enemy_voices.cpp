#include "feedback/enemy_voices.h"

#include "core/global_vars.h"
#include "play/level_services.h"
#include "platform/audio/audio_source.h"
#include "platform/log/log.h"

namespace sw {

void EnemyVoices::SetGamePlayManager(LevelServices* gpm) { _gamePlayManager = gpm; }

void EnemyVoices::Speech(int /*id*/) {
    if (!warned_) log::Warn("EnemyVoices.Speech: voices are not built yet");
    warned_ = true;
}

void EnemyVoices::StopTalking() {
    if (_source) _source->Stop();
}

void EnemyVoices::Describe(TypeBuilder<EnemyVoices>& t) {
    t.Field("AudioList", &EnemyVoices::AudioList);
    t.Field("_enemy", &EnemyVoices::_enemy);
    t.Field("_source", &EnemyVoices::_source);
    t.Field("sfxVolume", &EnemyVoices::sfxVolume);
    t.Field("globalVars", &EnemyVoices::globalVars);
    t.Op("Speech", &EnemyVoices::Speech);
    t.Op("StopTalking", &EnemyVoices::StopTalking);
}

}  // namespace sw
