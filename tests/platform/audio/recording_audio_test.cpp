// RecordingAudio lists what played, with the volume and pitch it was heard at.

#include <gtest/gtest.h>

#include "audio_test_clips.h"
#include "platform/audio/recording_audio.h"

namespace sw {
namespace {

// Checks the list that RecordingAudio builds while sounds are triggered. Each test gets a fresh
// backend with two clips, acts on sources, and then reads records() or asks isPlaying. Step moves
// the backend's time on, which sets the step number on later records and decides when a clip has
// ended.
class RecordingAudioTest : public ::testing::Test {
protected:
    // Must stay the first member: the initialisers of shot and voice call CreateClip on it, and
    // members are initialised in declaration order.
    RecordingAudio audio;
    ClipHandle shot = audio.CreateClip(testing::Tone("Sounds/Weapons/PistolShot1", 0.2f)).clip;
    ClipHandle voice = audio.CreateClip(testing::Tone("Sounds/Voices/Grunt1", 0.5f)).clip;
};

TEST_F(RecordingAudioTest, PlayRecordsTheSourcesPitchAndVolume) {
    const SourceHandle s = audio.CreateSource();
    audio.SetClip(s, shot);
    audio.SetVolume(s, 0.6f);
    audio.SetPitch(s, 1.0f * 0.5f);  // slow-motion pitch
    audio.SetLoop(s, true);
    audio.Play(s);

    ASSERT_EQ(audio.records().size(), 1u);
    const AudioRecord& r = audio.records()[0];
    EXPECT_EQ(r.kind, AudioRecord::Kind::Play);
    EXPECT_EQ(r.source, s);
    EXPECT_EQ(r.clip, "Sounds/Weapons/PistolShot1");
    EXPECT_FLOAT_EQ(r.volume, 0.6f);
    EXPECT_FLOAT_EQ(r.pitch, 0.5f);
    EXPECT_TRUE(r.loop);
}

TEST_F(RecordingAudioTest, OneShotVolumeIsScaledBySourceVolume) {
    const SourceHandle s = audio.CreateSource();
    audio.SetVolume(s, 0.5f);
    audio.PlayOneShot(s, voice, 0.5f);
    ASSERT_EQ(audio.records().size(), 1u);
    EXPECT_EQ(audio.records()[0].kind, AudioRecord::Kind::OneShot);
    // The one-shot's own volume times the source's: 0.5 * 0.5 = 0.25.
    EXPECT_FLOAT_EQ(audio.records()[0].volume, 0.25f);
    EXPECT_FALSE(audio.records()[0].loop);
}

TEST_F(RecordingAudioTest, PlayAtRecordsPositionAndVolume) {
    audio.SetListenerVolume(0.0f);
    audio.PlayClipAt(shot, {1, 2, 3}, 0.1f);
    ASSERT_EQ(audio.records().size(), 1u);
    const AudioRecord& r = audio.records()[0];
    EXPECT_EQ(r.kind, AudioRecord::Kind::PlayAt);
    EXPECT_EQ(r.position, Vec3(1, 2, 3));
    EXPECT_FLOAT_EQ(r.volume, 0.1f);
    // The listener volume has its own field and is not multiplied in: volume stays 0.1 although
    // the listener hears nothing, and the sound is still recorded and counted as playing.
    EXPECT_EQ(r.listenerVolume, 0.0f);
    EXPECT_EQ(audio.placedSoundsPlaying(), 1);
}

TEST_F(RecordingAudioTest, StopIsRecordedOnlyWhenSomethingPlayed) {
    const SourceHandle s = audio.CreateSource();
    audio.SetClip(s, shot);
    audio.Stop(s);  // not playing: nothing to record
    EXPECT_TRUE(audio.records().empty());
    audio.Play(s);
    audio.Step(1.0f / 60.0f);
    audio.Stop(s);
    ASSERT_EQ(audio.records().size(), 2u);
    EXPECT_EQ(audio.records()[1].kind, AudioRecord::Kind::Stop);
    // One Step call came before this Stop, so the record carries step 1.
    EXPECT_EQ(audio.records()[1].step, 1);
}

TEST_F(RecordingAudioTest, NothingToPlayRecordsNothing) {
    const SourceHandle s = audio.CreateSource();
    audio.Play(s);                           // no clip
    audio.PlayOneShot(s, ClipHandle{777});   // unknown clip
    // The clip is valid here, so the source handle alone is the reason that nothing is recorded.
    audio.PlayOneShot(SourceHandle{555}, shot);
    EXPECT_TRUE(audio.records().empty());
}

TEST_F(RecordingAudioTest, LowerPitchPlaysLonger) {
    const SourceHandle s = audio.CreateSource();
    audio.SetClip(s, shot);  // 0.2 s
    audio.SetPitch(s, 0.5f); // heard for 0.4 s
    audio.Play(s);
    // At normal pitch the clip would have ended after 0.2 s, so still playing at 18/60 = 0.3 s
    // shows the stretch.
    for (int i = 0; i < 18; ++i) audio.Step(1.0f / 60.0f);  // 0.3 s
    EXPECT_TRUE(audio.isPlaying(s));
    for (int i = 0; i < 8; ++i) audio.Step(1.0f / 60.0f);   // 0.433 s
    EXPECT_FALSE(audio.isPlaying(s));
}

}  // namespace
}  // namespace sw
