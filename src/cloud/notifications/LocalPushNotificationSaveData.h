#pragma once
#include "core/time/DateTime.h"

#include <nlohmann/json_fwd.hpp>

namespace Orchardy::Scripts::Notifications {

// The record of the local notifications, stored under "LocalPushNotificationService".
struct LocalPushNotificationSaveData {
    // The first run, UTC on the server-anchored clock; set once.
    Core::DateTime GameStartedDate{};

    bool operator==(const LocalPushNotificationSaveData&) const = default;
};

// The date in the records' ISO form.
void to_json(nlohmann::json& json, const LocalPushNotificationSaveData& data);
void from_json(const nlohmann::json& json, LocalPushNotificationSaveData& data);

} // namespace Orchardy::Scripts::Notifications
