/*
 * Pays out a list of rewards entry by entry, sending each to the event's energy store or to the
 * reward service. A bad count or a standard exception is logged with the level and the loop moves
 * on, so one bad entry does not cost the player the rest. Entries paid earlier are not taken back.
 */
#include "events/mini_merge/rewards/MiniMergeRewardSink.h"

#include "rewards/currency/EnergyStorage.h"
#include "rewards/records/RewardData.h"
#include "rewards/service/IRewardService.h"
#include "rewards/service/RewardPromise.h"

#include "platform/core/Log.h"

#include <exception>

namespace Orchardy::Scripts::SpecialEvents::MiniMerge {

void MiniMergeRewardSink::Grant(const std::vector<Orchardy::Scripts::MiniMerge::MiniMergeRewardEntry>& rewards, int forLevel) {
    for (const auto& entry : rewards) {
        if (entry.count < 1) {
            platform::Log::Error("[MiniMergeRewardSink] Skipping reward '{}' of level {}: count is {} (must be positive). Check the "
                                 "event config.",
                                 entry.id, forLevel, entry.count);
            continue;
        }
        if (entry.isEventLocal) {
            if (_eventEnergy) _eventEnergy->AddWithMaxCheck(entry.count);
            continue;
        }
        // Worked out before the try because the catch block logs it as well.
        const std::string type = entry.rewardType.empty() ? "General" : entry.rewardType;
        try {
            // Thrown inside the try, so a missing service is logged for the entry and later
            // event-local entries are still paid.
            if (!_rewardService) throw std::runtime_error("no reward service");
            const auto promise = _rewardService->Register(Rewards::RewardData(entry.id, entry.count, type));
            if (promise) promise->Grant(true);
        } catch (const std::exception& e) {
            platform::Log::Error("[MiniMergeRewardSink] Failed to register reward '{}' (type '{}', count {}) of level {}: {}. Check the "
                                 "rewardType in the event config.",
                                 entry.id, type, entry.count, forLevel, e.what());
        }
    }
}

} // namespace Orchardy::Scripts::SpecialEvents::MiniMerge
