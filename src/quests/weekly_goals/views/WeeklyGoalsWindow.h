#pragma once
#include "quests/weekly_goals/views/WeeklyGoalsTabViews.h"
#include "quests/weekly_goals/views/WeeklyGoalsViewData.h"

#include "ui/tabs/WindowWithTabs.h"

#include "platform/scene/Ref.h"
#include "platform/task/Task.h"

#include <memory>
#include <string>
#include <vector>

namespace platform::scene {
class ComponentSettings;
}
namespace platform::ui {
class Button;
class Image;
class Text;
} // namespace platform::ui
namespace Orchardy::Scripts::Core {
class ProgressBar;
}
namespace Orchardy::Scripts::Rewards {
class FieldCollectablesAnimationConfig;
class IRewardPresentationService;
class RewardViewHolder;
} // namespace Orchardy::Scripts::Rewards
namespace Orchardy::Scripts::MergeField {
class MergeFieldConfig;
}
namespace Orchardy::Scripts::UI {
template <typename T>
class CollectCurrencyAnimator;
}
namespace platform {
class Random;
}
namespace rx {
class MessageBroker;
}

namespace Orchardy::Scripts::Quests {

class WeeklyGoalsMilestoneView;
class WeeklyGoalsStarRewardPresenter;
class WeeklyGoalsTaskView;
class WeeklyGoalsTokenView;
class WeeklyGoalsWindowHowToView;

// The week: seven day tabs of five tasks, the tokens, the milestone bar, the
// stars towards the chest and the time left. Claims run here one at a time,
// and days that became available are unlocked when the window has appeared.
//
// Template settings: those of WindowWithTabs; "timerText", "tokenView", "tokensText",
// "milestoneBar", "tooltip", "tooltipText", "chestReward", "chestCheck" (node
// paths); "milestones", "stars" (arrays of node paths); "howTo", "howToButton", "starPresenter" (node paths).
class WeeklyGoalsWindow final
    : public Core::WindowWithTabs<WeeklyGoalsWindowData, WeeklyGoalsTabPageView, WeeklyGoalsTabButtonView> {
public:
    static constexpr int kBarRange = 100000;

    static constexpr float kTokenSpread = 4.0f;
    static constexpr float kTokenScale = 1.2f;
    static constexpr float kTokenSpeed = 0.7f;

    explicit WeeklyGoalsWindow(platform::scene::ComponentSettings& settings);
    ~WeeklyGoalsWindow() override;

    using WindowWithTabs::Construct;
    void Construct(di::Resolver& resolver) override;
    // Without the field's animation settings a claim's tokens are counted without a flight.
    void Construct(std::shared_ptr<IWeeklyGoalsService> service, std::shared_ptr<Rewards::IRewardPresentationService> presenter,
                   std::shared_ptr<MergeField::MergeFieldConfig> mergeFieldConfig = nullptr);

    void Setup(const WeeklyGoalsWindowData& data) override;
    task::Task<void> OnSetupDone() override;

    // The bar's sum for a token count over the variant's milestones.
    static int BarValue(const std::vector<WeeklyGoalsMilestoneConfig>& milestones, int tokens);

    bool isAnimationLocked() const { return _isAnimationLocked; }
    platform::ui::Text* tokensText() const { return _tokensText.get(); }
    WeeklyGoalsTokenView* tokenView() const { return _tokenView.get(); }
    platform::ui::Text* timerText() const { return _timerText.get(); }
    platform::ui::Text* tooltipText() const { return _tooltipText.get(); }
    Core::ProgressBar* milestoneBar() const { return _milestoneBar.get(); }
    const std::vector<platform::scene::Ref<WeeklyGoalsMilestoneView>>& milestoneViews() const { return _milestoneViews; }
    Rewards::RewardViewHolder* chestReward() const { return _chestReward.get(); }
    WeeklyGoalsStarRewardPresenter* starPresenter() const { return _starPresenter.get(); }
    const std::vector<platform::scene::Node*>& starSlots() const { return _stars; }
    using WindowWithTabs::activeTabId;
    using WindowWithTabs::tabPages;
    using WindowWithTabs::tabs;

protected:
    void Awake() override;
    void SetupTabPage(WeeklyGoalsTabPageView& page, int index) override;
    void SetupTabButton(WeeklyGoalsTabButtonView& tab, int index) override;

private:
    static task::Task<void> ClaimFlow(platform::scene::Ref<WeeklyGoalsWindow> self, platform::scene::Ref<WeeklyGoalsTaskView> view);
    static task::Task<void> Grant(platform::scene::Ref<WeeklyGoalsWindow> self, WeeklyGoalsRewardsBatch batch,
                                  platform::scene::Ref<WeeklyGoalsTaskView> view);
    // The new star shown full-screen, then flown into its slot.
    static task::Task<void> PlayStarAcquired(platform::scene::Ref<WeeklyGoalsWindow> self);
    static task::Task<void> PlayNewlyUnlocked(platform::scene::Ref<WeeklyGoalsWindow> self);
    static task::Task<void> ReopenAfterClose(task::Task<void> closed, std::shared_ptr<Core::IWindowService> windows);
    // The claim's tokens from the task's token icon into the counter, counted as they land.
    static task::Task<void> FlyTokens(platform::scene::Ref<WeeklyGoalsWindow> self, platform::scene::Ref<WeeklyGoalsTaskView> view,
                                      int tokens);
    void ShowHint(WeeklyGoalsTaskView& view);
    void UpdateMilestoneBar();
    void RenderTokens();
    void RenderStars();
    void SetLocked(bool locked);

    std::string _timerTextPath, _tokenViewPath, _tokensTextPath, _milestoneBarPath, _tooltipPath, _tooltipTextPath, _chestRewardPath, _chestCheckPath;
    std::vector<std::string> _milestonePaths, _starPaths;
    platform::scene::Ref<platform::ui::Text> _timerText, _tokensText, _tooltipText;
    platform::scene::Ref<Core::ProgressBar> _milestoneBar;
    platform::scene::Ref<WeeklyGoalsTokenView> _tokenView;
    platform::scene::Ref<Rewards::RewardViewHolder> _chestReward;
    platform::scene::Node *_tooltip = nullptr, *_chestCheck = nullptr;
    std::vector<platform::scene::Ref<WeeklyGoalsMilestoneView>> _milestoneViews;
    std::vector<platform::scene::Node*> _stars;
    std::string _howToPath, _howToButtonPath, _starPresenterPath;
    platform::scene::Ref<WeeklyGoalsStarRewardPresenter> _starPresenter;
    platform::scene::Ref<WeeklyGoalsWindowHowToView> _howTo;
    platform::scene::Ref<platform::ui::Button> _howToButton;
    std::shared_ptr<IWeeklyGoalsService> _service;
    std::shared_ptr<Rewards::IRewardPresentationService> _presenter;
    // Null for a window constructed from its services alone.
    std::shared_ptr<rx::MessageBroker> _broker;
    // Declared in the order they depend on each other, so the animator goes first.
    std::shared_ptr<MergeField::MergeFieldConfig> _mergeFieldConfig;
    std::unique_ptr<Rewards::FieldCollectablesAnimationConfig> _collectablesConfig;
    std::unique_ptr<platform::Random> _random;
    std::unique_ptr<UI::CollectCurrencyAnimator<platform::ui::Image>> _tokenAnimator;
    bool _isAnimationLocked = false;
};

} // namespace Orchardy::Scripts::Quests
