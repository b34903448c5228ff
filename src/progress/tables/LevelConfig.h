#pragma once
#include "data/static_data/EStaticOrderDifficulty.h"
#include "rewards/records/PendingRewardData.h"

#include <cstdint>
#include <map>
#include <vector>

namespace Orchardy::Scripts::Progress {

// One row of the level table; the row at position L describes level L.
struct LevelConfig {
    int32_t level = 0;
    // XP to gain at the level below to reach this one.
    int32_t xpPerLvl = 0;
    int32_t totalXp = 0;
    // Always the four keys; Undefined maps to 0.
    std::map<Data::EStaticOrderDifficulty, int32_t> ordersLimitByDifficulty;
    // Promised on reaching the level; zero to two, in column order.
    std::vector<Rewards::PendingRewardData> rewards;
};

} // namespace Orchardy::Scripts::Progress
