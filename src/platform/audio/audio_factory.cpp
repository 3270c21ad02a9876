/*
 * Builds the audio service the options name and passes its ownership to the caller. Only the
 * device backend reports a failure to open; that failure becomes a silent NullAudio with a flag
 * and a reason, so the caller still gets a working service.
 */
#include "platform/audio/audio_factory.h"

#include "platform/audio/mixing_audio.h"
#include "platform/audio/null_audio.h"
#include "platform/audio/openal_audio.h"
#include "platform/audio/recording_audio.h"
#include "platform/log/log.h"

namespace sw {

AudioCreateResult CreateAudioService(const AudioOptions& options) {
    AudioCreateResult result;
    switch (options.backend) {
        case AudioBackendChoice::Null: result.audio = std::make_unique<NullAudio>(); break;
        case AudioBackendChoice::Recording: result.audio = std::make_unique<RecordingAudio>(); break;
        case AudioBackendChoice::Mixing: result.audio = std::make_unique<MixingAudio>(); break;
        case AudioBackendChoice::Device: {
            OpenAlAudio::OpenResult opened = OpenAlAudio::Open({.deviceName = options.deviceName});
            if (opened.audio) {
                // Read the name before the move below, which leaves opened.audio empty.
                log::Info("audio: playing on '" + opened.audio->deviceName() + "'");
                result.audio = std::move(opened.audio);
            } else {
                log::Warn("audio: " + opened.message + "; continuing without sound");
                result.audio = std::make_unique<NullAudio>();
                // Lets callers tell this NullAudio from one that was asked for.
                result.fellBack = true;
                result.reason = opened.message;
            }
            break;
        }
    }
    return result;
}

}  // namespace sw
