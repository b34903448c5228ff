#pragma once

namespace Orchardy::Scripts::Rewards {

// Keys of the info controllers, as presentation entries name them in `infoType`.
namespace RewardInfoType {
inline constexpr const char* NONE = "none";
inline constexpr const char* CONTAINER_TOOLTIP = "container_tooltip";
inline constexpr const char* ITEM_DETAILS = "item_details";
inline constexpr const char* DEFAULT_TOOLTIP = "default_tooltip";
} // namespace RewardInfoType

} // namespace Orchardy::Scripts::Rewards
