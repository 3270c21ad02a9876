#pragma once
// The application service: a quit request, opening web pages, sharing text, the
// build's version, and the pause/resume/quit notifications that the platform
// loop passes on to listeners (the world forwards them to components).
// Only absolute http and https URLs are opened (any other scheme, a relative
// URL, whitespace or control characters are refused). Backends:
// DesktopApplication (xdg-open started without a shell; SDL's clipboard) and
// RecordingApplication (tests).
// Frame stage: calls come from components at any time; notifications from the
// platform loop between frames.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace sw {

enum class UrlStatus : uint8_t {
    Opened,   // handed to the system's opener
    Logged,   // no opener on this system: the URL was written to the log
    Refused,  // not an absolute http or https URL
    Failed,   // the opener could not be started (logged)
};

enum class ApplicationEvent : uint8_t { Paused, Resumed, Quitting };

struct ShareResult {
    bool copiedToClipboard = false;  // the text is also always logged
};

// Returns the version the build was made with (the project version, "0.1.0").
const char* BuildVersion();

class ApplicationService {
public:
    using Listener = std::function<void(ApplicationEvent)>;

    // version: what version() reports (the build's by default).
    explicit ApplicationService(std::string version = BuildVersion()) : version_(std::move(version)) {}
    virtual ~ApplicationService() = default;

    // Asks the application to quit after this frame.
    void RequestQuit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

    // Returns true for an absolute http or https URL with a host and no whitespace or control characters.
    static bool IsOpenableUrl(std::string_view url);
    // Opens a web page in the system's browser.
    UrlStatus OpenUrl(const std::string& url);
    // Shares a subject and text as plain data: copied to the clipboard when there is one, and logged.
    ShareResult Share(const std::string& subject, const std::string& text);

    // Returns the application's version string.
    const std::string& version() const { return version_; }

    // Adds a listener for pause, resume and quit; returns its id.
    int AddListener(Listener listener);
    void RemoveListener(int id);
    // Tells listeners the application went to the background (true) or came back (false);
    // a repeated state is not told again.
    void NotifyPause(bool paused);
    // Tells listeners the application quits (once).
    void NotifyQuit();
    bool paused() const { return paused_; }

protected:
    // Starts the opener on a checked URL.
    virtual UrlStatus LaunchUrl(const std::string& url) = 0;
    // Puts text on the clipboard; false when there is none.
    virtual bool CopyToClipboard(const std::string& text) = 0;

private:
    void Tell(ApplicationEvent event);

    std::string version_;
    bool quitRequested_ = false;
    bool paused_ = false;
    bool quitTold_ = false;
    int nextListener_ = 1;
    std::vector<std::pair<int, Listener>> listeners_;
};

}  // namespace sw
