/*
 * Runs a message bus for one test and collects the notifications sent over it. The constructor
 * writes a configuration, starts the daemon, reads its address through a pipe, connects and claims
 * the service name; if a step fails it throws nothing, so ready() has to be checked first. The
 * test then gives address() to the code that sends and calls WaitForCalls. No thread runs in the
 * background: messages are taken in only during that call. The destructor drops the connection
 * before it stops the daemon.
 */
#pragma once
// A private session bus (a real dbus-daemon started for the test) with a test
// listener owning org.freedesktop.Notifications, which records every Notify
// call it is sent. Header-only: a test binary using it links dbus-1.
#include "support/TempDir.h"

#include <dbus/dbus.h>

#include <fstream>
#include <signal.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

// POSIX leaves this declaration to the program. It is passed on so the daemon inherits the test's
// environment.
extern char** environ;

namespace testsupport {

struct NotifyCall {
    std::string appName, icon, title, body;
    // Stays 0 when the message has no 32-bit integer in the place of the timeout.
    int expireMs = 0;
};

class FakeNotificationBus {
public:
    FakeNotificationBus() {
        const std::filesystem::path config = dir_.path() / "bus.conf";
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before the daemon is told to read it.
        std::ofstream(config) << "<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\" "
                                 "\"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
                                 "<busconfig><type>session</type><listen>unix:path="
                              << (dir_.path() / "bus").string()
                              << "</listen><auth>EXTERNAL</auth><policy context=\"default\">"
                                 "<allow send_destination=\"*\" eavesdrop=\"true\"/><allow eavesdrop=\"true\"/>"
                                 "<allow own=\"*\"/></policy></busconfig>\n";
        int out[2];
        // Leaves pid_ at -1 and the address empty, so ready() is false and the destructor has
        // nothing to stop.
        if (pipe(out) != 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // The child's standard output becomes the write end of the pipe, which is where
        // --print-address=1 sends the address.
        posix_spawn_file_actions_adddup2(&actions, out[1], 1);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        const std::string configArg = "--config-file=" + config.string();
        // With --nofork the daemon stays the very process that was spawned, so pid_ can later be
        // used to stop it and wait for it.
        std::vector<char*> argv{const_cast<char*>("dbus-daemon"), const_cast<char*>(configArg.c_str()),
                                const_cast<char*>("--nofork"), const_cast<char*>("--print-address=1"), nullptr};
        const bool started = posix_spawnp(&pid_, "dbus-daemon", &actions, nullptr, argv.data(), environ) == 0;
        posix_spawn_file_actions_destroy(&actions);
        // The parent must close its own write end before reading. Otherwise a daemon that dies
        // without printing would leave the read waiting forever instead of seeing the end of the
        // pipe.
        close(out[1]);
        // The daemon prints its address once it listens: the read waits for exactly that.
        char c = 0;
        while (started && read(out[0], &c, 1) == 1 && c != '\n') address_ += c;
        close(out[0]);
        // After a failed spawn the content of pid_ is not specified, and the destructor signals
        // any value above 0.
        if (!started) pid_ = -1;
        if (address_.empty()) return;
        DBusError error;
        dbus_error_init(&error);
        listener_ = dbus_connection_open_private(address_.c_str(), &error);
        // The order matters: a connection has to register with the bus before it may ask for a
        // name. Without queueing, the request either makes this listener the owner at once or
        // fails.
        if (listener_ && dbus_bus_register(listener_, &error) &&
            dbus_bus_request_name(listener_, "org.freedesktop.Notifications", DBUS_NAME_FLAG_DO_NOT_QUEUE, &error) ==
                DBUS_REQUEST_NAME_REPLY_PRIMARY_OWNER)
            owned_ = true;
        dbus_error_free(&error);
    }
    ~FakeNotificationBus() {
        if (listener_) {
            // A private connection must be closed explicitly before its last reference is
            // released.
            dbus_connection_close(listener_);
            dbus_connection_unref(listener_);
        }
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            int status = 0;
            // Waiting reaps the child, and it also means the daemon has exited before dir_, which
            // holds its socket, is destroyed.
            waitpid(pid_, &status, 0);
        }
    }
    // A copy would close the same connection and stop the same daemon a second time.
    FakeNotificationBus(const FakeNotificationBus&) = delete;
    FakeNotificationBus& operator=(const FakeNotificationBus&) = delete;

    // The bus runs and the listener owns the notification service's name.
    bool ready() const { return owned_; }
    const std::string& address() const { return address_; }

    // The Notify calls that arrive within `timeoutMs` of bus time after `count` have: waits on the socket.
    std::vector<NotifyCall> WaitForCalls(size_t count, int timeoutMs = 5000) {
        // The count covers all calls since construction, as calls_ is never cleared. Each round
        // counts as 50 ms even if the read returns sooner, so 5000 allows at most 100 rounds. On a
        // timeout the result is simply shorter than asked for.
        for (int waited = 0; listener_ && calls_.size() < count && waited < timeoutMs; waited += 50) {
            dbus_connection_read_write(listener_, 50);
            while (DBusMessage* message = dbus_connection_pop_message(listener_)) {
                if (dbus_message_is_method_call(message, "org.freedesktop.Notifications", "Notify")) calls_.push_back(Read(message));
                // Popping hands over a reference, so every message is released here, including
                // those that are not Notify calls.
                dbus_message_unref(message);
            }
        }
        return calls_;
    }

private:
    static NotifyCall Read(DBusMessage* message) {
        NotifyCall call;
        DBusMessageIter it;
        if (!dbus_message_iter_init(message, &it)) return call;
        // Steps past the argument whatever its type, so one of the wrong type gives an empty
        // string and the later ones still line up. The text is copied because the pointer belongs
        // to the message, which is released after Read.
        const auto text = [&it]() {
            const char* value = "";
            if (dbus_message_iter_get_arg_type(&it) == DBUS_TYPE_STRING) dbus_message_iter_get_basic(&it, &value);
            dbus_message_iter_next(&it);
            return std::string(value);
        };
        call.appName = text();
        dbus_message_iter_next(&it);  // replaces id
        call.icon = text();
        call.title = text();
        call.body = text();
        dbus_message_iter_next(&it);  // actions
        dbus_message_iter_next(&it);  // hints
        if (dbus_message_iter_get_arg_type(&it) == DBUS_TYPE_INT32) {
            dbus_int32_t expire = 0;
            dbus_message_iter_get_basic(&it, &expire);
            call.expireMs = expire;
        }
        return call;
    }

    TempDir dir_;
    pid_t pid_ = -1;
    std::string address_;
    DBusConnection* listener_ = nullptr;
    bool owned_ = false;
    std::vector<NotifyCall> calls_;
};

} // namespace testsupport
