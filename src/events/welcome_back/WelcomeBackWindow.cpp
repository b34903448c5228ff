/*
 * Shows the pending rewards in a configured list of slots and carries the claim from the tap to
 * the payout. Awake turns the configured paths into component references, Setup fills the slots
 * and arms the button, and OnShowed starts Reveal, which walks the slots that Setup counted.
 * Reveal and ClaimFlow are static coroutines that hold the window through a Ref, because it can go
 * away while they are suspended; ClaimFlow also holds its own pointers to both services. A slot,
 * its reward and its promise are matched by index alone.
 */
#include "events/welcome_back/WelcomeBackWindow.h"

#include "events/welcome_back/WelcomeBackService.h"

#include "rewards/presentation/IRewardPresentationService.h"
#include "rewards/presentation/OnGrantRewardViewHolder.h"
#include "rewards/service/IRewardPromise.h"
#include "core/reporting/DebugExtension.h"
#include "core/reporting/ReactiveEx.h"

#include "platform/di/Resolver.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/ComponentSettings.h"
#include "platform/scene/NodeLookup.h"
#include "platform/task/Waits.h"
#include "platform/tween/TweenTask.h"
#include "platform/tween/UiTweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace Orchardy::Scripts::SpecialEvents::WelcomeBack {

WelcomeBackWindow::WelcomeBackWindow(platform::scene::ComponentSettings& settings)
    : Window(settings),
      _claimButtonPath(settings.GetString("claimButton", "")),
      _confettiPath(settings.GetString("confetti", "")),
      _decoGroupPath(settings.GetString("decoGroup", "")) {
    // An entry that is not a string still takes a place in the list, so later slots keep the index
    // of their reward. A missing or non-array setting leaves the window without slots.
    if (const nlohmann::json* raw = settings.GetRaw("rewardViews"); raw && raw->is_array())
        for (const nlohmann::json& path : *raw) _rewardViewPaths.push_back(path.is_string() ? path.get<std::string>() : "");
}

void WelcomeBackWindow::Awake() {
    Window::Awake();
    // One entry per path, even if no component is found there: leaving out a null would shift
    // later slots against their rewards. Setup needs this list to be filled already.
    for (const std::string& path : _rewardViewPaths)
        _rewardViews.emplace_back(platform::scene::FindComponentAt<Rewards::OnGrantRewardViewHolder>(node(), path));
    // These three parts are optional; the methods below test each one before using it.
    _claimButton = platform::scene::FindComponentAt<platform::ui::Button>(node(), _claimButtonPath);
    _confettiPs = platform::scene::FindComponentAt<platform::particles::ParticleSystem>(node(), _confettiPath);
    _decoGroup = platform::scene::FindComponentAt<platform::ui::CanvasGroup>(node(), _decoGroupPath);
}

void WelcomeBackWindow::Construct(di::Resolver& resolver) {
    Window::Construct(resolver);
    Construct(resolver.Resolve<WelcomeBackService>(), resolver.Resolve<Rewards::IRewardPresentationService>());
}

void WelcomeBackWindow::Construct(std::shared_ptr<WelcomeBackService> service,
                                  std::shared_ptr<Rewards::IRewardPresentationService> presenter) {
    _welcomeBackService = std::move(service);
    _rewardsPresenterService = std::move(presenter);
}

void WelcomeBackWindow::OnSetupPrepare() {
    Window::OnSetupPrepare();
    // Starts the decoration invisible, so that the fade in OnSetupDone has something to raise.
    if (_decoGroup) _decoGroup->alpha = 0;
}

void WelcomeBackWindow::Setup(const WelcomeBackWindowData& data) {
    Window::Setup(data);
    // No service or no pending tier gives an empty reward list, which switches off every slot.
    const WelcomeBackTierBalanceData* tier = _welcomeBackService ? _welcomeBackService->pendingTier() : nullptr;
    const std::vector<Rewards::RewardData> rewards = tier ? tier->GetRewards() : std::vector<Rewards::RewardData>{};
    // Five rewards on three slots give 3, two rewards on three slots give 2, so Reveal stays
    // within the slot list.
    _shownRewards = static_cast<int>(std::min(rewards.size(), _rewardViews.size()));
    for (size_t i = 0; i < _rewardViews.size(); ++i) {
        Rewards::OnGrantRewardViewHolder* slot = _rewardViews[i].get();
        if (!slot) continue;
        slot->node().SetActive(i < rewards.size());
        if (i < rewards.size()) slot->Setup(rewards[i]);
    }
    if (!_claimButton) return;
    _claimButton->setInteractable(true);
    Core::ReactiveEx::OnClickOnceRx(_claimButton->OnClickAsObservable())
        .Subscribe([this](const rx::Unit&) {
            PlaySound("ClickClip");
            // The flow gets a Ref and shared pointers instead of the captured pointer, since it
            // goes on after the window has closed.
            Core::DebugExtension::ForgetWithReport(
                ClaimFlow(platform::scene::Ref<WelcomeBackWindow>(this), _welcomeBackService, _rewardsPresenterService));
        })
        .AddTo(collector());
}

