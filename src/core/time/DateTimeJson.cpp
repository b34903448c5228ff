/*
 * Lets nlohmann::json convert dates through their ISO 8601 text.
 */
#include "core/time/DateTimeJson.h"

#include "core/time/ServerTime.h"

#include <nlohmann/json.hpp>

namespace Orchardy::Scripts::Core {

void to_json(nlohmann::json& j, const DateTime& value) { j = value.ToIso8601(); }

void from_json(const nlohmann::json& j, DateTime& value) {
    // Bad input throws std::invalid_argument, which a handler for nlohmann's own exceptions does
    // not catch.
    if (!j.is_string()) throw std::invalid_argument("a date-time must be ISO 8601 text, got " + std::string(j.type_name()));
    const auto& text = j.get_ref<const std::string&>();
    auto parsed = DateTime::ParseIso8601(text);
    if (!parsed) throw std::invalid_argument("'" + text + "' is not an ISO 8601 date-time");
    // Assigned last, so `value` is unchanged after a throw.
    value = ServerTime::ToUtc(*parsed);
}

} // namespace Orchardy::Scripts::Core
