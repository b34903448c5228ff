#pragma once
#include "core/boot/ClassName.h"
#include "data/remote_config/IRemoteConfigService.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>

namespace Orchardy::Scripts::Core {

namespace RemoteConfigJson {
// Parses remote text; on failure `reason` says why ("value is empty" for a
// JSON null, the parser's message otherwise).
std::optional<nlohmann::json> ParseDocument(std::string_view text, std::string& reason);
// "RemoteConfig key '<key>' is not a valid <type> json: <reason>", reported.
void ReportInvalid(std::string_view key, std::string_view typeName, std::string_view reason);
} // namespace RemoteConfigJson

template <class T>
std::optional<T> IRemoteConfigService::GetJsonValue(const std::string& key) const {
    std::optional<std::string> text = GetRemoteText(key);
    if (!text) return std::nullopt;
    std::string reason;
    std::optional<nlohmann::json> document = RemoteConfigJson::ParseDocument(*text, reason);
    if (document) {
        try {
            return document->get<T>();
        } catch (const nlohmann::json::exception& error) {
            reason = error.what();
        }
    }
    RemoteConfigJson::ReportInvalid(key, ClassName::Of(typeid(T)), reason);
    return std::nullopt;
}

} // namespace Orchardy::Scripts::Core
