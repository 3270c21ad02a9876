#include "feedback/colorable_voices.h"

#include "core/global_vars.h"
#include "play/level_services.h"
#include "platform/audio/audio_source.h"
#include "platform/log/log.h"

namespace sw {

void ColorableVoices::SetGamePlayManager(LevelServices* gpm) { _gamePlayManager = gpm; }

void ColorableVoices::Speech(int /*id*/) {
    if (!warned_) log::Warn("ColorableVoices.Speech: voices are not built yet");
    warned_ = true;
}

void ColorableVoices::StopTalking() {
    if (_source) _source->Stop();
}

void ColorableVoices::Describe(TypeBuilder<ColorableVoices>& t) {
    t.Field("AudioList", &ColorableVoices::AudioList);
    t.Field("_source", &ColorableVoices::_source);
    t.Field("sfxVolume", &ColorableVoices::sfxVolume);
    t.Field("globalVars", &ColorableVoices::globalVars);
    t.Op("Speech", &ColorableVoices::Speech);
    t.Op("StopTalking", &ColorableVoices::StopTalking);
}

}  // namespace sw
