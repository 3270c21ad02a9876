/*
 * Sends each line either to the current capture or to spdlog. Info, Warn and Error only pick the
 * level letter for Write, and captures form a stack through g_capture and previous_.
 */
#include "platform/log/log.h"

#include <spdlog/spdlog.h>

namespace sw::log {

namespace {
// The innermost capture, if a test installed one. Logging is process-wide by nature.
thread_local LogCapture* g_capture = nullptr;
}  // namespace

// The pointer is per thread, so a capture receives the lines of the thread that created it.
void Write(char level, std::string_view text) {
    if (g_capture) {
        g_capture->lines_.push_back({level, std::string(text)});
        return;
    }
    switch (level) {
        case 'E': spdlog::error("{}", text); break;
        case 'W': spdlog::warn("{}", text); break;
        default: spdlog::info("{}", text); break;
    }
}

void Info(std::string_view text) { Write('I', text); }
void Warn(std::string_view text) { Write('W', text); }
void Error(std::string_view text) { Write('E', text); }

void SetConsoleLevel(int level) {
    static const spdlog::level::level_enum levels[] = {spdlog::level::info, spdlog::level::warn,
                                                       spdlog::level::err, spdlog::level::off};
    // Levels outside 0..3 are clamped: -1 acts as 0 and 7 as 3.
    spdlog::set_level(levels[level < 0 ? 0 : level > 3 ? 3 : level]);
}

LogCapture::LogCapture() : previous_(g_capture) { g_capture = this; }
// Captures must end in reverse order of creation, on the same thread, for the right one to be
// restored.
LogCapture::~LogCapture() { g_capture = previous_; }

int LogCapture::Count(std::string_view text) const {
    int n = 0;
    // Counts lines, not occurrences; an empty text matches every line.
    for (const auto& l : lines_) n += l.text.find(text) != std::string::npos ? 1 : 0;
    return n;
}

}  // namespace sw::log
