#include "platform/device/desktop_notifications.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>

#include "platform/device/atomic_file.h"
#include "platform/log/log.h"

namespace sw {

namespace {

using Json = nlohmann::ordered_json;

int64_t ToSeconds(WallClock::time_point t) {
    return std::chrono::duration_cast<std::chrono::seconds>(t.time_since_epoch()).count();
}

WallClock::time_point FromSeconds(int64_t s) { return WallClock::time_point(std::chrono::seconds(s)); }

Json ToJson(const NotificationChannel& c) {
    return Json{{"id", c.id}, {"name", c.name}, {"description", c.description},
                {"importance", static_cast<int>(c.importance)}};
}

NotificationChannel ChannelFrom(const Json& j) {
    return {j.at("id").get<std::string>(), j.value("name", ""), j.value("description", ""),
            static_cast<NotificationImportance>(j.value("importance", 3))};
}

Json ToJson(int number, const Notification& n) {
    return Json{{"number", number},        {"channel", n.channelId},    {"title", n.title},
                {"text", n.text},          {"smallIcon", n.smallIcon},  {"largeIcon", n.largeIcon},
                {"fireTime", ToSeconds(n.fireTime)}};
}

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
        std::map<std::string, NotificationChannel> channels;
        std::map<int, Notification> pending;
        for (const Json& c : j.at("channels")) channels[c.at("id").get<std::string>()] = ChannelFrom(c);
        int highest = 0;
        for (const Json& p : j.at("pending")) {
            const int number = p.at("number").get<int>();
            pending[number] = NotificationFrom(p);
            highest = std::max(highest, number);
        }
        channels_ = std::move(channels);
        pending_ = std::move(pending);
        nextNumber_ = std::max(j.value("nextNumber", 1), highest + 1);
    } catch (const std::exception& e) {
        in.close();
        quarantined_ = std::filesystem::path(file_.string() + ".damaged-" + FileTimeStamp());
        std::error_code ec;
        std::filesystem::rename(file_, quarantined_, ec);
        log::Error("notification schedule was damaged (" + std::string(e.what()) + "); moved to " +
                   quarantined_.filename().string() + ", starting with no reminders");
    }
}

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

void DesktopNotifications::RegisterChannel(const NotificationChannel& channel) {
    channels_[channel.id] = channel;
    Save();
}

NotificationSendResult DesktopNotifications::Send(const Notification& notification) {
    if (!channels_.count(notification.channelId)) {
        log::Warn("notification on unregistered channel '" + notification.channelId + "' dropped");
        return {NotificationStatus::UnknownChannel, 0};
    }
    const int number = nextNumber_++;
    Notification stored = notification;
    stored.fireTime = FromSeconds(ToSeconds(notification.fireTime));  // what the file keeps
    pending_[number] = stored;
    return {Save() ? NotificationStatus::Ok : NotificationStatus::StorageError, number};
}

NotificationStatus DesktopNotifications::Cancel(int number) {
    if (!pending_.erase(number)) return NotificationStatus::NotFound;
    return Save() ? NotificationStatus::Ok : NotificationStatus::StorageError;
}

std::vector<PendingNotification> DesktopNotifications::pending() const {
    std::vector<PendingNotification> out;
    for (const auto& [number, n] : pending_) out.push_back({number, n});
    return out;
}

std::vector<PendingNotification> DesktopNotifications::TakeDue(WallClock::time_point now) {
    std::vector<PendingNotification> due;
    for (auto it = pending_.begin(); it != pending_.end();) {
        if (it->second.fireTime <= now) {
            due.push_back({it->first, it->second});
            it = pending_.erase(it);
        } else {
            ++it;
        }
    }
    return due;
}

std::vector<PendingNotification> DesktopNotifications::DeliverDue() {
    if (pending_.empty()) return {};
    std::vector<PendingNotification> due = TakeDue(now_());
    for (const PendingNotification& p : due) {
        const NotifierStatus shown = notifier_ ? notifier_->Show(p.notification) : NotifierStatus::Unavailable;
        if (shown != NotifierStatus::Shown) log::Info("Reminder: " + p.notification.title + " - " + p.notification.text);
    }
    if (!due.empty()) Save();
    return due;
}

}  // namespace sw
