/*
 * Runs the login rewards window: it lays out cards, milestones, bar and counter from the service's
 * state, and plays a claim from the peel of the card to the granted rewards. A claim starts from a
 * tap on today's card, a request from the service or a close with today unclaimed, and each goes
 * through BeginClaim, PlayClaim and PlayGrantSequence. These steps are coroutines holding a Ref to
 * the window, tested again after waits because the window may be gone by then. The service must be
 * supplied through Construct before Setup.
 */
#include "quests/login_rewards/views/LoginRewardsWindow.h"

#include "quests/login_rewards/views/LoginRewardsBoard.h"
#include "quests/login_rewards/views/LoginRewardsDayView.h"
#include "quests/login_rewards/views/LoginRewardsMilestoneView.h"

#include "rewards/presentation/IRewardPresentationService.h"
#include "rewards/presentation/RewardViewHolder.h"
#include "rewards/service/IRewardPromise.h"
#include "core/reporting/DebugExtension.h"
#include "ui/widgets/ProgressBar.h"

#include "platform/core/Log.h"
#include "platform/di/Resolver.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/ComponentSettings.h"
#include "platform/scene/NodeLookup.h"
#include "platform/task/OperationCanceledException.h"
#include "platform/task/Waits.h"
#include "platform/tween/NodeTweens.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/TweenTask.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>

