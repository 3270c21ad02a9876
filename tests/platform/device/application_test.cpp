// The application service: URL schemes refused, the opener started without a
// shell, sharing, the version, and the pause/quit notifications.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include <sys/stat.h>

#include "platform/device/desktop_application.h"
#include "platform/device/recording_application.h"
#include "platform/log/log.h"

namespace sw {
namespace {

namespace fs = std::filesystem;

// Covers the application service through two backends. RecordingApplication serves for the URL
// rules, clipboard, version and notifications, while DesktopApplication starts a real child
// process. For that, the desktop tests write a small script as the opener and learn what it
// received from a file it leaves in a temporary folder. The opener runs on its own, so tests poll
// for the file or wait briefly. A LogCapture is created before the call whose log lines it counts.
TEST(ApplicationTest, OnlyAbsoluteHttpAndHttpsUrlsOpen) {
    struct Case { const char* url; bool ok; };
    const Case cases[] = {
        {"https://example.com", true},
        {"http://example.com/privacy?lang=en#top", true},
        {"HTTPS://EXAMPLE.COM/Terms", true},
        {"https://user@example.com:8443/x", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"ftp://example.com", false},
        {"mailto:someone@example.com", false},
        {"intent://scan/#Intent;scheme=zxing;end", false},
        {"//example.com", false},
        {"example.com", false},
        {"https://", false},
        {"https:///path", false},
        {"https:/example.com", false},
        {"https://:80/", false},
        {"", false},
        {" https://example.com", false},
        {"https://exa mple.com", false},
        {"https://example.com/\nx", false},
        {"https://example.com/\x7f", false},
    };
    RecordingApplication app;
    for (const Case& c : cases) {
        EXPECT_EQ(ApplicationService::IsOpenableUrl(c.url), c.ok) << c.url;
        // OpenUrl has to agree with the static check on each row.
        EXPECT_EQ(app.OpenUrl(c.url), c.ok ? UrlStatus::Opened : UrlStatus::Refused) << c.url;
    }
    EXPECT_EQ(app.openedUrls().size(), 4u);  // refused ones never reach the backend
}

class DesktopApplicationTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::path(::testing::TempDir()) / ("desktop_app_" + std::to_string(::getpid()));
        // Cleared before the test as well, because a run that was killed never reached TearDown,
        // and an old "out" file would end WaitForOutput at once.
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    // A stand-in opener that writes its argument count and first argument to a file.
    fs::path FakeOpener() {
        const fs::path script = dir / "fake-opener";
        // The script writes to out.tmp and then renames it, so a reader polling for "out" never
        // sees half the text. The temporary stream closes at the end of this statement; Linux
        // refuses to execute a file that is still open for writing.
        std::ofstream(script) << "#!/bin/sh\nprintf '%s\\n%s\\n' \"$#\" \"$1\" > \"" << (dir / "out.tmp").string()
                              << "\"\nmv \"" << (dir / "out.tmp").string() << "\" \"" << (dir / "out").string()
                              << "\"\n";
        fs::permissions(script, fs::perms::owner_all);
        return script;
    }
    std::string WaitForOutput() {
        const fs::path out = dir / "out";
        // Waits at most 200 * 10 ms = 2 s. If the file never appears the result is an empty
        // string, so the caller's comparison fails instead of hanging.
        for (int i = 0; i < 200 && !fs::exists(out); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::ifstream in(out);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    fs::path dir;
};

TEST_F(DesktopApplicationTest, OpenerGetsTheUrlAsOneArgumentWithoutAShell) {
    DesktopApplication app({.opener = FakeOpener().string(), .version = "1.2.3"});
    // Has no spaces or control characters, so the URL check accepts it, yet it is full of shell
    // syntax. A shell would turn ${IFS} into a blank and run touch, which would create the "pwned"
    // file.
    const std::string url = "https://example.com/a;touch${IFS}" + (dir / "pwned").string() + "&b=$(id)|`id`";
    EXPECT_EQ(app.OpenUrl(url), UrlStatus::Opened);
    // The script prints its argument count, then the first argument: one argument, with the URL
    // unchanged.
    EXPECT_EQ(WaitForOutput(), "1\n" + url + "\n");
    EXPECT_FALSE(fs::exists(dir / "pwned"));
}

TEST_F(DesktopApplicationTest, MissingOpenerLogsTheUrl) {
    DesktopApplication app({.opener = "stormwalk-no-such-opener", .version = "1"});
    // An empty path means no opener was found, and OpenUrl then reports Logged instead of Opened.
    EXPECT_TRUE(app.FindOpener().empty());
    log::LogCapture capture;
    EXPECT_EQ(app.OpenUrl("https://example.com/terms"), UrlStatus::Logged);
    EXPECT_EQ(capture.Count("https://example.com/terms"), 1);
}

TEST_F(DesktopApplicationTest, RefusedUrlNeverStartsTheOpener) {
    DesktopApplication app({.opener = FakeOpener().string(), .version = "1"});
    log::LogCapture capture;
    EXPECT_EQ(app.OpenUrl("file:///etc/passwd"), UrlStatus::Refused);
    // There is nothing to poll for when a file should not appear, so this gives a wrongly started
    // opener time to write it.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(fs::exists(dir / "out"));
    EXPECT_EQ(capture.Count("refused"), 1);
}

TEST_F(DesktopApplicationTest, ShareWithoutAWindowIsLoggedOnly) {
    DesktopApplication app;
    log::LogCapture capture;
    const ShareResult r = app.Share("Stormwalk", "store link one\nstore link two");
    EXPECT_FALSE(r.copiedToClipboard);
    EXPECT_EQ(capture.Count("store link two"), 1);
}

TEST(ApplicationServiceTest, ShareCopiesSubjectAndText) {
    RecordingApplication app;
    EXPECT_TRUE(app.Share("Stormwalk", "a\nb").copiedToClipboard);
    // Subject and text become one clipboard entry, joined by a newline.
    EXPECT_EQ(app.clipboard(), (std::vector<std::string>{"Stormwalk\na\nb"}));
}

TEST(ApplicationServiceTest, VersionComesFromTheBuild) {
    RecordingApplication app;
    EXPECT_EQ(app.version(), BuildVersion());
    // The expected value is a macro supplied by the build, so a new project version needs no edit
    // here.
    EXPECT_STREQ(BuildVersion(), STORMWALK_TEST_PROJECT_VERSION);
    RecordingApplication custom("9.9");
    EXPECT_EQ(custom.version(), "9.9");
}

TEST(ApplicationServiceTest, PauseAndQuitReachListenersOnce) {
    RecordingApplication app;
    std::vector<ApplicationEvent> seen;
    const int id = app.AddListener([&seen](ApplicationEvent e) { seen.push_back(e); });
    app.NotifyPause(true);
    app.NotifyPause(true);  // repeated state: not told again
    app.NotifyPause(false);
    app.NotifyQuit();
    app.NotifyQuit();
    // Five notifications give three events: the second pause and the second quit are dropped.
    EXPECT_EQ(seen, (std::vector<ApplicationEvent>{ApplicationEvent::Paused, ApplicationEvent::Resumed,
                                                   ApplicationEvent::Quitting}));
    app.RemoveListener(id);
    app.NotifyPause(true);
    EXPECT_EQ(seen.size(), 3u);
}

TEST(ApplicationServiceTest, QuitRequestIsAFlag) {
    RecordingApplication app;
    EXPECT_FALSE(app.quitRequested());
    app.RequestQuit();
    EXPECT_TRUE(app.quitRequested());
}

}  // namespace
}  // namespace sw
