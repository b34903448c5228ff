#pragma once
#include "rewards/records/ERewardType.h"

#include <cstdint>
#include <functional>
#include <string>

namespace Orchardy::Scripts::MergeField {

class HexCell;

// Currency a timed event pays at a merged cell; the view flies it and calls onStep per arriving share.
struct CellCurrencyRewardData {
    HexCell* cell = nullptr;
    std::string currencyId;
    Rewards::ERewardType rewardType = Rewards::ERewardType::General;
    std::function<void(int32_t)> onStep;
    int32_t amount = 0;
};

} // namespace Orchardy::Scripts::MergeField
