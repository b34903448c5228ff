#pragma once
#include <string>

namespace Orchardy::Scripts::MiniMerge {

// One weighted product of a board generator. Weights need not add up to 100.
struct MiniMergeProductVariant {
    std::string itemId;
    int chance = 0;

    // Only variants with an id and a weight above zero ever roll.
    bool IsRollable() const { return !itemId.empty() && chance > 0; }

    bool operator==(const MiniMergeProductVariant&) const = default;
};

} // namespace Orchardy::Scripts::MiniMerge
