#pragma once
#include <nlohmann/json.hpp>

namespace Orchardy::Scripts::Promotions::RecordFields {

// A saved field: a missing or null value keeps the record's default.
template <class T>
void Read(const nlohmann::json& json, const char* key, T& into) {
    if (const auto it = json.find(key); it != json.end() && !it->is_null()) it->get_to(into);
}

} // namespace Orchardy::Scripts::Promotions::RecordFields
