#pragma once
// The notification service for tests: keeps channels and the schedule in memory
// and lists every call.

#include <map>
#include <vector>

#include "platform/device/notifications.h"

namespace sw {

class RecordingNotifications : public NotificationService {
public:
    void RegisterChannel(const NotificationChannel& channel) override;
    NotificationSendResult Send(const Notification& notification) override;
    NotificationStatus Cancel(int number) override;
    std::vector<PendingNotification> pending() const override;
    WallClock::time_point now() const override { return now_; }
    // Sets the service's clock.
    void SetNow(WallClock::time_point now) { now_ = now; }

    // Returns the registered channels by id.
    const std::map<std::string, NotificationChannel>& channels() const { return channels_; }
    // Returns every notification sent (accepted or not), in order.
    const std::vector<Notification>& sent() const { return sent_; }
    // Returns every number passed to Cancel, in order.
    const std::vector<int>& cancelled() const { return cancelled_; }

private:
    std::map<std::string, NotificationChannel> channels_;
    std::map<int, Notification> pending_;
    std::vector<Notification> sent_;
    std::vector<int> cancelled_;
    int nextNumber_ = 1;
    WallClock::time_point now_ = WallClock::time_point(std::chrono::seconds(1'700'000'000));
};

}  // namespace sw
