#pragma once
// Analytics written to analytics.jsonl in the data folder, one line per event:
//   {"event":"level_completed","level":3,"score":120,"time":"2024-05-01T12:00:00Z"}
// ("score" is left out for level_started). Lines are appended and flushed at once,
// so a crash loses nothing already reported; a write failure is logged once.

#include <filesystem>
#include <functional>

#include "platform/device/analytics.h"
#include "platform/device/notification_types.h"

namespace sw {

class FileAnalytics : public AnalyticsService {
public:
    static constexpr const char* kFileName = "analytics.jsonl";
    using Now = std::function<WallClock::time_point()>;

    // Appends to dataDir/analytics.jsonl (the folder is created if missing).
    explicit FileAnalytics(std::filesystem::path dataDir, Now now = WallClock::now);

    const std::filesystem::path& file() const { return file_; }

protected:
    void Report(LevelEvent event, int level, std::optional<int> score) override;

private:
    std::filesystem::path file_;
    Now now_;
    bool warned_ = false;
};

}  // namespace sw
