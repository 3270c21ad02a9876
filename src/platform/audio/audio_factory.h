#pragma once
// Chooses the audio backend: the sound device through OpenAL Soft when asked
// for and available, otherwise NullAudio, announced with one log line.

#include <memory>
#include <string>

#include "platform/audio/audio.h"

namespace sw {

enum class AudioBackendChoice : uint8_t {
    Device,     // OpenAL Soft; falls back to NullAudio when no device opens
    Null,       // NullAudio (headless runs)
    Recording,  // RecordingAudio (tests)
    Mixing,     // MixingAudio (headless runs that write what is heard to a file)
};

struct AudioCreateResult {
    std::unique_ptr<AudioService> audio;  // never empty
    bool fellBack = false;                // a device was asked for and none opened
    std::string reason;                   // why the device did not open
};

struct AudioOptions {
    AudioBackendChoice backend = AudioBackendChoice::Device;
    std::string deviceName;  // empty: the default device
};

// Creates the audio service the options ask for.
AudioCreateResult CreateAudioService(const AudioOptions& options);

}  // namespace sw
