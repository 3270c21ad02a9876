/*
 * Stores level events in memory in call order, so that a test can compare them with an expected
 * list.
 */
#pragma once
// Analytics for tests: keeps every report.

#include <vector>

#include "platform/device/analytics.h"

namespace sw {

struct AnalyticsRecord {
    LevelEvent event = LevelEvent::Started;
    int level = 0;
    std::optional<int> score;
    // A missing score differs from a score of 0, because optionals compare by presence first.
    friend bool operator==(const AnalyticsRecord&, const AnalyticsRecord&) = default;
};

class RecordingAnalytics : public AnalyticsService {
public:
    const std::vector<AnalyticsRecord>& records() const { return records_; }

protected:
    void Report(LevelEvent event, int level, std::optional<int> score) override {
        records_.push_back({event, level, score});
    }

private:
    std::vector<AnalyticsRecord> records_;
};

}  // namespace sw
