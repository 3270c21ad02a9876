#include "feedback/player_voice.h"

#include "core/global_vars.h"
#include "platform/audio/audio_source.h"
#include "platform/log/log.h"
#include "play/player_state.h"

namespace sw {

void PlayerVoice::Speech(int /*id*/) {
    if (!warned_) log::Warn("PlayerVoice.Speech: voices are not built yet");
    warned_ = true;
}

void PlayerVoice::StopTalking() {
    if (_source) _source->Stop();
}

void PlayerVoice::Describe(TypeBuilder<PlayerVoice>& t) {
    t.Field("AudioList", &PlayerVoice::AudioList);
    t.Field("_player", &PlayerVoice::_player);
    t.Field("_source", &PlayerVoice::_source);
    t.Field("sfxVolume", &PlayerVoice::sfxVolume);
    t.Field("globalVars", &PlayerVoice::globalVars);
    t.Op("Speech", &PlayerVoice::Speech);
    t.Op("StopTalking", &PlayerVoice::StopTalking);
}

}  // namespace sw
