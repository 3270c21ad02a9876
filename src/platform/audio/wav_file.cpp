/*
 * Turns WAV bytes into 16-bit samples and back. ParseWav walks the chunks to find the format and
 * the sample data, checks the format fields, and only then converts sample by sample through
 * ToInt16; a rejected file goes out through Fail with the clip left at its defaults. ReadWav loads
 * a file and hands its bytes to ParseWav, while WriteWav saves what EncodeWav builds. Integers are
 * put together byte by byte in little-endian order, whatever the host's own order.
 */
#include "platform/audio/wav_file.h"

#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>

namespace sw {

namespace {

constexpr uint16_t kFormatPcm = 1;
constexpr uint16_t kFormatFloat = 3;
constexpr uint16_t kFormatExtensible = 0xFFFE;

uint16_t U16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
uint32_t U32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
           (static_cast<uint32_t>(p[3]) << 24);
}

void Put16(std::vector<uint8_t>& out, uint16_t v) {
    out.push_back(static_cast<uint8_t>(v & 0xFF));
    out.push_back(static_cast<uint8_t>(v >> 8));
}
void Put32(std::vector<uint8_t>& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>((v >> (8 * i)) & 0xFF));
}
void PutTag(std::vector<uint8_t>& out, const char* tag) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(tag[i]));
}

WavReadResult Fail(AudioStatus status, std::string message) {
    WavReadResult r;
    r.status = status;
    r.message = std::move(message);
    return r;
}

// Scales one sample to 16 bits. The format and bits must have passed ParseWav's checks, because
// the float branch reads 4 bytes whatever bits says and the default case takes any other size as
// 32-bit.
int16_t ToInt16(const uint8_t* p, uint16_t format, uint16_t bits) {
    if (format == kFormatFloat) {
        float f;
        std::memcpy(&f, p, 4);
        // NaN would pass through the clamp, and lround has no defined result for it, so non-finite
        // samples become silence.
        if (!std::isfinite(f)) f = 0.0f;
        // 1.0 becomes 32767 and -1.0 becomes -32767; louder input is clipped rather than wrapped.
        return static_cast<int16_t>(std::lround(std::clamp(f, -1.0f, 1.0f) * 32767.0f));
    }
    switch (bits) {
        // Silence is 128 here: 128 gives 0, 0 gives -32768 and 255 gives 32512.
        case 8: return static_cast<int16_t>((static_cast<int>(p[0]) - 128) << 8);  // 8-bit WAV is unsigned
        case 16: return static_cast<int16_t>(U16(p));
        case 24: return static_cast<int16_t>(U16(p + 1));
        default: return static_cast<int16_t>(U16(p + 2));  // 32-bit: keep the top 16 bits
    }
}

}  // namespace

