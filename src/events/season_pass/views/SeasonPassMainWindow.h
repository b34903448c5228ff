#pragma once
#include "events/season_pass/SeasonPassWindowData.h"
#include "events/season_pass/views/ISeasonPassClaimSource.h"

#include "ui/windows/WindowWithCloseButton.h"

#include "platform/math/Vector.h"
#include "platform/rx/CompositeDisposable.h"
#include "platform/scene/Ref.h"
#include "platform/task/Task.h"
#include "platform/tween/Tween.h"

#include <functional>
#include <memory>
#include <optional>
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
class TransitionEffect;
} // namespace platform::ui
namespace Orchardy::Scripts::Core {
class TimerView;
}
namespace Orchardy::Scripts::MergeField {
class MergeFieldConfig;
}
namespace Orchardy::Scripts::UI {
class AutoShowCurrencyBarView;
class ICurrencyView;
template <typename T>
class CollectCurrencyAnimator;
} // namespace Orchardy::Scripts::UI
namespace platform {
class Random;
}
namespace platform::render {
struct Sprite;
}
namespace Orchardy::Scripts::Rewards {
class FieldCollectablesAnimationConfig;
class IRewardPresentationService;
class IRewardService;
} // namespace Orchardy::Scripts::Rewards

namespace Orchardy::Scripts::Events::SeasonPass {

class SeasonPassEndlessView;
class SeasonPassLevelView;
class SeasonPassPointsPayoutView;
class SeasonPassStatePayoutView;
class SeasonPassTasksPanelView;
class SeasonPassTrackPanelView;

// The season pass screen: the season's time and points, the track of levels
// with their claim buttons, and the day's tasks. Opening it pays completed
// tasks and a bought pass into the track; every claim flies from its slot.
//
// Template settings: "closeButton", "timer" (TimerView), "pointsText",
// "scrollRect", "trackContent", "tasksPanel" (a SeasonPassTasksPanelView), "offerButton", "offerTicketButton"
// (the header's ticket art, a Button), "deluxeCheckmark", "currenciesBar" (an AutoShowCurrencyBarView), "header",
// "headerTitle" (node paths), "headerSprites" (the header's sprite for Free, Vip, Deluxe), "levelRowTemplate",
// "endlessRowTemplate" (template keys), "pointsPayout", "statePayout" (the overlays' node paths), "spillScale",
// "spillEndScale", "spillSpreadFactor" (the flying point icons), "headerShineDuration" (0.8; the
// shine is the header's TransitionEffect, enabled only while it runs).
class SeasonPassMainWindow final : public Core::WindowWithCloseButton<SeasonPassMainWindowData> {
public:
    explicit SeasonPassMainWindow(platform::scene::ComponentSettings& settings);
    ~SeasonPassMainWindow() override;

    using Core::WindowWithCloseButton<SeasonPassMainWindowData>::Construct;
    void Construct(di::Resolver& resolver) override;
    void Construct(std::shared_ptr<ISeasonPassSpecialEvent> service,
                   std::shared_ptr<Rewards::IRewardPresentationService> rewardPresenter,
                   std::shared_ptr<Rewards::IRewardService> rewardService,
                   std::shared_ptr<platform::scene::TemplateRegistry> templates,
                   std::shared_ptr<MergeField::MergeFieldConfig> mergeFieldConfig = nullptr);

    void Setup(const SeasonPassMainWindowData& data) override;
    task::Task<void> OnSetupDone() override;
    void OnWindowClose() override;

