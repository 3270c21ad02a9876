// MixingAudio: what it writes is what a listener would hear — levels follow volume, distance
// and the listener volume, pitch changes speed and height together, loops keep going, and
// nothing playing is exact silence.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "audio_test_clips.h"
#include "platform/audio/mixing_audio.h"
#include "platform/audio/wav_file.h"

namespace sw {
namespace {

// Plays a tone of known pitch and level through MixingAudio and measures the samples it wrote. The
// track grows only while Run steps the clock, so a test starts a sound, runs, and measures a
// slice; for a later sound it notes the track size first. The helpers reduce a slice to its level,
// its wave count or its last audible sample. This rate turns sample indexes into seconds, so it
// has to equal the rate of the mix.
constexpr int kRate = 22050;

// Root mean square over [from, to). The sum is kept in double so thousands of small squares do not
// lose precision. An empty range gives 0 instead of a division by zero.
float Rms(const std::vector<float>& t, size_t from, size_t to) {
    double sum = 0;
    for (size_t i = from; i < to && i < t.size(); ++i) sum += double(t[i]) * t[i];
    return to > from ? static_cast<float>(std::sqrt(sum / double(to - from))) : 0.0f;
}

// Counts upward zero crossings in [from, to): twice the frequency's worth per second halves.
int Crossings(const std::vector<float>& t, size_t from, size_t to) {
    int n = 0;
    // Each step looks back at t[i - 1], so it begins one past from. The comparison adds 1 for a
    // rise through zero and 0 otherwise, which counts one per wave.
    for (size_t i = from + 1; i < to && i < t.size(); ++i) n += t[i - 1] < 0 && t[i] >= 0;
    return n;
}

// The last sample index that is not silent, or 0.
size_t LastSound(const std::vector<float>& t) {
    // Tests before it decrements, so the unsigned index stops at 0 without wrapping and an empty
    // track skips the loop.
    for (size_t i = t.size(); i-- > 0;)
        if (t[i] != 0.0f) return i;
    return 0;
}

class MixingAudioTest : public ::testing::Test {
protected:
    void Run(float seconds) {
        // Whole frames only: 0.25 s is 15 steps, and any fraction of a frame is dropped.
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) audio.Step(1.0f / 60.0f);
    }
    MixingAudio audio;
    // Must stay below audio: members are initialised in order of declaration, and this one calls
    // it. At 22050 Hz a 441 Hz wave is exactly 50 samples long.
    ClipHandle tone = audio.CreateClip(testing::Tone("tone", 0.5f, 441.0f, 0.5f)).clip;
};

TEST_F(MixingAudioTest, NothingPlayingIsExactSilenceAndTimeKeepsRunning) {
    Run(1.0f);
    // A frame is 367.5 samples, so the mixer has to deal with halves; over 60 frames the total may
    // be off by 2 at most.
    ASSERT_NEAR(static_cast<float>(audio.track().size()), kRate, 2);
    EXPECT_EQ(LastSound(audio.track()), 0u);
}

TEST_F(MixingAudioTest, LevelFollowsSourceAndListenerVolume) {
    const SourceHandle s = audio.CreateSource();
    audio.SetClip(s, tone);
    audio.Play(s);
    Run(0.5f);
    const float full = Rms(audio.track(), 0, kRate / 4);
    // A sine of amplitude 0.5 has a level of 0.5 / sqrt(2), about 0.354.
    EXPECT_NEAR(full, 0.5f / std::sqrt(2.0f), 0.01f);
    audio.SetVolume(s, 0.5f);
    audio.SetListenerVolume(0.5f);
    audio.Play(s);
    const size_t from = audio.track().size();
    Run(0.25f);
    // The two volumes multiply: 0.5 * 0.5 leaves a quarter of the full level, about 0.088.
    EXPECT_NEAR(Rms(audio.track(), from, audio.track().size()), full * 0.25f, 0.01f);
}

TEST_F(MixingAudioTest, PitchSlowsAndLowersTogether) {
    const SourceHandle s = audio.CreateSource();
    audio.SetClip(s, tone);
    audio.SetPitch(s, 0.5f);
    audio.Play(s);
    Run(1.5f);
    // Half speed: the half-second tone lasts a second, an octave lower.
    EXPECT_NEAR(static_cast<float>(LastSound(audio.track())) / kRate, 1.0f, 0.02f);
    // 441 Hz at half speed is 220.5 Hz, so half a second holds about 110 waves; the integer 441 /
    // 4 is also 110.
    EXPECT_NEAR(Crossings(audio.track(), 0, kRate / 2), 441 / 4, 3);
    EXPECT_FALSE(audio.isPlaying(s));
}

TEST_F(MixingAudioTest, LoopsPlayOnAndOneShotsAddUp) {
    const SourceHandle s = audio.CreateSource();
    audio.SetClip(s, tone);
    audio.SetLoop(s, true);
    audio.Play(s);
    Run(2.0f);
    EXPECT_TRUE(audio.isPlaying(s));
    // From 1.5 s to 2 s the tone would be long over after a single pass, so a level here comes
    // from looping.
    EXPECT_GT(Rms(audio.track(), kRate * 3 / 2, kRate * 2), 0.3f);
    audio.Stop(s);
    const SourceHandle t = audio.CreateSource();
    audio.PlayOneShot(t, tone, 0.5f);
    audio.PlayOneShot(t, tone, 0.5f);  // the same tone twice in phase: the full level
    const size_t from = audio.track().size();
    Run(0.25f);
    EXPECT_NEAR(Rms(audio.track(), from, audio.track().size()), 0.5f / std::sqrt(2.0f), 0.01f);
}

TEST_F(MixingAudioTest, PlacedSoundsFadeWithDistance) {
    const SourceHandle near = audio.CreateSource(), far = audio.CreateSource();
    for (SourceHandle s : {near, far}) {
        audio.SetClip(s, tone);
        audio.SetSpatial(s, true);
    }
    // With the listener at the origin, the length of each position is its distance.
    audio.SetListenerPose({0, 0, 0}, Quat{});
    const float ref = audio::kReferenceDistance;
    audio.SetPosition(near, {0.5f * ref, 0, 0});  // inside the reference distance: full level
    audio.SetPosition(far, {10 * ref, 0, 0});
    audio.Play(near);
    Run(0.25f);
    const float nearLevel = Rms(audio.track(), 0, audio.track().size());
    // Silenced before the next sound starts, so each slice holds one sound only.
    audio.Stop(near);
    audio.Play(far);
    const size_t from = audio.track().size();
    Run(0.25f);
    // Level falls as reference over distance: at 10 times the reference it is 0.1 of the near
    // level, and below at 20 times it is 0.05.
    EXPECT_NEAR(Rms(audio.track(), from, audio.track().size()) / nearLevel, 0.1f, 0.01f);
    audio.Stop(far);
    audio.PlayClipAt(tone, {0, 0, 20 * ref}, 1.0f);
    const size_t at = audio.track().size();
    Run(0.25f);
    EXPECT_NEAR(Rms(audio.track(), at, audio.track().size()) / nearLevel, 0.05f, 0.01f);
}

TEST_F(MixingAudioTest, WritesWhatItMixedAndListsWhatStarted) {
    Run(0.5f);
    const SourceHandle s = audio.CreateSource();
    audio.SetClip(s, tone);
    audio.Play(s);
    Run(1.0f);
    ASSERT_EQ(audio.starts().size(), 1u);
    EXPECT_EQ(audio.starts()[0].clip, "tone");
    // The clock also runs through silence, so a sound started after the first half second is
    // listed at 0.5.
    EXPECT_NEAR(audio.starts()[0].seconds, 0.5, 0.02);
    EXPECT_NEAR(audio.starts()[0].end, 1.0, 0.02) << "the half-second tone ended";
    const std::string file = (std::filesystem::path(::testing::TempDir()) / "sw-mix.wav").string();
    ASSERT_TRUE(audio.WriteTo(file));
    const WavReadResult read = ReadWav(file);
    ASSERT_EQ(read.status, AudioStatus::Ok) << read.message;
    EXPECT_EQ(read.clip.samples.size(), audio.track().size());
    EXPECT_EQ(read.clip.sampleRate, kRate);
    // The file stores 16-bit samples, one step being about 0.00003, so the tolerance allows
    // roughly three steps of rounding.
    EXPECT_NEAR(read.clip.samples[kRate / 2 + 200] / 32767.0f, audio.track()[kRate / 2 + 200], 1e-4f);
    EXPECT_FALSE(audio.WriteTo("/nonexistent-folder/x.wav"));
}

}  // namespace
}  // namespace sw
