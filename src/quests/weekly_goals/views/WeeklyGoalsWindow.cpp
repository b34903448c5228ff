/*
 * Runs the weekly goals window: it fills tabs, milestones, stars and tokens from the service and
 * plays claims and day unlocks. Setup draws the state and subscribes; a task's claim event starts
 * ClaimFlow, which claims at the service first and then lets Grant present the rewards beside the
 * card's animation. PlayNewlyUnlocked reveals days and marks them open. Claims and unlocks share
 * the animation lock, which also disables the close button. The coroutines take a reference to the
 * window and check it after waits, since the window can go while they are suspended.
 */
#include "quests/weekly_goals/views/WeeklyGoalsWindow.h"

#include "quests/weekly_goals/views/WeeklyGoalsMilestoneView.h"
#include "quests/weekly_goals/views/WeeklyGoalsRenderingConfig.h"
#include "quests/weekly_goals/views/WeeklyGoalsStarRewardPresenter.h"
#include "quests/weekly_goals/views/WeeklyGoalsTaskView.h"
#include "quests/weekly_goals/views/WeeklyGoalsTokenView.h"
#include "quests/weekly_goals/views/WeeklyGoalsWindowHowToView.h"

#include "analytics/messages/special_event/WeeklyGoalsDayUnlockedAnalyticMessage.h"
#include "analytics/messages/special_event/WeeklyGoalsGrandPrizeClaimedAnalyticMessage.h"
#include "analytics/messages/special_event/WeeklyGoalsMilestoneClaimedAnalyticMessage.h"
#include "analytics/messages/special_event/WeeklyGoalsTaskClaimedAnalyticMessage.h"
#include "core/time/ITimer.h"
#include "core/time/TimeConverter.h"
#include "merge_field/model/MergeFieldConfig.h"
#include "rewards/flights/FieldCollectablesAnimationConfig.h"
#include "ui/collect/CollectCurrencyAnimator.h"
#include "rewards/presentation/IRewardPresentationService.h"
#include "rewards/presentation/RewardViewHolder.h"
#include "rewards/service/RewardPromise.h"
#include "core/reporting/DebugExtension.h"
#include "ui/widgets/ProgressBar.h"
#include "ui/windows/IWindowService.h"

#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/di/Resolver.h"
#include "platform/rx/MessageBroker.h"
#include "platform/scene/ComponentSettings.h"
#include "platform/scene/Node.h"
#include "platform/scene/NodeLookup.h"
#include "platform/task/OperationCanceledException.h"
#include "platform/task/Waits.h"
#include "platform/tween/NodeTweens.h"
#include "platform/tween/TweenTask.h"
#include "platform/tween/UiTweens.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/task/WhenAll.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include <nlohmann/json.hpp>

#include <fmt/format.h>

