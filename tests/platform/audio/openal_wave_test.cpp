// The OpenAL backend really mixes: OpenAL Soft's "wave" driver writes what it
// hears to a file, and a tone played at half volume shows up in it, quieter
// than at full volume, and silent under a listener volume of 0.

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <thread>

#include "audio_test_clips.h"
#include "platform/audio/openal_audio.h"
#include "platform/audio/wav_file.h"

namespace sw {
namespace {

// Plays a tone on a fresh device, returns the peak of what the wave driver wrote.
// OpenAL Soft reads its configuration once per process, so every run of a process writes the same file.
int PeakOfOutput(float volume, float listenerVolume) {
    const std::string dir = ::testing::TempDir();
    // Named by the process, so that two test runs on one machine do not share the files.
    const std::string stem = dir + "/stormwalk_openal_wave_" + std::to_string(::getpid());
    const std::string conf = stem + ".conf";
    const std::string out = stem + ".wav";
    std::ofstream(conf) << "[general]\ndrivers=wave\n[wave]\nfile=" << out << "\n";
    setenv("ALSOFT_CONF", conf.c_str(), 1);
    {
        auto opened = OpenAlAudio::Open({});
        EXPECT_NE(opened.audio, nullptr) << opened.message;
        if (!opened.audio) return -1;
        AudioService& audio = *opened.audio;
        const ClipHandle tone = audio.CreateClip(testing::Tone("tone", 0.3f, 440.0f, 0.8f)).clip;
        const SourceHandle s = audio.CreateSource();
        audio.SetListenerVolume(listenerVolume);
        audio.SetClip(s, tone);
        audio.SetVolume(s, volume);
        audio.Play(s);
        std::this_thread::sleep_for(std::chrono::milliseconds(450));
    }
    const WavReadResult r = ReadWav(out);
    EXPECT_EQ(r.status, AudioStatus::Ok) << r.message;
    int peak = 0;
    for (int16_t v : r.clip.samples) peak = std::max(peak, std::abs(static_cast<int>(v)));
    std::remove(conf.c_str());
    std::remove(out.c_str());
    return peak;
}

TEST(OpenAlWaveTest, VolumeScalesWhatIsMixed) {
    const int full = PeakOfOutput(1.0f, 1.0f);
    const int half = PeakOfOutput(0.5f, 1.0f);
    const int muted = PeakOfOutput(1.0f, 0.0f);
    EXPECT_GT(full, 5000);
    EXPECT_GT(half, full / 4);
    EXPECT_LT(half, full * 3 / 4);
    EXPECT_LT(muted, 50);
}

}  // namespace
}  // namespace sw
