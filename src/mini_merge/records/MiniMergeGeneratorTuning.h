#pragma once
#include "mini_merge/records/MiniMergeProductVariant.h"

#include <functional>
#include <string>
#include <vector>

namespace Orchardy::Scripts::MiniMerge {

// How a board generator loads and what it produces. The same record serves a
// skin's own generators and the shared consumables sheet's; the readers give
// missing values their defaults (a skin: 10 charges, 60 s).
struct MiniMergeGeneratorTuning {
    std::string id;
    // Refill countdown after the last charge; 0 makes a one-load generator that leaves the board when spent.
    int cooldownSec = 0;
    // Charges per full load; a generator needs at least one.
    int charges = 0;
    // The first charge of a full load gives the highest-level product.
    bool highestQualityFirstCharge = false;
    int energyCostPerCharge = 0;
    std::vector<MiniMergeProductVariant> variants;

    // A weighted pick: r = random01 x the rolling weights' sum, walked in list
    // order; r equal to the sum (random01 = 1) falls to the last rolling
    // variant. Throws std::logic_error when no variant rolls.
    const std::string& PickProductItem(const std::function<double()>& random01) const;
    // The rolling variant whose product has the highest level (`levelOf`; 0 for
    // an unknown id); the earlier one on a tie. Throws like PickProductItem.
    const std::string& PickHighestQualityItem(const std::function<int(const std::string&)>& levelOf) const;

    bool operator==(const MiniMergeGeneratorTuning&) const = default;

private:
    [[noreturn]] void ThrowNothingRolls() const;
};

} // namespace Orchardy::Scripts::MiniMerge
