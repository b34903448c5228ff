/*
 * Reads and checks single fields of a reward object and mixes field hashes. A reader returns none
 * on a fault and writes the reason when `problem` is not null; on success it leaves `problem`
 * alone, so callers must go by the result and not the text.
 */
#pragma once
// Shared count rules of both reward records; private to the records library.
#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <string>

namespace Orchardy::Scripts::Rewards::RewardCount {

// The "count" member of a reward object: absent or 0 means one, a negative or
// non-integer count is refused.
inline std::optional<int32_t> FromJson(const nlohmann::json& json, std::string* problem) {
    const auto found = json.find("count");
    if (found == json.end() || found->is_null()) return 1;
    if (!found->is_number_integer()) {
        if (problem) *problem = "count: expected integer, got " + std::string(found->type_name());
        return std::nullopt;
    }
    // Tested as unsigned first, because a value above the int64_t range would turn negative in the
    // signed read below and be reported as such.
    if (found->is_number_unsigned() && found->get<uint64_t>() > uint64_t(INT32_MAX)) {
        if (problem) *problem = "count: " + found->dump() + " is out of range";
        return std::nullopt;
    }
    const int64_t value = found->get<int64_t>();
    if (value < 0) {
        if (problem) *problem = "count: " + std::to_string(value) + " is negative";
        return std::nullopt;
    }
    // Still needed for numbers stored as signed, such as a json built in code from an int64_t of
    // 3000000000.
    if (value > INT32_MAX) {
        if (problem) *problem = "count: " + std::to_string(value) + " is out of range";
        return std::nullopt;
    }
    return value == 0 ? 1 : static_cast<int32_t>(value);
}

// Unlike in the count, a null is a fault here, since it is present but not a string. An empty
// string passes.
inline std::optional<std::string> Text(const nlohmann::json& json, const char* key, std::string* problem) {
    const auto found = json.find(key);
    if (found == json.end()) {
        if (problem) *problem = std::string(key) + ": missing";
        return std::nullopt;
    }
    if (!found->is_string()) {
        if (problem) *problem = std::string(key) + ": expected string, got " + std::string(found->type_name());
        return std::nullopt;
    }
    return found->get<std::string>();
}

// In nlohmann, find on a non-object yields end, so without this check an array would be reported
// as having a missing id.
inline bool IsObject(const nlohmann::json& json, std::string* problem) {
    if (json.is_object()) return true;
    if (problem) *problem = "expected object, got " + std::string(json.type_name());
    return false;
}

inline void Combine(size_t& seed, size_t value) { seed ^= value + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2); }

} // namespace Orchardy::Scripts::Rewards::RewardCount
