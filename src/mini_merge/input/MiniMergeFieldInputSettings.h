#pragma once
#include <cstdint>
#include <optional>
#include <string>

namespace Orchardy::Scripts::MiniMerge {

// Which physics layers the board's cells and world props live on, and which
// UI objects board taps may pass through.
struct MiniMergeFieldInputSettings {
    uint32_t raycastMask = 0;
    std::optional<std::string> interactThroughUiBaseTag;

    // The layer "MergeField", no pass-through tag.
    static MiniMergeFieldInputSettings Default();
};

} // namespace Orchardy::Scripts::MiniMerge
