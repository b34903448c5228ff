#pragma once
#include "platform/core/Clock.h"

#include <string>
#include <string_view>

namespace platform::device {

enum class Importance { None = 0, Min = 1, Low = 2, Default = 3, High = 4 };
enum class PermissionStatus { NotDetermined = 0, RequestPending = 1, Allowed = 2, Denied = 3 };

std::string_view ToString(Importance value);
std::string_view ToString(PermissionStatus value);

struct NotificationChannel {
    std::string id;
    std::string name;
    std::string description;
    Importance importance = Importance::Default;
};

struct LocalNotification {
    // 0 when scheduling: the platform gives it one.
    int id = 0;
    std::string channelId;
    std::string title;
    std::string text;
    // Handed back to the game when the player opens the notification.
    std::string intentData;
    UtcTime fireTime{};
    std::string smallIcon;
    std::string largeIcon;
    bool bigTextStyle = false;
    bool showInForeground = false;
};

// A notification whose time came.
struct DeliveredNotification {
    LocalNotification notification;
    UtcTime deliveredAt{};
    // False when the player would not have seen it: no permission, a silent
    // channel, or the game in the foreground for a notification that asked
    // not to show there.
    bool shown = false;
};

} // namespace platform::device
