#pragma once
#include "rewards/grant/GrantRewardDecorConfigs.h"
#include "rewards/grant/GrantRewardPayment.h"
#include "rewards/grant/GrantRewardWindowData.h"
#include "ui/windows/Window.h"

#include <memory>
#include <string>
#include <vector>

namespace platform::render { struct Sprite; }
namespace platform::scene { class Node; }

namespace Orchardy::Scripts::Rewards {

class GrantRewardService;
class IRewardPresenterResolver;
namespace Grant { class SummaryView; }

// Pays the grant flow's rewards that are not tower or story steps: shows the
// summary with the paying feature's icon and title when asked, pays from one
// snapshot of the promised list once the summary is skipped or its bar runs
// out, closes itself when the payment and its flights end, then tells the
// flow. Settings: "sourceIcon", "title", "summaryView", "animationLayer"
// (paths), "decorConfigs" (GrantRewardDecorConfigs, inline).
class GrantRewardWindow : public Core::Window<GrantRewardWindowData> {
public:
    explicit GrantRewardWindow(platform::scene::ComponentSettings& settings);
    ~GrantRewardWindow() override;

    void Construct(di::Resolver& resolver) override;
    // Collaborators for windows made outside a container; `presenters` gives
    // the pictures the paid rewards fly as (null: none).
    void Construct(GrantRewardPayment::Collaborators collaborators,
                   std::shared_ptr<IRewardPresenterResolver> presenters);

    void Setup(const GrantRewardWindowData& data) override;
    void OnShowed() override;

    Grant::SummaryView* summaryView();
    platform::scene::Node* animationLayer();
    const GrantRewardDecorConfigs& decorConfigs() const { return _decorConfigs; }
    // The running show sequence; done once the window asked to close and told the flow.
    const task::Task<void>& showSequence() const { return _showSequence; }
    // The records of the running or last payment, as the promised list stood when paying started.
    const std::vector<PendingRewardData>& paidRewards() const { return _paidRewards; }
    // Null until paying starts.
    const GrantRewardPayment* payment() const { return _payment.get(); }

private:
    task::Task<void> ShowSequence();
    task::Task<void> RunShowSteps();
    task::Task<void> WaitForSummary(Grant::SummaryView& summary);
    task::Task<void> GrantRewards();
    // The payment sets the pictures on icons it spawns while flying: they must outlive its steps.
    using IconCache = std::vector<std::shared_ptr<const platform::render::Sprite>>;
    static task::Task<void> Pay(std::shared_ptr<GrantRewardPayment> payment, std::shared_ptr<IconCache> icons,
                                GrantRewardWindowData snapshot, task::CancellationToken lifetime);
    static const platform::render::Sprite* IconOf(const PendingRewardData& reward,
                                                  const std::shared_ptr<IRewardPresenterResolver>& presenters,
                                                  IconCache& icons);
    void ShowDecor(const GrantRewardWindowData& data);
    void HideDecor();
    platform::scene::Node* Find(const std::string& path);

    std::string _sourceIconPath, _titlePath, _summaryViewPath, _animationLayerPath;
    GrantRewardDecorConfigs _decorConfigs;
    std::shared_ptr<GrantRewardService> _grantRewardService;
    GrantRewardPayment::Collaborators _collaborators;
    std::shared_ptr<IRewardPresenterResolver> _presenters;
    std::shared_ptr<GrantRewardPayment> _payment;
    std::vector<PendingRewardData> _paidRewards;
    task::Task<void> _showSequence;
};

} // namespace Orchardy::Scripts::Rewards
