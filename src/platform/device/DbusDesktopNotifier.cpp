/*
 * Sends notifications to the desktop over a D-Bus connection that the first Show opens and later
 * ones reuse. Show builds one Notify message, hands it to libdbus and returns without waiting for
 * a reply. A failed connection is not remembered as final: the next Show tries again, but only the
 * first failure is logged.
 */
#include "platform/device/DesktopNotifier.h"

#include "platform/core/Log.h"

#include <dbus/dbus.h>

#include <cstdint>
#include <cstdlib>

namespace platform::device {

namespace {

// Serves as both the bus name and the interface name of the call; the object path is the same name
// with slashes.
constexpr const char* kService = "org.freedesktop.Notifications";
constexpr const char* kPath = "/org/freedesktop/Notifications";

} // namespace

// Owns the connection and keeps the libdbus types out of the header. A private connection must be
// closed before its last reference is dropped, and the flush comes first so that queued messages
// still go out.
struct DbusDesktopNotifier::Bus {
    DBusConnection* connection = nullptr;
    ~Bus() {
        if (!connection) return;
        dbus_connection_flush(connection);
        dbus_connection_close(connection);
        dbus_connection_unref(connection);
    }
};

DbusDesktopNotifier::DbusDesktopNotifier(std::string appName, std::filesystem::path icon, std::string busAddress)
    : appName_(std::move(appName)), icon_(std::move(icon)), busAddress_(std::move(busAddress)) {
    // An address from the caller wins over the environment. With neither, busAddress_ stays empty
    // and Connect gives up without calling libdbus.
    if (busAddress_.empty())
        if (const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS")) busAddress_ = address;
}

// Defined here because unique_ptr needs the complete Bus type to delete it.
DbusDesktopNotifier::~DbusDesktopNotifier() = default;

// A private connection of our own, so the process's other bus users (SDL's)
// never see our traffic.
bool DbusDesktopNotifier::Connect() {
    if (bus_) return true;
    if (busAddress_.empty()) {
        if (!failedOnce_) Log::Info("[Notifications] no session bus; notifications stay in the game");
        failedOnce_ = true;
        return false;
    }
    DBusError error;
    dbus_error_init(&error);
    DBusConnection* connection = dbus_connection_open_private(busAddress_.c_str(), &error);
    // A privately opened connection has not yet introduced itself to the bus, and the bus takes no
    // other messages before that. If registering fails, the connection is still ours to close and
    // release.
    if (connection && !dbus_bus_register(connection, &error)) {
        dbus_connection_close(connection);
        dbus_connection_unref(connection);
        connection = nullptr;
    }
    if (!connection) {
        if (!failedOnce_) Log::Warning("[Notifications] cannot reach the session bus: {}", error.message ? error.message : "unknown");
        failedOnce_ = true;
        dbus_error_free(&error);
        return false;
    }
    // With this option on, libdbus ends the whole process when the bus goes away.
    dbus_connection_set_exit_on_disconnect(connection, FALSE);
    bus_ = std::make_unique<Bus>();
    bus_->connection = connection;
    return true;
}

bool DbusDesktopNotifier::Show(const LocalNotification& notification) {
    if (!Connect()) return false;
    DBusMessage* call = dbus_message_new_method_call(kService, kPath, kService, "Notify");
    if (!call) return false;
    // The texts travel as D-Bus strings: they must be valid UTF-8, or libdbus refuses the message.
    const auto utf8 = [](const std::string& text) { return dbus_validate_utf8(text.c_str(), nullptr) ? text : std::string(); };
    // Text that is not valid UTF-8 is sent as an empty string, so a bad title does not cost the
    // player the body. The strings need names of their own because the char pointers below lead
    // into them.
    const std::string app = utf8(appName_);
    const std::string icon = utf8(icon_.empty() ? std::string() : icon_.string());
    const std::string title = utf8(notification.title);
    const std::string body = utf8(notification.text);
    const char* appText = app.c_str();
    const char* iconText = icon.c_str();
    const char* titleText = title.c_str();
    const char* bodyText = body.c_str();
    const dbus_uint32_t replaces = 0;
    const dbus_int32_t expire = kExpireMs;

    DBusMessageIter args, actions, hints;
    dbus_message_iter_init_append(call, &args);
    // Order and types must match the Notify signature, susssasa{sv}i. An append fails when memory
    // runs out, and the && chain then skips the rest.
    bool ok = dbus_message_iter_append_basic(&args, DBUS_TYPE_STRING, &appText) &&
              dbus_message_iter_append_basic(&args, DBUS_TYPE_UINT32, &replaces) &&
              dbus_message_iter_append_basic(&args, DBUS_TYPE_STRING, &iconText) &&
              dbus_message_iter_append_basic(&args, DBUS_TYPE_STRING, &titleText) &&
              dbus_message_iter_append_basic(&args, DBUS_TYPE_STRING, &bodyText);
    // No actions or hints are sent, but both arrays must be opened and closed, or the signature
    // would lack them.
    ok = ok && dbus_message_iter_open_container(&args, DBUS_TYPE_ARRAY, "s", &actions) &&
         dbus_message_iter_close_container(&args, &actions);
    ok = ok && dbus_message_iter_open_container(&args, DBUS_TYPE_ARRAY, "{sv}", &hints) &&
         dbus_message_iter_close_container(&args, &hints);
    ok = ok && dbus_message_iter_append_basic(&args, DBUS_TYPE_INT32, &expire);
    if (ok) {
        dbus_message_set_no_reply(call, TRUE);
        // Sending only queues the message and the flush writes it out. True therefore means that
        // libdbus took the message, not that a daemon showed it.
        ok = dbus_connection_send(bus_->connection, call, nullptr);
        dbus_connection_flush(bus_->connection);
    }
    // Releases our reference whether or not the send worked; libdbus holds its own while the
    // message is queued.
    dbus_message_unref(call);
    if (ok) Log::Info("[Notifications] shown on the desktop: '{}'", notification.title);
    else Log::Warning("[Notifications] the desktop notification could not be sent");
    return ok;
}

} // namespace platform::device
