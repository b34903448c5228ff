#pragma once
#include <string>

namespace Orchardy::Scripts::Rewards {
class PendingRewardData;
}

namespace Orchardy::Scripts::Core {

// The line under a coin craze in its tooltip: how long the craze lasts.
struct CoinCrazeDescription {
    // The reward id of the coin craze in the tooltip config.
    static constexpr const char* kRewardId = "CoinCraze";

    static bool IsCoinCraze(const Rewards::PendingRewardData& reward);
    // "Limited Time: " and the short timer of the reward's count in minutes.
    static std::string For(const Rewards::PendingRewardData& reward);
};

} // namespace Orchardy::Scripts::Core