namespace Orchardy::Scripts::Quests {

namespace {

// An entry that is not a string becomes an empty path instead of being dropped, so later entries
// keep their index, which pairs each view with its day or milestone in the config. A missing or
// non-array setting gives an empty list.
std::vector<std::string> PathList(platform::scene::ComponentSettings& settings, const char* key) {
    std::vector<std::string> paths;
    if (const nlohmann::json* raw = settings.GetRaw(key); raw && raw->is_array())
        for (const nlohmann::json& path : *raw) paths.push_back(path.is_string() ? path.get<std::string>() : "");
    return paths;
}

// Takes the middle of two opposite corners: (10, 20) and (30, 60) give (20, 40). A node without a
// RectTransform falls back to its own position, and z is dropped in both cases.
platform::Vector2 WorldCentre(platform::scene::Node& node) {
    auto* rect = node.GetComponent<platform::ui::RectTransform>();
    if (!rect) return {node.position().x, node.position().y};
    platform::Vector3 corners[4];
    rect->GetWorldCorners(corners);
    return {(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
}

// A tween the window's destruction kills ends the flow quietly.
task::Task<bool> Played(platform::tween::Tween tween, task::CancellationToken token) {
    // Only cancellation turns into false; other exceptions pass on to the caller.
    try {
        co_await platform::tween::AsTask(tween, token);
    } catch (const task::OperationCanceledException&) {
        co_return false;
    }
    co_return true;
}

} // namespace

LoginRewardsWindow::LoginRewardsWindow(platform::scene::ComponentSettings& settings)
    : WindowWithCloseButton(settings),
      _totalDaysCounterPath(settings.GetString("totalDaysCounter", "")),
      _progressBarPath(settings.GetString("milestoneProgressBar", "")),
      _hintVfxPath(settings.GetString("hintVfx", "")),
      _confettiPath(settings.GetString("confetti", "")),
      _dayViewPaths(PathList(settings, "dayViews")),
      _milestoneViewPaths(PathList(settings, "milestoneViews")) {}

LoginRewardsWindow::~LoginRewardsWindow() = default;

void LoginRewardsWindow::Awake() {
    WindowWithCloseButton::Awake();
    const platform::scene::Node& root = node();
    _totalDaysCounter = platform::scene::FindComponentAt<platform::ui::Text>(root, _totalDaysCounterPath);
    // An entry is added whatever the lookup finds, so index i keeps meaning day i. The setup loops
    // skip null views.
    for (const std::string& path : _dayViewPaths)
        _dayViews.emplace_back(platform::scene::FindComponentAt<LoginRewardsDayView>(root, path));
    for (const std::string& path : _milestoneViewPaths)
        _milestoneViews.emplace_back(platform::scene::FindComponentAt<LoginRewardsMilestoneView>(root, path));
    _milestoneProgressBar = platform::scene::FindComponentAt<Core::ProgressBar>(root, _progressBarPath);
    _hintVfx = platform::scene::FindComponentAt<platform::particles::ParticleSystem>(root, _hintVfxPath);
    _confettiPs = platform::scene::FindComponentAt<platform::particles::ParticleSystem>(root, _confettiPath);
}

void LoginRewardsWindow::OnDestroy() {
    // The callbacks behind these subscriptions capture a bare this, so they are dropped before the
    // base class tears down.
    _forceRefreshSub.Dispose();
    _dayClaimSub.Dispose();
    _claimRequestSub.Dispose();
    WindowWithCloseButton::OnDestroy();
}

void LoginRewardsWindow::Construct(di::Resolver& resolver) {
    WindowWithCloseButton::Construct(resolver);
    Construct(resolver.Resolve<ILoginRewardsService>(), resolver.Resolve<Rewards::IRewardPresentationService>());
}

// The presenter may be null, in which case PlayGrantSequence grants the day promises itself. A
// null service makes Setup stop early.
void LoginRewardsWindow::Construct(std::shared_ptr<ILoginRewardsService> loginRewards,
                                   std::shared_ptr<Rewards::IRewardPresentationService> presenter) {
    _loginRewardsService = std::move(loginRewards);
    _rewardsPresenterService = std::move(presenter);
}

void LoginRewardsWindow::Setup(const LoginRewardsWindowData& data) {
    WindowWithCloseButton::Setup(data);
    if (!_loginRewardsService) {
        platform::Log::Error("[LoginRewardsWindow] no login rewards service; the window shows nothing");
        return;
    }
    RefreshState();
    _forceRefreshSub = _loginRewardsService->forceRefreshRx().Subscribe([this](const rx::Unit&) { RefreshState(); });
    _claimRequestSub = _loginRewardsService->claimRequestedRx().Subscribe([this](const ClaimRequest& request) {
        // The coroutine can still be waiting when the window is destroyed, so it gets a Ref it can
        // test, not this.
        Core::DebugExtension::ForgetWithReport(HandleClaimRequest(platform::scene::Ref<LoginRewardsWindow>(this), request));
    });
}

// Uses concurrentDays() as a zero-based index: at 2, cards 0 and 1 are past days and card 2 is
// today's. An index outside the row gives null, which callers treat as having no card to play.
LoginRewardsDayView* LoginRewardsWindow::todayView() const {
    if (!_loginRewardsService) return nullptr;
    const int index = _loginRewardsService->concurrentDays();
    if (index < 0 || static_cast<size_t>(index) >= _dayViews.size()) return nullptr;
    return _dayViews[static_cast<size_t>(index)].get();
}

// Needs the service: the steps below use it unchecked, and Setup returns before this call when
// there is none.
void LoginRewardsWindow::RefreshState() {
    SetupDays();
    SetupMilestones();
    SetupProgressBar();
    SetupMilestoneCounter();
}

void LoginRewardsWindow::SetupDays() {
    const LoginRewardsConfig& config = _loginRewardsService->config();
    const int today = _loginRewardsService->concurrentDays();
    // Today may have moved to another card since the last refresh, so the hint is taken away first
    // and SetupHint puts it back only if there is something to claim.
    StopHint();
    for (size_t i = 0; i < _dayViews.size(); ++i) {
        LoginRewardsDayView* view = _dayViews[i].get();
        if (!view) continue;
        if (i >= config.days.size()) {
            view->Hide();
            continue;
        }
        view->Setup(config.days[i]);
        // Only past days are marked here. Today's card depends on hasClaimed() and is settled
        // after the loop.
        if (static_cast<int>(i) < today) view->SetClaimed();
    }
    // Dropped before the early return below, so a card that is no longer today's cannot start a
    // claim after a refresh.
    _dayClaimSub.Dispose();
    LoginRewardsDayView* todayCard = todayView();
    if (!todayCard) return;
    if (_loginRewardsService->hasClaimed()) {
        todayCard->SetClaimed();
    } else {
        todayCard->SetClaimable();
        SetupHint(todayCard);
    }
    _dayClaimSub = todayCard->onClaim().Subscribe([this](const rx::Unit&) {
        Core::DebugExtension::ForgetWithReport(ClaimToday(platform::scene::Ref<LoginRewardsWindow>(this)));
    });
}

void LoginRewardsWindow::SetupMilestones() {
    const LoginRewardsConfig& config = _loginRewardsService->config();
    // Rebuilt on each refresh and keyed by day count, so PlayGrantSequence can find the view of
    // the milestone just reached.
    _milestoneViewLookup.clear();
    for (size_t i = 0; i < _milestoneViews.size(); ++i) {
        LoginRewardsMilestoneView* view = _milestoneViews[i].get();
        if (!view) continue;
        if (i >= config.milestones.size()) {
            view->Hide();
            continue;
        }
        view->Setup(config.milestones[i]);
        _milestoneViewLookup[config.milestones[i].milestone] = platform::scene::Ref<LoginRewardsMilestoneView>(view);
        // Reaching the count is enough: with 7 claimed days, milestones 3 and 7 show as claimed
        // and 14 does not.
        if (_loginRewardsService->milestoneDays() >= config.milestones[i].milestone) view->SetClaimed();
    }
}

void LoginRewardsWindow::SetupProgressBar() {
    if (!_milestoneProgressBar) return;
    const auto& milestones = _loginRewardsService->config().milestones;
    // The last configured milestone is the end of the bar, so it has to be the largest one. An
    // empty list gives an end of 0.
    _milestoneProgressBar->Setup(_loginRewardsService->milestoneDays(), milestones.empty() ? 0 : milestones.back().milestone);
    _milestoneProgressBar->UpdateProgress();
}

void LoginRewardsWindow::SetupMilestoneCounter() {
    if (_totalDaysCounter) _totalDaysCounter->setText(fmt::format("{0}", _loginRewardsService->milestoneDays()));
}

void LoginRewardsWindow::SetupHint(LoginRewardsDayView* target) {
    // A window opened from the tutorial gets no hint, even with a reward to claim.
    if (!_hintVfx || !target || !_data || _data->openSource == "tutorial") return;
    // There is one hint effect for the whole row. It is moved under the target card and its local
    // position zeroed, so it sits at that card's origin.
    _hintVfx->node().SetParent(&target->node(), false);
    _hintVfx->node().setLocalPosition(platform::Vector3{0, 0, 0});
    _hintVfx->Play();
    _hintedDay = target;
}

void LoginRewardsWindow::StopHint() {
    if (_hintVfx) _hintVfx->Stop();
    _hintedDay = nullptr;
}

void LoginRewardsWindow::SetCloseInteractable(bool interactable) {
    if (closeButton()) closeButton()->setInteractable(interactable);
}

void LoginRewardsWindow::OnShowed() {
    if (_confettiPs) _confettiPs->Play();
    WindowWithCloseButton::OnShowed();
}

task::Task<void> LoginRewardsWindow::ClaimToday(platform::scene::Ref<LoginRewardsWindow> self) {
    // While a claim is playing, a further tap ends here.
    if (!self || !self->_loginRewardsService || self->_isClaimRunning) co_return;
    // Comes before the service call, so a ClaimToday started from inside that call already finds
    // the flag set and returns.
    self->BeginClaim();
    LoginRewardsClaim claim = self->_loginRewardsService->ClaimToday();
    co_await PlayClaim(self, std::move(claim), true);
}

task::Task<void> LoginRewardsWindow::HandleClaimRequest(platform::scene::Ref<LoginRewardsWindow> self, ClaimRequest request) {
    // The story waits for this completion whatever happens here.
    struct Release {
        task::CompletionSource<void> completion;
        // The destructor runs on each way out, the early return and an exception included, so the
        // waiting side is released even when nothing was played.
        ~Release() { completion.TrySetResult(); }
    } release{request.completion};
    if (!self) co_return;
    self->BeginClaim();
    // The request brings its own promises, so the service's ClaimToday is not called. Packed into
    // the same claim type, they share the rest of the flow, with isEnqueue false where the
    // window's own claims pass true.
    LoginRewardsClaim claim{std::move(request.dayPromises), std::move(request.milestonePromise)};
    co_await PlayClaim(self, std::move(claim), false);
}

// Must be followed by PlayClaim, which clears the flag and gives the close button back.
void LoginRewardsWindow::BeginClaim() {
    _isClaimRunning = true;
    SetCloseInteractable(false);
    StopHint();
}

// Peels today's card, then grants; the close button comes back however it ends.
task::Task<void> LoginRewardsWindow::PlayClaim(platform::scene::Ref<LoginRewardsWindow> self, LoginRewardsClaim claim,
                                               bool isEnqueue) {
    // The exception is held until the window is restored, so a single block does the clean-up for
    // success and failure, and then it is rethrown to the caller.
    std::exception_ptr failure;
    try {
        // Picked once, before the peel, so the rewards fly from the card that was peeled even if a
        // refresh changes which card is today's.
        platform::scene::Ref<LoginRewardsDayView> today(self->todayView());
        bool peeled = true;
        if (today) {
            platform::tween::Sequence peel = today->PlayClaimAnimation();
            peeled = co_await Played(peel, self->lifetimeToken());
        }
        // No card counts as peeled and the grant follows at once. A peel that was cancelled skips
        // the grant sequence.
        if (peeled) co_await PlayGrantSequence(self, today, std::move(claim), isEnqueue);
    } catch (...) {
        failure = std::current_exception();
    }
    if (self) {
        self->_isClaimRunning = false;
        self->SetCloseInteractable(true);
    }
    if (failure) std::rethrow_exception(failure);
}

task::Task<void> LoginRewardsWindow::PlayGrantSequence(platform::scene::Ref<LoginRewardsWindow> self,
                                                       platform::scene::Ref<LoginRewardsDayView> todayView,
                                                       LoginRewardsClaim claim, bool isEnqueue) {
    if (!self) co_return;
    std::vector<task::Task<>> completions;
    Rewards::StartPositions from;
    const size_t slots = todayView ? todayView->rewardViews().size() : 0;
    // Slots and promises pair up by index, and only pairs are waited for: 2 slots and 3 promises
    // give 2 waits, though all 3 promises are granted below. The slot's centre, stored under the
    // promise's uid, is where that reward starts.
    for (size_t i = 0; i < std::min(slots, claim.dayPromises.size()); ++i) {
        completions.push_back(claim.dayPromises[i]->WaitUntilComplete());
        if (Rewards::RewardViewHolder* slot = todayView->rewardViews()[i].get())
            from[claim.dayPromises[i]->uid()] = WorldCentre(slot->node());
    }
    if (!claim.dayPromises.empty()) {
        if (self->_rewardsPresenterService)
            self->_rewardsPresenterService->PresentAndGrant(claim.dayPromises, from, true, isEnqueue);
        else
            for (const auto& promise : claim.dayPromises) promise->Grant(isEnqueue);
    }
    // Waiting one by one still ends only when the slowest is done. A cancelled or failed wait does
    // not stop the loop, so the counter and milestone steps still follow.
    for (auto& completion : completions) {
        try {
            co_await std::move(completion);
        } catch (const task::OperationCanceledException&) {
        } catch (const std::exception& e) {
            // A failed reward counts as finished; the presenter reports it.
            platform::Log::Warning("[LoginRewardsWindow] a day reward ended with an error: {}", e.what());
        }
    }
    // The waits above may outlast the window.
    if (!self) co_return;
    // Not awaited, so the bar moves while the counter and the milestone play.
    Core::DebugExtension::ForgetWithReport(PlayProgressBar(self));

    platform::tween::Sequence sequence = platform::tween::Sequence::Create();
    // Read once, so the number shown by the counter and the key of the milestone lookup agree.
    const int milestoneDays = self->_loginRewardsService->milestoneDays();
    if (platform::ui::Text* counter = self->_totalDaysCounter.get()) {
        platform::scene::Ref<platform::ui::Text> counterRef(counter);
        // The counter shrinks to half, changes its number at the smallest point, then springs back
        // a little past full size. The callback holds a Ref because the text may be gone when it
        // runs.
        sequence.Append(platform::tween::DOScale(&counter->node(), 0.5f, 0.15f));
        sequence.AppendCallback([counterRef, milestoneDays] {
            if (counterRef) counterRef->setText(fmt::format("{0}", milestoneDays));
        });
        sequence.Append(platform::tween::DOScale(&counter->node(), 1.f, 0.35f).SetEase(platform::tween::Ease::OutBack));
    }
    if (auto milestone = claim.milestonePromise) {
        // The match is exact: a count of 7 finds milestone 7 and no other. Without a view only the
        // shake is left out; the grant callback is appended all the same.
        const auto found = self->_milestoneViewLookup.find(milestoneDays);
        if (found != self->_milestoneViewLookup.end() && found->second) sequence.Append(found->second->PlayClaim());
        // Appended after the shake so the reward comes once the chest has moved. The promise is
        // captured by value, since the sequence may run it after this scope has ended.
        sequence.AppendCallback([milestone, isEnqueue] { milestone->Grant(isEnqueue); });
    }
    sequence.SetLink(&self->node());
    co_await Played(sequence, self->lifetimeToken());
}

task::Task<void> LoginRewardsWindow::PlayProgressBar(platform::scene::Ref<LoginRewardsWindow> self) {
    if (!self || !self->_milestoneProgressBar) co_return;
    const auto& milestones = self->_loginRewardsService->config().milestones;
    // Setup hands the bar its new count and end before PlayProgress animates it. Cancellation is
    // swallowed because no step follows.
    self->_milestoneProgressBar->Setup(self->_loginRewardsService->milestoneDays(),
                                       milestones.empty() ? 0 : milestones.back().milestone);
    try {
        co_await self->_milestoneProgressBar->PlayProgress(false, true, _PROGRESS_BAR_DURATION, self->lifetimeToken());
    } catch (const task::OperationCanceledException&) {
    }
}

task::Task<void> LoginRewardsWindow::CloseWindow() {
    // The Ref is a parameter, not a capture: parameters are copied into the coroutine frame, while
    // a capture would live in this temporary lambda and be gone after the first suspension.
    return [](platform::scene::Ref<LoginRewardsWindow> self) -> task::Task<void> {
        if (!self) co_return;
        if (self->_loginRewardsService && !self->_loginRewardsService->hasClaimed()) {
            try {
                co_await ClaimToday(self);
            } catch (const std::exception& e) {
                // A failed claim is logged and the close goes on, so an error cannot keep the
                // window open.
                platform::Log::Error("[LoginRewardsWindow] the claim on close failed: {}", e.what());
            }
            if (!self) co_return;
            try {
                // Leaves the claimed state on screen for 350 ms. A close with nothing to claim
                // skips this wait.
                co_await task::Delay(kCloseAfterClaimMilliseconds, self->lifetimeToken());
            } catch (const task::OperationCanceledException&) {
                co_return;
            }
            if (!self) co_return;
        }
        if (self->_confettiPs) {
            self->_confettiPs->Clear();
            self->_confettiPs->Stop();
        }
        // CloseBase calls the base class version; CloseWindow here would enter this override
        // again.
        co_await self->CloseBase();
    }(platform::scene::Ref<LoginRewardsWindow>(this));
}

bool RegisterLoginRewardsComponents(platform::scene::ComponentRegistry& registry) {
    bool ok = registry.Register<LoginRewardsWindow>("LoginRewardsWindow");
    // The call stands to the left of && ok, so each component is registered even after an earlier
    // one failed, and the result is true only if all four succeed.
    ok = registry.Register<LoginRewardsDayView>("LoginRewardsDayView") && ok;
    ok = registry.Register<LoginRewardsMilestoneView>("LoginRewardsMilestoneView") && ok;
    ok = registry.Register<LoginRewardsBoard>("LoginRewardsBoard") && ok;
    return ok;
}

} // namespace Orchardy::Scripts::Quests
