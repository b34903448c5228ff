#pragma once
#include "quests/weekly_goals/views/WeeklyGoalsRewardWindowData.h"

#include "ui/windows/Window.h"

#include "platform/scene/Ref.h"

#include <memory>
#include <string>
#include <vector>

namespace Orchardy::Scripts::Rewards {
class IRewardPresentationService;
class IRewardPromise;
class IRewardService;
} // namespace Orchardy::Scripts::Rewards

namespace Orchardy::Scripts::Quests {

class WeeklyGoalsGrantRewardsView;

// A weekly goals container opened as a chest: the rewards inside come out on
// a grid, and after the player's tap they fly from there and are granted
// together; then the window closes itself. Setting: "grantRewardsView" (path).
class WeeklyGoalsRewardWindow final : public Core::Window<WeeklyGoalsRewardWindowData> {
public:
    explicit WeeklyGoalsRewardWindow(platform::scene::ComponentSettings& settings);

    void Construct(di::Resolver& resolver) override;
    void Construct(std::shared_ptr<Rewards::IRewardService> rewardService,
                   std::shared_ptr<Rewards::IRewardPresentationService> presenterService);

    void Setup(const WeeklyGoalsRewardWindowData& data) override;
    void OnShowed() override;

    bool isFinalMilestoneChest() const { return _isFinalMilestoneChest; }
    WeeklyGoalsGrantRewardsView* grantRewardsView() const { return _grantRewardsView.get(); }
    const std::vector<std::shared_ptr<Rewards::IRewardPromise>>& presentedRewards() const { return _presentedRewards; }

protected:
    void Awake() override;

private:
    static task::Task<void> ShowSequence(platform::scene::Ref<WeeklyGoalsRewardWindow> self);

    std::string _grantRewardsViewPath;
    platform::scene::Ref<WeeklyGoalsGrantRewardsView> _grantRewardsView;
    std::shared_ptr<Rewards::IRewardService> _rewardService;
    std::shared_ptr<Rewards::IRewardPresentationService> _presenterService;
    std::vector<std::shared_ptr<Rewards::IRewardPromise>> _presentedRewards;
    bool _isFinalMilestoneChest = false;
};

} // namespace Orchardy::Scripts::Quests
