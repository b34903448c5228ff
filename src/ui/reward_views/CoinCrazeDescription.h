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

    // The localized "{0} min" that every coin craze reward is counted in.
    static constexpr const char* kMinutesKey = "reward.coin_craze_minutes";

    static bool IsCoinCraze(const Rewards::PendingRewardData& reward);
    // "15 min".
    static std::string Minutes(int minutes);
    // "Limited Time: " and the reward's count in minutes.
    static std::string For(const Rewards::PendingRewardData& reward);
};

} // namespace Orchardy::Scripts::Core
