#pragma once
#include "events/season_pass/SeasonPassWindowData.h"
#include "events/season_pass/views/ISeasonPassClaimSource.h"

#include "ui/windows/WindowWithCloseButton.h"

#include "platform/rx/CompositeDisposable.h"
#include "platform/scene/Ref.h"

#include <memory>
#include <string>
#include <vector>

namespace platform::scene {
class ComponentSettings;
class TemplateRegistry;
} // namespace platform::scene
namespace platform::ui {
class Button;
class Image;
class ScrollRect;
class Text;
} // namespace platform::ui
namespace Orchardy::Scripts::Core {
class TimerView;
}
namespace Orchardy::Scripts::Rewards {
class IRewardPresentationService;
class IRewardService;
} // namespace Orchardy::Scripts::Rewards

namespace Orchardy::Scripts::Events::SeasonPass {

class SeasonPassEndlessView;
class SeasonPassLevelView;

// The season pass screen: the season's time and points, the track of levels
// with their claim buttons, and the day's tasks. Opening it pays completed
// tasks and a bought pass into the track; every claim flies from its slot.
//
// Template settings: "closeButton", "timer" (TimerView), "pointsText",
// "scrollRect", "trackContent", "tasksContent", "offerButton", "header", "headerTitle" (node paths),
// "headerSprites" (the header's sprite for Free, Vip, Deluxe), "levelRowTemplate", "endlessRowTemplate"
// and "taskRowTemplate" (template keys).
class SeasonPassMainWindow final : public Core::WindowWithCloseButton<SeasonPassMainWindowData> {
public:
    explicit SeasonPassMainWindow(platform::scene::ComponentSettings& settings);

    using Core::WindowWithCloseButton<SeasonPassMainWindowData>::Construct;
    void Construct(di::Resolver& resolver) override;
    void Construct(std::shared_ptr<ISeasonPassSpecialEvent> service,
                   std::shared_ptr<Rewards::IRewardPresentationService> rewardPresenter,
                   std::shared_ptr<Rewards::IRewardService> rewardService,
                   std::shared_ptr<platform::scene::TemplateRegistry> templates);

    void Setup(const SeasonPassMainWindowData& data) override;
    task::Task<void> OnSetupDone() override;
    void OnWindowClose() override;

    // Rows from the last level down to level 1, as the track shows them.
    const std::vector<platform::scene::Ref<SeasonPassLevelView>>& levelViews() const { return _levelViews; }
    SeasonPassLevelView* LevelView(int level) const;
    int runningClaims() const { return _runningClaims; }
    // Above the last level while the balance has endless steps.
    SeasonPassEndlessView* endlessView() const { return _endlessView.get(); }
    void ScrollToPointOfInterest();
    platform::ui::Button* offerButton() const { return _offerButton.get(); }

protected:
    void Awake() override;

private:
    void BuildTrack();
    void BuildTasks();
    void UpdateState();
    void ApplyPayout();
    void HandleClaim(ISeasonPassClaimSource* source);
    void HandleOfferClosed();
    void UpdateOfferButton();
    void UpdateHeader();
    bool HasWindowedReward(const RewardPromises& promises) const;
    static task::Task<void> RunClaim(platform::scene::Ref<SeasonPassMainWindow> self, ISeasonPassClaimSource* source,
                                     RewardPromises promises);
    static task::Task<void> RunStatePayout(platform::scene::Ref<SeasonPassMainWindow> self);
    // Shows the completed tasks, then pays them into the track.
    static task::Task<void> RunTasksPayout(platform::scene::Ref<SeasonPassMainWindow> self, bool suppressMultiplier);

    std::string _offerButtonPath, _headerPath, _headerTitlePath;
    std::vector<std::string> _headerSprites;
    platform::scene::Ref<platform::ui::Image> _header;
    platform::scene::Ref<platform::ui::Text> _headerTitle;
    platform::scene::Ref<platform::ui::Button> _offerButton;
    std::string _timerPath, _pointsTextPath, _scrollRectPath, _trackContentPath, _tasksContentPath, _levelRowTemplate,
        _taskRowTemplate;
    platform::scene::Ref<Core::TimerView> _timer;
    platform::scene::Ref<platform::ui::Text> _pointsText;
    platform::scene::Ref<platform::ui::ScrollRect> _scrollRect;
    platform::scene::Ref<platform::scene::Node> _trackContent;
    platform::scene::Ref<platform::scene::Node> _tasksContent;
    std::vector<platform::scene::Ref<SeasonPassLevelView>> _levelViews;
    platform::scene::Ref<SeasonPassEndlessView> _endlessView;
    std::string _endlessRowTemplate;
    std::vector<platform::scene::Ref<platform::scene::Node>> _taskRows;
    std::shared_ptr<ISeasonPassSpecialEvent> _service;
    std::shared_ptr<Rewards::IRewardPresentationService> _rewardPresenter;
    std::shared_ptr<Rewards::IRewardService> _rewardService;
    std::shared_ptr<platform::scene::TemplateRegistry> _templates;
    rx::CompositeDisposable _subscriptions;
    int _runningClaims = 0;
    bool _isWindowedClaimRunning = false;
    bool _isStatePayoutRunning = false;
    bool _suppressPayoutMultiplier = false;
    bool _headerShown = false;
};

} // namespace Orchardy::Scripts::Events::SeasonPass
