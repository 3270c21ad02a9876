#pragma once
// The local-notification service: reminders scheduled on the device for a later
// time, on channels registered first. Every accepted notification gets a number,
// unique across runs, by which it can be cancelled.
// Backends: DesktopNotifications (the schedule persisted in the data folder; due
// reminders shown on the desktop while the game runs, missed ones dropped at the
// next start) and RecordingNotifications (tests).
// Frame stage: called from components at any time; Step() runs in the world's
// Present step (DeviceSystem) and shows what fell due.

#include <vector>

#include "platform/device/notification_types.h"

namespace sw {

class NotificationService {
public:
    virtual ~NotificationService() = default;

    // Registers a channel, or replaces the one with the same id.
    virtual void RegisterChannel(const NotificationChannel& channel) = 0;
    // Schedules a notification; returns its number.
    virtual NotificationSendResult Send(const Notification& notification) = 0;
    // Cancels a pending notification by number.
    virtual NotificationStatus Cancel(int number) = 0;
    // Returns the pending notifications, in number order.
    virtual std::vector<PendingNotification> pending() const = 0;
    // Returns the service's clock now; fire times are on this clock.
    virtual WallClock::time_point now() const = 0;
    // Shows the notifications that fell due.
    virtual void Step() {}
};

}  // namespace sw
