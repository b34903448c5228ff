#pragma once
#include <cstdint>

namespace Orchardy::Scripts::Rewards {

// Where a reward's picture comes from.
enum class ERewardViewType : std::int32_t { Default = 0, CustomPrefab = 1, DirectSprite = 2 };

} // namespace Orchardy::Scripts::Rewards
