#pragma once
// The ten daily reminder notifications that bring the player back: one a day at about
// noon, from the day after tomorrow on, scheduled through the device's local-notification
// service when the component starts and when the player switches notifications on, and
// cancelled when they are switched off. Each reminder's number is kept in the preferences
// store under its key ("retDay1" … "retDay10", decimal text), so that a later run cancels
// it before sending it anew: at most ten are pending. A stored number that is missing or
// does not parse is skipped; a pending reminder on the same reminder's channel is then
// still cancelled, so a lost number does not leave a duplicate behind.

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "core/game_datas.h"
#include "platform/assets/asset_ref.h"
#include "platform/reflect/type_builder.h"
#include "platform/scene/component.h"

namespace sw {

class GlobalVars;
class NotificationService;
class Preferences;
class World;

class LocalNotificationScript : public Component {
public:
    struct Reminder {
        const char* title;
        const char* text;
    };
    static constexpr int kReminderCount = 10;
    // The reminders' titles and texts, day 1 first.
    static const std::array<Reminder, kReminderCount> kReminders;
    static constexpr const char* kKeyPrefix = "retDay";
    static constexpr const char* kSmallIcon = "retention";
    static constexpr const char* kLargeIcon = "large";

    AssetRef<GameDatas> gameData;

    void OnStarted() override;

    // Schedules the ten reminders (nothing while notifications are off).
    void SetRetentionNotifications();
    // Cancels the ten reminders.
    void RemoveNotification();
    // Schedules or cancels the reminders to match the player's setting (the settings toggles).
    void SettingSwitched();
    // Returns the component on the persistent holder (or anywhere in the scene), or nullptr.
    static LocalNotificationScript* Find(World& world, GlobalVars* globals);

    // Returns the stored notification number, or nothing for empty, non-decimal, out of
    // range or non-positive text.
    static std::optional<int> ParseNumber(std::string_view text);
    // Returns the minutes from now to reminder day [1..10] when the local hour is hour [0..23].
    static int ReminderMinutes(int hour, int day);

    static void Describe(TypeBuilder<LocalNotificationScript>& t);

private:
    // Cancels the reminder under key id, then sends it again with title and message.
    void SetNotification(const std::string& title, const std::string& message, int minutes,
                         const std::string& iconName, const std::string& id);
    // Cancels the reminder stored under key id and any still pending on its channel.
    void CancelReminder(const std::string& id);
    NotificationService* Service() const;
    Preferences* Store() const;
};

}  // namespace sw
