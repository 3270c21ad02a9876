#pragma once
// Small types of the local-notification service.

#include <chrono>
#include <cstdint>
#include <string>

namespace sw {

using WallClock = std::chrono::system_clock;

// How loudly a channel's notifications arrive (the phone platform's scale).
enum class NotificationImportance : int { None = 0, Min = 1, Low = 2, Default = 3, High = 4 };

struct NotificationChannel {
    std::string id;
    std::string name;
    std::string description;
    NotificationImportance importance = NotificationImportance::Default;
};

struct Notification {
    std::string channelId;  // a registered channel
    std::string title;
    std::string text;
    std::string smallIcon;  // icon resource names
    std::string largeIcon;
    WallClock::time_point fireTime;  // when it is shown (second precision is kept)
};

enum class NotificationStatus : uint8_t {
    Ok,
    UnknownChannel,  // send on a channel that was never registered
    NotFound,        // cancel of a number that is not pending
    StorageError,    // the schedule could not be written (it is kept in memory)
};

struct NotificationSendResult {
    NotificationStatus status = NotificationStatus::Ok;
    int number = 0;  // the notification's number (> 0) when accepted
};

struct PendingNotification {
    int number = 0;
    Notification notification;
};

}  // namespace sw
