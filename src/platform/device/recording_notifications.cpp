/*
 * Keeps the schedule in maps with no file and no clock, so nothing falls due and an accepted
 * notification stays pending until it is cancelled.
 */
#include "platform/device/recording_notifications.h"

namespace sw {

void RecordingNotifications::RegisterChannel(const NotificationChannel& channel) { channels_[channel.id] = channel; }

NotificationSendResult RecordingNotifications::Send(const Notification& notification) {
    // Recorded before the channel check so that rejected sends are listed too; those use up no
    // number.
    sent_.push_back(notification);
    if (!channels_.count(notification.channelId)) return {NotificationStatus::UnknownChannel, 0};
    const int number = nextNumber_++;
    pending_[number] = notification;
    return {NotificationStatus::Ok, number};
}

NotificationStatus RecordingNotifications::Cancel(int number) {
    cancelled_.push_back(number);
    return pending_.erase(number) ? NotificationStatus::Ok : NotificationStatus::NotFound;
}

std::vector<PendingNotification> RecordingNotifications::pending() const {
    std::vector<PendingNotification> out;
    for (const auto& [number, n] : pending_) out.push_back({number, n});
    return out;
}

}  // namespace sw
