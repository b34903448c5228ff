/*
 * Converts a grid placement to and from JSON. Reading takes three optional integer pairs, keeps
 * the config's current value for an absent key, and throws on a malformed pair. The result is then
 * made consistent, so a placement that was read can differ from its text.
 */
#include "core/layout/GridLayoutConfig.h"

#include "core/layout/GridLayoutUtils.h"

#include <nlohmann/json.hpp>

#include <stdexcept>
#include <string>

namespace Orchardy::Scripts::Core {

namespace {

Vector2Int ReadPair(const nlohmann::json& json, const char* key, Vector2Int fallback) {
    const auto found = json.find(key);
    if (found == json.end()) return fallback;
    if (!found->is_array() || found->size() != 2 || !(*found)[0].is_number_integer() || !(*found)[1].is_number_integer())
        throw std::invalid_argument(std::string("GridLayoutConfig.") + key + ": expected [x, y] of integers");
    return {(*found)[0].get<int>(), (*found)[1].get<int>()};
}

} // namespace

void from_json(const nlohmann::json& json, GridLayoutConfig& config) {
    if (!json.is_object()) throw std::invalid_argument("GridLayoutConfig: expected an object");
    config.setGridLayout(ReadPair(json, "gridLayout", config.gridLayout()));
    config.setStart(ReadPair(json, "start", config.start()));
    config.setTakes(ReadPair(json, "takes", config.takes()));
    // Runs last because it compares the three pairs: grid [4, 4], start [3, 0], takes [2, 1] ends
    // with start [2, 0].
    GridLayoutUtils::Validate(config);
}

void to_json(nlohmann::json& json, const GridLayoutConfig& config) {
    json = {{"gridLayout", {config.gridLayout().x, config.gridLayout().y}},
            {"start", {config.start().x, config.start().y}},
            {"takes", {config.takes().x, config.takes().y}}};
}

} // namespace Orchardy::Scripts::Core
