#pragma once
#include "core/time/DateTime.h"

#include <nlohmann/json_fwd.hpp>

namespace Orchardy::Scripts::Core {

// The JSON form of a DateTime in save records: its ISO 8601 text. Reading
// accepts that text only and passes the value through
// ServerTime::ToUtc, so every date read back from a record is UTC or zero.
// A field that wants raw ticks declares itself int64_t instead.
void to_json(nlohmann::json& j, const DateTime& value);
void from_json(const nlohmann::json& j, DateTime& value);

} // namespace Orchardy::Scripts::Core
