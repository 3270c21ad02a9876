#pragma once
// Local notifications on the desktop: the schedule (channels, pending
// notifications and the next number) lives in notifications.json in the data
// folder, written atomically after every change. When the service opens, the
// reminders whose time has passed are shown — written to the log as
// "Reminder: <title> - <text>" — and leave the schedule; DeliverDue() does the
// same while running. A damaged file is moved aside (".damaged-<time>") and
// reported, and the schedule starts empty; numbers go on from the highest seen.

#include <filesystem>
#include <functional>
#include <map>

#include "platform/device/notifications.h"

namespace sw {

class DesktopNotifications : public NotificationService {
public:
    static constexpr const char* kFileName = "notifications.json";
    using Now = std::function<WallClock::time_point()>;

    // Opens the schedule in dataDir (created if missing) and shows the due reminders.
    explicit DesktopNotifications(std::filesystem::path dataDir, Now now = WallClock::now);

    void RegisterChannel(const NotificationChannel& channel) override;
    NotificationSendResult Send(const Notification& notification) override;
    NotificationStatus Cancel(int number) override;
    std::vector<PendingNotification> pending() const override;

    // Shows and removes the reminders due now; returns them.
    std::vector<PendingNotification> DeliverDue();
    // Returns the reminders shown when the service opened.
    const std::vector<PendingNotification>& deliveredAtStart() const { return deliveredAtStart_; }
    // Returns where a damaged schedule was moved ("" when none was).
    const std::filesystem::path& quarantined() const { return quarantined_; }
    const std::filesystem::path& file() const { return file_; }

private:
    void Load();
    int TakeNumber();
    bool Save();

    std::filesystem::path file_;
    Now now_;
    std::map<std::string, NotificationChannel> channels_;
    std::map<int, Notification> pending_;
    int nextNumber_ = 1;
    std::vector<PendingNotification> deliveredAtStart_;
    std::filesystem::path quarantined_;
};

}  // namespace sw