    // The track's rows, level 1 first.
    const std::vector<platform::scene::Ref<SeasonPassLevelView>>& levelViews() const;
    SeasonPassLevelView* LevelView(int level) const;
    int runningClaims() const { return _runningClaims; }
    // Above the last level while the balance has endless steps.
    SeasonPassEndlessView* endlessView() const;
    SeasonPassTrackPanelView* trackPanel() const { return _trackPanel.get(); }
    void ScrollToPointOfInterest();
    platform::ui::Button* offerButton() const { return _offerButton.get(); }
    platform::ui::Button* offerTicketButton() const { return _offerTicketButton.get(); }
    platform::scene::Node* deluxeCheckmark() const { return _deluxeCheckmark.get(); }
    SeasonPassTasksPanelView* tasksPanel() const { return _tasksPanel.get(); }
    UI::AutoShowCurrencyBarView* currenciesBar() const { return _currenciesBar.get(); }
    SeasonPassPointsPayoutView* pointsPayoutView() const { return _pointsPayoutView.get(); }
    SeasonPassStatePayoutView* statePayoutView() const { return _statePayoutView.get(); }
    // The points the header shows: held at the payout's start while its points are still flying.
    int shownPoints() const;
    // The header's new look after a purchase's payout, with a shine over it.
    task::Task<void> ApplyPremiumHeader();
    task::Task<void> PlayPremiumHeaderShine();
    platform::ui::TransitionEffect* headerShine() const { return _headerShine.get(); }
    bool isHeaderShining() const { return _headerShineTween.IsActive(); }

protected:
    void Awake() override;

private:
    void HandleOfferClick();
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
    static task::Task<void> PlayStatePayout(platform::scene::Ref<SeasonPassMainWindow> self);
    // The offer's rewards, presented one after another.
    static task::Task<void> GrantOfferRewards(std::shared_ptr<ISeasonPassSpecialEvent> service);
    // Shows the completed tasks, then pays them into the track.
    static task::Task<void> RunTasksPayout(platform::scene::Ref<SeasonPassMainWindow> self, int deluxePoints,
                                           bool suppressMultiplier);
    // Flies the paid points from the count-up's icon into the header's counter.
    static task::Task<void> PlayPayoutSpill(platform::scene::Ref<SeasonPassMainWindow> self, int fromPoints, int grantedPoints);
    // One flight of point icons into a counter; a counter that is not there gets the amount at once.
    static task::Task<void> SpillInto(platform::scene::Ref<SeasonPassMainWindow> self, UI::ICurrencyView* target,
                                      platform::Vector3 fromPos, const platform::render::Sprite* sprite, int amount,
                                      std::function<void(int)> onAdded);
    void HandlePointsLanded(int portion);

    std::string _offerButtonPath, _offerTicketButtonPath, _deluxeCheckmarkPath, _currenciesBarPath, _headerPath, _headerTitlePath;
    std::vector<std::string> _headerSprites;
    platform::scene::Ref<platform::ui::Image> _header;
    platform::scene::Ref<platform::ui::TransitionEffect> _headerShine;
    platform::tween::Tween _headerShineTween;
    platform::scene::Ref<platform::ui::Text> _headerTitle;
    platform::scene::Ref<platform::ui::Button> _offerButton, _offerTicketButton;
    platform::scene::Ref<platform::scene::Node> _deluxeCheckmark;
    platform::scene::Ref<UI::AutoShowCurrencyBarView> _currenciesBar;
    std::string _timerPath, _pointsTextPath, _trackPanelPath, _tasksPanelPath;
    platform::scene::Ref<Core::TimerView> _timer;
    platform::scene::Ref<platform::ui::Text> _pointsText;
    platform::scene::Ref<SeasonPassTrackPanelView> _trackPanel;
    platform::scene::Ref<SeasonPassTasksPanelView> _tasksPanel;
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
    bool _isPayoutApplied = false;
    std::string _pointsPayoutPath, _statePayoutPath;
    platform::scene::Ref<SeasonPassStatePayoutView> _statePayoutView;
    float _spillScale, _spillEndScale, _spillSpreadFactor;
    float _headerShineDuration;
    platform::scene::Ref<SeasonPassPointsPayoutView> _pointsPayoutView;
    std::shared_ptr<MergeField::MergeFieldConfig> _mergeFieldConfig;
    std::unique_ptr<Rewards::FieldCollectablesAnimationConfig> _collectablesConfig;
    std::unique_ptr<platform::Random> _random;
    std::unique_ptr<UI::CollectCurrencyAnimator<platform::ui::Image>> _currencyAnimator;
    std::unique_ptr<UI::ICurrencyView> _pointsCounter;
    // Set while a payout's points fly: what the header counts instead of the service's points.
    std::optional<int> _heldPoints;
};

} // namespace Orchardy::Scripts::Events::SeasonPass
