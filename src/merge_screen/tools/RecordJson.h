#pragma once
#include <nlohmann/json.hpp>

namespace Orchardy::Scripts::MergeScreen::Tools {

// A record member that is missing or null keeps the field's default.
template <class T>
void ReadIfPresent(const nlohmann::json& json, const char* key, T& field) {
    if (json.is_object() && json.contains(key) && !json.at(key).is_null()) field = json.at(key).get<T>();
}

} // namespace Orchardy::Scripts::MergeScreen::Tools
