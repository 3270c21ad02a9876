#pragma once
// The device services' hook into the world. Install() hands the world the
// services it is given (each reachable through world.GetService<T>() by its
// interface: HapticsService, NotificationService, AnalyticsService,
// ApplicationService) and adds this system, which
//  - steps haptics in Present with the unscaled frame time (later pulses of patterns),
//  - steps the notifications in Present (reminders that fell due are shown),
//  - passes the application's pause, resume and quit on to the components
//    (World::SendApplicationPause / SendApplicationQuit), and
//  - turns ApplicationService::RequestQuit into World::RequestQuit at the end of the frame.

#include <filesystem>
#include <memory>

#include "platform/scene/world_system.h"

namespace sw {

class World;
class HapticsService;
class NotificationService;
class AnalyticsService;
class ApplicationService;

struct DeviceServices {
    // Defined where the services are complete types, so users need not include them.
    DeviceServices();
    ~DeviceServices();
    DeviceServices(DeviceServices&&) noexcept;
    DeviceServices& operator=(DeviceServices&&) noexcept;

    std::unique_ptr<HapticsService> haptics;
    std::unique_ptr<NotificationService> notifications;
    std::unique_ptr<AnalyticsService> analytics;
    std::unique_ptr<ApplicationService> application;

    // The desktop set: SDL rumble, the schedule and analytics in dataDir (reminders shown over D-Bus),
    // xdg-open and SDL's clipboard.
    static DeviceServices Desktop(const std::filesystem::path& dataDir);
    // The recording set for tests and headless runs.
    static DeviceServices Recording();
};

class DeviceSystem : public WorldSystem {
public:
    explicit DeviceSystem(World& world) : world_(world) {}
    ~DeviceSystem() override;

    // Hands the services to the world and adds this system.
    static DeviceSystem& Install(World& world, DeviceServices services);

    void Present() override;

private:
    World& world_;
    ApplicationService* listenedTo_ = nullptr;
    int listener_ = 0;
};

}  // namespace sw