namespace Orchardy::Scripts::Quests {

namespace Messages = Analytics::AnalyticMessages::SpecialEvent;

namespace {

// An entry that is not a string becomes an empty path instead of being skipped, so later entries
// keep their positions: a list of "a", 5, "c" gives "a", "", "c". A missing key or a value that is
// not an array gives an empty list.
std::vector<std::string> Paths(platform::scene::ComponentSettings& s, const char* key) {
    std::vector<std::string> paths;
    if (const nlohmann::json* raw = s.GetRaw(key); raw && raw->is_array())
        for (const auto& entry : *raw) paths.push_back(entry.is_string() ? entry.get<std::string>() : "");
    return paths;
}

// Corners 0 and 2 are opposite, so their mean is the centre whatever the pivot: (0, 0) and (10, 4)
// give (5, 2). A node without a rectangle gives its position, and null gives the origin.
platform::Vector2 CentreOf(const platform::scene::Node* node) {
    if (!node) return {0, 0};
    const auto* rect = node->GetComponent<platform::ui::RectTransform>();
    if (!rect) return {node->position().x, node->position().y};
    platform::Vector3 corners[4];
    rect->GetWorldCorners(corners);
    return {(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
}

// The week's containers open their reward window to show what they hold; a
// plain reward flies from where it is shown.
void Present(Rewards::IRewardPresentationService* presenter, const std::shared_ptr<Rewards::RewardPromise>& promise,
             platform::Vector2 from, bool isEnqueue) {
    if (!promise) return;
    const std::string& type = promise->data().type();
    // These reward types are granted directly even when a presenter exists; other types go to the
    // presenter with their starting point.
    const bool isContainer = type == "WeeklyGoalsMilestone" || type == "WeeklyGoalsMilestoneFinal" || type == "WeeklyGoals3StarsChest";
    if (presenter && !isContainer) presenter->PresentAndGrant(promise, from, isEnqueue);
    else promise->Grant(isEnqueue);
}

// A promise that completes with the flight or window that presents it; one
// that never can (the presenter is gone) must not hold the window's lock.
task::Task<void> Completion(std::shared_ptr<Rewards::RewardPromise> promise) {
    // A missing promise counts as finished at once, so callers can await this without checking.
    if (!promise) co_return;
    try {
        co_await promise->WaitUntilComplete();
    } catch (const task::OperationCanceledException&) {
    }
}

} // namespace

WeeklyGoalsWindow::WeeklyGoalsWindow(platform::scene::ComponentSettings& s)
    : WindowWithTabs(s), _timerTextPath(s.GetString("timerText", "")), _tokenViewPath(s.GetString("tokenView", "")),
      _tokensTextPath(s.GetString("tokensText", "")),
      _milestoneBarPath(s.GetString("milestoneBar", "")), _tooltipPath(s.GetString("tooltip", "")),
      _tooltipTextPath(s.GetString("tooltipText", "")), _chestRewardPath(s.GetString("chestReward", "")),
      _chestCheckPath(s.GetString("chestCheck", "")), _milestonePaths(Paths(s, "milestones")), _starPaths(Paths(s, "stars")),
      _howToPath(s.GetString("howTo", "")), _howToButtonPath(s.GetString("howToButton", "")),
      _starPresenterPath(s.GetString("starPresenter", "")) {}

// Defined here, where the included headers make the animator, its config and the random source
// complete types for deletion.
WeeklyGoalsWindow::~WeeklyGoalsWindow() = default;

void WeeklyGoalsWindow::Construct(di::Resolver& resolver) {
    WindowWithTabs::Construct(resolver);
    // The broker and the reward presenter are resolved as required; the service and the field's
    // config below may come back null, and their users check for that.
    _broker = resolver.Resolve<rx::MessageBroker>();
    // Optional here: the weekly goals (they need the tables and the window inputs); the field's content (no content
    // system).
    Construct(resolver.TryResolve<IWeeklyGoalsService>(), resolver.Resolve<Rewards::IRewardPresentationService>(),
              resolver.TryResolve<MergeField::MergeFieldConfig>());
}

// Stores the dependencies without using them, so it can be called with ready-made ones in place of
// a resolver.
void WeeklyGoalsWindow::Construct(std::shared_ptr<IWeeklyGoalsService> service,
                                  std::shared_ptr<Rewards::IRewardPresentationService> presenter,
                                  std::shared_ptr<MergeField::MergeFieldConfig> mergeFieldConfig) {
    _service = std::move(service);
    _presenter = std::move(presenter);
    _mergeFieldConfig = std::move(mergeFieldConfig);
}

void WeeklyGoalsWindow::Awake() {
    WindowWithTabs::Awake();
    using platform::scene::FindComponentAt;
    _timerText = FindComponentAt<platform::ui::Text>(node(), _timerTextPath);
    _tokensText = FindComponentAt<platform::ui::Text>(node(), _tokensTextPath);
    _tokenView = FindComponentAt<WeeklyGoalsTokenView>(node(), _tokenViewPath);
    _milestoneBar = FindComponentAt<Core::ProgressBar>(node(), _milestoneBarPath);
    _tooltip = _tooltipPath.empty() ? nullptr : node().Find(_tooltipPath);
    _tooltipText = FindComponentAt<platform::ui::Text>(node(), _tooltipTextPath);
    _chestReward = FindComponentAt<Rewards::RewardViewHolder>(node(), _chestRewardPath);
    _chestCheck = _chestCheckPath.empty() ? nullptr : node().Find(_chestCheckPath);
    _milestoneViews.clear();
    // A view that is not found still takes its slot, because the index in this list is the
    // milestone's position in the config and in the claim's rewards.
    for (const auto& path : _milestonePaths) _milestoneViews.emplace_back(FindComponentAt<WeeklyGoalsMilestoneView>(node(), path));
    _stars.clear();
    // Null entries are kept for the same reason: a star's index is compared with the number of
    // stars earned.
    for (const auto& path : _starPaths) _stars.push_back(path.empty() ? nullptr : node().Find(path));
    _howTo = FindComponentAt<WeeklyGoalsWindowHowToView>(node(), _howToPath);
    _howToButton = FindComponentAt<platform::ui::Button>(node(), _howToButtonPath);
    _starPresenter = FindComponentAt<WeeklyGoalsStarRewardPresenter>(node(), _starPresenterPath);
    // The star presenter appears just for PlayStarAcquired and stays hidden until then.
    if (WeeklyGoalsStarRewardPresenter* presenter = _starPresenter.get()) presenter->Hide();
}

// Gives each milestone an equal share of the bar, however far apart the thresholds are, and fills
// the current share in proportion. With thresholds 10, 20, 40 and a share of 100, 25 tokens give
// 100 + 100 + 25 = 225. Thresholds must be in ascending order.
int WeeklyGoalsWindow::BarValue(const std::vector<WeeklyGoalsMilestoneConfig>& milestones, int tokens) {
    if (milestones.empty()) return 0;
    const int step = kBarRange / static_cast<int>(milestones.size());
    int sum = 0;
    int previous = 0;
    for (const auto& milestone : milestones) {
        const int threshold = milestone.milestone;
        // A threshold met exactly is not counted here but by the branch below, as a full share: 20
        // tokens against 10 and 20 give 100 + 100.
        if (threshold < tokens) sum += step;
        else if (tokens > previous && threshold > previous)
            sum += static_cast<int>(static_cast<float>(tokens - previous) / static_cast<float>(threshold - previous) * static_cast<float>(step));
        // The next share is measured from this threshold, so a share beyond the current one adds
        // nothing.
        previous = threshold;
    }
    return sum;
}

void WeeklyGoalsWindow::Setup(const WeeklyGoalsWindowData& data) {
    WindowWithTabs::Setup(data);
    const IWeeklyGoalsState* state = _service ? _service->state() : nullptr;
    // Leaves before anything below is drawn or subscribed, as the rest of the setup reads the
    // state without checking it.
    if (!_service || !state) {
        platform::Log::Error("[WeeklyGoals] the window opened without a running week");
        return;
    }
    _service->weeklyTimer().leftTimeRx().Subscribe([this](Core::TimeSpan left) {
        if (_timerText) _timerText->setText(Core::TimeConverter::ToCountdown(left));
    }).AddTo(collector());
    RenderTokens();
    const auto& milestones = _service->config().milestones;
    for (size_t i = 0; i < _milestoneViews.size(); ++i) {
        WeeklyGoalsMilestoneView* view = _milestoneViews[i].get();
        if (!view) continue;
        // The template may hold more milestone slots than the week has milestones; the spare ones
        // are hidden.
        if (i >= milestones.size()) {
            view->node().SetActive(false);
            continue;
        }
        view->Setup(WeeklyGoalsMilestoneViewData{milestones[i], static_cast<int32_t>(i), _service});
    }
    if (Core::ProgressBar* bar = _milestoneBar.get()) {
        // The opening value is set without the running-up animation, which UpdateMilestoneBar
        // plays after a claim.
        bar->Setup(BarValue(milestones, state->tokens()), kBarRange);
        bar->UpdateProgress();
    }
    if (Rewards::RewardViewHolder* chest = _chestReward.get()) chest->Setup(_service->config().starsReward);
    RenderStars();
    if (_tooltip) _tooltip->SetActive(false);
    if (WeeklyGoalsWindowHowToView* howTo = _howTo.get()) {
        howTo->Setup();
        // The button is wired just when the how-to view exists, as it would have nothing to open
        // otherwise.
        if (_howToButton)
            _howToButton->OnClickAsObservable()
                .Subscribe([this](const rx::Unit&) {
                    PlaySound("ClickClip");
                    if (_howTo) _howTo->Reveal();
                })
                .AddTo(collector());
    }

    SetupTabPages();
    // Opens on the current day, held within the pages there are: with seven pages, a day index of
    // 9 selects page 6.
    SetupTabButtons(std::clamp(state->dayIndex(), 0, static_cast<int>(tabPages().size()) - 1));
    // Captured by the handlers that start coroutines, which may outlive the window; plain this
    // would not tell them that it has gone.
    platform::scene::Ref<WeeklyGoalsWindow> self(this);
    // Must follow SetupTabPages, since the task views to subscribe to are taken from the pages.
    for (const auto& page : tabPages()) {
        if (!page) continue;
        for (const auto& ref : page->taskViews()) {
            WeeklyGoalsTaskView* view = ref.get();
            if (!view) continue;
            view->onClaim()
                .Subscribe([self](WeeklyGoalsTaskView* task) {
                    // The flow runs on its own after the handler returns. A tap during another
                    // claim is turned away inside ClaimFlow.
                    if (self) Core::DebugExtension::ForgetWithReport(ClaimFlow(self, platform::scene::Ref<WeeklyGoalsTaskView>(task)));
                })
                .AddTo(collector());
            view->onHint().Subscribe([this](WeeklyGoalsTaskView* task) { ShowHint(*task); }).AddTo(collector());
        }
    }
    // The tooltip may speak of a task from the day before, so it goes first. An unlock is not
    // started over a running claim or unlock, because they share the lock.
    _service->onDayAdvancedRx()
        .Subscribe([self](const rx::Unit&) {
            if (!self) return;
            if (self->_tooltip) self->_tooltip->SetActive(false);
            if (!self->_isAnimationLocked) Core::DebugExtension::ForgetWithReport(PlayNewlyUnlocked(self));
        })
        .AddTo(collector());
    // When the week's rewards arrive, this window closes and a new one is opened for the state
    // that follows. The window service is passed on because the reopening must not depend on this
    // window.
    _service->onWeekRewardsRx()
        .Subscribe([self](const rx::Unit&) {
            if (!self || !self->windowService()) return;
            Core::DebugExtension::ForgetWithReport(ReopenAfterClose(self->CloseWindow(), self->windowService()));
        })
        .AddTo(collector());
    // Built once and kept over later setups. Without the field's config there is no animator, and
    // FlyTokens updates the counter directly.
    if (_mergeFieldConfig && !_tokenAnimator) {
        _collectablesConfig = std::make_unique<Rewards::FieldCollectablesAnimationConfig>(*_mergeFieldConfig);
        _random = std::make_unique<platform::Random>();
        // The animator is given the config and the random source by dereference, so both are
        // members created before it.
        _tokenAnimator = std::make_unique<UI::CollectCurrencyAnimator<platform::ui::Image>>(*_collectablesConfig, &node(), *_random);
    }
}

// The window shrinks away before it goes; an open asked for meanwhile would
// find it still there and be dropped, so the new week's window waits for it.
task::Task<void> WeeklyGoalsWindow::ReopenAfterClose(task::Task<void> closed, std::shared_ptr<Core::IWindowService> windows) {
    // Works from its two arguments alone and touches no window member, as the window may no longer
    // exist after this wait.
    co_await closed;
    co_await windows->OpenFor(WeeklyGoalsWindowData{}, "unknown");
}

task::Task<void> WeeklyGoalsWindow::OnSetupDone() {
    // Taken before the first wait, because the base class's setup may outlast the window.
    platform::scene::Ref<WeeklyGoalsWindow> self(this);
    co_await WindowWithTabs::OnSetupDone();
    // Days that became ready while the window was closed are revealed here; those that turn ready
    // later come through the day-advanced signal.
    if (self) co_await PlayNewlyUnlocked(self);
}

// Pages receive an index and the service rather than a day's data, so Refresh can read the state
// again after an unlock.
void WeeklyGoalsWindow::SetupTabPage(WeeklyGoalsTabPageView& page, int index) { page.Setup(WeeklyGoalsPageViewData{index, _service}); }

void WeeklyGoalsWindow::SetupTabButton(WeeklyGoalsTabButtonView& tab, int index) {
    WeeklyGoalsTabButtonViewData data;
    data.tabIndex = index;
    data.service = _service;
    tab.Setup(data);
}

// Shows the service's total at once. The token view is preferred, and the plain text is used just
// when the template has no such view.
void WeeklyGoalsWindow::RenderTokens() {
    const IWeeklyGoalsState* state = _service ? _service->state() : nullptr;
    if (!state) return;
    if (WeeklyGoalsTokenView* tokens = _tokenView.get()) tokens->Setup(state->tokens());
    else if (_tokensText) _tokensText->setText(fmt::format("{}", state->tokens()));
}

task::Task<void> WeeklyGoalsWindow::FlyTokens(platform::scene::Ref<WeeklyGoalsWindow> self,
                                              platform::scene::Ref<WeeklyGoalsTaskView> view, int tokens) {
    // Plain pointers are enough here because they are not used after the single wait at the end.
    WeeklyGoalsWindow* window = self.get();
    if (!window) co_return;
    WeeklyGoalsTokenView* counter = window->_tokenView.get();
    platform::scene::Node* from = view ? view->tokensIcon() : nullptr;
    // If a flight cannot be shown or there is nothing to fly, the counter still has to show the
    // new total, so it is set directly.
    if (!counter || !from || !window->_tokenAnimator || tokens <= 0) {
        window->RenderTokens();
        co_return;
    }
    const platform::Vector2 start = CentreOf(from);
    const auto* icon = counter->icon();
    const platform::render::Sprite* sprite = icon ? icon->sprite() : nullptr;
    // Flying icons take the size of the icon they leave from, or 70 by 70 if it has no rectangle.
    const platform::Vector2 size = from->GetComponent<platform::ui::RectTransform>()
                                       ? from->GetComponent<platform::ui::RectTransform>()->sizeDelta()
                                       : platform::Vector2{70, 70};
    UI::CollectCurrencyAnimationData<platform::ui::Image> data;
    data.fromPosition = {start.x, start.y, 0};
    data.target = counter;
    data.amount = tokens;
    // The sprite and size are captured by value, as the callback may run after this function has
    // suspended.
    data.onSetup = [sprite, size](platform::ui::Image* image) {
        if (!image) return;
        auto* rect = image->node().GetComponent<platform::ui::RectTransform>();
        // A fresh image may come without a rectangle, and the size can be set only on one.
        if (!rect) rect = image->node().AddComponent<platform::ui::RectTransform>();
        rect->setSizeDelta(size);
        image->preserveAspect = true;
        if (sprite) image->setSprite(sprite);
    };
    data.spreadFactor = kTokenSpread;
    data.scale = kTokenScale;
    data.speedMultiplier = kTokenSpeed;
    // The counter is held weakly: the window may close while icons are in the air.
    data.onAdded = [counterRef = platform::scene::Ref<WeeklyGoalsTokenView>(counter)](int portion) {
        if (WeeklyGoalsTokenView* still = counterRef.get()) still->AddToShown(portion);
    };
    data.parent = &window->node();
    // Tied to the window's destruction, so a flight does not go on for a window that has gone.
    data.ct = window->destroyCancellationToken();
    data.collapseToSingleIcon = false;
    // The counter rises through onAdded as portions land, so the total is not drawn again here.
    co_await window->_tokenAnimator->PlayFlyingCurrency(std::move(data));
}

void WeeklyGoalsWindow::RenderStars() {
    const IWeeklyGoalsState* state = _service ? _service->state() : nullptr;
    if (!state) return;
    const int stars = state->starProgress().stars();
    // With two stars earned, slots 0 and 1 are lit and the rest are dark.
    for (size_t i = 0; i < _stars.size(); ++i)
        if (_stars[i]) _stars[i]->SetActive(static_cast<int>(i) < stars);
    if (_chestCheck) _chestCheck->SetActive(state->starProgress().state() == EWeeklyGoalsTaskState::Claimed);
}

void WeeklyGoalsWindow::UpdateMilestoneBar() {
    const IWeeklyGoalsState* state = _service ? _service->state() : nullptr;
    Core::ProgressBar* bar = _milestoneBar.get();
    if (!state || !bar) return;
    // The service already counts the claimed tokens, so this is the final value, and the bar runs
    // to it without waiting for the flight.
    bar->Setup(BarValue(_service->config().milestones, state->tokens()), kBarRange);
    Core::DebugExtension::ForgetWithReport(bar->PlayProgress(false, true, 1.0f, lifetimeToken()));
}

// The flag keeps claims and unlocks from overlapping, and the close button is disabled with it so
// that a player cannot close the window in the middle of one. Each caller has to release it again.
void WeeklyGoalsWindow::SetLocked(bool locked) {
    _isAnimationLocked = locked;
    if (platform::ui::Button* close = closeButton()) close->setInteractable(!locked);
}

void WeeklyGoalsWindow::ShowHint(WeeklyGoalsTaskView& view) {
    const auto* config = view.taskData().config();
    if (!_tooltip || !config) return;
    const std::string text = WeeklyGoalsRenderingConfig::Tooltip(config->type);
    // A task type without a hint text hides the tooltip, so the previous task's hint does not stay
    // on screen.
    _tooltip->SetActive(!text.empty());
    if (text.empty()) return;
    if (_tooltipText) _tooltipText->setText(text);
}

task::Task<void> WeeklyGoalsWindow::ClaimFlow(platform::scene::Ref<WeeklyGoalsWindow> self,
                                              platform::scene::Ref<WeeklyGoalsTaskView> view) {
    // Checked before the claim is made, so a tap on a second task during an animation changes
    // nothing and can be repeated later.
    if (!self || !view || self->_isAnimationLocked || !self->_service) co_return;
    view->SetButtonEnabled(false);
    // Copied, because the day index is needed after the animations, when the view may have gone.
    const auto data = view->taskData();
    // The claim is made before any animation. What follows only grants and presents the returned
    // batch, and Render sees the task as claimed from here on.
    WeeklyGoalsRewardsBatch batch = self->_service->ClaimTask(data.dayIndex, data.index);
    // The claim may leave the service without a state, in which case the variant is reported as 0.
    const int32_t variant = self->_service->state() ? self->_service->state()->configVariantIndex() : 0;
    if (self->_broker) self->_broker->Publish(Messages::WeeklyGoalsTaskClaimedAnalyticMessage(variant, data.dayIndex, data.index));
    self->SetLocked(true);
    std::string failure;
    try {
        // Rewards and the card's animation run side by side, and the lock is held until both have
        // ended.
        std::vector<task::Task<void>> both;
        both.push_back(Grant(self, std::move(batch), view));
        both.push_back(view->PlayClaimAnimation());
        co_await task::WhenAll(std::move(both));
    } catch (const std::exception& e) {
        // Kept as text rather than reported at once, so that the lock is released and the marks
        // are updated before the error is reported.
        failure = e.what();
    }
    if (self) {
        self->SetLocked(false);
        // The week may have ended during the animations, and its tabs then have no state to draw
        // marks from.
        if (self->_service && !self->_service->state()) co_return;
        // The claimed day may have no tab in the template, so the index and the entry are both
        // checked.
        if (const auto& tabs = self->tabs(); data.dayIndex < static_cast<int>(tabs.size()) && tabs[static_cast<size_t>(data.dayIndex)])
            tabs[static_cast<size_t>(data.dayIndex)]->UpdateMarks();
    }
    if (!failure.empty()) Core::DebugExtension::ReportErrorAsException("[WeeklyGoals] claim failed: " + failure);
}

// Presents one claim's batch in order: the tokens and the task's reward, then each milestone, the
// star, and last the star chest. The waits between them keep the reward windows from opening over
// one another.
task::Task<void> WeeklyGoalsWindow::Grant(platform::scene::Ref<WeeklyGoalsWindow> self, WeeklyGoalsRewardsBatch batch,
                                          platform::scene::Ref<WeeklyGoalsTaskView> view) {
    if (!self) co_return;
    self->PlaySound("CoinCollectClip");
    // Read from the config, since the batch is used here just for the promises; a view that has
    // gone gives 0 and so no flight.
    const int claimedTokens = view && view->taskData().config() ? view->taskData().config()->tokens : 0;
    task::Task<void> flight = FlyTokens(self, view, claimedTokens);
    self->UpdateMilestoneBar();
    // A copy of the pointer keeps the presenter usable after waits, when the window's member may
    // be gone.
    auto presenter = self->_presenter;
    // Held here: a claim is reported even when the window goes mid-flight.
    auto broker = self->_broker;
    // Read before the first wait, because the later messages are sent when the state may no longer
    // be there.
    const int32_t variant = self->_service && self->_service->state() ? self->_service->state()->configVariantIndex() : 0;
    if (batch.taskRewardPromise) {
        // The reward starts from where the card shows it, or from the origin if there is no view
        // to measure.
        const platform::Vector2 from = view && view->reward() ? CentreOf(&view->reward()->node()) : platform::Vector2{0, 0};
        // Without a presenter the reward is still granted, just without a flight.
        if (presenter) presenter->PresentAndGrant(batch.taskRewardPromise, from, false);
        else batch.taskRewardPromise->Grant(false);
    }
    // A plain claim does not wait for the tokens to land, so the window unlocks as soon as the
    // card's animation ends. Errors of the flight are still reported.
    if (batch.milestoneRewardPromises.empty()) {
        Core::DebugExtension::ForgetWithReport(std::move(flight));
        co_return;
    }
    // The tokens land and the task's reward finishes before a milestone reacts, so the cause is
    // seen before the effect.
    co_await std::move(flight);
    co_await Completion(batch.taskRewardPromise);
    // One claim can pass several milestones; they are shown one after another, each waiting for
    // the last.
    for (const auto& [position, promise] : batch.milestoneRewardPromises) {
        if (!self) co_return;
        // A position without a view skips the animations, but its reward is still granted below.
        WeeklyGoalsMilestoneView* milestone =
            position < static_cast<int32_t>(self->_milestoneViews.size()) ? self->_milestoneViews[static_cast<size_t>(position)].get() : nullptr;
        if (milestone) co_await milestone->PlayAcquisition();
        // The window may have closed during the animation, and the lines below measure its nodes.
        if (!self) co_return;
        const platform::Vector2 from = milestone && milestone->reward() ? CentreOf(&milestone->reward()->node()) : platform::Vector2{0, 0};
        Present(presenter.get(), promise, from, true);
        // The milestone turns to its claimed look once its reward has been shown, not while the
        // reward window is still open.
        co_await Completion(promise);
        if (!self) co_return;
        if (milestone) co_await milestone->PlayClaimed();
        if (broker) broker->Publish(Messages::WeeklyGoalsMilestoneClaimedAnalyticMessage(variant, position));
    }
    if (!self) co_return;
    // The last milestone slot stands for the final one: with five views that is position 4.
    // Reaching it earns the star.
    const int32_t finalPosition = static_cast<int32_t>(self->_milestoneViews.size()) - 1;
    const bool finalReached = batch.milestoneRewardPromises.count(finalPosition) > 0;
    if (finalReached) co_await PlayStarAcquired(self);
    if (!self) co_return;
    // Runs after the star has landed, since drawing the stars earlier would fill the slot ahead of
    // the flight. It also covers the cases where PlayStarAcquired left without an animation.
    self->RenderStars();
    if (batch.starChestPromise) {
        const platform::Vector2 from = self->_chestReward ? CentreOf(&self->_chestReward->node()) : platform::Vector2{0, 0};
        // Comes last and starts from the chest, after the star that completed it has been shown in
        // its slot.
        Present(presenter.get(), batch.starChestPromise, from, true);
        co_await Completion(batch.starChestPromise);
        if (broker) broker->Publish(Messages::WeeklyGoalsGrandPrizeClaimedAnalyticMessage(variant));
    }
}

namespace {

// A node's rectangle in world space: its centre and its size.
std::pair<platform::Vector2, platform::Vector2> WorldRect(const platform::scene::Node& node) {
    // Without a rectangle the size is zero, so a flight can still aim at the point. Absolute
    // values keep the size positive for a mirrored node: corners at x 10 and 4 give a width of 6.
    const auto* rect = node.GetComponent<platform::ui::RectTransform>();
    if (!rect) {
        const auto p = node.position();
        return {{p.x, p.y}, {0, 0}};
    }
    platform::Vector3 corners[4];
    rect->GetWorldCorners(corners);
    return {{(corners[0].x + corners[2].x) / 2.f, (corners[0].y + corners[2].y) / 2.f},
            {std::abs(corners[2].x - corners[0].x), std::abs(corners[2].y - corners[0].y)}};
}

} // namespace

// Shows the star in its presenter, then flies a copy of it to the slot it fills. When slots,
// presenter or canvas are missing it skips the flight, and RenderStars in Grant settles the final
// look.
task::Task<void> WeeklyGoalsWindow::PlayStarAcquired(platform::scene::Ref<WeeklyGoalsWindow> self) {
    if (!self || !self->_service || !self->_service->state() || self->_stars.empty()) co_return;
    const int stars = self->_service->state()->starProgress().stars();
    // The newest star takes the last filled slot: three stars give slot 2. The clamp keeps zero
    // stars at slot 0 and a surplus at the last slot.
    const size_t slot = static_cast<size_t>(std::clamp(stars - 1, 0, static_cast<int>(self->_stars.size()) - 1));
    platform::scene::Node* destination = self->_stars[slot];
    WeeklyGoalsStarRewardPresenter* presenter = self->_starPresenter.get();
    if (!destination || !presenter) co_return;
    // The slot fills when the star lands, not before.
    destination->SetActive(false);
    const auto token = self->lifetimeToken();
    // Shared, because the subscription and this coroutine may end in either order and both use the
    // flag.
    auto finished = std::make_shared<bool>(false);
    presenter->Show();
    presenter->Setup();
    // Subscribed before Play, so a finish raised early is not missed and the wait below can end.
    presenter->onFinish().Subscribe([finished](const rx::Unit&) { *finished = true; }).AddTo(presenter->collector());
    presenter->ResetHidden();
    presenter->Play();
    auto shown = [finished] { return *finished; };
    co_await task::WaitUntil(shown, token);
    // Both the window and its presenter may have gone during the wait, and the star's node is read
    // from the presenter next.
    if (!self || !self->_starPresenter) co_return;

    auto* canvas = self->node().GetComponentInParent<platform::ui::Canvas>(true);
    platform::ui::Canvas* root = canvas ? canvas->rootCanvas() : nullptr;
    platform::scene::Node* star = self->_starPresenter->star();
    const auto* slotImage = destination->GetComponent<platform::ui::Image>();
    // Without a canvas to fly on or a star to start from, the slot is simply filled, since it was
    // hidden above.
    if (!root || !star) {
        destination->SetActive(true);
        co_return;
    }
    // World sizes are divided by the canvas scale to get the canvas's own units: 200 wide at a
    // scale of 2 becomes 100. A scale of zero or less is replaced by 1 to avoid dividing by it.
    const float scale = root->scaleFactor() > 0 ? root->scaleFactor() : 1.f;
    const auto [from, fromSize] = WorldRect(*star);
    const auto [to, toSize] = WorldRect(*destination);
    // Placed under the root canvas and, further down, last among its children, so that it is drawn
    // over the window's own content during the flight.
    platform::scene::Node* copy = root->node().CreateChild("FlyingStar");
    auto* rect = copy->AddComponent<platform::ui::RectTransform>();
    // With both anchors at one point, the size delta is the size itself, and the centred pivot
    // makes the position the centre that WorldRect returns.
    rect->setAnchorMin({0.5f, 0.5f});
    rect->setAnchorMax({0.5f, 0.5f});
    rect->setPivot({0.5f, 0.5f});
    rect->setSizeDelta({fromSize.x / scale, fromSize.y / scale});
    auto* image = copy->AddComponent<platform::ui::Image>();
    // The copy is just for show and must not catch taps on its way.
    image->raycastTarget = false;
    if (slotImage) image->setSprite(slotImage->sprite());
    copy->SetAsLastSibling();
    copy->setPosition({from.x, from.y, 0});
    // The copy belongs to the canvas rather than the window, so it can go on its own; the
    // reference shows whether there is still something to destroy.
    const platform::scene::Ref<platform::scene::Node> flying(copy);
    try {
        // Move and resize share the same length and easing, so waiting for the resize alone covers
        // both.
        platform::tween::DOMove(copy, {to.x, to.y, 0}, 0.45f).SetEase(platform::tween::Ease::InBack).SetLink(copy);
        co_await platform::tween::AsTask(
            platform::tween::DOSizeDelta(rect, {toSize.x / scale, toSize.y / scale}, 0.45f).SetEase(platform::tween::Ease::InBack).SetLink(copy),
            token);
    } catch (const task::OperationCanceledException&) {
    }
    // Reached after a landing and after a cancelled flight alike, so the copy does not stay behind
    // on the canvas.
    if (flying) platform::scene::Object::Destroy(flying.get());
    if (self) destination->SetActive(true);
}

// Opens the days that are ready to unlock, in order, and plays the reveal for the last of them. If
// days 1 and 2 are ready, day 1 opens without an animation and day 2 is switched to and revealed.
task::Task<void> WeeklyGoalsWindow::PlayNewlyUnlocked(platform::scene::Ref<WeeklyGoalsWindow> self) {
    if (!self || !self->_service || !self->_service->state()) co_return;
    const IWeeklyGoalsState* state = self->_service->state();
    int last = -1;
    for (int d = 0; d < state->dayCount(); ++d)
        if (state->day(d).state() == EWeeklyGoalsDayState::ReadyToUnlock) last = d;
    // Nothing to reveal, so the lock is left untouched; this runs after each setup, whether or not
    // a day is ready.
    if (last < 0) co_return;
    self->SetLocked(true);
    const int32_t variant = state->configVariantIndex();
    for (int d = 0; d <= last; ++d) {
        if (!self || !self->_service->state()) co_return;
        // Fetched again on each pass, as the state may have been replaced during an earlier wait.
        state = self->_service->state();
        if (d >= state->dayCount() || state->day(d).state() != EWeeklyGoalsDayState::ReadyToUnlock) continue;
        const auto& tabs = self->tabs();
        const auto& pages = self->tabPages();
        WeeklyGoalsTabButtonView* tab = d < static_cast<int>(tabs.size()) ? tabs[static_cast<size_t>(d)].get() : nullptr;
        WeeklyGoalsTabPageView* page = d < static_cast<int>(pages.size()) ? pages[static_cast<size_t>(d)].get() : nullptr;
        if (tab) tab->HideLock();
        if (d == last && page) {
            // The reveal has to be seen, so its tab is opened first unless it already is.
            if (self->activeTabId() != d) self->SwitchTabTo(d);
            co_await page->PlayUnlock();
            if (!self) co_return;
        }
        // Tasks can be completed before their day opens; the message reports how many were already
        // waiting to be claimed.
        int completed = 0;
        for (int t = 0; t < state->day(d).taskCount(); ++t)
            if (state->day(d).task(t).state() == EWeeklyGoalsTaskState::Completed) ++completed;
        if (self->_broker) self->_broker->Publish(Messages::WeeklyGoalsDayUnlockedAnalyticMessage(variant, d, completed));
        // Marked after the reveal, because the cards draw a day that is ready to unlock
        // differently from an open one. The marks and the page are then drawn again to pick up the
        // open state.
        self->_service->MarkDayAsOpen(d);
        if (tab) tab->UpdateMarks();
        if (page) page->Refresh();
    }
    if (self) self->SetLocked(false);
}

} // namespace Orchardy::Scripts::Quests
