#pragma once
#include "mini_merge/progress/IMiniMergeRewardSink.h"

#include <memory>

namespace Orchardy::Scripts::Rewards {
class EnergyStorage;
class IRewardService;
} // namespace Orchardy::Scripts::Rewards

namespace Orchardy::Scripts::SpecialEvents::MiniMerge {

// Pays the rewards of a reached board level: event-local entries into the
// board's own energy, the rest through the reward service, shown queued.
class MiniMergeRewardSink final : public Orchardy::Scripts::MiniMerge::IMiniMergeRewardSink {
public:
    MiniMergeRewardSink(std::shared_ptr<Rewards::IRewardService> rewardService, std::shared_ptr<Rewards::EnergyStorage> eventEnergy)
        : _rewardService(std::move(rewardService)), _eventEnergy(std::move(eventEnergy)) {}

    void Grant(const std::vector<Orchardy::Scripts::MiniMerge::MiniMergeRewardEntry>& rewards, int forLevel) override;

private:
    std::shared_ptr<Rewards::IRewardService> _rewardService;
    std::shared_ptr<Rewards::EnergyStorage> _eventEnergy;
};

} // namespace Orchardy::Scripts::SpecialEvents::MiniMerge
