/*
 * Keeps the schedule in two maps and mirrors them to a JSON file. The constructor loads the file
 * and takes out what is already due; after that Send, Cancel and RegisterChannel change a map and
 * save. DeliverDue takes out the due entries, shows them and then saves. An entry leaves the
 * schedule whether or not the notifier could show it.
 */
#include "platform/device/desktop_notifications.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <stdexcept>
#include <sstream>

#include "platform/device/atomic_file.h"
#include "platform/log/log.h"
#include "platform/services/durable_file.h"

namespace sw {

namespace {

using Json = nlohmann::ordered_json;

// Cuts fractions off toward zero: 12.9 s becomes 12 and -1.5 s becomes -1.
int64_t ToSeconds(WallClock::time_point t) {
    return std::chrono::duration_cast<std::chrono::seconds>(t.time_since_epoch()).count();
}

// A stored time beyond what the clock can hold becomes the clock's last (or first) second
// instead of overflowing.
WallClock::time_point FromSeconds(int64_t s) {
    // One second is taken off so that converting back to the clock's finer ticks stays in range.
    // For a 64-bit clock counting nanoseconds the limit is 9223372035 s.
    constexpr int64_t kLimit =
        std::chrono::duration_cast<std::chrono::seconds>(WallClock::duration::max()).count() - 1;
    return WallClock::time_point(std::chrono::duration_cast<WallClock::duration>(
        std::chrono::seconds(std::clamp<int64_t>(s, -kLimit, kLimit))));
}

// Importance is stored as its integer value, so renumbering the enum would change the meaning of
// saved files.
Json ToJson(const NotificationChannel& c) {
    return Json{{"id", c.id}, {"name", c.name}, {"description", c.description},
                {"importance", static_cast<int>(c.importance)}};
}

// Only the id must be present: at() throws without it, and Load treats that as damage. The other
// fields have defaults when absent.
NotificationChannel ChannelFrom(const Json& j) {
    return {j.at("id").get<std::string>(), j.value("name", ""), j.value("description", ""),
            static_cast<NotificationImportance>(j.value("importance", 3))};
}

Json ToJson(int number, const Notification& n) {
    return Json{{"number", number},        {"channel", n.channelId},    {"title", n.title},
                {"text", n.text},          {"smallIcon", n.smallIcon},  {"largeIcon", n.largeIcon},
                {"fireTime", ToSeconds(n.fireTime)}};
}

// A missing channel or fireTime throws and so condemns the whole file; missing texts and icons
// become empty.
Notification NotificationFrom(const Json& j) {
    return {j.at("channel").get<std::string>(), j.value("title", ""), j.value("text", ""),
            j.value("smallIcon", ""), j.value("largeIcon", ""), FromSeconds(j.at("fireTime").get<int64_t>())};
}

}  // namespace

DesktopNotifications::DesktopNotifications(std::filesystem::path dataDir, Now now,
                                           std::unique_ptr<DesktopNotifier> notifier)
    : file_(dataDir / kFileName), now_(std::move(now)), notifier_(std::move(notifier)) {
    std::error_code ec;
    std::filesystem::create_directories(dataDir, ec);
    Load();
    missedAtStart_ = TakeDue(now_());
    for (const PendingNotification& p : missedAtStart_)
        log::Info("Reminder missed while the game was closed, dropped: " + p.notification.title);
    // With nothing dropped the file already matches the map, so it is not rewritten.
    if (!missedAtStart_.empty()) Save();
}

DesktopNotifications::~DesktopNotifications() = default;

void DesktopNotifications::Load() {
    std::ifstream in(file_);
    if (!in) return;  // no schedule yet
    std::stringstream text;
    text << in.rdbuf();
    try {
        const Json j = Json::parse(text.str());
        // Gathered in locals first, so a bad entry in either list throws before the members
        // change.
        std::map<std::string, NotificationChannel> channels;
        std::map<int, Notification> pending;
        for (const Json& c : j.at("channels")) channels[c.at("id").get<std::string>()] = ChannelFrom(c);
        int64_t highest = 0;
        for (const Json& p : j.at("pending")) {
            const int number = p.at("number").get<int>();
            // Numbers start at 1, because Send returns 0 for a notification it did not accept.
            if (number < 1) throw std::out_of_range("notification number " + std::to_string(number));
            pending[number] = NotificationFrom(p);
            highest = std::max<int64_t>(highest, number);
        }
        channels_ = std::move(channels);
        pending_ = std::move(pending);
        // The sum is done in 64 bits, so highest + 1 cannot overflow. With 3 and 7 pending and a
        // stored nextNumber of 5, the result is max(5, 8) = 8, which no loaded entry uses.
        nextNumber_ = static_cast<int>(std::clamp<int64_t>(std::max<int64_t>(j.value("nextNumber", 1), highest + 1), 1, INT32_MAX));
    } catch (const std::exception& e) {
        in.close();
        const DurableFile::Result aside = DurableFile::MoveAside(file_, "damaged");
        quarantined_ = aside.ok ? aside.path : std::filesystem::path();
        log::Error("notification schedule was damaged (" + std::string(e.what()) + "); " +
                   (aside.ok ? "moved to " + quarantined_.filename().string() : "could not be set aside: " + aside.error) +
                   ", starting with no reminders");
    }
}

// Writes the whole schedule each time. On failure the maps keep their change, so memory stays
// ahead of the file until a later save succeeds.
bool DesktopNotifications::Save() {
    Json j;
    j["nextNumber"] = nextNumber_;
    j["channels"] = Json::array();
    for (const auto& [id, c] : channels_) j["channels"].push_back(ToJson(c));
    j["pending"] = Json::array();
    for (const auto& [number, n] : pending_) j["pending"].push_back(ToJson(number, n));
    if (WriteFileAtomically(file_, j.dump(2) + "\n")) return true;
    log::Error("notification schedule could not be written to " + file_.string());
    return false;
}

// Registering an id again replaces its channel; pending notifications refer to it by id and stay
// as they are.
void DesktopNotifications::RegisterChannel(const NotificationChannel& channel) {
    channels_[channel.id] = channel;
    Save();
}

NotificationSendResult DesktopNotifications::Send(const Notification& notification) {
    if (!channels_.count(notification.channelId)) {
        log::Warn("notification on unregistered channel '" + notification.channelId + "' dropped");
        return {NotificationStatus::UnknownChannel, 0};
    }
    const int number = TakeNumber();
    Notification stored = notification;
    stored.fireTime = FromSeconds(ToSeconds(notification.fireTime));  // what the file keeps
    pending_[number] = stored;
    // StorageError still carries the number: the notification is pending in memory and can be
    // cancelled or delivered during this run.
    return {Save() ? NotificationStatus::Ok : NotificationStatus::StorageError, number};
}

// Skips numbers still in use: with nextNumber_ at 4 and both 4 and 5 pending, it returns 6 and
// leaves nextNumber_ at 7.
int DesktopNotifications::TakeNumber() {
    // Past the last int the numbers start again at the lowest free one.
    if (nextNumber_ < 1 || nextNumber_ == INT32_MAX) nextNumber_ = 1;
    while (pending_.count(nextNumber_) && nextNumber_ < INT32_MAX) ++nextNumber_;
    const int number = nextNumber_;
    if (nextNumber_ < INT32_MAX) ++nextNumber_;
    return number;
}

NotificationStatus DesktopNotifications::Cancel(int number) {
    // A number that was already delivered or cancelled is gone from the map, so it gives NotFound
    // and nothing is saved.
    if (!pending_.erase(number)) return NotificationStatus::NotFound;
    return Save() ? NotificationStatus::Ok : NotificationStatus::StorageError;
}

// Copies the entries in ascending number order, which need not be the order of their fire times.
std::vector<PendingNotification> DesktopNotifications::pending() const {
    std::vector<PendingNotification> out;
    for (const auto& [number, n] : pending_) out.push_back({number, n});
    return out;
}

std::vector<PendingNotification> DesktopNotifications::TakeDue(WallClock::time_point now) {
    std::vector<PendingNotification> due;
    for (auto it = pending_.begin(); it != pending_.end();) {
        // A fire time equal to now counts as due.
        if (it->second.fireTime <= now) {
            due.push_back({it->first, it->second});
            // Erasing invalidates the old iterator, so the loop goes on from the one erase
            // returns.
            it = pending_.erase(it);
        } else {
            ++it;
        }
    }
    return due;
}

std::vector<PendingNotification> DesktopNotifications::DeliverDue() {
    // Spares the clock call on frames when nothing is scheduled.
    if (pending_.empty()) return {};
    std::vector<PendingNotification> due = TakeDue(now_());
    for (const PendingNotification& p : due) {
        const NotifierStatus shown = notifier_ ? notifier_->Show(p.notification) : NotifierStatus::Unavailable;
        if (shown != NotifierStatus::Shown) log::Info("Reminder: " + p.notification.title + " - " + p.notification.text);
    }
    // Saved after the showing: if the process ends in between, the entries are still on disk and
    // are handled as missed at the next start.
    if (!due.empty()) Save();
    return due;
}

}  // namespace sw
