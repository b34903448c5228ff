#pragma once
// Field readers for the progress config assets. Include from .cpp files only:
// it pulls in the JSON library. An absent or null member keeps the field's
// empty value, as a freshly made asset has it; a member of the wrong kind is
// an authoring error and raises, naming the member.
#include "platform/json/LimitedParse.h"

#include <nlohmann/json.hpp>

#include <stdexcept>
#include <string>

namespace Orchardy::Scripts::Progress::AssetFields {

inline const nlohmann::json* Find(const nlohmann::json& object, const char* key) {
    if (!object.is_object()) return nullptr;
    const auto found = object.find(key);
    return found == object.end() || found->is_null() ? nullptr : &*found;
}

inline std::string String(const nlohmann::json& object, const char* key) {
    const nlohmann::json* value = Find(object, key);
    if (value == nullptr) return {};
    if (!value->is_string()) throw std::runtime_error(std::string("'") + key + "' is not a text");
    return value->get<std::string>();
}

inline bool Bool(const nlohmann::json& object, const char* key) {
    const nlohmann::json* value = Find(object, key);
    if (value == nullptr) return false;
    if (!value->is_boolean()) throw std::runtime_error(std::string("'") + key + "' is not true or false");
    return value->get<bool>();
}

inline int32_t Int(const nlohmann::json& object, const char* key) {
    const nlohmann::json* value = Find(object, key);
    if (value == nullptr) return 0;
    if (!value->is_number_integer()) throw std::runtime_error(std::string("'") + key + "' is not a whole number");
    const auto number = value->get<int64_t>();
    if (number < INT32_MIN || number > INT32_MAX) throw std::runtime_error(std::string("'") + key + "' is out of range");
    return static_cast<int32_t>(number);
}

// The member as an array; absent reads as empty.
inline const nlohmann::json& Array(const nlohmann::json& object, const char* key) {
    static const nlohmann::json empty = nlohmann::json::array();
    const nlohmann::json* value = Find(object, key);
    if (value == nullptr) return empty;
    if (!value->is_array()) throw std::runtime_error(std::string("'") + key + "' is not a list");
    return *value;
}

// The asset text as one JSON object; `asset` names it in the message.
inline nlohmann::json ParseObject(const std::string& text, const std::string& asset) {
    nlohmann::json config;
    try {
        config = platform::json::ParseJsonOrThrow(text);
    } catch (const nlohmann::json::parse_error& e) {
        throw std::runtime_error(asset + ": not valid JSON: " + e.what());
    }
    if (!config.is_object()) throw std::runtime_error(asset + ": not a JSON object");
    return config;
}

} // namespace Orchardy::Scripts::Progress::AssetFields