task::Task<void> WelcomeBackWindow::OnSetupDone() {
    if (_decoGroup) {
        auto fade = platform::tween::DOFade(_decoGroup.get(), 1, 0.1f).SetLink(&node());
        co_await platform::tween::AsTask(fade);
    }
    co_await Window::OnSetupDone();
}

void WelcomeBackWindow::OnShowed() {
    if (_confettiPs) _confettiPs->Play();
    Window::OnShowed();
    Core::DebugExtension::ForgetWithReport(Reveal(platform::scene::Ref<WelcomeBackWindow>(this)));
}

task::Task<void> WelcomeBackWindow::Reveal(platform::scene::Ref<WelcomeBackWindow> self) {
    if (!self) co_return;
    // One second is shared out among the slots, with a cap of 0.15 s: 4 rewards would give 0.25
    // and get 0.15, while 10 rewards get 0.1. The lower bound of 1 keeps an empty list from
    // dividing by zero.
    const float delay = std::min(_MAX_REVEAL_DELAY, 1.f / static_cast<float>(std::max(1, self->_shownRewards)));
    const int shown = self->_shownRewards;
    const auto token = self->lifetimeToken();
    for (int i = 0; i < shown; ++i) {
        try {
            // Adding 0.5 rounds to whole milliseconds: 7 rewards give about 142.86 ms, waited as
            // 143. The wait comes before each slot, the first one included.
            co_await task::Delay(static_cast<int>(delay * 1000.f + 0.5f), token);
        } catch (const task::OperationCanceledException&) {
            co_return;
        }
        // The window may have gone during the wait, so the Ref is tested again before the slot is
        // read.
        if (!self) co_return;
        if (auto* slot = self->_rewardViews[static_cast<size_t>(i)].get())
            slot->RevealItem(0.4f, 0.f, platform::tween::Ease::OutBack, 1.f);
    }
}

task::Task<void> WelcomeBackWindow::ClaimFlow(platform::scene::Ref<WelcomeBackWindow> self,
                                              std::shared_ptr<WelcomeBackService> service,
                                              std::shared_ptr<Rewards::IRewardPresentationService> presenter) {
    // Whatever happens below, the welcome-back event must end, or the queue waits for ever.
    struct ReleaseQueue {
        std::shared_ptr<WelcomeBackService> service;
        // Runs on the early return, on an exception and at the normal end, which comes after the
        // last completion has been awaited.
        ~ReleaseQueue() {
            if (service) service->CompleteRewardsGranted();
        }
    } release{service};
    if (!self || !service) co_return;
    if (self->_claimButton) self->_claimButton->setInteractable(false);
    const auto promises = service->Claim();
    std::vector<task::Task<>> completions;
    Rewards::StartPositions from;
    for (size_t i = 0; i < promises.size(); ++i) {
        // Collected before the slot checks, so a reward without a slot or rectangle is still
        // waited for; it merely gets no start position.
        completions.push_back(promises[i]->WaitUntilComplete());
        if (i >= self->_rewardViews.size() || !self->_rewardViews[i]) continue;
        auto* rect = self->_rewardViews[i]->node().GetComponent<platform::ui::RectTransform>();
        if (!rect) continue;
        platform::Vector3 corners[4];
        rect->GetWorldCorners(corners);
        // The midpoint of corners 0 and 2: (100, 200) and (300, 260) give (200, 230). It is
        // measured before the window closes, while the slots are still in place.
        from[promises[i]->uid()] = {(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
    }
    if (self->_confettiPs) {
        self->_confettiPs->Clear();
        self->_confettiPs->Stop();
    }
    // Nothing after this wait touches the window; the rest works from the promises, the positions
    // and the presenter.
    co_await self->CloseWindow();
    if (presenter) presenter->PresentAndGrant(promises, from, true, false);
    for (auto& completion : completions) {
        try {
            co_await std::move(completion);
        } catch (...) {
            // A failed reward counts as finished; the presenter reports it.
        }
    }
}

task::Task<void> WelcomeBackWindow::CloseWindow() {
    if (_decoGroup) {
        // The 0.2 s delay and the 0.15 s fade hold the base close back by about 0.35 s.
        auto fade = platform::tween::DOFade(_decoGroup.get(), 0, 0.15f).SetDelay(0.2f).SetLink(&node());
        co_await platform::tween::AsTask(fade);
    }
    co_await CloseBase();
}

bool RegisterWelcomeBackComponents(platform::scene::ComponentRegistry& registry) {
    return registry.Register<WelcomeBackWindow>("WelcomeBackWindow");
}

} // namespace Orchardy::Scripts::SpecialEvents::WelcomeBack
