/*
 * Looks up fields in a step's JSON object and converts them to C++ values under strict type
 * checks. The Read overloads share one path: Find locates the key, a missing or null value leaves
 * the caller's variable alone, and a value of the wrong kind throws before anything is assigned.
 * EnumValue serves callers that bring their own table of names. The JSON object is held by
 * reference, so it must outlive the reader.
 */
#include "story/engine/StepFields.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <stdexcept>

namespace Orchardy::Scripts::Story {
namespace {

bool SameIgnoringCase(std::string_view a, std::string_view b) {
    // Sizes are compared first because this form of std::equal reads as many characters from b as
    // a has.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               // std::tolower is undefined for negative values other than EOF, which non-ASCII
               // bytes become where char is signed; hence the casts.
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

[[noreturn]] void WrongKind(std::string_view key, std::string_view expected, const nlohmann::json& value) {
    throw std::runtime_error(fmt::format("field '{}': expected {}, got {}", key, expected, value.type_name()));
}

} // namespace

StepFields::StepFields(const nlohmann::json& object) : _object(object) {}

const nlohmann::json* StepFields::Find(std::string_view key) const {
    if (!_object.is_object()) return nullptr;
    // The JSON object's own lookup is case-sensitive, so the keys are scanned. If two keys differ
    // only in case, the first in iteration order wins; nlohmann::json sorts keys by default, so
    // "ID" comes before "id".
    for (auto it = _object.begin(); it != _object.end(); ++it) {
        if (SameIgnoringCase(it.key(), key)) return &it.value();
    }
    return nullptr;
}

void StepFields::Read(std::string_view key, std::string& value) const {
    const nlohmann::json* found = Find(key);
    if (found == nullptr || found->is_null()) return;
    if (!found->is_string()) WrongKind(key, "string", *found);
    value = found->get<std::string>();
}

void StepFields::Read(std::string_view key, int& value) const {
    const nlohmann::json* found = Find(key);
    if (found == nullptr || found->is_null()) return;
    // A number written with a point is a float to the JSON library, so 3.0 is refused here
    // although it is whole.
    if (!found->is_number_integer()) WrongKind(key, "integer", *found);
    // Read into a wider type first, so that 3000000000 meets the range check instead of being cut
    // down to fit an int.
    const auto wide = found->get<long long>();
    if (wide < INT32_MIN || wide > INT32_MAX) throw std::runtime_error(fmt::format("field '{}': {} is out of range", key, wide));
    value = static_cast<int>(wide);
}

void StepFields::Read(std::string_view key, bool& value) const {
    const nlohmann::json* found = Find(key);
    if (found == nullptr || found->is_null()) return;
    if (!found->is_boolean()) WrongKind(key, "boolean", *found);
    value = found->get<bool>();
}

void StepFields::Read(std::string_view key, float& value) const {
    const nlohmann::json* found = Find(key);
    if (found == nullptr || found->is_null()) return;
    if (!found->is_number()) WrongKind(key, "number", *found);
    value = found->get<float>();
}

void StepFields::Read(std::string_view key, std::vector<std::string>& value) const {
    const nlohmann::json* found = Find(key);
    if (found == nullptr || found->is_null()) return;
    if (!found->is_array()) WrongKind(key, "array of strings", *found);
    // Elements gather in a local list, so a bad one throws with the caller's list untouched. On
    // success the list is replaced, not extended, and an empty array empties it.
    std::vector<std::string> read;
    for (const nlohmann::json& element : *found) {
        if (!element.is_string()) WrongKind(key, "array of strings", element);
        read.push_back(element.get<std::string>());
    }
    value = std::move(read);
}

int StepFields::EnumIndex(std::string_view name, const char* const* names, int count) {
    for (int i = 0; i < count; ++i) {
        // Unlike keys, names must match in case: "block" does not find "Block".
        if (name == names[i]) return i;
    }
    return -1;
}

int StepFields::EnumValue(const nlohmann::json& value, const char* const* names, int count, std::string_view what) {
    if (value.is_number_integer()) {
        const auto number = value.get<long long>();
        // With a count of 2, the numbers 0 and 1 pass and 2 throws.
        if (number < 0 || number >= count) throw std::runtime_error(fmt::format("{}: {} is not a known value", what, number));
        return static_cast<int>(number);
    }
    if (!value.is_string()) WrongKind(what, "name or number", value);
    const int index = EnumIndex(value.get_ref<const std::string&>(), names, count);
    if (index < 0) throw std::runtime_error(fmt::format("{}: '{}' is not a known value", what, value.get<std::string>()));
    return index;
}

} // namespace Orchardy::Scripts::Story
