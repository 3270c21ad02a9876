#include "feedback/side_kick_voices.h"

#include "core/global_vars.h"
#include "play/level_services.h"
#include "platform/audio/audio_source.h"
#include "platform/log/log.h"

namespace sw {

void SideKickVoices::SetGamePlayManager(LevelServices* gpm) { _gamePlayManager = gpm; }

void SideKickVoices::Speech(int /*id*/) {
    if (!warned_) log::Warn("SideKickVoices.Speech: voices are not built yet");
    warned_ = true;
}

void SideKickVoices::StopTalking() {
    if (_source) _source->Stop();
}

void SideKickVoices::Describe(TypeBuilder<SideKickVoices>& t) {
    t.Field("AudioList", &SideKickVoices::AudioList);
    t.Field("_sideKick", &SideKickVoices::_sideKick);
    t.Field("_source", &SideKickVoices::_source);
    t.Field("sfxVolume", &SideKickVoices::sfxVolume);
    t.Field("globalVars", &SideKickVoices::globalVars);
    t.Op("Speech", &SideKickVoices::Speech);
    t.Op("StopTalking", &SideKickVoices::StopTalking);
}

}  // namespace sw
