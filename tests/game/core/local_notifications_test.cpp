// The ten reminder notifications: scheduled at the component's start with their exact
// texts and times, replaced (never doubled) at every start and across restarts, nothing
// with notifications off, damaged stored numbers skipped, and the pause panel's toggle
// cancelling and scheduling them again.

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <functional>
#include <set>

#include "core/global_vars.h"
#include "feedback/local_notification_script.h"
#include "game/game_types.h"
#include "platform/device/desktop_notifications.h"
#include "platform/device/device_system.h"
#include "platform/device/recording_notifications.h"
#include "platform/log/log.h"
#include "platform/scene/world.h"
#include "platform/services/calendar.h"
#include "platform/services/preferences.h"
#include "support/world_runner.h"
#include "ui/game_ui_manager.h"
#include "ui/menu_ui.h"

namespace sw {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// The desktop service gets this fixed instant as its clock, so two runs in one test share the same
// "now" and the time the test takes cannot make a reminder fall due.
const WallClock::time_point kWallNow = WallClock::time_point(std::chrono::seconds(1'800'000'000));

// Each test plays one or more runs of the game through Start, then reads the notification service
// and the preferences store. Both the store and the desktop schedule live in dir, so a second
// Start on the same directory stands for a restart. The data object belongs to the fixture and is
// shared with the components, so a toggle made in the game shows up in the test.
class LocalNotificationsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Process id plus test name keeps tests running in parallel out of each other's
        // directories. The removal below covers leftovers from an earlier process that had the
        // same id.
        dir = fs::temp_directory_path() / ("sw-reminders-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    // One run of the game: a world with the preferences store and the schedule in dir (or
    // the recording service), a clock at local time `local`, and the persistent holder with
    // the reminder component, started.
    struct Run {
        // Owns everything the pointers below refer to, so they are valid only while this Run
        // lives. Moving a Run leaves the World where it is on the heap, and the pointers stay
        // good.
        std::unique_ptr<World> world;
        LocalNotificationScript* script = nullptr;
        GlobalVars* globals = nullptr;
        NotificationService* service = nullptr;
        Preferences* store = nullptr;
    };
    // Game types and services go in before any component exists, because the reminder component
    // needs them as soon as it starts.
    Run Start(LocalDateTime local, bool notification = true, bool desktop = false) {
        Run r;
        r.world = std::make_unique<World>();
        RegisterGameTypes(r.world->types());
        DeviceServices services = DeviceServices::Recording();
        if (desktop) services.notifications = std::make_unique<DesktopNotifications>(dir, [] { return kWallNow; });
        DeviceSystem::Install(*r.world, std::move(services));
        r.service = r.world->GetService<NotificationService>();
        // Takes the address of the store now held by the world, so a test can read or damage the
        // same values the component uses.
        r.store = &r.world->SetService(std::make_unique<Preferences>(dir));
        r.world->SetService<Calendar>(std::make_unique<FixedCalendar>(local));
        data->notification = notification;
        Object* holder = r.world->CreateObject("GlobalVars");
        // Inactive while it is being filled: the component must not start before its gameData is
        // set. Activating the holder and running one frame then starts it with everything in
        // place.
        holder->SetActive(false);
        r.globals = holder->AddComponent<GlobalVars>();
        r.globals->gameData = AssetRef<GameDatas>("GameDatas", data);
        r.script = holder->AddComponent<LocalNotificationScript>();
        r.script->gameData = AssetRef<GameDatas>("GameDatas", data);
        holder->SetActive(true);
        testing::RunFrames(*r.world, 1);  // started
        return r;
    }
    // A set folds duplicates together, so ten channels along with ten pending entries means
    // exactly one reminder for each channel.
    static std::set<std::string> Channels(const NotificationService& s) {
        std::set<std::string> out;
        for (const auto& p : s.pending()) out.insert(p.notification.channelId);
        return out;
    }

    fs::path dir;
    std::shared_ptr<GameDatas> data = std::make_shared<GameDatas>();
    LocalDateTime morning{2026, 12, 23, 9, 30, 5, 0};
    LocalDateTime lateNight{2026, 12, 23, 23, 10, 0, 0};
};

TEST_F(LocalNotificationsTest, AStartSchedulesTheTenRemindersWithTheirTextsAtNoonFromTheDayAfterTomorrow) {
    Run r = Start(morning);
    auto* rec = dynamic_cast<RecordingNotifications*>(r.service);
    ASSERT_NE(rec, nullptr);
    const auto pending = rec->pending();
    ASSERT_EQ(pending.size(), 10u);
    const std::pair<const char*, const char*> texts[] = {
        {"Come and Play", "Bullet guys are waiting to demolish!"},
        {"You need to be strong", "Open your eyes..."},
        {"Are you enough crazy to demolish all the things?", "Be a powerful guy, gather your power!"},
        {"Walls are very strong, can you beat it?", "Agility is very important"},
        {"This mission is yours!", "Today is a very special day. Make it great!"},
        {"Open your eyes", "Be careful about sharp objects... They are dangerous"},
        {"Are you ready to fun", "Come and join the game..."},
        {"You are about to become very strong", "Only expert guys can success it. Is that you?"},
        {"Prove your abilities!", "Just open the game..."},
        {"Show your proven ability to us", "Come back..."},
    };
    // Pending entries are expected in scheduling order, so index k - 1 holds retDay k.
    for (int k = 1; k <= 10; ++k) {
        SCOPED_TRACE(k);
        const std::string id = "retDay" + std::to_string(k);
        const PendingNotification& p = pending[static_cast<size_t>(k - 1)];
        EXPECT_EQ(p.notification.channelId, id);
        EXPECT_EQ(p.notification.title, texts[k - 1].first);
        EXPECT_EQ(p.notification.text, texts[k - 1].second);
        EXPECT_EQ(p.notification.smallIcon, "retention");
        EXPECT_EQ(p.notification.largeIcon, "large");
        // 36 is noon of the next day counted in hours from today's midnight, and each k adds a
        // day. For k = 1 at 09:30 this gives 27 * 60 + 1440 = 3060 minutes, or 51 hours, which
        // lands on the 25th at 12:30. Only the hour is subtracted, hence the kept minutes.
        const int minutes = (36 - 9) * 60 + 1440 * k;
        EXPECT_EQ(p.notification.fireTime, rec->now() + std::chrono::minutes(minutes));
        // Local time: day D + k + 1 at 12:30, the minutes and seconds of the start kept.
        const LocalDateTime at = morning.PlusMinutes(minutes);
        // December has 31 days: k = 7 still falls on the 31st, while k = 8 gives 32 and wraps to
        // the 1st.
        EXPECT_EQ(at.day, 23 + k + 1 <= 31 ? 23 + k + 1 : 23 + k + 1 - 31);
        EXPECT_EQ(at.hour, 12);
        EXPECT_EQ(at.minute, 30);
        const NotificationChannel& channel = rec->channels().at(id);
        EXPECT_EQ(channel.name, id + "Channel");
        EXPECT_EQ(channel.description, id + "ChannelDescription");
        EXPECT_EQ(channel.importance, NotificationImportance::High);
        // The number is stored as text under the channel's id, which is how a later start finds
        // the reminder it has to replace.
        EXPECT_EQ(r.store->GetString(id), std::to_string(p.number));
    }
    // The latest starting hour: 13 hours plus a day is 37 hours, so 23:10 on the 23rd leads to
    // 12:10 on the 25th, still the day after tomorrow.
    EXPECT_EQ(LocalNotificationScript::ReminderMinutes(23, 1), 13 * 60 + 1440);
    const LocalDateTime first = lateNight.PlusMinutes(LocalNotificationScript::ReminderMinutes(lateNight.hour, 1));
    EXPECT_EQ(first.day, 25);
    EXPECT_EQ(first.hour, 12);
    EXPECT_EQ(first.minute, 10);
}

TEST_F(LocalNotificationsTest, NothingIsScheduledWithNotificationsOff) {
    Run r = Start(morning, false);
    auto* rec = dynamic_cast<RecordingNotifications*>(r.service);
    ASSERT_NE(rec, nullptr);
    EXPECT_TRUE(rec->sent().empty());
    EXPECT_TRUE(rec->pending().empty());
    // With notifications off the start leaves no number behind either, so the store does not point
    // at reminders that were never scheduled.
    EXPECT_FALSE(r.store->HasKey("retDay1"));
}

TEST_F(LocalNotificationsTest, EveryStartAndEveryRestartLeavesExactlyTenPending) {
    std::set<int> firstNumbers;
    {
        // The inner block destroys this run before the next one starts, so the two never have dir
        // open together.
        Run r = Start(morning, true, true);
        for (const auto& p : r.service->pending()) firstNumbers.insert(p.number);
        ASSERT_EQ(firstNumbers.size(), 10u);
        r.script->SetRetentionNotifications();  // a second start in the same run
        EXPECT_EQ(r.service->pending().size(), 10u);
    }
    Run again = Start(lateNight, true, true);  // a new process: the schedule and the numbers come from disk
    const auto pending = again.service->pending();
    ASSERT_EQ(pending.size(), 10u);
    EXPECT_EQ(Channels(*again.service).size(), 10u);
    // A count of ten alone would also pass if the second start had left the old reminders
    // untouched; new numbers prove they were replaced.
    for (const auto& p : pending) EXPECT_FALSE(firstNumbers.count(p.number)) << "replaced, not kept";
    EXPECT_EQ(again.store->GetString("retDay10"), std::to_string(pending.back().number));
}

TEST_F(LocalNotificationsTest, DamagedStoredNumbersAreSkippedAndTheirRemindersStillReplaced) {
    {
        Run r = Start(morning, true, true);
        // Four kinds of unreadable text: empty, digits with a tail, too large for an int, and
        // negative. The deleted retDay7 is a fifth case, a number that is simply absent.
        r.store->SetString("retDay3", "");
        r.store->SetString("retDay4", "12abc");
        r.store->SetString("retDay5", "99999999999999999999");
        r.store->SetString("retDay6", "-4");
        r.store->DeleteKey("retDay7");
        r.store->Save();
    }
    // Capturing begins before the start, since the messages are logged during it.
    log::LogCapture capture;
    Run again = Start(morning, true, true);
    EXPECT_EQ(again.service->pending().size(), 10u) << "no reminder doubled by a lost number";
    EXPECT_EQ(Channels(*again.service).size(), 10u);
    // Four and not five: a missing key is passed over without a message.
    EXPECT_EQ(capture.Count("is unreadable; skipped"), 4);
    for (int k = 3; k <= 7; ++k)
        EXPECT_TRUE(LocalNotificationScript::ParseNumber(again.store->GetString("retDay" + std::to_string(k))));

    // Switching off before any number was stored, or with damaged ones, cancels what it can.
    again.store->SetString("retDay2", "x");
    again.script->RemoveNotification();
    EXPECT_TRUE(again.service->pending().empty());
    // One above the largest int is refused, as are a leading space and zero; the largest int
    // itself is accepted below.
    EXPECT_FALSE(LocalNotificationScript::ParseNumber("2147483648"));
    EXPECT_FALSE(LocalNotificationScript::ParseNumber(" 5"));
    EXPECT_FALSE(LocalNotificationScript::ParseNumber("0"));
    EXPECT_EQ(LocalNotificationScript::ParseNumber("2147483647"), 2147483647);
}

TEST_F(LocalNotificationsTest, ThePauseAndMenuTogglesCancelThemAndScheduleThemAnew) {
    for (bool menu : {false, true}) {
        SCOPED_TRACE(menu ? "menu" : "pause panel");
        // The second pass needs an empty directory and fresh data, or it would inherit the stored
        // numbers and settings of the first. The data must be replaced before Start, which hands
        // it to the components.
        fs::remove_all(dir);
        data = std::make_shared<GameDatas>();
        Run r = Start(morning);
        // Lets one sequence of checks drive both panels. The lambdas hold plain pointers to
        // components owned by r.world, so they must not outlive r.
        std::function<void()> toggle;
        if (menu) {
            auto* m = r.world->CreateObject("Menu")->AddComponent<MenuUI>();
            m->globalVars = r.globals;
            toggle = [m] { m->NotificationToggle(); };
        } else {
            auto* ui = r.world->CreateObject("GameUI")->AddComponent<GameUIManager>();
            ui->globalVars = r.globals;
            toggle = [ui] { ui->NotificationToggle(); };
        }
        ASSERT_EQ(r.service->pending().size(), 10u);

        // No frame is run between a toggle and its checks: the flag and the schedule must both
        // change within the call.
        toggle();
        EXPECT_FALSE(data->notification);
        EXPECT_TRUE(r.service->pending().empty());

        r.script->SetRetentionNotifications();  // a start while off schedules nothing
        EXPECT_TRUE(r.service->pending().empty());

        toggle();
        EXPECT_TRUE(data->notification);
        EXPECT_EQ(r.service->pending().size(), 10u);
        EXPECT_EQ(Channels(*r.service).size(), 10u);
    }
}

}  // namespace
}  // namespace sw
