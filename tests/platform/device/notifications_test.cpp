// Local notifications: numbers, cancel, channels, and the desktop schedule kept
// in the data folder across runs.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/device/dbus_notifier.h"
#include "platform/device/desktop_notifications.h"
#include "platform/device/recording_notifications.h"
#include "platform/device/recording_notifier.h"
#include "platform/log/log.h"

namespace sw {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// A fixed moment from which the tests count their times, so that results do not depend on the day
// they run.
const WallClock::time_point kStart = WallClock::time_point(std::chrono::seconds(1'700'000'000));

// Fills the fields in order: channel, title, text, small icon, large icon, fire time. The text
// given here turns up again in the log line that a later test expects.
Notification Reminder(const std::string& channel, const std::string& title, WallClock::time_point at) {
    return {channel, title, "Come back...", "retention", "large", at};
}

// One contract for both backends.
template <class T>
class NotificationContractTest : public ::testing::Test {
protected:
    // Clears the folder before the test as well as after it, since a run that was cut short may
    // have left a schedule behind under the same process number.
    void SetUp() override {
        dir = fs::path(::testing::TempDir()) / ("notifications_" + std::to_string(::getpid()));
        fs::remove_all(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    // The backends are built differently: the desktop one needs a folder and a clock, the
    // recording one nothing. if constexpr compiles only the branch that fits T; with a plain if,
    // both would have to compile for each backend. Tests get the interface, so they can check only
    // what both backends promise.
    std::unique_ptr<NotificationService> Make() {
        if constexpr (std::is_same_v<T, DesktopNotifications>) {
            return std::make_unique<DesktopNotifications>(dir, [] { return kStart; });
        } else {
            return std::make_unique<T>();
        }
    }
    fs::path dir;
};

using Backends = ::testing::Types<DesktopNotifications, RecordingNotifications>;
// Runs every TYPED_TEST below once for each backend in the list. A new backend joins the contract
// by being added there, with a branch in Make() if it has no default constructor.
TYPED_TEST_SUITE(NotificationContractTest, Backends);

TYPED_TEST(NotificationContractTest, NumbersAreDistinctAndCancelRemovesOne) {
    // this-> is required because the base class depends on the template parameter, so a bare
    // Make() would not be found.
    auto service = this->Make();
    service->RegisterChannel({"retDay1", "retDay1Channel", "retDay1ChannelDescription", NotificationImportance::High});
    std::vector<int> numbers;
    for (int k = 1; k <= 10; ++k) {
        const auto r = service->Send(Reminder("retDay1", "Day " + std::to_string(k), kStart + k * 24h));
        ASSERT_EQ(r.status, NotificationStatus::Ok);
        EXPECT_GT(r.number, 0);
        numbers.push_back(r.number);
    }
    // Sorted as a copy, because unique() finds only neighbouring duplicates, while the original
    // order is still needed to pick the fourth number below.
    std::vector<int> sorted = numbers;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(std::unique(sorted.begin(), sorted.end()), sorted.end());
    EXPECT_EQ(service->pending().size(), 10u);

    EXPECT_EQ(service->Cancel(numbers[3]), NotificationStatus::Ok);
    // Cancelling twice is harmless but reported: the first call removed the reminder, so the
    // second finds nothing.
    EXPECT_EQ(service->Cancel(numbers[3]), NotificationStatus::NotFound);
    EXPECT_EQ(service->Cancel(9999), NotificationStatus::NotFound);
    const auto pending = service->pending();
    ASSERT_EQ(pending.size(), 9u);
    for (const auto& p : pending) EXPECT_NE(p.number, numbers[3]);
    EXPECT_EQ(pending[0].notification.smallIcon, "retention");
    EXPECT_EQ(pending[0].notification.largeIcon, "large");
}

TYPED_TEST(NotificationContractTest, SendOnUnknownChannelIsRefused) {
    auto service = this->Make();
    const auto r = service->Send(Reminder("nowhere", "t", kStart + 1h));
    EXPECT_EQ(r.status, NotificationStatus::UnknownChannel);
    // Numbers handed out are above 0, so 0 can stand for no reminder.
    EXPECT_EQ(r.number, 0);
    EXPECT_TRUE(service->pending().empty());
}

// The folder stays for the whole test while services come and go, so opening a second service on
// it plays the part of a restart.
class DesktopNotificationsTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::path(::testing::TempDir()) / ("desktop_notifications_" + std::to_string(::getpid()));
        fs::remove_all(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    // The time is captured by value, so this service's clock stands still. Tests that move time on
    // build the service themselves with a clock that reads a variable.
    std::unique_ptr<DesktopNotifications> Open(WallClock::time_point now) {
        return std::make_unique<DesktopNotifications>(dir, [now] { return now; });
    }
    fs::path dir;
};

TEST_F(DesktopNotificationsTest, ScheduleSurvivesARestartAndNumbersGoOn) {
    int first = 0;
    {
        // The inner block destroys the first service before the second opens the same folder, as
        // when the game is closed.
        auto service = Open(kStart);
        service->RegisterChannel({"retDay2", "retDay2Channel", "d", NotificationImportance::High});
        first = service->Send(Reminder("retDay2", "You need to be strong", kStart + 48h)).number;
    }
    // One hour later the reminder, due after 48 hours, is still ahead, so it has to be loaded as
    // pending and not as missed.
    auto again = Open(kStart + 1h);
    const auto pending = again->pending();
    ASSERT_EQ(pending.size(), 1u);
    EXPECT_EQ(pending[0].number, first);
    EXPECT_EQ(pending[0].notification.title, "You need to be strong");
    EXPECT_EQ(pending[0].notification.fireTime, kStart + 48h);
    // The channel was kept, and a number is never reused.
    const auto next = again->Send(Reminder("retDay2", "again", kStart + 72h));
    EXPECT_EQ(next.status, NotificationStatus::Ok);
    // Larger, not just different: the count goes on from the stored state instead of starting
    // again.
    EXPECT_GT(next.number, first);
    // A cancel from a later run works by the stored number.
    EXPECT_EQ(again->Cancel(first), NotificationStatus::Ok);
}

TEST_F(DesktopNotificationsTest, RemindersMissedWhileClosedAreLoggedAndDroppedAtTheNextStart) {
    {
        auto service = Open(kStart);
        service->RegisterChannel({"c", "c", "", NotificationImportance::High});
        // Due after 2 and after 48 hours. The next start is at 3 hours, so the first was missed
        // and the second still waits.
        service->Send(Reminder("c", "Come and Play", kStart + 2h));
        service->Send(Reminder("c", "Later", kStart + 48h));
        EXPECT_TRUE(service->missedAtStart().empty());
    }
    // Has to exist before the service is built, because missed reminders are logged in the
    // constructor.
    log::LogCapture capture;
    auto notifier = std::make_unique<RecordingNotifier>();
    // Kept for the checks, since ownership passes to the service on the next line.
    RecordingNotifier* shown = notifier.get();
    auto later = std::make_unique<DesktopNotifications>(dir, [] { return kStart + 3h; }, std::move(notifier));
    ASSERT_EQ(later->missedAtStart().size(), 1u);
    EXPECT_EQ(later->missedAtStart()[0].notification.title, "Come and Play");
    EXPECT_EQ(capture.Count("Reminder missed while the game was closed, dropped: Come and Play"), 1);
    EXPECT_TRUE(shown->shown().empty()) << "a missed reminder is not shown";
    ASSERT_EQ(later->pending().size(), 1u);
    EXPECT_EQ(later->pending()[0].notification.title, "Later");

    // A third start finds nothing missed, so the second one also removed the reminder from the
    // stored schedule and will not report it at every start.
    auto third = Open(kStart + 4h);  // dropped from the file too
    EXPECT_TRUE(third->missedAtStart().empty());
    EXPECT_EQ(third->pending().size(), 1u);
}

TEST_F(DesktopNotificationsTest, AReminderFallingDueWhileRunningIsShownOnceAndLeavesTheSchedule) {
    // The service reads this variable through its clock, so assigning to it moves time on. It is
    // declared first so that it outlives the service.
    WallClock::time_point now = kStart;
    auto notifier = std::make_unique<RecordingNotifier>();
    RecordingNotifier* shown = notifier.get();
    DesktopNotifications service(dir, [&now] { return now; }, std::move(notifier));
    service.RegisterChannel({"retDay1", "retDay1Channel", "", NotificationImportance::High});
    service.Send({"retDay1", "Come and Play", "Bullet guys are waiting to demolish!", "retention", "large", kStart + 1h});
    // Still an hour early, so this step must show nothing.
    service.Step();
    EXPECT_TRUE(shown->shown().empty());
    now = kStart + 1h;
    service.Step();
    // A second step at the same time checks that the reminder is not shown twice.
    service.Step();
    ASSERT_EQ(shown->shown().size(), 1u);
    EXPECT_EQ(shown->shown()[0].title, "Come and Play");
    EXPECT_EQ(shown->shown()[0].text, "Bullet guys are waiting to demolish!");
    EXPECT_TRUE(service.pending().empty());
    // Opens the same folder while the first service is still alive, so the file must have been
    // updated by the step itself and not when the service is destroyed.
    EXPECT_TRUE(Open(now)->pending().empty()) << "the file forgot it too";
}

TEST_F(DesktopNotificationsTest, WithoutADesktopServiceADueReminderIsLogged) {
    // Both answers must end the same way: the reminder goes to the log and leaves the schedule, so
    // it is not tried again on later frames.
    for (NotifierStatus answer : {NotifierStatus::Unavailable, NotifierStatus::Failed}) {
        // SetUp ran only once for both rounds, so the schedule of the first round is cleared here.
        fs::remove_all(dir);
        WallClock::time_point now = kStart;
        DesktopNotifications service(dir, [&now] { return now; }, std::make_unique<RecordingNotifier>(answer));
        service.RegisterChannel({"c", "c", "", NotificationImportance::High});
        service.Send(Reminder("c", "Come and Play", kStart + 1min));
        // Started just before the step that matters, so that it counts only what the due reminder
        // logs.
        log::LogCapture capture;
        now = kStart + 2min;
        service.Step();
        EXPECT_EQ(capture.Count("Reminder: Come and Play - Come back..."), 1);
        EXPECT_TRUE(service.pending().empty());
    }
}

TEST(DbusNotifierTest, WithoutASessionBusItAnswersUnavailableAndDoesNotTryAgain) {
    // A bus address that cannot exist: the real session bus is never reached.
    const char* old = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    // Copied into a string because a later setenv may invalidate the pointer that getenv returned.
    const std::string saved = old ? old : "";
    ::setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/stormwalk-test-bus", 1);
    {
        // Created and destroyed while the false address is set, before the old one is put back.
        DbusNotifier notifier;
        const Notification n = Reminder("c", "Come and Play", kStart);
        EXPECT_EQ(notifier.Show(n), NotifierStatus::Unavailable);
        // The second call must give the same answer as the first, without an error or a crash.
        EXPECT_EQ(notifier.Show(n), NotifierStatus::Unavailable);
    }
    // A null pointer means the variable was not set at all, so it is removed again; setting it to
    // an empty string would not be the same.
    if (old) ::setenv("DBUS_SESSION_BUS_ADDRESS", saved.c_str(), 1);
    else ::unsetenv("DBUS_SESSION_BUS_ADDRESS");
}

TEST_F(DesktopNotificationsTest, DamagedScheduleIsKeptAsideAndReported) {
    // The service has not run yet and an ofstream does not create folders, so the test makes it.
    fs::create_directories(dir);
    // JSON broken off in the middle of a value, as after an interrupted write. The temporary
    // stream closes at the end of the statement, so the text is on disk before the service reads
    // it.
    std::ofstream(dir / DesktopNotifications::kFileName) << "{\"pending\": [ {\"number\": ";
    log::LogCapture capture;
    auto service = Open(kStart);
    // Damage does not stop the start: the service begins with an empty schedule and moves the old
    // file aside.
    EXPECT_TRUE(service->pending().empty());
    EXPECT_FALSE(service->quarantined().empty());
    EXPECT_TRUE(fs::exists(service->quarantined()));
    EXPECT_EQ(capture.Count("notification schedule was damaged"), 1);
    service->RegisterChannel({"c", "c", "", NotificationImportance::Default});
    // Sending works as usual after the damage, and it stores a new schedule, which must leave the
    // file set aside alone.
    EXPECT_EQ(service->Send(Reminder("c", "fresh", kStart + 1h)).status, NotificationStatus::Ok);
    EXPECT_TRUE(fs::exists(service->quarantined()));  // never overwritten
}

// The stored values lie at the ends of their ranges: 2147483647 is the largest 32-bit int, so
// counting on from it would overflow, and the fire times are at the two ends of 64 bits, where
// converting to the clock's own unit could overflow.
TEST_F(DesktopNotificationsTest, HugeStoredTimesAndNumbersNeitherOverflowNorRepeatANumber) {
    fs::create_directories(dir);
    std::ofstream(dir / DesktopNotifications::kFileName)
        << R"({"nextNumber":2147483647,"channels":[{"id":"c"}],"pending":[)"
        << R"({"number":2147483647,"channel":"c","fireTime":9223372036854775807},)"
        << R"({"number":1,"channel":"c","fireTime":-9223372036854775807}]})";
    auto service = Open(kStart);
    // The file is valid JSON, so extreme values and left-out fields, such as the title, are not
    // treated as damage.
    EXPECT_TRUE(service->quarantined().empty());
    // The one in the far past was missed and is dropped; the far future one waits at the clock's end.
    EXPECT_EQ(service->missedAtStart().size(), 1u);
    ASSERT_EQ(service->pending().size(), 1u);
    // An overflow would typically wrap this time into the past; it has to stay in the future.
    EXPECT_GT(service->pending()[0].notification.fireTime, kStart);
    const NotificationSendResult a = service->Send(Reminder("c", "a", kStart + 1h));
    const NotificationSendResult b = service->Send(Reminder("c", "b", kStart + 1h));
    EXPECT_EQ(a.status, NotificationStatus::Ok);
    // The number after 2147483647 cannot be one higher, so counting has to start again from low
    // numbers, still at 1 or above.
    EXPECT_GE(a.number, 1);
    // Starting again must also skip numbers in use, so two sends in a row still differ.
    EXPECT_NE(a.number, b.number);
    EXPECT_NE(a.number, 2147483647);  // taken by the pending one
    EXPECT_NE(b.number, 2147483647);
}

}  // namespace
}  // namespace sw
