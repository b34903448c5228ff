/*
 * Runs the season pass main window: it keeps header, offer buttons, track and tasks in step with
 * the service, and plays the payouts for finished tasks, bought passes and claimed rewards. Setup
 * subscribes to points and state, and both lead to UpdateState, the common repaint. OnSetupDone
 * then starts a pending payout; a bought pass goes first and normally continues into the tasks
 * payout. While these run, _heldPoints replaces the service's total on screen, so the number grows
 * as icons land. The flows are static coroutines holding a Ref to the window, which they look up
 * again after waiting because it may have been destroyed meanwhile.
 */
#include "events/season_pass/views/SeasonPassMainWindow.h"

#include "events/season_pass/views/SeasonPassTexts.h"

#include "events/season_pass/views/SeasonPassBadge.h"
#include "events/season_pass/views/SeasonPassEndlessView.h"
#include "events/season_pass/views/SeasonPassLevelView.h"
#include "events/season_pass/views/SeasonPassPointsPayoutView.h"
#include "events/season_pass/views/SeasonPassStatePayoutView.h"
#include "events/season_pass/views/SeasonPassTasksPanelView.h"
#include "events/season_pass/views/SeasonPassTrackPanelView.h"

#include "core/time/ITimer.h"
#include "merge_field/model/MergeFieldConfig.h"
#include "rewards/flights/FieldCollectablesAnimationConfig.h"
#include "ui/collect/CollectCurrencyAnimator.h"
#include "ui/collect/ICurrencyView.h"
#include "ui/hud/AutoShowCurrencyBarView.h"
#include "platform/core/Random.h"
#include "platform/tween/NodeTweens.h"
#include "platform/tween/Tween.h"
#include "rewards/presentation/IRewardPresentationService.h"
#include "rewards/service/IRewardPromise.h"
#include "rewards/service/IRewardService.h"
#include "core/reporting/DebugExtension.h"
#include "ui/views/ViewKey.h"
#include "ui/windows/IWindowService.h"
#include "ui/widgets/TimerView.h"

#include "platform/core/Log.h"
#include "platform/task/CompletedTasks.h"
#include "platform/task/OperationCanceledException.h"
#include "platform/di/Resolver.h"
#include "platform/scene/ComponentSettings.h"
#include "platform/scene/Node.h"
#include "platform/scene/NodeLookup.h"
#include "platform/scene/TemplateRegistry.h"
#include "platform/tween/TweenTask.h"
#include "platform/ui/TransitionEffect.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutRebuilder.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"

#include <nlohmann/json.hpp>

#include <fmt/core.h>

#include <algorithm>
#include <exception>

