/*
 * Reads the sorting layers of the merge screen from JSON and matches them to the layers the
 * platform knows. Read takes names and ids as written without comparing them; Validate then
 * replaces each id with the value found for its name.
 */
#include "merge_screen/views/RenderingConfig.h"

#include "platform/core/Log.h"
#include "platform/view/SortingLayers.h"
#include "platform/json/LimitedParse.h"

#include <nlohmann/json.hpp>

namespace Orchardy::Scripts::MergeScreen {
namespace {

// An unknown name leaves the id untouched, so the number from the JSON remains in use.
bool IdFromName(const std::string& name, int32_t& id) {
    const auto value = platform::view::SortingLayers::ValueOf(name);
    if (!value) {
        platform::Log::Error("[RenderingConfig] no sorting layer named \"{}\"; its id stays {}", name, id);
        return false;
    }
    id = *value;
    return true;
}

} // namespace

bool RenderingConfig::Validate() {
    bool ok = IdFromName(itemLayer, itemLayerId);
    // The lookup stands before "&& ok" so that each bad name is logged in one pass.
    ok = IdFromName(activeItemLayer, activeItemLayerId) && ok;
    return IdFromName(debugLayer, debugLayerId) && ok;
}

std::optional<RenderingConfig> RenderingConfig::Read(std::string_view json, std::string_view source) {
    const auto root = platform::json::ParseJsonOrDiscarded(json);
    if (!root.is_object()) {
        platform::Log::Error("[RenderingConfig] {}: not a JSON object", source);
        return std::nullopt;
    }
    RenderingConfig config;
    // A missing key takes the default given here, but a value of the wrong type, such as a number
    // for "itemLayer", throws and rejects the whole configuration.
    try {
        config.itemLayer = root.value("itemLayer", std::string{});
        config.activeItemLayer = root.value("activeItemLayer", std::string{});
        config.debugLayer = root.value("debugLayer", std::string{});
        config.itemLayerId = root.value("itemLayerId", 0);
        config.activeItemLayerId = root.value("activeItemLayerId", 0);
        config.debugLayerId = root.value("debugLayerId", 0);
    } catch (const nlohmann::json::exception& error) {
        platform::Log::Error("[RenderingConfig] {}: {}", source, error.what());
        return std::nullopt;
    }
    return config;
}

} // namespace Orchardy::Scripts::MergeScreen
