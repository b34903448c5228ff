#pragma once
#include <string>
#include <vector>

namespace Orchardy::Scripts::MergeScreen::Tools {

// One stage of the flask: reached at `fillingCost` valuability, its loot
// budget is `profitPercentage` percent of that cost.
struct FlaskTierConfig {
    std::string tier;
    int fillingCost = 0;
    int profitPercentage = 0;
    std::vector<std::string> bonusCategories;

    bool operator==(const FlaskTierConfig&) const = default;
};

} // namespace Orchardy::Scripts::MergeScreen::Tools
