#pragma once
#include "platform/rx/Disposable.h"
#include "rewards/service/IPredefinedRewardContainers.h"

#include <map>
#include <optional>
#include <string>

namespace rx { class MessageBroker; }

namespace Orchardy::Scripts::Rewards {

// In-memory table of container contents; features define their containers
// again each run before granting or showing them.
class PredefinedRewardContainers final : public IPredefinedRewardContainers {
public:
    explicit PredefinedRewardContainers(rx::MessageBroker& broker);
    ~PredefinedRewardContainers() override;

    // Publishes the definition; the record the listening table hands back, or
    // none when no table listens.
    static std::optional<RewardData> DefineRewardContainer(const std::string& id, const std::string& type,
                                                           const std::vector<RewardData>& rewards,
                                                           rx::MessageBroker& broker);

    // Replaces an earlier definition; returns (id, 1, type).
    RewardData Define(const std::string& id, const std::string& type, std::vector<RewardData> rewards);
    // The defined list, or an empty one with an error for an unknown id.
    std::vector<RewardData> GetRewardsFromContainer(const RewardData& containerReward) const;

    bool TryGetRewardsFromContainer(const RewardData& containerReward, std::vector<RewardData>& rewards) const override;
    bool IsPredefinedContainer(const RewardData& rewardData) const override;

    void Dispose() { _subscription.Dispose(); }

private:
    std::map<std::string, std::vector<RewardData>, std::less<>> _containers;
    rx::Disposable _subscription;
};

} // namespace Orchardy::Scripts::Rewards
