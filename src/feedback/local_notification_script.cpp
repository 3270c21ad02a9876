/*
 * Keeps a set of scheduled device notifications in step with the player's notification setting.
 * Scheduling works key by key: cancel what the key still has, register its channel, send, and
 * store the returned number, with one save after the loop. Cancelling draws on both the stored
 * number and the service's pending list, which can be matched because the key doubles as the
 * channel id. The notification service is required for any of this, while the preferences store is
 * optional.
 */
#include "feedback/local_notification_script.h"

#include <charconv>
#include <chrono>

#include "core/global_vars.h"
#include "platform/device/notifications.h"
#include "platform/log/log.h"
#include "platform/scene/world.h"
#include "platform/services/calendar.h"
#include "platform/services/preferences.h"

namespace sw {

namespace {

constexpr int kMinutesPerDay = 1440;

// The system calendar stands in when the world has no calendar service, so there is always an hour
// to count from.
int LocalHour(World& w) {
    if (const Calendar* c = w.GetService<Calendar>()) return c->Now().hour;
    return SystemCalendar().Now().hour;
}

// now + minutes, held at the clock's end rather than overflowing.
WallClock::time_point Later(WallClock::time_point now, int minutes) {
    const auto step = std::chrono::duration_cast<WallClock::duration>(std::chrono::minutes(minutes));
    // Comparing with max() - step keeps the check itself from overflowing. This needs a step of
    // zero or more, which ReminderMinutes gives for hours 0 to 23.
    if (now > WallClock::time_point::max() - step) return WallClock::time_point::max();
    return now + step;
}

}  // namespace

// Entry 0 goes out under retDay1 and entry 9 under retDay10, so reordering the table moves texts
// between days.
const std::array<LocalNotificationScript::Reminder, LocalNotificationScript::kReminderCount>
    LocalNotificationScript::kReminders = {{
        {"Come and Play", "Bullet guys are waiting to demolish!"},
        {"You need to be strong", "Open your eyes..."},
        {"Are you enough crazy to demolish all the things?", "Be a powerful guy, gather your power!"},
        {"Walls are very strong, can you beat it?", "Agility is very important"},
        {"This mission is yours!", "Today is a very special day. Make it great!"},
        {"Open your eyes", "Be careful about sharp objects... They are dangerous"},
        {"Are you ready to fun", "Come and join the game..."},
        {"You are about to become very strong", "Only expert guys can success it. Is that you?"},
        {"Prove your abilities!", "Just open the game..."},
        {"Show your proven ability to us", "Come back..."},
    }};

NotificationService* LocalNotificationScript::Service() const { return world().GetService<NotificationService>(); }

Preferences* LocalNotificationScript::Store() const { return world().GetService<Preferences>(); }

void LocalNotificationScript::OnStarted() { SetRetentionNotifications(); }

// from_chars skips no spaces, takes no plus sign and stops at the first character that does not
// fit, so the test on the end pointer rejects trailing text: "12" gives 12, while "12x", " 12",
// "0" and "-3" give nothing.
std::optional<int> LocalNotificationScript::ParseNumber(std::string_view text) {
    int number = 0;
    const char* end = text.data() + text.size();
    const auto [at, error] = std::from_chars(text.data(), end, number);
    if (error != std::errc() || at != end || text.empty() || number <= 0) return std::nullopt;
    return number;
}

// At 15:20 the hour is 15, and day 1 gives 21 * 60 + 1440 = 2700 minutes, or 45 hours, which lands
// at 12:20 two days later.
int LocalNotificationScript::ReminderMinutes(int hour, int day) {
    // (36 − hour) hours from now is tomorrow at noon, keeping the minutes.
    return (36 - hour) * 60 + kMinutesPerDay * day;
}

void LocalNotificationScript::SetRetentionNotifications() {
    if (!gameData || !gameData->notification) return;
    // SetNotification and CancelReminder use the service without a null check, so this test must
    // come before them.
    if (!Service()) return;
    // Read once, so that all the offsets start from the same hour.
    const int hour = LocalHour(world());
    for (int k = 1; k <= kReminderCount; ++k) {
        const Reminder& r = kReminders[static_cast<size_t>(k - 1)];
        SetNotification(r.title, r.text, ReminderMinutes(hour, k), kSmallIcon, kKeyPrefix + std::to_string(k));
    }
    // The numbers must outlive a crash: without them the next run could not cancel these.
    if (Preferences* store = Store()) store->Save();
}

void LocalNotificationScript::RemoveNotification() {
    if (!Service()) return;
    for (int k = 1; k <= kReminderCount; ++k) CancelReminder(kKeyPrefix + std::to_string(k));
}

// The setting must already hold its new value when this is called; a missing gameData counts as
// off and cancels.
void LocalNotificationScript::SettingSwitched() {
    if (gameData && gameData->notification) SetRetentionNotifications();
    else RemoveNotification();
}

// The holder's hierarchy is searched first, so its instance wins over another one in the scene.
LocalNotificationScript* LocalNotificationScript::Find(World& world, GlobalVars* globals) {
    if (globals)
        if (auto* s = globals->object().GetComponentInChildren<LocalNotificationScript>()) return s;
    return world.FindObjectOfType<LocalNotificationScript>();
}

void LocalNotificationScript::CancelReminder(const std::string& id) {
    NotificationService* service = Service();
    if (Preferences* store = Store(); store && store->HasKey(id)) {
        if (const std::optional<int> number = ParseNumber(store->GetString(id))) {
            service->Cancel(*number);
        } else {
            log::Warn("LocalNotificationScript: the stored number of " + id + " is unreadable; skipped");
        }
    }
    for (const PendingNotification& p : service->pending())
        if (p.notification.channelId == id) service->Cancel(p.number);
}

void LocalNotificationScript::SetNotification(const std::string& title, const std::string& message, int minutes,
                                              const std::string& iconName, const std::string& id) {
    NotificationService* service = Service();
    // Cancelling must come before sending: afterwards it would find the new notification on the
    // same channel and cancel that too.
    CancelReminder(id);
    service->RegisterChannel({id, id + "Channel", id + "ChannelDescription", NotificationImportance::High});
    const NotificationSendResult sent =
        service->Send({id, title, message, iconName, kLargeIcon, Later(service->now(), minutes)});
    // A number of zero or less means the send failed and is not stored, in line with ParseNumber,
    // which rejects such values.
    if (sent.number <= 0) {
        log::Warn("LocalNotificationScript: reminder " + id + " was not scheduled");
        return;
    }
    if (Preferences* store = Store()) store->SetString(id, std::to_string(sent.number));
}

void LocalNotificationScript::Describe(TypeBuilder<LocalNotificationScript>& t) {
    t.Field("gameData", &LocalNotificationScript::gameData);
    t.Op("SetRetentionNotifications", &LocalNotificationScript::SetRetentionNotifications);
    t.Op("RemoveNotification", &LocalNotificationScript::RemoveNotification);
}

}  // namespace sw
