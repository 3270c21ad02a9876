#pragma once
// The analytics kit: level started, completed and failed, with the level number
// and a score. No network: FileAnalytics appends one JSON object per line to
// analytics.jsonl in the data folder; RecordingAnalytics keeps them for tests.
// Frame stage: called from components at any time.

#include <cstdint>
#include <optional>
#include <string>

namespace sw {

enum class LevelEvent : uint8_t { Started, Completed, Failed };

// Returns "level_started", "level_completed" or "level_failed".
const char* LevelEventName(LevelEvent event);

class AnalyticsService {
public:
    virtual ~AnalyticsService() = default;

    // Reports that a level began (no score).
    void LevelStarted(int level) { Report(LevelEvent::Started, level, std::nullopt); }
    // Reports that a level was won with a score.
    void LevelCompleted(int level, int score) { Report(LevelEvent::Completed, level, score); }
    // Reports that a level was lost with a score.
    void LevelFailed(int level, int score) { Report(LevelEvent::Failed, level, score); }

protected:
    virtual void Report(LevelEvent event, int level, std::optional<int> score) = 0;
};

}  // namespace sw
