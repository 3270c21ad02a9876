#pragma once
// Shows a notification on the desktop at once (the local-notification service calls it
// when a scheduled reminder falls due while the game runs). Backends: DbusNotifier (the
// desktop's notification server over the session bus) and RecordingNotifier (tests).

#include <cstdint>

#include "platform/device/notification_types.h"

namespace sw {

enum class NotifierStatus : uint8_t {
    Shown,
    Unavailable,  // no desktop notification service to talk to
    Failed,       // the service refused or did not answer
};

class DesktopNotifier {
public:
    virtual ~DesktopNotifier() = default;
    // Shows title and text (with the small icon's name) now.
    virtual NotifierStatus Show(const Notification& notification) = 0;
};

}  // namespace sw
