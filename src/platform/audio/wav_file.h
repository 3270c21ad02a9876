#pragma once
// Reading and writing WAV files (RIFF/WAVE, PCM). Reads 8/16/24/32-bit integer
// PCM and 32-bit float, mono or stereo, skipping chunks it does not know, and
// converts the samples to 16 bits; writes 16-bit PCM. No library.

#include <cstdint>
#include <span>
#include <string>

#include "platform/audio/audio_types.h"

namespace sw {

struct WavReadResult {
    AudioStatus status = AudioStatus::Ok;
    ClipData clip;
    std::string message;  // what is wrong with the file
};

// Parses WAV bytes; the clip gets the given name.
WavReadResult ParseWav(std::span<const uint8_t> bytes, const std::string& name);
// Reads a WAV file; the clip's name is the path.
WavReadResult ReadWav(const std::string& path);
// Serialises a clip as a 16-bit PCM WAV.
std::vector<uint8_t> EncodeWav(const ClipData& clip);
// Writes a clip to a file as 16-bit PCM; returns false when the file cannot be written.
bool WriteWav(const std::string& path, const ClipData& clip);

}  // namespace sw
