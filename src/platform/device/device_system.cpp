/*
 * Builds a set of device services and ties it to a world. Install moves each service that is
 * present into the world under its interface type and relays application events to the world
 * through a listener. Present looks the services up again each frame, so it works with whatever
 * the world holds then and skips those that are absent.
 */
#include "platform/device/device_system.h"

#include "platform/device/analytics.h"
#include "platform/device/application.h"
#include "platform/device/desktop_application.h"
#include "platform/device/dbus_notifier.h"
#include "platform/device/desktop_notifications.h"
#include "platform/device/file_analytics.h"
#include "platform/device/haptics.h"
#include "platform/device/notifications.h"
#include "platform/device/recording_analytics.h"
#include "platform/device/recording_application.h"
#include "platform/device/recording_haptics.h"
#include "platform/device/recording_notifications.h"
#include "platform/device/sdl_rumble_haptics.h"
#include "platform/scene/world.h"

namespace sw {

DeviceServices::DeviceServices() = default;
DeviceServices::~DeviceServices() = default;
DeviceServices::DeviceServices(DeviceServices&&) noexcept = default;
DeviceServices& DeviceServices::operator=(DeviceServices&&) noexcept = default;


// Building the set already touches dataDir: the notification schedule is loaded and its missed
// reminders dropped here, before Install runs.
DeviceServices DeviceServices::Desktop(const std::filesystem::path& dataDir) {
    DeviceServices s;
    s.haptics = std::make_unique<SdlRumbleHaptics>();
    s.notifications = std::make_unique<DesktopNotifications>(dataDir, WallClock::now, std::make_unique<DbusNotifier>());
    s.analytics = std::make_unique<FileAnalytics>(dataDir);
    s.application = std::make_unique<DesktopApplication>();
    return s;
}

DeviceServices DeviceServices::Recording() {
    DeviceServices s;
    s.haptics = std::make_unique<RecordingHaptics>();
    s.notifications = std::make_unique<RecordingNotifications>();
    s.analytics = std::make_unique<RecordingAnalytics>();
    s.application = std::make_unique<RecordingApplication>();
    return s;
}

DeviceSystem& DeviceSystem::Install(World& world, DeviceServices services) {
    if (services.haptics) world.SetService<HapticsService>(std::move(services.haptics));
    if (services.notifications) world.SetService<NotificationService>(std::move(services.notifications));
    if (services.analytics) world.SetService<AnalyticsService>(std::move(services.analytics));
    // Created before the listener is added, because it stores the service and listener id that its
    // destructor needs.
    auto system = std::make_unique<DeviceSystem>(world);
    if (services.application) {
        ApplicationService& app = world.SetService<ApplicationService>(std::move(services.application));
        system->listenedTo_ = &app;
        // The listener holds the world by reference, so it must not be told anything once the
        // world is gone.
        system->listener_ = app.AddListener([&world](ApplicationEvent event) {
            switch (event) {
                case ApplicationEvent::Paused: world.SendApplicationPause(true); break;
                case ApplicationEvent::Resumed: world.SendApplicationPause(false); break;
                case ApplicationEvent::Quitting: world.SendApplicationQuit(); break;
            }
        });
    }
    return static_cast<DeviceSystem&>(world.AddSystem(std::move(system)));
}

// The stored pointer is used only if the world still holds that same service; after a replacement
// it could point to a destroyed object.
DeviceSystem::~DeviceSystem() {
    // Systems go before services when the world is destroyed: stop listening first.
    if (listenedTo_ && world_.GetService<ApplicationService>() == listenedTo_) listenedTo_->RemoveListener(listener_);
}

void DeviceSystem::Present() {
    // Unscaled time keeps the gaps between pulses the same when the game's time scale changes.
    if (HapticsService* haptics = world_.GetService<HapticsService>()) haptics->Step(world_.clock().unscaledDeltaTime());
    if (NotificationService* notifications = world_.GetService<NotificationService>()) notifications->Step();
    // The service does not clear its quit flag, so the request is repeated on each later Present.
    if (ApplicationService* app = world_.GetService<ApplicationService>(); app && app->quitRequested())
        world_.RequestQuit();
}

}  // namespace sw
