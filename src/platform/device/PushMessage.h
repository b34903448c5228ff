#pragma once
#include <map>
#include <string>

namespace platform::device {

// A remote push as the messaging SDK hands it over.
struct PushMessage {
    std::string title;
    std::string body;
    // The push's data map ("title", "gcm.notification.title", ...).
    std::map<std::string, std::string> data;
    // The campaign's own keys, e.g. "notification_type".
    std::map<std::string, std::string> additionalData;
    // The push's action string; empty for none.
    std::string action;
};

} // namespace platform::device
