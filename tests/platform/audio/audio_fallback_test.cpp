// With no sound device the service falls back to NullAudio, announced with one log line.

#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/audio/audio_factory.h"
#include "platform/log/log.h"

namespace sw {
namespace {

TEST(AudioFallbackTest, MissingDeviceFallsBackToNullWithOneLogLine) {
    setenv("ALSOFT_DRIVERS", "null", 1);
    log::LogCapture capture;
    AudioCreateResult result = CreateAudioService({.backend = AudioBackendChoice::Device,
                                                   .deviceName = "Stormwalk test: no such device"});

    ASSERT_NE(result.audio, nullptr);
    EXPECT_TRUE(result.fellBack);
    EXPECT_EQ(result.audio->backendName(), "null");
    EXPECT_FALSE(result.reason.empty());
    ASSERT_EQ(capture.lines().size(), 1u);
    EXPECT_EQ(capture.lines()[0].level, 'W');
    EXPECT_EQ(capture.Count("continuing without sound"), 1);

    // The fallback still behaves: sources keep their settings.
    const SourceHandle s = result.audio->CreateSource();
    result.audio->SetPitch(s, 0.5f);
    EXPECT_EQ(result.audio->pitch(s), 0.5f);
}

TEST(AudioFallbackTest, ChoicesGiveTheirBackends) {
    setenv("ALSOFT_DRIVERS", "null", 1);
    EXPECT_EQ(CreateAudioService({.backend = AudioBackendChoice::Null, .deviceName = ""}).audio->backendName(), "null");
    EXPECT_EQ(CreateAudioService({.backend = AudioBackendChoice::Recording, .deviceName = ""}).audio->backendName(), "recording");
    AudioCreateResult device = CreateAudioService({.backend = AudioBackendChoice::Device, .deviceName = ""});
    EXPECT_EQ(device.audio->backendName(), "openal");  // the null driver counts as a device
    EXPECT_FALSE(device.fellBack);
}

}  // namespace
}  // namespace sw