namespace Orchardy::Scripts::Events::SeasonPass {

using platform::scene::FindComponentAt;

namespace {

// The header's points counter, where a payout's icons land.
class PointsCounterTarget final : public UI::ICurrencyView {
public:
    explicit PointsCounterTarget(platform::scene::Node* anchor) : _anchor(anchor) {}
    platform::scene::Node* animationAnchor() const override { return _anchor.get(); }
    void PlayOnCollectAnimation() override {
        platform::scene::Node* anchor = _anchor.get();
        // Icons land close together: one punch at a time, or the punches would stack and leave the text grown.
        if (!anchor || *_punching) return;
        *_punching = true;
        platform::tween::DOPunchScale(anchor, {0.15f, 0.15f, 0.15f}, 0.2f, 1, 0.5f)
            .SetLink(anchor)
            .OnKill([punching = _punching, anchor = _anchor] {
                *punching = false;
                // Putting the scale back to one here means a punch stopped halfway does not leave
                // the text at an in-between size for the next punch to start from.
                if (anchor) anchor->setLocalScale(platform::Vector3::One());
            });
    }

private:
    platform::scene::Ref<platform::scene::Node> _anchor;
    // Shared with the tween's kill callback, which may run after this target has been destroyed; a
    // plain member would then be written through a dangling pointer.
    std::shared_ptr<bool> _punching = std::make_shared<bool>(false);
};

} // namespace

SeasonPassMainWindow::SeasonPassMainWindow(platform::scene::ComponentSettings& settings)
    : WindowWithCloseButton(settings),
      _offerButtonPath(settings.GetString("offerButton", "")),
      _offerTicketButtonPath(settings.GetString("offerTicketButton", "")),
      _deluxeCheckmarkPath(settings.GetString("deluxeCheckmark", "")),
      _currenciesBarPath(settings.GetString("currenciesBar", "")),
      _headerPath(settings.GetString("header", "")),
      _headerTitlePath(settings.GetString("headerTitle", "")),
      _headerSprites([&settings] {
          // UpdateHeader indexes this list with the numeric value of ESeasonPassState, so the
          // names must follow the order of the enum. Entries that are not strings are dropped,
          // which moves the later names down: "a", 5, "b" gives "b" index 1.
          std::vector<std::string> names;
          if (const nlohmann::json* list = settings.GetRaw("headerSprites"); list && list->is_array())
              for (const auto& name : *list)
                  if (name.is_string()) names.push_back(name.get<std::string>());
          return names;
      }()),
      _timerPath(settings.GetString("timer", "")),
      _pointsTextPath(settings.GetString("pointsText", "")),
      _trackPanelPath(settings.GetString("trackPanel", "")),
      _tasksPanelPath(settings.GetString("tasksPanel", "")),
      _pointsPayoutPath(settings.GetString("pointsPayout", "")),
      _statePayoutPath(settings.GetString("statePayout", "")),
      _spillScale(settings.GetFloat("spillScale", 0.8f)),
      _spillEndScale(settings.GetFloat("spillEndScale", 1.0f)),
      _spillSpreadFactor(settings.GetFloat("spillSpreadFactor", 3.5f)),
      _headerShineDuration(settings.GetFloat("headerShineDuration", 0.8f)) {}

SeasonPassMainWindow::~SeasonPassMainWindow() = default;

void SeasonPassMainWindow::Awake() {
    WindowWithCloseButton::Awake();
    _offerButton = FindComponentAt<platform::ui::Button>(node(), _offerButtonPath);
    _offerTicketButton = FindComponentAt<platform::ui::Button>(node(), _offerTicketButtonPath);
    _deluxeCheckmark = _deluxeCheckmarkPath.empty() ? nullptr : node().Find(_deluxeCheckmarkPath);
    _currenciesBar = FindComponentAt<UI::AutoShowCurrencyBarView>(node(), _currenciesBarPath);
    _header = FindComponentAt<platform::ui::Image>(node(), _headerPath);
    _headerTitle = FindComponentAt<platform::ui::Text>(node(), _headerTitlePath);
    _headerShine = _header ? _header->node().GetComponent<platform::ui::TransitionEffect>() : nullptr;
    // The effect stays off until PlayPremiumHeaderShine turns it on for one sweep.
    if (_headerShine) _headerShine->setEnabled(false);
    _timer = FindComponentAt<Core::TimerView>(node(), _timerPath);
    _pointsText = FindComponentAt<platform::ui::Text>(node(), _pointsTextPath);
    _trackPanel = FindComponentAt<SeasonPassTrackPanelView>(node(), _trackPanelPath);
    _tasksPanel = FindComponentAt<SeasonPassTasksPanelView>(node(), _tasksPanelPath);
    _pointsPayoutView = FindComponentAt<SeasonPassPointsPayoutView>(node(), _pointsPayoutPath);
    _statePayoutView = FindComponentAt<SeasonPassStatePayoutView>(node(), _statePayoutPath);
    // The counter target exists only with a points text. Without one, SpillInto receives null for
    // the header and counts the amount without a flight.
    if (_pointsText) _pointsCounter = std::make_unique<PointsCounterTarget>(&_pointsText->node());
}

void SeasonPassMainWindow::Construct(di::Resolver& resolver) {
    WindowWithCloseButton::Construct(resolver);
    // Optional here: the window side (a container without window inputs); the field's content (no content system).
    Construct(resolver.Resolve<ISeasonPassSpecialEvent>(), resolver.Resolve<Rewards::IRewardPresentationService>(),
              resolver.Resolve<Rewards::IRewardService>(), resolver.TryResolve<platform::scene::TemplateRegistry>(),
              resolver.TryResolve<MergeField::MergeFieldConfig>());
}

void SeasonPassMainWindow::Construct(std::shared_ptr<ISeasonPassSpecialEvent> service,
                                     std::shared_ptr<Rewards::IRewardPresentationService> rewardPresenter,
                                     std::shared_ptr<Rewards::IRewardService> rewardService,
                                     std::shared_ptr<platform::scene::TemplateRegistry> templates,
                                     std::shared_ptr<MergeField::MergeFieldConfig> mergeFieldConfig) {
    _service = std::move(service);
    _rewardPresenter = std::move(rewardPresenter);
    _rewardService = std::move(rewardService);
    _templates = std::move(templates);
    _mergeFieldConfig = std::move(mergeFieldConfig);
}

void SeasonPassMainWindow::Setup(const SeasonPassMainWindowData& data) {
    WindowWithCloseButton::Setup(data);
    // Setup can run again on the same window. Dropping the earlier subscriptions first keeps a
    // claim or an offer tap from being handled twice.
    _subscriptions.Clear();
    if (!_service) return;
    if (_timer)
        if (Core::ITimer* timer = _service->timer()) {
            _timer->Setup(*timer);
            _timer->SetConvertor(&SeasonPassBadge::TimerToString);
        }
    if (SeasonPassTrackPanelView* track = _trackPanel.get()) {
        track->Setup();
        track->onClaim()
            .Subscribe([self = platform::scene::Ref<SeasonPassMainWindow>(this)](ISeasonPassClaimSource* source) {
                if (auto* window = self.get()) window->HandleClaim(source);
            })
            .AddTo(_subscriptions);
    } else {
        platform::Log::Error("SeasonPass: the main window has no track panel");
    }
    if (SeasonPassTasksPanelView* tasks = _tasksPanel.get()) {
        tasks->Construct(_service, _templates);
        tasks->Setup();
    }
    if (UI::AutoShowCurrencyBarView* bar = _currenciesBar.get()) bar->Setup();
    if (_pointsPayoutView) {
        _pointsPayoutView->Setup();
        _pointsPayoutView->Prepare();
    }
    if (_statePayoutView) {
        _statePayoutView->Setup();
        _statePayoutView->Prepare();
    }
    // Without the field's animation settings the points are counted without a flight.
    if (_mergeFieldConfig && !_currencyAnimator) {
        // Built on the first Setup that has the field's settings, then kept. SpillInto checks for
        // the animator and falls back to adding the whole amount at once.
        _collectablesConfig = std::make_unique<Rewards::FieldCollectablesAnimationConfig>(*_mergeFieldConfig);
        _random = std::make_unique<platform::Random>();
        _currencyAnimator =
            std::make_unique<UI::CollectCurrencyAnimator<platform::ui::Image>>(*_collectablesConfig, &node(), *_random);
    }
    // These handlers capture a bare this, unlike the claim handler above, so they must not outlive
    // the window; adding them to _subscriptions ties them to it.
    _service->pointsRx().AsObservable().Subscribe([this](int) { UpdateState(); }).AddTo(_subscriptions);
    _service->stateRx().AsObservable().Subscribe([this](ESeasonPassState) { UpdateState(); }).AddTo(_subscriptions);
    for (platform::ui::Button* button : {_offerButton.get(), _offerTicketButton.get()})
        if (button) button->OnClickAsObservable().Subscribe([this](const rx::Unit&) { HandleOfferClick(); }).AddTo(_subscriptions);
    if (const auto& windows = windowService())
        windows->onWindowCloseRx()
            .Subscribe([this](const std::type_index& type) {
                // The stream reports the closing of other windows as well, hence the comparison
                // with the offer window's key.
                if (type == Core::WindowKey<SeasonPassOfferWindowData>()) HandleOfferClosed();
            })
            .AddTo(_subscriptions);
}

void SeasonPassMainWindow::HandleOfferClick() {
    PlaySound("ClickClip");
    if (const auto& windows = windowService())
        Core::DebugExtension::ForgetWithReport(windows->OpenFor(SeasonPassOfferWindowData("main_window"), "button_click"));
}

// The pending flag tells whether a pass was bought, not the way the offer was closed. Closing it
// without a purchase leaves nothing pending and starts nothing.
void SeasonPassMainWindow::HandleOfferClosed() {
    if (_service && _service->isStatePayoutPending())
        Core::DebugExtension::ForgetWithReport(RunStatePayout(platform::scene::Ref<SeasonPassMainWindow>(this)));
}

void SeasonPassMainWindow::UpdateHeader() {
    if (!_service) return;
    // A pass still to be paid out keeps the header it had (Free when the window opens with it) until its payout plays.
    if (_service->isStatePayoutPending() && _headerShown) return;
    // Opening with a Vip payout pending shows the Free header first, and later calls return above
    // while it stays pending. This is why PlayStatePayout consumes the payout before it calls
    // ApplyPremiumHeader.
    const ESeasonPassState shown = _service->isStatePayoutPending() ? ESeasonPassState::Free : _service->stateRx().Value();
    _headerShown = true;
    if (_deluxeCheckmark) _deluxeCheckmark->SetActive(shown == ESeasonPassState::Deluxe);
    const auto index = static_cast<size_t>(shown);
    if (_headerTitle)
        _headerTitle->setText(
            shown == ESeasonPassState::Free  ? SeasonPassTexts::Get("season_pass.title", "Season Pass")
            : shown == ESeasonPassState::Vip ? SeasonPassTexts::Get("season_pass.title_vip", "Golden Pass")
                                             : SeasonPassTexts::Get("season_pass.title_deluxe", "Deluxe Pass"));
    // The checkmark and title are already set at this point, so a sprite list shorter than the
    // enum only leaves the header picture as it was.
    if (!_header || index >= _headerSprites.size()) return;
    if (const auto* ui = platform::ui::UiSystem::Of(node()); ui && ui->sprites())
        if (const auto* sprite = ui->sprites()->FindSprite(_headerSprites[index])) _header->setSprite(sprite);
}

// Not a coroutine: the header is repainted and the shine started during the call itself, and the
// returned task covers only the rest of the shine.
task::Task<void> SeasonPassMainWindow::ApplyPremiumHeader() {
    UpdateHeader();
    return PlayPremiumHeaderShine();
}

task::Task<void> SeasonPassMainWindow::PlayPremiumHeaderShine() {
    // A sweep still running would go on writing the same transition rate as the new one, so it is
    // stopped first.
    _headerShineTween.Kill();
    if (!_headerShine) return task::CompletedTask();
    _headerShine->setEnabled(true);
    // With its own playback speed at zero, the rate is moved by the tween below alone, from 0 to
    // 1.
    _headerShine->autoPlaySpeed = 0;
    _headerShine->setTransitionRate(0);
    // The callbacks hold a Ref instead of the window's member, so they can tell when the effect is
    // gone. The getter then answers 1, the end value.
    platform::scene::Ref<platform::ui::TransitionEffect> shine(_headerShine.get());
    _headerShineTween = platform::tween::To<float>(
                            this, [shine] { return shine ? shine->transitionRate() : 1.0f; },
                            [shine](float rate) {
                                if (shine) shine->setTransitionRate(rate);
                            },
                            1.0f, _headerShineDuration)
                            .SetEase(platform::tween::Ease::Linear)
                            .SetLink(&node())
                            .OnComplete([shine] {
                                if (shine) shine->setEnabled(false);
                            });
    return platform::tween::AsTask(_headerShineTween);
}

void SeasonPassMainWindow::UpdateOfferButton() {
    // Nothing left to sell once Deluxe is owned.
    if (!_service) return;
    // A Free player who can buy the golden pass sees "Unlock". Once canBuyVip is false but
    // canBuyDeluxe is still true, the button stays and reads "Upgrade". With both false it is
    // hidden.
    const bool show = _service->canBuyDeluxe() || _service->canBuyVip();
    // The ticket art stays; only its tap goes with the last pass.
    if (_offerTicketButton) _offerTicketButton->setEnabled(show);
    if (!_offerButton) return;
    _offerButton->node().SetActive(show);
    // The golden pass unlocks the premium row; past it the button sells the upgrade.
    if (show)
        if (auto* label = _offerButton->node().GetComponentInChildren<platform::ui::Text>())
            label->setText(_service->canBuyVip() ? SeasonPassTexts::Get("season_pass.unlock", "Unlock")
                                                 : SeasonPassTexts::Get("season_pass.upgrade", "Upgrade"));
}

const std::vector<platform::scene::Ref<SeasonPassLevelView>>& SeasonPassMainWindow::levelViews() const {
    // The function returns a reference, so the empty answer has to outlive the call.
    static const std::vector<platform::scene::Ref<SeasonPassLevelView>> kNoRows;
    return _trackPanel ? _trackPanel->levelViews() : kNoRows;
}

SeasonPassEndlessView* SeasonPassMainWindow::endlessView() const { return _trackPanel ? _trackPanel->endlessView() : nullptr; }

// Levels count from 1 and rows from 0, and the rows are expected in level order. With 30 rows,
// level 1 is rows[0] and level 30 is rows[29], while 0 and 31 give null.
SeasonPassLevelView* SeasonPassMainWindow::LevelView(int level) const {
    const auto& rows = levelViews();
    if (level < 1 || level > static_cast<int>(rows.size())) return nullptr;
    return rows[static_cast<size_t>(level - 1)].get();
}

void SeasonPassMainWindow::UpdateState() {
    if (!_service) return;
    if (_pointsText)
        _pointsText->setText(SeasonPassTexts::Format("season_pass.level_points", "Level {0}  ·  {1} points", _service->levelRx().Value(), shownPoints()));
    if (_trackPanel) _trackPanel->UpdateState();
    UpdateOfferButton();
    UpdateHeader();
}

// A held value wins over the service's total. If the service already counts 250 points of which 50
// came with a Deluxe purchase, the hold keeps 200 on screen until those 50 fly in.
int SeasonPassMainWindow::shownPoints() const {
    if (_heldPoints) return *_heldPoints;
    return _service ? _service->pointsRx().Value() : 0;
}

void SeasonPassMainWindow::ScrollToPointOfInterest() {
    if (_trackPanel) _trackPanel->ScrollToPointOfInterest();
}

// The scroll is done before the base class step is awaited, so the track is already in place
// during that wait. A pending state payout excludes the tasks branch because it runs
// RunTasksPayout itself at its end; starting both would play the tasks twice. The payouts are not
// awaited here, so this task finishes while they are still playing.
task::Task<void> SeasonPassMainWindow::OnSetupDone() {
    ScrollToPointOfInterest();
    co_await WindowWithCloseButton::OnSetupDone();
    if (!_service) co_return;
    if (_service->isStatePayoutPending())
        Core::DebugExtension::ForgetWithReport(RunStatePayout(platform::scene::Ref<SeasonPassMainWindow>(this)));
    else if (_service->isTasksCompletedPending())
        Core::DebugExtension::ForgetWithReport(RunTasksPayout(platform::scene::Ref<SeasonPassMainWindow>(this), 0, false));
    // Nothing to pay: a player earning endless steps sees what the current one holds.
    else if (_service->isEndlessProgression() && _trackPanel)
        _trackPanel->ShowEndlessRewards();
}

// Shared by the normal end of RunTasksPayout and by OnWindowClose. RunTasksPayout clears the flag
// at its start, which arms one payment per run. The multiplier choice is read from the window
// because a close in the middle of the flow has no access to the coroutine's arguments.
void SeasonPassMainWindow::ApplyPayout() {
    // Once per payout: closing the window mid-flight pays, and the flow's own end then pays nothing more.
    if (_isPayoutApplied) return;
    _isPayoutApplied = true;
    if (_service && _service->isTasksCompletedPending()) _service->ApplyPendingTasks(!_suppressPayoutMultiplier);
}

// Shows the finished tasks, the points they bring and the icons flying to the track, then pays.
// deluxePoints are points the service has already added for a purchase; they join the animation
// but are not paid again.
task::Task<void> SeasonPassMainWindow::RunTasksPayout(platform::scene::Ref<SeasonPassMainWindow> self, int deluxePoints,
                                                     bool suppressMultiplier) {
    SeasonPassMainWindow* window = self.get();
    if (!window || !window->_service) co_return;
    window->_isPayoutApplied = false;
    window->_suppressPayoutMultiplier = suppressMultiplier;
    auto service = window->_service;
    auto windows = window->windowService();
    // Without a purchase: 200 points in the service, base 40, granted 60 gives a payout of 40
    // raised to 60, counted from 200 up to 260. With 50 Deluxe points and the multiplier
    // suppressed: the service holds 250, both payout figures are 40 + 50 = 90, and the count runs
    // from 200 to 290, which equals 250 plus the 40 paid at the end.
    const int base = service->pendingBasePoints();
    const int granted = suppressMultiplier ? base : service->pendingGrantedPoints();
    const int payoutBase = base + deluxePoints;
    const int payoutGranted = granted + deluxePoints;
    // The pending task points are not in the service's points yet; a Deluxe purchase's points already are.
    const int fromPoints = service->pointsRx().Value() - deluxePoints;
    // Set before anything is shown, so that repaints during the flow keep the old total until
    // icons land.
    window->_heldPoints = fromPoints;
    window->UpdateState();
    if (windows && service->isTasksCompletedPending()) {
        const auto key = Core::WindowKey<SeasonPassTasksCompletedWindowData>();
        // The wait is taken before the window is opened, so a close that follows quickly is not
        // missed.
        auto closed = windows->WaitUntilWindowClose(key);
        bool opened = true;
        try {
            co_await windows->OpenFor(SeasonPassTasksCompletedWindowData{}, "auto");
        } catch (...) {
            // Without the list the tasks are still paid.
            opened = false;
        }
        // Waiting makes sense only for a window that is really open. If opening failed or the
        // window has already closed, the close being waited for might never come.
        if (opened && windows->openWindowsRx().Contains(key)) {
            try {
                co_await std::move(closed);
            } catch (...) {
            }
        }
    }
    // An unexpected error is kept here and rethrown at the very end, so a broken animation neither
    // prevents the payment nor goes unreported.
    std::exception_ptr failure;
    if (SeasonPassMainWindow* still = self.get(); still && still->_pointsPayoutView && payoutGranted >= 1) {
        auto view = still->_pointsPayoutView;
        view->SetMultiplier(service->deluxePointsMultiplier());
        try {
            // The last argument is true only when the multiplier raised the amount: 40 against 60
            // gives true, 90 against 90 after a Deluxe purchase gives false.
            co_await view->Show(payoutBase, payoutGranted, payoutBase < payoutGranted);
            co_await view->WaitForContinue();
            if (self.get()) co_await PlayPayoutSpill(self, fromPoints, payoutGranted);
        } catch (const task::OperationCanceledException&) {
            // The window went away or its animations were stopped: the points are still paid below.
        } catch (...) {
            failure = std::current_exception();
        }
    }
    // Paid once, also when the window went away meanwhile (its close applied them already).
    if (SeasonPassMainWindow* still = self.get()) {
        // The order matters. ApplyPayout reads the suppress flag, so the flag is reset after it.
        // The hold is dropped once the points are paid, so the text passes from the held 260 to
        // the service's own 260 without falling back to 200.
        still->ApplyPayout();
        still->_suppressPayoutMultiplier = false;
        still->_heldPoints.reset();
        if (still->_pointsPayoutView) still->_pointsPayoutView->HideOverlay();
        if (still->_trackPanel) still->_trackPanel->ReleaseRevealedLevels();
        still->UpdateState();
    } else if (service->isTasksCompletedPending()) {
        // The window's flags are out of reach here, so the decision comes from the argument. The
        // service is held by its own shared pointer and outlives the window.
        service->ApplyPendingTasks(!suppressMultiplier);
    }
    if (failure) std::rethrow_exception(failure);
}

// Splits the granted points by where they belong. With 950 points, 100 granted and the last
// regular level at 1000, 50 fly to the track and the other 50 to the endless step if it is
// unlocked, otherwise to the header's counter. Starting at 1020, the track part is negative and
// skipped, and all 100 lie past the last level.
task::Task<void> SeasonPassMainWindow::PlayPayoutSpill(platform::scene::Ref<SeasonPassMainWindow> self, int fromPoints,
                                                      int grantedPoints) {
    SeasonPassMainWindow* window = self.get();
    if (!window) co_return;
    SeasonPassPointsPayoutView* view = window->_pointsPayoutView.get();
    platform::Vector3 fromPos{};
    const platform::render::Sprite* sprite = nullptr;
    if (platform::ui::Image* icon = view ? view->currencyIcon() : nullptr) {
        sprite = icon->sprite();
        fromPos = icon->node().position();
        if (auto* rect = icon->node().GetComponent<platform::ui::RectTransform>()) {
            platform::Vector3 corners[4];
            rect->GetWorldCorners(corners);
            // Halfway between two opposite corners is the middle of the icon: x of 100 and 180
            // gives 140. The node's position is the fallback for an icon without a rectangle.
            fromPos = {(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2, corners[0].z};
        }
    }
    // The overlay is hidden only after the icon's place and sprite have been read, since the
    // flight starts from that icon.
    if (view) view->HideOverlay();
    // The header counts every landed point; the track's band bar only those below its last level.
    auto landed = std::make_shared<int>(0);
    // One running total serves both flights, so the header goes on counting where the track
    // stopped: from 950, portions of 30 and 20 show 980 and 1000, and the endless portions
    // continue from there. It is shared because the copied callbacks all have to update the same
    // number.
    auto countHeader = [self, fromPoints, landed](int portion) {
        *landed += portion;
        if (SeasonPassMainWindow* still = self.get()) {
            still->_heldPoints = fromPoints + *landed;
            still->UpdateState();
        }
    };
    auto service = window->_service;
    const int last = service ? service->lastRegularLevelPoints() : fromPoints + grantedPoints;
    // Capped at the last regular level, so the track's bar is never sent points that lie beyond
    // it.
    const int regularTo = std::min(fromPoints + grantedPoints, last);
    // Read before the flight: what lies past the last level goes to the endless step once it is open.
    const int endlessDelta =
        service && service->isEndlessUnlocked() ? std::max(0, fromPoints + grantedPoints - std::max(last, fromPoints)) : 0;
    SeasonPassTrackPanelView* track = window->_trackPanel.get();
    if (regularTo - fromPoints >= 1 && track) {
        track->BeginPointsGain(fromPoints);
        // The header's count runs first because it advances the total that the track reads next.
        // The track receives an absolute number of points, not the portion.
        auto intoTrack = [self, fromPoints, landed, countHeader](int portion) {
            countHeader(portion);
            if (SeasonPassMainWindow* still = self.get())
                if (SeasonPassTrackPanelView* panel = still->_trackPanel.get()) panel->UpdatePointsGain(fromPoints + *landed);
        };
        co_await SpillInto(self, track->seasonProgressTarget(), fromPos, sprite, regularTo - fromPoints, intoTrack);
        // The window or its track panel may have gone during the flight, so the pointer from
        // before the wait is not reused.
        window = self.get();
        if (!window || !window->_trackPanel) co_return;
        co_await window->_trackPanel->PlayPointsOverflow(fromPoints, regularTo);
        window = self.get();
        if (!window) co_return;
    }
    // The endless step must also have a target to fly to; without one its points fall through to
    // the header's counter below.
    if (endlessDelta >= 1 && window->_trackPanel && window->_trackPanel->endlessProgressTarget()) {
        co_await window->_trackPanel->ScrollToEndless();
        window = self.get();
        if (!window || !window->_trackPanel) co_return;
        window->_trackPanel->BeginEndlessGain();
        // Counted separately because the shared total already includes the track's part. After 50
        // on the track and 20 here the shared total is 70, while the endless step must be told 20.
        auto endlessLanded = std::make_shared<int>(0);
        auto intoEndless = [self, countHeader, endlessLanded](int portion) {
            countHeader(portion);
            *endlessLanded += portion;
            if (SeasonPassMainWindow* still = self.get())
                if (SeasonPassTrackPanelView* panel = still->_trackPanel.get()) panel->UpdateEndlessGain(*endlessLanded);
        };
        co_await SpillInto(self, window->_trackPanel->endlessProgressTarget(), fromPos, sprite, endlessDelta, intoEndless);
        // The endless part is all that lay past the last level, so nothing remains for the
        // header's counter.
        co_return;
    }
    // Past the last level without the endless step the points go to the header's counter.
    const int rest = grantedPoints - *landed;
    if (rest >= 1) co_await SpillInto(self, window->_pointsCounter.get(), fromPos, sprite, rest, countHeader);
}

// Flies icons worth the amount to the target and reports each landed portion through onAdded. When
// the flight cannot be played, the whole amount is reported in one call, so the callers' totals
// still add up.
task::Task<void> SeasonPassMainWindow::SpillInto(platform::scene::Ref<SeasonPassMainWindow> self, UI::ICurrencyView* target,
                                                 platform::Vector3 fromPos, const platform::render::Sprite* sprite, int amount,
                                                 std::function<void(int)> onAdded) {
    SeasonPassMainWindow* window = self.get();
    if (!window) co_return;
    if (!target || !target->animationAnchor() || !window->_currencyAnimator) {
        platform::Log::Error("SeasonPass: progress currency spill target is not assigned; skipping the fly.");
        onAdded(amount);
        co_return;
    }
    UI::CollectCurrencyAnimationData<platform::ui::Image> data;
    data.fromPosition = fromPos;
    data.target = target;
    data.amount = amount;
    data.onSetup = [sprite](platform::ui::Image* image) {
        if (!image) return;
        constexpr float kIconSize = 140;
        auto* rect = image->node().GetComponent<platform::ui::RectTransform>();
        // The size is set through the rectangle, so an icon node that lacks one is given one
        // first.
        if (!rect) rect = image->node().AddComponent<platform::ui::RectTransform>();
        rect->setSizeDelta({kIconSize, kIconSize});
        image->preserveAspect = true;
        if (sprite) image->setSprite(sprite);
    };
    data.spreadFactor = window->_spillSpreadFactor;
    data.scale = window->_spillScale;
    data.speedMultiplier = 0.7f;
    // The sound needs the window, but the portion is passed on even if the window is gone; the
    // callbacks do their own check for it.
    data.onAdded = [self, onAdded](int portion) {
        if (SeasonPassMainWindow* still = self.get()) still->HandlePointsLanded(portion);
        onAdded(portion);
    };
    data.parent = &window->node();
    // Destroying the window cancels the flight. RunTasksPayout catches that cancellation and goes
    // on to pay.
    data.ct = window->destroyCancellationToken();
    data.endScale = window->_spillEndScale;
    data.collapseToSingleIcon = false;
    co_await window->_currencyAnimator->PlayFlyingCurrency(std::move(data));
}

void SeasonPassMainWindow::HandlePointsLanded(int) { PlaySound("GenericCounterClip"); }

// Both OnSetupDone and HandleOfferClosed can start this, so the flag turns away a second start. It
// stays set through the tasks payout as well, because PlayStatePayout awaits that at its end.
task::Task<void> SeasonPassMainWindow::RunStatePayout(platform::scene::Ref<SeasonPassMainWindow> self) {
    SeasonPassMainWindow* window = self.get();
    if (!window || !window->_service || window->_isStatePayoutRunning) co_return;
    window->_isStatePayoutRunning = true;
    try {
        co_await PlayStatePayout(self);
    } catch (...) {
        // Cleared before rethrowing, or one failed payout would block later ones for as long as
        // this window lives.
        if (SeasonPassMainWindow* still = self.get()) still->_isStatePayoutRunning = false;
        throw;
    }
    if (SeasonPassMainWindow* still = self.get()) still->_isStatePayoutRunning = false;
}

// Expects a live window with a service, which RunStatePayout has just checked. The pass is
// celebrated first, then its rewards are granted one by one, and the points follow last.
task::Task<void> SeasonPassMainWindow::PlayStatePayout(platform::scene::Ref<SeasonPassMainWindow> self) {
    SeasonPassMainWindow* window = self.get();
    auto service = window->_service;
    const ESeasonPassState bought = service->statePayoutState();
    // Read before the payout is consumed, because the amount is still needed for RunTasksPayout at
    // the end.
    const int deluxePoints = service->statePayoutDeluxePoints();
    // The track and header wait for the Deluxe points to fly in with the payout.
    window->_heldPoints = service->pointsRx().Value() - deluxePoints;
    // Stored on the window as well as passed on later, so that closing the window during the
    // celebration also pays the waiting tasks without the multiplier.
    window->_suppressPayoutMultiplier = deluxePoints > 0;
    // Done before the repaint: the service's level may already include the Deluxe points, and the
    // rows should not open ahead of their flight.
    if (window->_trackPanel) window->_trackPanel->HoldRevealedLevelsForPayout();
    window->UpdateState();
    bool consumed = false;
    try {
        if (window->_statePayoutView)
            co_await window->_statePayoutView->Play(bought, window->_header ? &window->_header->node() : nullptr);
        // Gone before the ticket landed: the pass is paid out at the next opening.
        window = self.get();
        if (!window) co_return;
        service->ConsumeStatePayout();
        consumed = true;
        if (window->_trackPanel) window->_trackPanel->SchedulePremiumUnlock();
        // The shine starts here but is awaited only after the endless unlock and the repaint have
        // been started, so they play side by side.
        auto header = window->ApplyPremiumHeader();
        if (window->_trackPanel) window->_trackPanel->PlayEndlessUnlock();
        window->UpdateState();
        co_await std::move(header);
        if (!self.get()) co_return;
        co_await GrantOfferRewards(service);
        if (!self.get()) co_return;
    } catch (const task::OperationCanceledException&) {
        // Stopped while the window stays: the pass counts as paid out, its rewards are still handed over.
        // A window that went away leaves it pending for its next opening.
        if (!consumed && self.get()) {
            service->ConsumeStatePayout();
            for (const auto& promise : service->TakeStatePayoutRewards()) promise->Grant(false);
        }
        if (SeasonPassMainWindow* still = self.get()) {
            // The hold and the held rows are released here because this branch returns without
            // reaching RunTasksPayout, which normally does it.
            still->_heldPoints.reset();
            still->_suppressPayoutMultiplier = false;
            if (still->_trackPanel) still->_trackPanel->ReleaseRevealedLevels();
            still->UpdateState();
        }
        co_return;
    }
    // Tasks done before the Deluxe purchase pay their base points.
    co_await RunTasksPayout(self, deluxePoints, deluxePoints > 0);
}

// Grants one reward and waits for it before granting the next, so their presentations do not
// overlap. It holds the service and not the window, so the loop does not depend on the window
// staying open.
task::Task<void> SeasonPassMainWindow::GrantOfferRewards(std::shared_ptr<ISeasonPassSpecialEvent> service) {
    for (const auto& promise : service->TakeStatePayoutRewards()) {
        promise->Grant(false);
        try {
            co_await promise->WaitUntilComplete();
        } catch (...) {
            // A reward that did not finish presenting still leaves the next one to show.
        }
    }
}

void SeasonPassMainWindow::OnWindowClose() {
    // Paid before the base class closes the window, so tasks whose animation was cut short are not
    // left unpaid.
    ApplyPayout();
    WindowWithCloseButton::OnWindowClose();
}

// Null promises are passed over. Without a reward service nothing counts as windowed, and claims
// are then free to overlap.
bool SeasonPassMainWindow::HasWindowedReward(const RewardPromises& promises) const {
    if (!_rewardService) return false;
    return std::any_of(promises.begin(), promises.end(),
                       [&](const auto& promise) { return promise && _rewardService->IsContainer(*promise); });
}

void SeasonPassMainWindow::HandleClaim(ISeasonPassClaimSource* source) {
    // Checked before Claim is called, so a tap during a windowed claim takes nothing from the slot
    // and the reward can still be claimed afterwards. Claims without a container may run at the
    // same time.
    if (_isWindowedClaimRunning || !source) return;
    RewardPromises promises = source->Claim();
    if (promises.empty()) return;
    Core::DebugExtension::ForgetWithReport(RunClaim(platform::scene::Ref<SeasonPassMainWindow>(this), source, std::move(promises)));
}

task::Task<void> SeasonPassMainWindow::RunClaim(platform::scene::Ref<SeasonPassMainWindow> self, ISeasonPassClaimSource* source,
                                                RewardPromises promises) {
    SeasonPassMainWindow* window = self.get();
    if (!window) co_return;
    const bool windowed = window->HasWindowedReward(promises);
    if (windowed) window->_isWindowedClaimRunning = true;
    // A count rather than a flag, since claims can overlap. With two running, the first to end
    // brings it to 1 and the close button stays disabled; the second brings it to 0 and enables
    // it.
    ++window->_runningClaims;
    if (auto* close = window->closeButton()) close->setInteractable(false);
    Rewards::StartPositions from;
    const platform::Vector2 start = source->rewardAnimationSource();
    // All rewards of one claim start from the same point on the slot, looked up by the promise's
    // uid.
    for (const auto& promise : promises) from[promise->uid()] = start;
    // Either branch starts the granting before this coroutine first waits, so the window going
    // away later does not stop it from being requested.
    if (window->_rewardPresenter) window->_rewardPresenter->PresentAndGrant(promises, from, true, false);
    else
        for (const auto& promise : promises) promise->Grant(false);
    // The slot's claimed look and the rewards' completions are all gathered before the first wait,
    // then awaited one after another. Each has its own try, so one that fails does not cut the
    // wait for the others short.
    std::vector<task::Task<void>> waits;
    waits.push_back(source->PlayClaimed());
    for (const auto& promise : promises) waits.push_back(promise->WaitUntilComplete());
    for (auto& wait : waits) {
        try {
            co_await std::move(wait);
        } catch (...) {
            // A cancelled look or flight still ends the claim.
        }
    }
    if (SeasonPassMainWindow* still = self.get()) {
        --still->_runningClaims;
        // Only the claim that set the flag clears it; an ordinary claim ending earlier must not
        // let new claims in while a container is still being shown.
        if (windowed) still->_isWindowedClaimRunning = false;
        if (auto* close = still->closeButton()) close->setInteractable(still->_runningClaims == 0);
        still->UpdateState();
    }
}

} // namespace Orchardy::Scripts::Events::SeasonPass
