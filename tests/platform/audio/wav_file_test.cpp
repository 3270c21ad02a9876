// The WAV reader and writer: round trip, the formats we convert, and damaged files.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>

#include "audio_test_clips.h"
#include "platform/audio/wav_file.h"

namespace sw {
namespace {

// Tests the WAV code through a real file written and read back, and through ParseWav on byte
// vectors put together by hand. Put16, Put32 and Tag append numbers and four-letter chunk names,
// and Wav strings them into a whole file, so a test chooses just format, channels, bits and data.
// The data chunk comes last, which lets tests damage a file by cutting bytes off its end.
void Put16(std::vector<uint8_t>& b, uint16_t v) { b.push_back(v & 0xFF); b.push_back(v >> 8); }
// Lowest byte first, as WAV stores numbers: 8000 is 0x1F40 and becomes 40 1F 00 00.
void Put32(std::vector<uint8_t>& b, uint32_t v) { for (int i = 0; i < 4; ++i) b.push_back((v >> (8 * i)) & 0xFF); }
void Tag(std::vector<uint8_t>& b, const char* t) { for (int i = 0; i < 4; ++i) b.push_back(t[i]); }

// Builds a WAV with the given format fields and raw data, with an odd-sized chunk before "fmt ".
std::vector<uint8_t> Wav(uint16_t format, uint16_t channels, uint16_t bits, const std::vector<uint8_t>& data) {
    std::vector<uint8_t> b;
    Tag(b, "RIFF");
    // The RIFF size stays 0, so the tests that expect Ok also show that the parser does not depend
    // on it.
    Put32(b, 0);
    Tag(b, "WAVE");
    Tag(b, "LIST");  // an unknown chunk of odd size, padded
    Put32(b, 3);
    // Three bytes of content and one pad byte, since RIFF chunks start at even offsets while the
    // size field still says 3. A reader that skipped just 3 bytes would look for "fmt " one byte
    // too early.
    b.insert(b.end(), {'a', 'b', 'c', 0});
    Tag(b, "fmt ");
    Put32(b, 16);
    Put16(b, format);
    Put16(b, channels);
    Put32(b, 8000);
    // Bytes per second, then bytes per frame: 16-bit stereo gives 8000 * 2 * 16 / 8 = 32000 and 4.
    Put32(b, 8000 * channels * bits / 8);
    Put16(b, channels * bits / 8);
    Put16(b, bits);
    Tag(b, "data");
    Put32(b, static_cast<uint32_t>(data.size()));
    b.insert(b.end(), data.begin(), data.end());
    return b;
}

TEST(WavFileTest, WrittenClipReadsBackIdentically) {
    const ClipData clip = testing::Tone("tone", 0.25f);
    const std::string path = ::testing::TempDir() + "/wav_roundtrip.wav";
    ASSERT_TRUE(WriteWav(path, clip));
    const WavReadResult read = ReadWav(path);
    ASSERT_EQ(read.status, AudioStatus::Ok) << read.message;
    EXPECT_EQ(read.clip.samples, clip.samples);
    EXPECT_EQ(read.clip.sampleRate, 22050);
    EXPECT_EQ(read.clip.channels, 1);
    EXPECT_EQ(read.clip.name, path);
    std::remove(path.c_str());
}

TEST(WavFileTest, SampleFormatsConvertTo16Bits) {
    struct Case { const char* what; uint16_t format; uint16_t bits; std::vector<uint8_t> data; int16_t first; int16_t second; };
    float half = 0.5f, minusOne = -1.0f;
    std::vector<uint8_t> floats(8);
    std::memcpy(floats.data(), &half, 4);
    std::memcpy(floats.data() + 4, &minusOne, 4);
    // 8-bit samples are centred on 128, so 255 becomes 127 << 8. Wider integers keep their top 16
    // bits: FF 34 12 is 0x1234FF and gives 0x1234. Floats are scaled by 32767 and rounded: 0.5
    // gives 16383.5, then 16384, and -1 gives -32767, not -32768.
    const Case cases[] = {
        {"8-bit unsigned", 1, 8, {128, 255}, 0, 127 << 8},
        {"16-bit", 1, 16, {0x34, 0x12, 0x00, 0x80}, 0x1234, -32768},
        {"24-bit", 1, 24, {0xFF, 0x34, 0x12, 0x00, 0x00, 0x80}, 0x1234, -32768},
        {"32-bit", 1, 32, {0, 0, 0x34, 0x12, 0, 0, 0, 0x80}, 0x1234, -32768},
        {"float", 3, 32, floats, 16384, -32767},
    };
    for (const Case& c : cases) {
        const WavReadResult r = ParseWav(Wav(c.format, 1, c.bits, c.data), "x");
        ASSERT_EQ(r.status, AudioStatus::Ok) << c.what << ": " << r.message;
        ASSERT_EQ(r.clip.samples.size(), 2u) << c.what;
        EXPECT_EQ(r.clip.samples[0], c.first) << c.what;
        EXPECT_EQ(r.clip.samples[1], c.second) << c.what;
    }
}

TEST(WavFileTest, StereoKeepsInterleavedFrames) {
    const WavReadResult r = ParseWav(Wav(1, 2, 16, {1, 0, 2, 0, 3, 0, 4, 0}), "s");
    ASSERT_EQ(r.status, AudioStatus::Ok);
    EXPECT_EQ(r.clip.channels, 2);
    EXPECT_EQ(r.clip.samples, (std::vector<int16_t>{1, 2, 3, 4}));
    // Duration counts frames, not samples: four samples in two channels are two frames at 8000 Hz.
    EXPECT_NEAR(r.clip.duration(), 2.0f / 8000.0f, 1e-7f);
}

TEST(WavFileTest, DamagedOrUnsupportedFilesAreRefused) {
    std::vector<uint8_t> noData = Wav(1, 1, 16, {});
    noData.resize(noData.size() - 8);  // drop the data chunk header
    // This and the next two files are each wrong in a single format field, so each refusal has one
    // possible cause.
    std::vector<uint8_t> compressed = Wav(2, 1, 16, {0, 0});
    std::vector<uint8_t> sixChannels = Wav(1, 6, 16, {0, 0});
    std::vector<uint8_t> odd = Wav(1, 1, 12, {0, 0});
    const std::vector<std::pair<const char*, std::vector<uint8_t>>> cases = {
        {"empty", {}},
        {"not riff", {'R', 'I', 'F', 'X', 0, 0, 0, 0, 'W', 'A', 'V', 'E'}},
        {"no data", noData},
        {"compressed", compressed},
        {"six channels", sixChannels},
        {"12-bit", odd},
    };
    for (const auto& [what, bytes] : cases) {
        const WavReadResult r = ParseWav(bytes, "bad");
        EXPECT_EQ(r.status, AudioStatus::BadFormat) << what;
        EXPECT_FALSE(r.message.empty()) << what;
    }
    // A file that cannot be found has its own status, apart from one with bad content.
    EXPECT_EQ(ReadWav("/nonexistent/x.wav").status, AudioStatus::NotFound);
}

TEST(WavFileTest, TruncatedDataKeepsWhatIsThere) {
    // Six data bytes less three leaves 1, 0, 2: one whole sample and half of the next. The header
    // still promises six bytes, and the half sample is dropped.
    std::vector<uint8_t> bytes = Wav(1, 1, 16, {1, 0, 2, 0, 3, 0});
    bytes.resize(bytes.size() - 3);  // cut the last sample and a half
    const WavReadResult r = ParseWav(bytes, "cut");
    ASSERT_EQ(r.status, AudioStatus::Ok);
    EXPECT_EQ(r.clip.samples, (std::vector<int16_t>{1}));
}

}  // namespace
}  // namespace sw
