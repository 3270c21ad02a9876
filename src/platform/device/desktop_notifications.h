#pragma once
// Local notifications on the desktop: the schedule (channels, pending
// notifications and the next number) lives in notifications.json in the data
// folder, written atomically after every change, so a restart keeps it.
// A reminder that falls due while the game runs (Step, every frame) is shown
// through the desktop notifier — or, without one or when it fails, written to the
// log as "Reminder: <title> - <text>" — and leaves the schedule. Reminders whose
// time passed while the game was not running are logged as missed and dropped
// when the service opens: a reminder to come back is stale once the player is back.
// A damaged file is moved aside (".damaged-<time>") and reported, and the schedule
// starts empty; numbers go on from the highest seen.

#include <filesystem>
#include <functional>
#include <map>
#include <memory>

#include "platform/device/desktop_notifier.h"
#include "platform/device/notifications.h"

namespace sw {

class DesktopNotifications : public NotificationService {
public:
    static constexpr const char* kFileName = "notifications.json";
    using Now = std::function<WallClock::time_point()>;

    // Opens the schedule in dataDir (created if missing) and drops the missed reminders;
    // due reminders are shown through notifier (none: the log only).
    explicit DesktopNotifications(std::filesystem::path dataDir, Now now = WallClock::now,
                                  std::unique_ptr<DesktopNotifier> notifier = nullptr);
    ~DesktopNotifications() override;

    void RegisterChannel(const NotificationChannel& channel) override;
    NotificationSendResult Send(const Notification& notification) override;
    NotificationStatus Cancel(int number) override;
    std::vector<PendingNotification> pending() const override;
    WallClock::time_point now() const override { return now_(); }
    // Shows the reminders due now.
    void Step() override { DeliverDue(); }

    // Shows and removes the reminders due now; returns them.
    std::vector<PendingNotification> DeliverDue();
    // Returns the reminders dropped as missed when the service opened.
    const std::vector<PendingNotification>& missedAtStart() const { return missedAtStart_; }
    // Returns where a damaged schedule was moved ("" when none was).
    const std::filesystem::path& quarantined() const { return quarantined_; }
    const std::filesystem::path& file() const { return file_; }

private:
    void Load();
    // Removes and returns the pending reminders due at now.
    std::vector<PendingNotification> TakeDue(WallClock::time_point now);
    int TakeNumber();
    bool Save();

    std::filesystem::path file_;
    Now now_;
    std::map<std::string, NotificationChannel> channels_;
    std::map<int, Notification> pending_;
    int nextNumber_ = 1;
    std::unique_ptr<DesktopNotifier> notifier_;
    std::vector<PendingNotification> missedAtStart_;
    std::filesystem::path quarantined_;
};

}  // namespace sw
