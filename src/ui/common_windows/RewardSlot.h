#pragma once

namespace platform::scene {
class Node;
}
namespace Orchardy::Scripts::Rewards {
class PendingRewardData;
}

namespace Orchardy::Scripts::Core {

// A reward drawn in a fixed slot of a window template: the slot's "Count"
// Text gets "x<count>", its "Icon" Image the ui sprite named after the reward
// id, else the currency icon of its type; without either the icon is hidden.
struct RewardSlot {
    static void Show(platform::scene::Node& slot, const Rewards::PendingRewardData& reward);
};

} // namespace Orchardy::Scripts::Core
