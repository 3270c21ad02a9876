#include "feedback/voices.h"

#include "core/global_vars.h"
#include "platform/audio/audio_source.h"
#include "platform/log/log.h"

namespace sw {

Voices::Voices(std::string typeName) : typeName_(std::move(typeName)) {}

void Voices::Speech(int /*id*/) {
    if (!warned_) log::Warn(typeName_ + ".Speech: voices are not built yet");
    warned_ = true;
}

void Voices::StopTalking() {
    if (_source) _source->Stop();
}

}  // namespace sw