WavReadResult ParseWav(std::span<const uint8_t> bytes, const std::string& name) {
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 || std::memcmp(bytes.data() + 8, "WAVE", 4) != 0)
        return Fail(AudioStatus::BadFormat, "not a RIFF/WAVE file");

    uint16_t format = 0, channels = 0, bits = 0, blockAlign = 0;
    uint32_t sampleRate = 0;
    bool haveFormat = false;
    const uint8_t* data = nullptr;
    size_t dataSize = 0;

    size_t at = 12;
    // Needs room for a whole 8-byte chunk header, which also keeps available from going below
    // zero.
    while (at + 8 <= bytes.size()) {
        const uint8_t* chunk = bytes.data() + at;
        const uint32_t size = U32(chunk + 4);
        const size_t bodyAt = at + 8;
        const size_t available = bytes.size() - bodyAt;
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            // Unlike the data chunk, a cut-off format chunk is refused, because the fields below
            // are read straight from it.
            if (size < 16 || size > available) return Fail(AudioStatus::BadFormat, "format chunk too short");
            const uint8_t* f = chunk + 8;
            format = U16(f);
            channels = U16(f + 2);
            sampleRate = U32(f + 4);
            blockAlign = U16(f + 12);
            bits = U16(f + 14);
            if (format == kFormatExtensible) {
                if (size < 40) return Fail(AudioStatus::BadFormat, "extensible format chunk too short");
                format = U16(f + 24);  // first two bytes of the sub-format GUID
            }
            haveFormat = true;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            data = chunk + 8;
            dataSize = std::min<size_t>(size, available);  // a truncated last chunk keeps what is there
        }
        // An odd size of 5 moves on by 8 + 5 + 1 = 14 bytes.
        at = bodyAt + size + (size & 1u);  // chunks are padded to even sizes
        // The two chunks may come in either order; the walk ends once both are found.
        if (data && haveFormat) break;
    }

    if (!haveFormat) return Fail(AudioStatus::BadFormat, "no format chunk");
    if (!data) return Fail(AudioStatus::BadFormat, "no data chunk");
    if (format != kFormatPcm && format != kFormatFloat)
        return Fail(AudioStatus::BadFormat, "compressed WAV (format " + std::to_string(format) + ")");
    if (channels < 1 || channels > 2) return Fail(AudioStatus::BadFormat, "only mono and stereo are supported");
    if (format == kFormatFloat ? bits != 32 : (bits != 8 && bits != 16 && bits != 24 && bits != 32))
        return Fail(AudioStatus::BadFormat, "unsupported sample size " + std::to_string(bits));
    if (sampleRate < 1000 || sampleRate > 192000)
        return Fail(AudioStatus::BadFormat, "sample rate out of range");
    const size_t bytesPerSample = bits / 8;
    // Also rules out a blockAlign of 0 before the division below, since both factors are at least
    // 1 here. 16-bit stereo must give 2 * 2 = 4.
    if (blockAlign != bytesPerSample * channels) return Fail(AudioStatus::BadFormat, "block alignment mismatch");

    WavReadResult result;
    result.clip.name = name;
    result.clip.sampleRate = static_cast<int>(sampleRate);
    result.clip.channels = channels;
    // A partial frame at the end is dropped: 10 bytes at 4 per frame give 2 frames.
    const size_t frames = dataSize / blockAlign;
    result.clip.samples.resize(frames * channels);
    for (size_t i = 0; i < frames * channels; ++i)
        result.clip.samples[i] = ToInt16(data + i * bytesPerSample, format, bits);
    return result;
}

WavReadResult ReadWav(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return Fail(AudioStatus::NotFound, "cannot open " + path);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    WavReadResult result = ParseWav(bytes, path);
    if (result.status != AudioStatus::Ok) result.message = path + ": " + result.message;
    return result;
}

std::vector<uint8_t> EncodeWav(const ClipData& clip) {
    const uint32_t dataBytes = static_cast<uint32_t>(clip.samples.size() * 2);
    const uint16_t channels = static_cast<uint16_t>(clip.channels);
    std::vector<uint8_t> out;
    // 44 is the header: 12 bytes up to the WAVE tag, 24 for the format chunk, 8 for the data
    // chunk's tag and size.
    out.reserve(44 + dataBytes);
    PutTag(out, "RIFF");
    // The RIFF size leaves out its own tag and size field, so 200 data bytes give 236 in a
    // 244-byte file.
    Put32(out, 36 + dataBytes);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    Put32(out, 16);
    Put16(out, kFormatPcm);
    Put16(out, channels);
    Put32(out, static_cast<uint32_t>(clip.sampleRate));
    Put32(out, static_cast<uint32_t>(clip.sampleRate) * channels * 2);
    Put16(out, static_cast<uint16_t>(channels * 2));
    Put16(out, 16);
    PutTag(out, "data");
    Put32(out, dataBytes);
    for (int16_t s : clip.samples) Put16(out, static_cast<uint16_t>(s));
    return out;
}

bool WriteWav(const std::string& path, const ClipData& clip) {
    const std::vector<uint8_t> bytes = EncodeWav(clip);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

}  // namespace sw
