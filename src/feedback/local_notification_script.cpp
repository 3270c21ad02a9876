/*
 * Answers both reminder operations with a log line; nothing is scheduled or cancelled, and
 * gameData is described but not read.
 */
#include "feedback/local_notification_script.h"

#include <string>

#include "platform/log/log.h"

namespace sw {

// Both operations share the one flag: once SetRetentionNotifications has warned,
// RemoveNotification logs nothing.
void LocalNotificationScript::WarnOnce(const char* what) {
    if (warned_) return;
    warned_ = true;
    log::Warn(std::string("LocalNotificationScript.") + what + ": reminder notifications are not built yet");
}

void LocalNotificationScript::SetRetentionNotifications() { WarnOnce("SetRetentionNotifications"); }

void LocalNotificationScript::RemoveNotification() { WarnOnce("RemoveNotification"); }

void LocalNotificationScript::Describe(TypeBuilder<LocalNotificationScript>& t) {
    t.Field("gameData", &LocalNotificationScript::gameData);
    t.Op("SetRetentionNotifications", &LocalNotificationScript::SetRetentionNotifications);
    t.Op("RemoveNotification", &LocalNotificationScript::RemoveNotification);
}

}  // namespace sw
