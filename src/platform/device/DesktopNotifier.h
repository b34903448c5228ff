#pragma once
#include "platform/device/Notification.h"

#include <filesystem>
#include <memory>
#include <string>

namespace platform::device {

// The desktop's notification service: a notification shown at once, beside
// the game's window.
class IDesktopNotifier {
public:
    virtual ~IDesktopNotifier() = default;
    // False when no session bus could be reached to show it.
    virtual bool Show(const LocalNotification& notification) = 0;
};

// Speaks the freedesktop notification protocol (org.freedesktop.Notifications
// "Notify") on the session bus. The call is sent without waiting for the
// service's answer, so a slow or missing notification daemon never holds a
// frame. The bus is the one of DBUS_SESSION_BUS_ADDRESS, or `busAddress`.
class DbusDesktopNotifier final : public IDesktopNotifier {
public:
    static constexpr int kExpireMs = 8000;

    DbusDesktopNotifier(std::string appName, std::filesystem::path icon, std::string busAddress = {});
    ~DbusDesktopNotifier() override;
    DbusDesktopNotifier(const DbusDesktopNotifier&) = delete;
    DbusDesktopNotifier& operator=(const DbusDesktopNotifier&) = delete;

    bool Show(const LocalNotification& notification) override;

private:
    struct Bus;
    bool Connect();

    std::string appName_;
    std::filesystem::path icon_;
    std::string busAddress_;
    std::unique_ptr<Bus> bus_;
    bool failedOnce_ = false;
};

} // namespace platform::device
