/*
 * Turns the loaded config text into a map from reward id to tooltip template address. OnLoaded
 * parses the text and hands it to ReadTooltips, which checks the entries in order and raises at
 * the first bad one, giving its index. The map is built apart and assigned after the whole list
 * has passed, so a failed load leaves the previous map as it was.
 */
#include "ui/tooltips/TooltipConfigRepository.h"
#include "platform/json/LimitedParse.h"

#include <nlohmann/json.hpp>

#include <stdexcept>

namespace Orchardy::Scripts::Core {

namespace {

// "tooltips" is a list of {"rewardId", "tooltip"} pairs rather than an object,
// so a key written twice stays visible in the file and the later one wins.
std::map<std::string, TooltipAssetRef> ReadTooltips(const nlohmann::json& config) {
    if (!config.is_object()) throw std::runtime_error("not a JSON object");
    std::map<std::string, TooltipAssetRef> tooltips;
    const auto list = config.find("tooltips");
    // A missing or null list is a valid config with no tooltips, unlike a list of the wrong type.
    if (list == config.end() || list->is_null()) return tooltips;
    if (!list->is_array()) throw std::runtime_error("'tooltips' is not a list");
    for (size_t i = 0; i < list->size(); ++i) {
        const nlohmann::json& entry = (*list)[i];
        const std::string where = "tooltips[" + std::to_string(i) + "]: ";
        if (!entry.is_object()) throw std::runtime_error(where + "not an object");
        const auto id = entry.find("rewardId");
        const auto tooltip = entry.find("tooltip");
        // The string test has to precede get_ref, which raises the JSON library's own type error
        // on other values.
        if (id == entry.end() || !id->is_string() || id->get_ref<const std::string&>().empty())
            throw std::runtime_error(where + "'rewardId' is not a reward id");
        if (tooltip == entry.end() || !tooltip->is_string() || tooltip->get_ref<const std::string&>().empty())
            throw std::runtime_error(where + "'tooltip' is not a template address");
        // emplace would keep the first template for a repeated id.
        tooltips.insert_or_assign(id->get<std::string>(), TooltipAssetRef{tooltip->get<std::string>()});
    }
    return tooltips;
}

} // namespace

void TooltipConfigRepository::OnLoaded(const std::string& fileData) {
    try {
        _tooltips = ReadTooltips(platform::json::ParseJsonOrThrow(fileData));
    } catch (const std::exception& e) {
        throw std::runtime_error("TooltipListConfig '" + file() + "': " + e.what());
    }
}

} // namespace Orchardy::Scripts::Core
