#pragma once
#include "platform/device/Notification.h"

#include <optional>

namespace platform::device {

// The device's local notifications: channels, scheduling by id, cancelling,
// and the notification whose tap started this run.
class ILocalNotifications {
public:
    virtual ~ILocalNotifications() = default;

    // Asks the player once; the answer comes later (see permission()).
    virtual void RequestPermission() = 0;
    virtual PermissionStatus permission() const = 0;

    // Registering a channel again replaces its name, description and importance.
    virtual void RegisterChannel(const NotificationChannel& channel) = 0;
    // Returns the notification's id (its own, or a new one when it had 0); a
    // notification with the id of a scheduled one replaces it. 0 when refused
    // (unknown channel).
    virtual int Schedule(const LocalNotification& notification) = 0;
    virtual void Cancel(int id) = 0;
    // Every scheduled and every displayed notification of the app.
    virtual void CancelAll() = 0;

    // The notification the player opened to start this run, read once at start.
    virtual std::optional<LocalNotification> LaunchNotification() const = 0;
};

} // namespace platform::device
