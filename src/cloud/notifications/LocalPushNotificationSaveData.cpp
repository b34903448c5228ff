/*
 * Converts the record to and from a JSON object with one member, leaving the date's form to the
 * Core converters.
 */
#include "cloud/notifications/LocalPushNotificationSaveData.h"

#include "core/time/DateTimeJson.h"

#include <nlohmann/json.hpp>

namespace Orchardy::Scripts::Notifications {

void to_json(nlohmann::json& json, const LocalPushNotificationSaveData& data) {
    json = nlohmann::json::object();
    Core::to_json(json["GameStartedDate"], data.GameStartedDate);
}

void from_json(const nlohmann::json& json, LocalPushNotificationSaveData& data) {
    // A missing member makes at throw, so a record without the date fails to load.
    Core::from_json(json.at("GameStartedDate"), data.GameStartedDate);
}

} // namespace Orchardy::Scripts::Notifications
