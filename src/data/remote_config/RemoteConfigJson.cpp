/*
 * Parses remote text into a JSON document, handing back a reason when there is none, and words the
 * report for text that does not fit the wanted type.
 */
#include "data/remote_config/RemoteConfigJson.h"

#include "platform/json/JsonText.h"
#include "core/reporting/DebugExtension.h"

#include <fmt/format.h>

namespace Orchardy::Scripts::Core::RemoteConfigJson {

std::optional<nlohmann::json> ParseDocument(std::string_view text, std::string& reason) {
    std::string error;
    std::optional<nlohmann::json> document = platform::json::ParseJson(text, &error);
    if (!document) {
        reason = error;
        return std::nullopt;
    }
    // The text `null` is valid JSON but holds nothing to read, so it is refused too.
    if (document->is_null()) {
        reason = "value is empty";
        return std::nullopt;
    }
    return document;
}

void ReportInvalid(std::string_view key, std::string_view typeName, std::string_view reason) {
    DebugExtension::ReportErrorAsException(
        fmt::format("RemoteConfig key '{}' is not a valid {} json: {}", key, typeName, reason));
}

} // namespace Orchardy::Scripts::Core::RemoteConfigJson
