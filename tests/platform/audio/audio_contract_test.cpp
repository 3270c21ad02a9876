// One contract for every audio backend: OpenAL Soft (on its null driver, which
// mixes in real time into nothing), NullAudio, RecordingAudio and MixingAudio. The stand-ins
// advance by Step(); the device advances by waiting.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <thread>

#include "audio_test_clips.h"
#include "platform/audio/mixing_audio.h"
#include "platform/audio/null_audio.h"
#include "platform/audio/openal_audio.h"
#include "platform/audio/recording_audio.h"

namespace sw {
namespace {

// Runs one set of tests against four audio backends, each test on a service newly made by its
// parameter. The fixture gives every test a 0.1 s clip and a 5 s clip, so that one ends within a
// short wait and the other outlasts it. Tests act through handles and read the state back, using
// Advance whenever playback has to move on. Advance hides the one difference between backends: the
// device runs in real time and needs sleep, the others move by Step alone.
struct Backend {
    std::string name;
    std::function<std::unique_ptr<AudioService>()> make;
    // Tells Advance to sleep as well as step. Left false for a real-time backend, the frames would
    // pass in an instant and short clips would still be playing.
    bool realTime = false;
};

std::unique_ptr<AudioService> OpenNullDevice() {
    setenv("ALSOFT_DRIVERS", "null", 1);  // before OpenAL Soft reads its configuration
    auto opened = OpenAlAudio::Open({});
    // The audio is a member of a local, so it is not moved implicitly on return; a unique_ptr
    // needs the explicit move.
    return std::move(opened.audio);
}

class AudioContractTest : public ::testing::TestWithParam<Backend> {
protected:
    void SetUp() override {
        audio = GetParam().make();
        // A fatal failure in SetUp keeps the test body from running, so no test dereferences a
        // null service.
        ASSERT_NE(audio, nullptr) << "OpenAL Soft's null driver did not open";
        shortClip = Make(testing::Tone("short", 0.1f));
        longClip = Make(testing::Tone("long", 5.0f));
    }

    // Uses EXPECT because the ASSERT macros work only in functions returning void. On failure the
    // test goes on with whatever handle came back.
    ClipHandle Make(const ClipData& data) {
        const ClipResult r = audio->CreateClip(data);
        EXPECT_EQ(r.status, AudioStatus::Ok) << r.message;
        return r.clip;
    }

    // Lets `seconds` of playback pass, in small frames as a game would.
    void Advance(float seconds) {
        // For 0.4 s this makes about 24 frames. A sleep may last longer than asked but not
        // shorter, so at least the requested time passes on the device.
        const float frame = 1.0f / 60.0f;
        for (float t = 0; t < seconds; t += frame) {
            if (GetParam().realTime) std::this_thread::sleep_for(std::chrono::duration<float>(frame));
            audio->Step(frame);
        }
    }

