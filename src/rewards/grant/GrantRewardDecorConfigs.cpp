/*
 * Parses the window's decor table from JSON and looks entries up by source id. Bad entries are
 * reported and skipped one by one, so the rest of the table still loads.
 */
#include "rewards/grant/GrantRewardDecorConfigs.h"

#include <nlohmann/json.hpp>

namespace Orchardy::Scripts::Rewards {

namespace {

void AddProblem(std::string* problems, const std::string& line) {
    if (!problems) return;
    if (!problems->empty()) *problems += '\n';
    *problems += line;
}

// True means the entry may be kept: a missing or null key leaves `out` as it was, and only a value
// of another type fails. {"title": "Hi"} gives an empty icon and the title Hi.
bool ReadText(const nlohmann::json& entry, const char* key, std::string& out) {
    const auto found = entry.find(key);
    if (found == entry.end() || found->is_null()) return true;
    if (!found->is_string()) return false;
    out = found->get<std::string>();
    return true;
}

} // namespace

GrantRewardDecorConfigs GrantRewardDecorConfigs::FromJson(const nlohmann::json& json, std::string* problems) {
    GrantRewardDecorConfigs configs;
    // No table at all is a valid setup and reports nothing.
    if (json.is_null()) return configs;
    if (!json.is_object()) {
        AddProblem(problems, "decor configs: expected an object of source ids");
        return configs;
    }
    for (const auto& [sourceId, entry] : json.items()) {
        DecorConfig decor;
        if (!entry.is_object() || !ReadText(entry, "icon", decor.icon) || !ReadText(entry, "title", decor.title)) {
            AddProblem(problems, "decor configs." + sourceId + ": expected {\"icon\": text, \"title\": text}");
            continue;
        }
        configs.decorConfigs.emplace(sourceId, std::move(decor));
    }
    return configs;
}

const GrantRewardDecorConfigs::DecorConfig* GrantRewardDecorConfigs::Find(const std::string& sourceId) const {
    // The pointer leads into the map and holds until that entry is removed.
    const auto found = decorConfigs.find(sourceId);
    return found == decorConfigs.end() ? nullptr : &found->second;
}

} // namespace Orchardy::Scripts::Rewards
