#pragma once
#include "platform/scene/ComponentSettings.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace Orchardy::Scripts::Events::HatTrick {

// A template setting that lists node paths, one per slot; anything but strings is skipped.
inline std::vector<std::string> TemplatePaths(platform::scene::ComponentSettings& settings, const char* key) {
    std::vector<std::string> paths;
    if (const nlohmann::json* raw = settings.GetRaw(key); raw && raw->is_array())
        for (const auto& item : *raw)
            if (item.is_string()) paths.push_back(item.get<std::string>());
    return paths;
}

} // namespace Orchardy::Scripts::Events::HatTrick