    std::unique_ptr<AudioService> audio;
    ClipHandle shortClip;
    ClipHandle longClip;
};

TEST_P(AudioContractTest, NewSourceHasDefaults) {
    const SourceHandle s = audio->CreateSource();
    EXPECT_TRUE(audio->IsValid(s));
    EXPECT_FALSE(audio->clip(s).valid());
    EXPECT_EQ(audio->volume(s), 1.0f);
    EXPECT_EQ(audio->pitch(s), 1.0f);
    EXPECT_FALSE(audio->loop(s));
    EXPECT_FALSE(audio->spatial(s));
    EXPECT_FALSE(audio->isPlaying(s));
}

TEST_P(AudioContractTest, SettingsReadBackClamped) {
    const SourceHandle s = audio->CreateSource();
    struct Case { float set; float volume; float pitch; };
    // One number is set as both volume and pitch, and each is clamped to its own range: volume to
    // 0..1, pitch to 0.01..3. So 7 reads back as 1 and 3, and -1 as 0 and 0.01. Pitch never
    // reaches zero, at which a sound would not end.
    const Case cases[] = {{0.25f, 0.25f, 0.25f}, {2.0f, 1.0f, 2.0f}, {-1.0f, 0.0f, 0.01f}, {7.0f, 1.0f, 3.0f}};
    for (const Case& c : cases) {
        audio->SetVolume(s, c.set);
        audio->SetPitch(s, c.set);
        EXPECT_EQ(audio->volume(s), c.volume) << c.set;
        EXPECT_EQ(audio->pitch(s), c.pitch) << c.set;
    }
    audio->SetLoop(s, true);
    audio->SetSpatial(s, true);
    audio->SetPosition(s, {1, 2, 3});
    EXPECT_TRUE(audio->loop(s));
    EXPECT_TRUE(audio->spatial(s));
    EXPECT_EQ(audio->position(s), Vec3(1, 2, 3));
    // The listener volume has the same upper limit as a source: 3 becomes 1.
    audio->SetListenerVolume(3.0f);
    EXPECT_EQ(audio->listenerVolume(), 1.0f);
    audio->SetListenerVolume(0.0f);
    EXPECT_EQ(audio->listenerVolume(), 0.0f);
}

// A source without a clip is an ordinary state, so Play must leave it stopped rather than fail.
TEST_P(AudioContractTest, PlayWithoutClipDoesNothing) {
    const SourceHandle s = audio->CreateSource();
    audio->Play(s);
    EXPECT_FALSE(audio->isPlaying(s));
}

TEST_P(AudioContractTest, PlayAndStop) {
    const SourceHandle s = audio->CreateSource();
    audio->SetClip(s, longClip);
    EXPECT_EQ(audio->clip(s), longClip);
    audio->Play(s);
    // True straight after Play, before any step: callers may ask in the same frame.
    EXPECT_TRUE(audio->isPlaying(s));
    Advance(0.05f);
    EXPECT_TRUE(audio->isPlaying(s));
    audio->Stop(s);
    EXPECT_FALSE(audio->isPlaying(s));
    EXPECT_EQ(audio->clip(s), longClip);  // stopping keeps the clip
}

TEST_P(AudioContractTest, ShortClipEndsUnlessLooping) {
    const SourceHandle once = audio->CreateSource();
    const SourceHandle looped = audio->CreateSource();
    audio->SetClip(once, shortClip);
    audio->SetClip(looped, shortClip);
    audio->SetLoop(looped, true);
    audio->Play(once);
    audio->Play(looped);
    // Four times the clip's length, which leaves room for a device that starts or reports late.
    Advance(0.4f);
    EXPECT_FALSE(audio->isPlaying(once));
    EXPECT_TRUE(audio->isPlaying(looped));
    audio->SetLoop(looped, false);  // the current pass ends, then it stops
    Advance(0.4f);
    EXPECT_FALSE(audio->isPlaying(looped));
}

// Only a different clip stops playback. Setting the same one again must be harmless, so callers
// can do it without checking first.
TEST_P(AudioContractTest, ChangingTheClipStopsTheSource) {
    const SourceHandle s = audio->CreateSource();
    audio->SetClip(s, longClip);
    audio->Play(s);
    audio->SetClip(s, longClip);  // the same clip: keeps playing
    EXPECT_TRUE(audio->isPlaying(s));
    audio->SetClip(s, shortClip);
    EXPECT_FALSE(audio->isPlaying(s));
    EXPECT_EQ(audio->clip(s), shortClip);
}

TEST_P(AudioContractTest, OneShotPlaysOverTheSourceWithoutChangingItsClip) {
    const SourceHandle s = audio->CreateSource();
    audio->SetClip(s, longClip);
    // isPlaying covers one-shots too: the source's own clip is never started here, yet it counts
    // as playing until both have ended.
    audio->PlayOneShot(s, shortClip, 0.5f);
    audio->PlayOneShot(s, shortClip, 0.5f);  // overlapping one-shots are fine
    EXPECT_TRUE(audio->isPlaying(s));
    EXPECT_EQ(audio->clip(s), longClip);
    Advance(0.4f);
    EXPECT_FALSE(audio->isPlaying(s));

    audio->PlayOneShot(s, longClip);
    EXPECT_TRUE(audio->isPlaying(s));
    audio->Stop(s);  // stop ends one-shots too
    EXPECT_FALSE(audio->isPlaying(s));
}

// These sounds belong to no source and return no handle, so all that can be checked is that an
// existing source stays idle and that running them to their end does no harm.
TEST_P(AudioContractTest, PlayClipAtLeavesSourcesAlone) {
    const SourceHandle s = audio->CreateSource();
    audio->PlayClipAt(shortClip, {10, 0, 5}, 0.1f);
    audio->PlayClipAt(ClipHandle{9999}, {0, 0, 0}, 1.0f);  // unknown clip: ignored
    EXPECT_FALSE(audio->isPlaying(s));
    Advance(0.2f);
}

// A handle may outlive its source. After the destroy, setters and play calls are ignored and
// getters answer as for nothing: not playing, no clip.
TEST_P(AudioContractTest, DestroyedSourceIsIgnored) {
    const SourceHandle s = audio->CreateSource();
    audio->SetClip(s, longClip);
    audio->Play(s);
    audio->DestroySource(s);
    EXPECT_FALSE(audio->IsValid(s));
    EXPECT_FALSE(audio->isPlaying(s));
    audio->SetVolume(s, 0.5f);
    audio->Play(s);
    audio->PlayOneShot(s, shortClip);
    EXPECT_FALSE(audio->clip(s).valid());
    // A default handle was never given out and must not match any source.
    EXPECT_FALSE(audio->IsValid(SourceHandle{}));
}

TEST_P(AudioContractTest, ClipInfoAndLoadErrors) {
    const ClipInfo info = audio->clipInfo(shortClip);
    EXPECT_EQ(info.name, "short");
    // The tone holds 2205 samples at 22050 Hz, which is 0.1 s; the tolerance allows about 22
    // samples.
    EXPECT_NEAR(info.duration, 0.1f, 1e-3f);
    EXPECT_EQ(info.channels, 1);
    EXPECT_TRUE(audio->clipInfo(ClipHandle{12345}).name.empty());

    EXPECT_EQ(audio->LoadClip("/nonexistent/clip.wav").status, AudioStatus::NotFound);
    ClipData bad;
    // Six channels is the format error; the call must report it as a status instead of throwing.
    bad.channels = 6;
    EXPECT_EQ(audio->CreateClip(bad).status, AudioStatus::BadFormat);
}

TEST_P(AudioContractTest, ManySoundsAtOnceDoNotFail) {
    std::vector<SourceHandle> sources;
    for (int i = 0; i < 40; ++i) sources.push_back(audio->CreateSource());
    // 600 sounds start with no time between them, so a backend with limited voices has to cope.
    // With 40 sources, number 0 gets a one-shot at i = 0, 40 and so on up to 280.
    for (int i = 0; i < 300; ++i) {
        audio->PlayOneShot(sources[i % sources.size()], shortClip);
        audio->PlayClipAt(shortClip, {float(i), 0, 0}, 0.5f);
    }
    EXPECT_TRUE(audio->isPlaying(sources[0]));
    Advance(0.4f);
    // After the wait none may be stuck: a source whose sound found no voice must also come to
    // rest.
    for (SourceHandle s : sources) EXPECT_FALSE(audio->isPlaying(s));
}

// Each maker runs in SetUp, once per test, so no state passes between tests. The last function
// supplies the suffix of the test names, which must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Backends, AudioContractTest,
    ::testing::Values(Backend{"openal", OpenNullDevice, true},
                      Backend{"null", [] { return std::make_unique<NullAudio>(); }, false},
                      Backend{"recording", [] { return std::make_unique<RecordingAudio>(); }, false},
                      Backend{"mixing", [] { return std::make_unique<MixingAudio>(); }, false}),
    [](const ::testing::TestParamInfo<Backend>& info) { return info.param.name; });

}  // namespace
}  // namespace sw
