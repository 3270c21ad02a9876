#pragma once
// The application service on a Linux desktop. URLs go to the opener program
// (xdg-open unless told otherwise), found on PATH and started directly with the
// URL as its one argument — no shell, so nothing in a URL is interpreted; when no
// opener is installed the URL is logged instead. Finished openers are reaped at
// the next call. Shared text goes to SDL's clipboard when SDL's video subsystem
// is running (a window exists), and is logged in any case.

#include <string>
#include <vector>

#include <sys/types.h>

#include "platform/device/application.h"

namespace sw {

class DesktopApplication : public ApplicationService {
public:
    struct Options {
        std::string opener = "xdg-open";  // a program name looked up on PATH, or a path
        std::string version = BuildVersion();
    };

    DesktopApplication() : DesktopApplication(Options{}) {}
    explicit DesktopApplication(Options options);
    ~DesktopApplication() override;

    // Returns the opener's full path, or "" when it is not installed.
    std::string FindOpener() const;

protected:
    UrlStatus LaunchUrl(const std::string& url) override;
    bool CopyToClipboard(const std::string& text) override;

private:
    void Reap();

    std::string opener_;
    std::vector<pid_t> children_;
};

}  // namespace sw
