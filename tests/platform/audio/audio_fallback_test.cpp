// With no sound device the service falls back to NullAudio, announced with one log line.

#include <gtest/gtest.h>
#include <spdlog/sinks/ostream_sink.h>
#include <spdlog/spdlog.h>

#include <cstdlib>
#include <sstream>

#include "platform/audio/audio_factory.h"

namespace sw {
namespace {

int CountLines(const std::string& text) {
    int n = 0;
    for (char c : text) n += c == '\n';
    return n;
}

TEST(AudioFallbackTest, MissingDeviceFallsBackToNullWithOneLogLine) {
    setenv("ALSOFT_DRIVERS", "null", 1);
    std::ostringstream log;
    auto logger = std::make_shared<spdlog::logger>("capture", std::make_shared<spdlog::sinks::ostream_sink_mt>(log));
    auto previous = spdlog::default_logger();
    spdlog::set_default_logger(logger);

    AudioCreateResult result = CreateAudioService({.backend = AudioBackendChoice::Device,
                                                   .deviceName = "Stormwalk test: no such device"});
    spdlog::set_default_logger(previous);

    ASSERT_NE(result.audio, nullptr);
    EXPECT_TRUE(result.fellBack);
    EXPECT_EQ(result.audio->backendName(), "null");
    EXPECT_FALSE(result.reason.empty());
    EXPECT_EQ(CountLines(log.str()), 1) << log.str();
    EXPECT_NE(log.str().find("without sound"), std::string::npos);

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
