#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Orchardy::Scripts::MergeScreen {

// The merge screen's sorting layers of item views: resting items on the item
// layer, moving or handled ones on the active item layer above it.
//
// Asset JSON: {"itemLayer": "Items", "itemLayerId": 3, "activeItemLayer": …,
// "activeItemLayerId": …, "debugLayer": …, "debugLayerId": …}. The stored ids
// are what the game uses; Validate recomputes them from the names when the
// project's layers change.
struct RenderingConfig {
    std::string itemLayer;
    std::string activeItemLayer;
    std::string debugLayer;
    int32_t itemLayerId = 0;
    int32_t activeItemLayerId = 0;
    int32_t debugLayerId = 0;

    // Each id from its layer name in the project's sorting layers; an unknown
    // name is logged and keeps its id. False when any name was unknown.
    bool Validate();

    // Empty (with a log line naming `source`) for text that is not such an object.
    static std::optional<RenderingConfig> Read(std::string_view json, std::string_view source);
};

} // namespace Orchardy::Scripts::MergeScreen
