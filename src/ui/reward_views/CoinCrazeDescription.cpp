/*
 * Builds the duration text shown for a coin craze from the reward's count, taking the wording for
 * minutes from localization.
 */
#include "ui/reward_views/CoinCrazeDescription.h"

#include "data/localization/LocalizationUtils.h"
#include "rewards/records/PendingRewardData.h"

#include <fmt/format.h>

namespace Orchardy::Scripts::Core {

bool CoinCrazeDescription::IsCoinCraze(const Rewards::PendingRewardData& reward) { return reward.id == kRewardId; }

std::string CoinCrazeDescription::Minutes(int minutes) {
    try {
        // The pattern is known only at run time, so a bad placeholder throws format_error here
        // instead of failing the build.
        return fmt::format(fmt::runtime(LocalizationUtils::GetLocalizedStringOr(kMinutesKey, "{0} min")), minutes);
    } catch (const fmt::format_error&) {
        // A broken row in the table should not take the window down.
        return fmt::format("{} min", minutes);
    }
}

std::string CoinCrazeDescription::For(const Rewards::PendingRewardData& reward) {
    return "Limited Time: " + Minutes(reward.count);
}

} // namespace Orchardy::Scripts::Core
