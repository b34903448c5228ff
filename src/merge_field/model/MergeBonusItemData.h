#pragma once
#include <cstdint>
#include <string>

namespace Orchardy::Scripts::MergeField {

// An extra item that may appear after a merge; `chance` in percent.
struct MergeBonusItemData {
    std::string itemId;
    int32_t chance = 0;

    bool operator==(const MergeBonusItemData&) const = default;
};

} // namespace Orchardy::Scripts::MergeField
