#pragma once
// Desktop notifications over D-Bus (libdbus-1): the standard freedesktop interface
// org.freedesktop.Notifications.Notify on the session bus, one call per notification,
// answered within a second. The bus is opened on first use; without one (no session,
// a headless machine) every call answers Unavailable at once and the bus is not tried again.

#include <memory>
#include <string>

#include "platform/device/desktop_notifier.h"

namespace sw {

class DbusNotifier : public DesktopNotifier {
public:
    explicit DbusNotifier(std::string appName = "Stormwalk");
    ~DbusNotifier() override;
    DbusNotifier(const DbusNotifier&) = delete;
    DbusNotifier& operator=(const DbusNotifier&) = delete;

    NotifierStatus Show(const Notification& notification) override;

private:
    struct Bus;
    std::string appName_;
    std::unique_ptr<Bus> bus_;
    bool tried_ = false;
};

}  // namespace sw
