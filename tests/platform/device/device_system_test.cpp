// The device services in a tiny world: reachable by interface, haptics stepped
// in Present, pause/resume/quit reaching components, and a quit request
// reaching the world.

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include "platform/device/analytics.h"
#include "platform/device/application.h"
#include "platform/device/device_system.h"
#include "platform/device/notifications.h"
#include "platform/device/desktop_notifications.h"
#include "platform/device/recording_haptics.h"
#include "platform/device/recording_notifier.h"
#include "platform/scene/component.h"
#include "platform/scene/object.h"
#include "platform/scene/world.h"
#include "support/world_runner.h"

namespace sw {
namespace {

// Saves on pause and quit, as the start-up component does.
class Saver : public Component {
public:
    // Keeps the calls in order, so a test can tell pause then resume from the reverse.
    void OnApplicationPause(bool paused) override { pauses.push_back(paused); }
    void OnApplicationQuit() override { ++quits; }
    std::vector<bool> pauses;
    int quits = 0;
};

// googletest builds a new fixture for each test, so the world, its services and the saver's
// records start fresh every time.
class DeviceSystemTest : public ::testing::Test {
protected:
    // Recording services stand in for the real device, so the tests can read back what was asked
    // of it.
    DeviceSystemTest() {
        DeviceSystem::Install(world, DeviceServices::Recording());
        saver = world.CreateObject("GlobalVars")->AddComponent<Saver>();
    }
    World world;
    Saver* saver = nullptr;
};

TEST_F(DeviceSystemTest, ServicesAreReachableByInterface) {
    EXPECT_NE(world.GetService<HapticsService>(), nullptr);
    EXPECT_NE(world.GetService<NotificationService>(), nullptr);
    EXPECT_NE(world.GetService<AnalyticsService>(), nullptr);
    EXPECT_NE(world.GetService<ApplicationService>(), nullptr);
    EXPECT_NE(world.GetSystem<DeviceSystem>(), nullptr);
}

TEST_F(DeviceSystemTest, PauseResumeAndQuitReachComponents) {
    ApplicationService* app = world.GetService<ApplicationService>();
    // No frame is run between these calls and the checks, so the notices have to reach the
    // components during the call itself.
    app->NotifyPause(true);
    app->NotifyPause(false);
    app->NotifyQuit();
    EXPECT_EQ(saver->pauses, (std::vector<bool>{true, false}));
    EXPECT_EQ(saver->quits, 1);
}

TEST_F(DeviceSystemTest, QuitRequestReachesTheWorld) {
    world.GetService<ApplicationService>()->RequestQuit();
    // The request is held back until a frame runs: straight after the call the world does not know
    // of it, one frame later it does.
    EXPECT_FALSE(world.quitRequested());
    testing::RunFrames(world, 1);
    EXPECT_TRUE(world.quitRequested());
}

TEST_F(DeviceSystemTest, PatternPulsesFollowTheFrames) {
    // The cast relies on the fixture having installed the recording services. With another haptics
    // backend it would be undefined.
    auto* haptics = static_cast<RecordingHaptics*>(world.GetService<HapticsService>());
    haptics->PlayPattern(HapticPattern::Failure);  // pulses at 0, 0.1 and 0.2 s
    // Frames are 1/60 s long. After three of them only the pulse at 0 has played, as the next is
    // due at 0.1 s.
    testing::RunFrames(world, 3);                   // 0.05 s
    EXPECT_EQ(haptics->events().size(), 1u);
    // Nine more frames make twelve in all, 0.2 s, which brings out the pulses at 0.1 and 0.2 s.
    testing::RunFrames(world, 9);                   // 0.2 s
    EXPECT_EQ(haptics->events().size(), 3u);
}

TEST(DeviceSystemNotificationsTest, AReminderFallingDueIsShownInTheFrameAfterItsTime) {
    // The process number keeps parallel runs apart, and the folder is emptied first so that no old
    // schedule is loaded.
    const auto dir = std::filesystem::temp_directory_path() / ("sw-device-reminder-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    {
        // The clock lambda holds a reference to this variable, so it is declared before the world
        // and outlives the service that reads it.
        WallClock::time_point now = WallClock::time_point(std::chrono::seconds(1'700'000'000));
        auto notifier = std::make_unique<RecordingNotifier>();
        // Taken before the notifier is moved away, as the unique_ptr is null afterwards. It may be
        // used only while the service lives.
        RecordingNotifier* shown = notifier.get();
        World world;
        DeviceServices services = DeviceServices::Recording();
        services.notifications = std::make_unique<DesktopNotifications>(dir, [&now] { return now; }, std::move(notifier));
        DeviceSystem::Install(world, std::move(services));
        NotificationService& n = *world.GetService<NotificationService>();
        // The channel has to come before Send, which refuses an unknown one.
        n.RegisterChannel({"retDay1", "retDay1Channel", "", NotificationImportance::High});
        n.Send({"retDay1", "Come and Play", "Bullet guys are waiting to demolish!", "retention", "large",
                now + std::chrono::seconds(30)});
        // Frames pass but the wall clock stands still, so nothing may be shown: a reminder falls
        // due by the clock and not by the number of frames.
        testing::RunFrames(world, 2);
        EXPECT_TRUE(shown->shown().empty());
        // Moves the clock to exactly the fire time, so a reminder counts as due at that instant
        // and not only after it.
        now += std::chrono::seconds(30);
        testing::RunFrames(world, 1);
        ASSERT_EQ(shown->shown().size(), 1u);
        EXPECT_EQ(shown->shown()[0].title, "Come and Play");
    }
    // Runs after the inner block, when the world and its notification service are gone and no
    // longer use the folder.
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace sw
