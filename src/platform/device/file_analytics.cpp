/*
 * Turns a level event into one JSON object and appends it as a line, stamped in UTC by the
 * injected clock. Report opens the file anew for each event, so between calls only the warned_
 * flag carries state.
 */
#include "platform/device/file_analytics.h"

#include <nlohmann/json.hpp>

#include <ctime>
#include <fstream>

#include "platform/log/log.h"

namespace sw {

namespace {

std::string Utc(WallClock::time_point t) {
    const std::time_t seconds = WallClock::to_time_t(t);
    std::tm utc{};
    // gmtime_r fills the local struct, where gmtime would use a shared static one.
    gmtime_r(&seconds, &utc);
    char buffer[32];
    std::strftime(buffer, sizeof buffer, "%Y-%m-%dT%H:%M:%SZ", &utc);
    return buffer;
}

}  // namespace

const char* LevelEventName(LevelEvent event) {
    switch (event) {
        case LevelEvent::Started: return "level_started";
        case LevelEvent::Completed: return "level_completed";
        case LevelEvent::Failed: return "level_failed";
    }
    return "?";
}

FileAnalytics::FileAnalytics(std::filesystem::path dataDir, Now now)
    : file_(dataDir / kFileName), now_(std::move(now)) {
    std::error_code ec;
    std::filesystem::create_directories(dataDir, ec);
}

void FileAnalytics::Report(LevelEvent event, int level, std::optional<int> score) {
    nlohmann::ordered_json line;
    line["event"] = LevelEventName(event);
    line["level"] = level;
    if (score) line["score"] = *score;
    line["time"] = Utc(now_());
    std::ofstream out(file_, std::ios::app);
    out << line.dump() << '\n';
    // Flushing before the check brings buffered write errors, such as a full disk, into the stream
    // state; otherwise they would surface only in the destructor, unseen.
    out.flush();
    if (!out && !warned_) {
        log::Warn("analytics could not be written to " + file_.string());
        warned_ = true;
    }
}

}  // namespace sw
