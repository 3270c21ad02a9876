/*
 * Sends each message either to the calling thread's innermost LogCapture or, without one, to a
 * console logger shared by the process. The level helpers all go through Write, and the console
 * level filters only what reaches the console.
 */
#include "platform/log/log.h"

#include <spdlog/sinks/stdout_sinks.h>
#include <spdlog/spdlog.h>

namespace sw::log {

namespace {
// The innermost capture, if a test installed one. Logging is process-wide by nature.
thread_local LogCapture* g_capture = nullptr;

// The console logger, on standard error, made on first use.
spdlog::logger& Console() {
    static std::shared_ptr<spdlog::logger> logger = [] {
        auto l = std::make_shared<spdlog::logger>("stormwalk", std::make_shared<spdlog::sinks::stderr_sink_mt>());
        l->set_level(spdlog::level::info);
        return l;
    }();
    return *logger;
}
}  // namespace

void Write(char level, std::string_view text) {
    // Captured lines skip the console and its level, so debug text is kept even when the console
    // would drop it.
    if (g_capture) {
        g_capture->lines_.push_back({level, std::string(text)});
        return;
    }
    switch (level) {
        // Passing the text as an argument keeps braces in it from being read as format fields.
        case 'E': Console().error("{}", text); break;
        case 'W': Console().warn("{}", text); break;
        case 'D': Console().debug("{}", text); break;
        default: Console().info("{}", text); break;
    }
}

void Debug(std::string_view text) { Write('D', text); }
void Info(std::string_view text) { Write('I', text); }
void Warn(std::string_view text) { Write('W', text); }
void Error(std::string_view text) { Write('E', text); }

void SetConsoleLevel(int level) {
    static const spdlog::level::level_enum levels[] = {spdlog::level::debug, spdlog::level::info, spdlog::level::warn,
                                                       spdlog::level::err, spdlog::level::off};
    // Clamps to -1..3, then shifts to an index: -1 gives debug, 7 becomes 3 and gives off.
    Console().set_level(levels[(level < -1 ? -1 : level > 3 ? 3 : level) + 1]);
}

bool SetConsoleLevel(std::string_view name) {
    static const std::pair<std::string_view, int> names[] = {
        {"debug", -1}, {"info", 0}, {"warn", 1}, {"error", 2}, {"off", 3}};
    for (const auto& [n, level] : names)
        if (n == name) {
            SetConsoleLevel(level);
            return true;
        }
    // An unknown name leaves the level unchanged.
    return false;
}

// Captures nest as a stack, so they must end in reverse order on the thread that made them.
LogCapture::LogCapture() : previous_(g_capture) { g_capture = this; }
LogCapture::~LogCapture() { g_capture = previous_; }

// Counts matching lines, not occurrences.
int LogCapture::Count(std::string_view text) const {
    int n = 0;
    for (const auto& l : lines_) n += l.text.find(text) != std::string::npos ? 1 : 0;
    return n;
}

}  // namespace sw::log
