// Analytics: level events appended as JSON lines in the data folder.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>

#include "platform/device/file_analytics.h"
#include "platform/device/recording_analytics.h"

namespace sw {
namespace {

namespace fs = std::filesystem;

// Checks FileAnalytics by reading back the file it wrote, and RecordingAnalytics by the list it
// keeps in memory. A fixed clock handed to FileAnalytics makes the time text predictable. Lines
// returns an empty list when the file cannot be opened, so a missing file shows up as a wrong line
// count.
std::vector<std::string> Lines(const fs::path& file) {
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

TEST(AnalyticsTest, LevelEventsAreAppendedAsJsonLines) {
    const fs::path dir = fs::path(::testing::TempDir()) / ("analytics_" + std::to_string(::getpid()));
    // Leftovers must go first: the file is appended to, so old lines would change the count.
    fs::remove_all(dir);
    // 1,700,000,000 seconds after the Unix epoch is 2023-11-14 22:13:20 UTC.
    const auto now = [] { return WallClock::time_point(std::chrono::seconds(1'700'000'000)); };
    {
        FileAnalytics analytics(dir, now);
        analytics.LevelStarted(3);
        analytics.LevelCompleted(3, 120);
    }
    {
        FileAnalytics analytics(dir, now);  // a later run appends
        analytics.LevelFailed(4, 0);
    }
    const auto lines = Lines(dir / FileAnalytics::kFileName);
    ASSERT_EQ(lines.size(), 3u);
    // Compares the raw text, which also fixes the key order and spacing. A start event has no
    // score key.
    EXPECT_EQ(lines[0], R"({"event":"level_started","level":3,"time":"2023-11-14T22:13:20Z"})");
    EXPECT_EQ(lines[1], R"({"event":"level_completed","level":3,"score":120,"time":"2023-11-14T22:13:20Z"})");
    const auto failed = nlohmann::json::parse(lines[2]);
    EXPECT_EQ(failed["event"], "level_failed");
    EXPECT_EQ(failed["level"], 4);
    EXPECT_EQ(failed["score"], 0);
    fs::remove_all(dir);
}

TEST(AnalyticsTest, RecordingKeepsReports) {
    RecordingAnalytics analytics;
    analytics.LevelStarted(1);
    analytics.LevelCompleted(1, 55);
    analytics.LevelFailed(2, 0);
    // A missing score and a score of 0 are different values: a started level has none, a failed
    // one can have 0.
    const std::vector<AnalyticsRecord> expected = {
        {LevelEvent::Started, 1, std::nullopt},
        {LevelEvent::Completed, 1, 55},
        {LevelEvent::Failed, 2, 0},
    };
    EXPECT_EQ(analytics.records(), expected);
}

}  // namespace
}  // namespace sw
