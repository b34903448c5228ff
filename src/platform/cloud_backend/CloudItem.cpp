#include "platform/cloud_backend/CloudItem.h"

#include "platform/json/JsonText.h"

#include <nlohmann/json.hpp>

namespace platform::cloud {

std::optional<std::string> CloudItem::StringValue() const {
    auto value = json::ParseJson(valueJson);
    if (!value || !value->is_string()) return std::nullopt;
    return value->get<std::string>();
}

CloudWriteItem CloudWriteItem::Text(std::string key, std::string_view text, std::optional<std::string> writeLock) {
    return CloudWriteItem{std::move(key), json::DumpJson(nlohmann::json(std::string(text))), std::move(writeLock)};
}

} // namespace platform::cloud
