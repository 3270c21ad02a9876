#pragma once
// The engine log. Game diagnostics go through it with their fixed texts unchanged;
// errors go to the error log (the same sink, at error level). Backed by spdlog in log.cpp,
// writing to standard error: standard output is left to a program's results.
// A LogCapture installed by a test sees every line instead of the console.

#include <string>
#include <string_view>
#include <vector>

namespace sw::log {

// Writes a diagnostic line (shown only at the debug level).
void Debug(std::string_view text);
// Writes an informational line.
void Info(std::string_view text);
// Writes a warning line.
void Warn(std::string_view text);
// Writes a line to the error log.
void Error(std::string_view text);
// Sets the console level: 0 everything, 1 warnings and errors, 2 errors only, 3 nothing,
// -1 everything with the debug lines.
void SetConsoleLevel(int level);
// Sets the console level by name: "debug", "info", "warn", "error" or "off"; false (and
// nothing changed) for another name.
bool SetConsoleLevel(std::string_view name);

// Collects the lines logged while it lives (for tests). Captures nest; the newest wins.
class LogCapture {
public:
    struct Line {
        char level;  // 'D', 'I', 'W' or 'E'
        std::string text;
    };
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    // Returns every line captured so far.
    const std::vector<Line>& lines() const { return lines_; }
    // Counts the captured lines that contain text.
    int Count(std::string_view text) const;
    // Forgets the captured lines.
    void Clear() { lines_.clear(); }

private:
    friend void Write(char level, std::string_view text);
    std::vector<Line> lines_;
    LogCapture* previous_;
};

}  // namespace sw::log
