/*
 * Turns one notification into a blocking Notify call. The first Show opens a connection and keeps
 * it in bus_; later calls reuse it, or find bus_ empty and return at once. Each call builds a
 * message, waits for the reply and maps the outcome to a NotifierStatus, so the caller can choose
 * another output when nothing was shown.
 */
#include "platform/device/dbus_notifier.h"

#include <dbus/dbus.h>

#include <cstdint>

#include "platform/log/log.h"

namespace sw {

namespace {

constexpr const char* kService = "org.freedesktop.Notifications";
constexpr const char* kPath = "/org/freedesktop/Notifications";
constexpr const char* kInterface = "org.freedesktop.Notifications";
constexpr int kReplyMilliseconds = 1000;

}  // namespace

// Declared only by name in the header, so users of the notifier need no libdbus types.
struct DbusNotifier::Bus {
    DBusConnection* connection = nullptr;
    ~Bus() {
        if (!connection) return;
        dbus_connection_close(connection);  // a private connection is closed by its owner
        dbus_connection_unref(connection);
    }
};

DbusNotifier::DbusNotifier(std::string appName) : appName_(std::move(appName)) {}

// Defaulted here, where Bus is complete, because unique_ptr must be able to delete it.
DbusNotifier::~DbusNotifier() = default;

NotifierStatus DbusNotifier::Show(const Notification& n) {
    if (!tried_) {
        // Set before the attempt, so a failed opening counts as tried too.
        tried_ = true;
        DBusError error;
        dbus_error_init(&error);
        // Private, so that closing it never disturbs another user of the shared connection.
        DBusConnection* c = dbus_bus_get_private(DBUS_BUS_SESSION, &error);
        if (!c) {
            log::Info(std::string("no desktop notification bus (") + (error.message ? error.message : "unknown") +
                      "); reminders go to the log");
            dbus_error_free(&error);
            return NotifierStatus::Unavailable;
        }
        // By default libdbus ends the process when a bus connection drops; turning that off keeps
        // the game running.
        dbus_connection_set_exit_on_disconnect(c, false);
        bus_ = std::make_unique<Bus>();
        bus_->connection = c;
    }
    if (!bus_) return NotifierStatus::Unavailable;

    DBusMessage* call = dbus_message_new_method_call(kService, kPath, kInterface, "Notify");
    if (!call) return NotifierStatus::Failed;
    const char* app = appName_.c_str();
    // Zero asks for a new notification instead of replacing one already on screen.
    const uint32_t replaces = 0;
    const char* icon = n.smallIcon.c_str();
    const char* summary = n.title.c_str();
    const char* body = n.text.c_str();
    const int32_t expire = -1;  // the server's default
    DBusMessageIter args, actions, hints;
    dbus_message_iter_init_append(call, &args);
    // The order of the appends is the order on the wire, with the signature susssasa{sv}i; the
    // first append that fails stops the chain.
    bool ok = dbus_message_iter_append_basic(&args, DBUS_TYPE_STRING, &app) &&
              dbus_message_iter_append_basic(&args, DBUS_TYPE_UINT32, &replaces) &&
              dbus_message_iter_append_basic(&args, DBUS_TYPE_STRING, &icon) &&
              dbus_message_iter_append_basic(&args, DBUS_TYPE_STRING, &summary) &&
              dbus_message_iter_append_basic(&args, DBUS_TYPE_STRING, &body);
    // Actions and hints are empty, but both containers must still be opened and closed for the
    // signature to match.
    ok = ok && dbus_message_iter_open_container(&args, DBUS_TYPE_ARRAY, "s", &actions) &&
         dbus_message_iter_close_container(&args, &actions);
    ok = ok && dbus_message_iter_open_container(&args, DBUS_TYPE_ARRAY, "{sv}", &hints) &&
         dbus_message_iter_close_container(&args, &hints);
    ok = ok && dbus_message_iter_append_basic(&args, DBUS_TYPE_INT32, &expire);
    if (!ok) {
        dbus_message_unref(call);
        return NotifierStatus::Failed;
    }
    DBusError error;
    dbus_error_init(&error);
    // Holds up the calling thread until the answer comes or the time runs out; an error reply also
    // gives null.
    DBusMessage* reply = dbus_connection_send_with_reply_and_block(bus_->connection, call, kReplyMilliseconds, &error);
    dbus_message_unref(call);
    if (!reply) {
        log::Warn(std::string("desktop notification not shown: ") + (error.message ? error.message : "no answer"));
        dbus_error_free(&error);
        return NotifierStatus::Failed;
    }
    dbus_message_unref(reply);
    return NotifierStatus::Shown;
}

}  // namespace sw
