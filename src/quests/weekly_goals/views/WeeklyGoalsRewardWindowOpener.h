#pragma once
#include "rewards/presentation/IRewardWindowOpener.h"

namespace Orchardy::Scripts::Rewards {
class RewardsPresentationConfig;
}

namespace Orchardy::Scripts::Quests {

// Opens the weekly goals chest window for a granted milestone container or
// the three-star chest; the flag picks which chest plays its opening.
class WeeklyGoalsRewardWindowOpener final : public Rewards::IRewardWindowOpener {
public:
    explicit WeeklyGoalsRewardWindowOpener(bool isFinalMilestoneChest) : _isFinalMilestoneChest(isFinalMilestoneChest) {}

    bool isFinalMilestoneChest() const { return _isFinalMilestoneChest; }
    std::type_index windowType() const override;
    void Open(const std::shared_ptr<Rewards::IRewardPromise>& promise, const std::shared_ptr<Rewards::IRewardPresenter>& presenter,
              Core::IWindowService& windowService) override;

private:
    bool _isFinalMilestoneChest;
};

// Gives the weekly goals containers' presentation entries their chest window:
// the milestones' and the final milestone's open the final-milestone chest,
// the three-star chest its own. Entries the configuration lacks stay as they are.
void AttachWeeklyGoalsRewardWindows(Rewards::RewardsPresentationConfig& config);

} // namespace Orchardy::Scripts::Quests
