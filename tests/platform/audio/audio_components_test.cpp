// The audio component layer in tiny worlds: AudioSource fields authored in a
// template or set by code reach the audio service (a RecordingAudio here), the
// AudioSystem steps it in Present, and AudioListener sets the global volume.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "audio_test_clips.h"
#include "platform/audio/audio_listener.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/clip_library.h"
#include "platform/audio/recording_audio.h"
#include "platform/audio/wav_file.h"
#include "platform/log/log.h"
#include "platform/scene/object.h"
#include "platform/scene/transform.h"
#include "platform/scene/world.h"
#include "support/world_runner.h"

namespace sw {
namespace {

namespace fs = std::filesystem;

// Runs AudioSource and AudioListener in a World whose audio service writes down what it is asked
// to play, so no sound device is needed. The suite writes two short WAV clips and one template to
// a temporary directory once, and each test gets its own World over them. A test sets a source up
// through the component, then reads the result back both from the component and from the service
// through the source's handle. Time passes only when frames are run, which makes the moment a clip
// ends predictable.
class AudioComponentsTest : public ::testing::Test {
protected:
    // The process id keeps test processes that run at the same time out of each other's files;
    // within one process the path stays the same from call to call.
    static fs::path Dir() { return fs::path(::testing::TempDir()) / ("audio_components_" + std::to_string(::getpid())); }

    static void SetUpTestSuite() {
        // Clears what an earlier run with the same process id may have left behind.
        fs::remove_all(Dir());
        fs::create_directories(Dir() / "clips/Sounds/Test");
        fs::create_directories(Dir() / "assets");
        // A clip's name is its path below the clips directory without the extension, here
        // "Sounds/Test/Short". It lasts 0.1 s so that a few frames outlive it; the 2 s clip
        // outlasts the frames run here.
        WriteWav((Dir() / "clips/Sounds/Test/Short.wav").string(), testing::Tone("", 0.1f));
        WriteWav((Dir() / "clips/Sounds/Test/Long.wav").string(), testing::Tone("", 2.0f));
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before a test reads it.
        std::ofstream(Dir() / "assets/Speaker.json") << R"({
  "kind": "template",
  "root": {
    "name": "Speaker",
    "components": [
      { "type": "AudioSource", "clip": "Sounds/Test/Long", "volume": 0.6, "pitch": 0.5,
        "loop": true, "playOnEnable": true, "spatial": false }
    ]
  }
})";
    }
    static void TearDownTestSuite() { fs::remove_all(Dir()); }

    AudioComponentsTest() : world(WorldOptions{Dir() / "assets"}) {
        // Ownership goes to Install with the unique_ptr; the fixture keeps only a plain pointer
        // for inspection. The cast holds because the service handed over on this line is a
        // RecordingAudio.
        audio = static_cast<RecordingAudio*>(
            &AudioSystem::Install(world, std::make_unique<RecordingAudio>(), {Dir() / "clips"}));
    }

    AudioSource* NewSource(const std::string& name = "Source") {
        return world.CreateObject(name)->AddComponent<AudioSource>();
    }

    World world;
    RecordingAudio* audio = nullptr;
};

TEST_F(AudioComponentsTest, ServicesAreReachableThroughTheWorld) {
    EXPECT_EQ(world.GetService<AudioService>(), audio);
    ASSERT_NE(world.GetService<ClipLibrary>(), nullptr);
    EXPECT_NE(world.GetSystem<AudioSystem>(), nullptr);
    // The fixture registers no types itself, so finding them shows that Install did.
    EXPECT_NE(world.types().Find("AudioSource"), nullptr);
    EXPECT_NE(world.types().Find("AudioListener"), nullptr);
}

TEST_F(AudioComponentsTest, AuthoredSourcePlaysOnEnableWithItsSettings) {
    Object* speaker = world.Instantiate("Speaker");
    AudioSource* source = speaker->GetComponent<AudioSource>();
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(source->clip(), "Sounds/Test/Long");
    EXPECT_TRUE(source->isPlaying());
    // Read straight after Instantiate with no frame run: playOnEnable takes effect inside that
    // call.
    ASSERT_EQ(audio->records().size(), 1u);
    const AudioRecord& r = audio->records()[0];
    EXPECT_EQ(r.kind, AudioRecord::Kind::Play);
    EXPECT_EQ(r.clip, "Sounds/Test/Long");
    EXPECT_FLOAT_EQ(r.volume, 0.6f);
    EXPECT_FLOAT_EQ(r.pitch, 0.5f);
    EXPECT_TRUE(r.loop);
}

TEST_F(AudioComponentsTest, DeactivationStopsAndReactivationPlaysAgain) {
    Object* speaker = world.Instantiate("Speaker");
    AudioSource* source = speaker->GetComponent<AudioSource>();
    speaker->SetActive(false);
    EXPECT_FALSE(source->isPlaying());
    source->Play();  // inactive: nothing
    EXPECT_FALSE(source->isPlaying());
    speaker->SetActive(true);
    EXPECT_TRUE(source->isPlaying());
    // Counts Play records only, each comparison adding 0 or 1. The two are the start on
    // Instantiate and the one on reactivation; had the call made while inactive gone through,
    // there would be three.
    int plays = 0;
    for (const AudioRecord& r : audio->records()) plays += r.kind == AudioRecord::Kind::Play;
    EXPECT_EQ(plays, 2);
}

