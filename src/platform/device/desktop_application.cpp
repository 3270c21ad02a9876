/*
 * Starts an outside program for each URL and keeps its process id in children_ until Reap collects
 * it. LaunchUrl reaps old children first, then looks the opener up afresh, so one installed while
 * the application runs is found the next time.
 */
#include "platform/device/desktop_application.h"

#include <SDL.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <sstream>

#include "platform/log/log.h"

extern char** environ;

namespace sw {

namespace {

bool IsExecutable(const std::string& path) { return ::access(path.c_str(), X_OK) == 0; }

}  // namespace

DesktopApplication::DesktopApplication(Options options)
    : ApplicationService(std::move(options.version)), opener_(std::move(options.opener)) {}

// Doesn't wait: openers still running are left to themselves.
DesktopApplication::~DesktopApplication() { Reap(); }

std::string DesktopApplication::FindOpener() const {
    if (opener_.empty()) return {};
    if (opener_.find('/') != std::string::npos) return IsExecutable(opener_) ? opener_ : std::string();
    const char* path = std::getenv("PATH");
    std::stringstream dirs(path ? path : "/usr/local/bin:/usr/bin:/bin");
    std::string dir;
    while (std::getline(dirs, dir, ':')) {
        if (dir.empty()) continue;
        const std::string candidate = dir + "/" + opener_;
        if (IsExecutable(candidate)) return candidate;
    }
    return {};
}

void DesktopApplication::Reap() {
    std::erase_if(children_, [](pid_t pid) {
        int status = 0;
        // waitpid gives 0 for a child that still runs, which stays listed. Its pid means it was
        // collected and -1 that the wait failed, as when there is no such child; both are dropped.
        return ::waitpid(pid, &status, WNOHANG) != 0;
    });
}

UrlStatus DesktopApplication::LaunchUrl(const std::string& url) {
    Reap();
    const std::string program = FindOpener();
    if (program.empty()) {
        log::Info("open URL (no " + opener_ + " on this system): " + url);
        return UrlStatus::Logged;
    }
    // argv needs writable strings, so both are copied into locals that outlive the spawn call.
    std::string arg0 = program;
    std::string arg1 = url;
    char* argv[] = {arg0.data(), arg1.data(), nullptr};
    pid_t pid = 0;
    // posix_spawn returns the error number itself, so errno isn't read.
    const int error = ::posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv, environ);
    if (error != 0) {
        log::Warn("open URL: could not start " + program + " (" + std::strerror(error) + "): " + url);
        return UrlStatus::Failed;
    }
    children_.push_back(pid);
    log::Info("open URL: " + url);
    return UrlStatus::Opened;
}

bool DesktopApplication::CopyToClipboard(const std::string& text) {
    if (!SDL_WasInit(SDL_INIT_VIDEO)) return false;
    return SDL_SetClipboardText(text.c_str()) == 0;
}

}  // namespace sw
