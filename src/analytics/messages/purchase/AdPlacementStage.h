#pragma once
#include <cstdint>

namespace Orchardy::Scripts::Shop {

// Which advert of a placement that needs several in a row this is: index
// from 1 and the share of the way done; none (0, 0) for single adverts and
// interstitials. Kept beside the analytics records that carry it.
struct AdPlacementStage {
    int32_t index = 0;
    int32_t percent = 0;

    static constexpr AdPlacementStage none() { return {}; }
    bool operator==(const AdPlacementStage&) const = default;
};

} // namespace Orchardy::Scripts::Shop