TEST_F(AudioComponentsTest, CodeSettingsReachTheServiceAndReadBackClamped) {
    AudioSource* source = NewSource();
    source->SetClip("Sounds/Test/Long");
    // Above the range, so both the component and the service must report 1. The pitch below comes
    // to 0.25, which is in range and passes unchanged.
    source->SetVolume(1.7f);
    source->SetPitch(1.0f * 0.5f * 0.5f);
    source->SetLoop(true);
    EXPECT_EQ(source->volume(), 1.0f);
    EXPECT_FLOAT_EQ(source->pitch(), 0.25f);
    EXPECT_EQ(audio->volume(source->handle()), 1.0f);
    EXPECT_FLOAT_EQ(audio->pitch(source->handle()), 0.25f);
    EXPECT_TRUE(audio->loop(source->handle()));
    source->Play();
    EXPECT_TRUE(source->isPlaying());
    source->SetClip("Sounds/Test/Short");  // a different clip stops the source
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(source->clip(), "Sounds/Test/Short");
    EXPECT_EQ(audio->clipInfo(audio->clip(source->handle())).name, "Sounds/Test/Short");
}

TEST_F(AudioComponentsTest, ClipEndsAsTheWorldSteps) {
    AudioSource* source = NewSource();
    source->SetClip("Sounds/Test/Short");
    source->Play();
    // A frame here is 1/60 s: three make 0.05 s, half of the 0.1 s clip, and six more bring the
    // total to 0.15 s.
    testing::RunFrames(world, 3);
    EXPECT_TRUE(source->isPlaying());
    testing::RunFrames(world, 6);  // 0.15 s > 0.1 s
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioComponentsTest, OneShotIsLaidOverTheSource) {
    AudioSource* source = NewSource();
    source->SetClip("Sounds/Test/Long");
    source->SetVolume(0.5f);
    // The source's own clip is never started, so isPlaying is true because of the one-shot alone.
    // The recorded volume is the source's times the call's: 0.5 * 0.5 = 0.25.
    source->PlayOneShot("Sounds/Test/Short", 0.5f);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(source->clip(), "Sounds/Test/Long");
    ASSERT_EQ(audio->records().size(), 1u);
    EXPECT_EQ(audio->records()[0].kind, AudioRecord::Kind::OneShot);
    EXPECT_EQ(audio->records()[0].clip, "Sounds/Test/Short");
    EXPECT_FLOAT_EQ(audio->records()[0].volume, 0.25f);
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioComponentsTest, SpatialSourceFollowsItsObject) {
    AudioSource* source = NewSource();
    source->SetSpatial(true);
    source->transform().SetPosition({3, 0, 4});
    // The position is read only after a frame has run, which carries the object's place over to
    // the service.
    testing::RunFrames(world, 1);
    EXPECT_EQ(audio->position(source->handle()), Vec3(3, 0, 4));
    EXPECT_TRUE(audio->spatial(source->handle()));
}

TEST_F(AudioComponentsTest, GlobalVolumeScalesWhatPlays) {
    world.CreateObject("Camera")->AddComponent<AudioListener>();
    AudioListener::SetGlobalVolume(world, 0.0f);
    EXPECT_EQ(AudioListener::GlobalVolume(world), 0.0f);
    AudioSource* source = NewSource();
    source->SetClip("Sounds/Test/Short");
    source->Play();
    ASSERT_EQ(audio->records().size(), 1u);
    // The record holds the global volume in force when Play was called; a sound started at volume
    // 0 is still recorded.
    EXPECT_EQ(audio->records()[0].listenerVolume, 0.0f);
    AudioListener::SetGlobalVolume(world, 1.0f);
    EXPECT_EQ(audio->listenerVolume(), 1.0f);
}

TEST_F(AudioComponentsTest, OperationsAreCallableByName) {
    AudioSource* source = NewSource();
    source->SetClip("Sounds/Test/Long");
    EXPECT_TRUE(source->Call("Play"));
    EXPECT_TRUE(source->isPlaying());
    EXPECT_TRUE(source->Call("Stop"));
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioComponentsTest, MissingClipIsLoggedOnceAndPlaysNothing) {
    // Has to exist before the first SetClip, or the message for the missing clip could go by
    // uncaptured.
    log::LogCapture capture;
    AudioSource* a = NewSource("A");
    AudioSource* b = NewSource("B");
    a->SetClip("Sounds/Test/Nope");
    b->SetClip("Sounds/Test/Nope");
    a->Play();
    b->PlayOneShot("../outside");
    EXPECT_FALSE(a->isPlaying());
    EXPECT_FALSE(b->isPlaying());
    // Two sources name the same missing clip, and one of them also tries to play it, yet a single
    // message is logged.
    EXPECT_EQ(capture.Count("Sounds/Test/Nope"), 1);
    EXPECT_TRUE(audio->records().empty());
}

TEST_F(AudioComponentsTest, DestroyedObjectReleasesItsSource) {
    AudioSource* source = NewSource();
    // Copied out while the source is alive, since the component cannot be asked for it after its
    // object is destroyed.
    const SourceHandle handle = source->handle();
    EXPECT_TRUE(audio->IsValid(handle));
    world.Destroy(&source->object());
    testing::RunFrames(world, 1);
    EXPECT_FALSE(audio->IsValid(handle));
}

TEST(AudioComponentsWithoutServiceTest, SourceKeepsSettingsAndNeverPlays) {
    World world;
    // Registers the component types without installing a service. Settings then live in the
    // component alone, the handle stays invalid, Play has no effect and the global volume reads as
    // 1.
    AudioSystem::RegisterTypes(world.types());
    AudioSource* source = world.CreateObject("S")->AddComponent<AudioSource>();
    source->SetClip("Sounds/Test/Long");
    source->SetPitch(0.5f);
    source->Play();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(source->pitch(), 0.5f);
    EXPECT_FALSE(source->handle().valid());
    EXPECT_EQ(AudioListener::GlobalVolume(world), 1.0f);
}

}  // namespace
}  // namespace sw
