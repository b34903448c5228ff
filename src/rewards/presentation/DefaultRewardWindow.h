#pragma once
#include "rewards/presentation/DefaultRewardWindowData.h"
#include "ui/windows/Window.h"

#include <memory>
#include <string>
#include <vector>

namespace Orchardy::Scripts::Rewards {

class IRewardPresentationService;
class IRewardPromise;
class IRewardService;
class SummaryView;

// Shows a reward without a flight start, or a container's children: reveals
// the cells, runs the skip bar, then flies the rewards from their cells and
// closes itself. Setting: "summaryView" (path of the SummaryView).
class DefaultRewardWindow : public Core::Window<DefaultRewardWindowData> {
public:
    explicit DefaultRewardWindow(platform::scene::ComponentSettings& settings);

    void Construct(di::Resolver& resolver) override;
    void Construct(std::shared_ptr<IRewardService> rewardService,
                   std::shared_ptr<IRewardPresentationService> presenterService);

    void Setup(const DefaultRewardWindowData& data) override;
    void OnShowed() override;

    SummaryView* summaryView();
    // The running show sequence; done once the window asked to close.
    const task::Task<void>& showSequence() const { return _showSequence; }

private:
    task::Task<void> ShowSequence();
    task::Task<void> RunShowSteps();

    std::string _summaryViewPath;
    std::shared_ptr<IRewardService> _rewardService;
    std::shared_ptr<IRewardPresentationService> _presenterService;
    bool _isSingleReward = true;
    std::vector<std::shared_ptr<IRewardPromise>> _presentedRewards;
    task::Task<void> _showSequence;
};

} // namespace Orchardy::Scripts::Rewards
