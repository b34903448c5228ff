#include "ui/reward_views/CoinCrazeDescription.h"

#include "core/time/TimeConverter.h"
#include "rewards/records/PendingRewardData.h"

namespace Orchardy::Scripts::Core {

bool CoinCrazeDescription::IsCoinCraze(const Rewards::PendingRewardData& reward) { return reward.id == kRewardId; }

std::string CoinCrazeDescription::For(const Rewards::PendingRewardData& reward) {
    return "Limited Time: " + TimeConverter::ToSuperShortTimer(reward.count * 60);
}

} // namespace Orchardy::Scripts::Core
