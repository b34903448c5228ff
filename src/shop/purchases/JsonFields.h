#pragma once
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <optional>
#include <string>
#include <vector>

// Field readers shared by the shop's remote records: a missing or null field
// keeps its default, a value of the wrong type throws (the remote
// configuration reports the record as invalid).
namespace Orchardy::Scripts::Shop::JsonFields {

// Empty or white space only.
inline bool IsBlank(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c); });
}

// The value under `key`; null when it is missing or null.
inline const nlohmann::json* Field(const nlohmann::json& j, const char* key) {
    auto it = j.find(key);
    return it == j.end() || it->is_null() ? nullptr : &*it;
}

inline std::string TextAt(const nlohmann::json& j, const char* key) {
    const auto* v = Field(j, key);
    return v ? v->get<std::string>() : std::string();
}

inline int32_t IntAt(const nlohmann::json& j, const char* key, int32_t defaultValue) {
    const auto* v = Field(j, key);
    return v ? v->get<int32_t>() : defaultValue;
}

// A list whose null entries stay as missing entries.
template <class T>
std::vector<std::optional<T>> ListAt(const nlohmann::json& j, const char* key) {
    std::vector<std::optional<T>> list;
    const auto* v = Field(j, key);
    if (!v) return list;
    for (const auto& entry : v->get_ref<const nlohmann::json::array_t&>())
        list.push_back(entry.is_null() ? std::nullopt : std::optional<T>(entry.get<T>()));
    return list;
}

} // namespace Orchardy::Scripts::Shop::JsonFields
