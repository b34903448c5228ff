/*
 * Takes the window from template paths to a finished purchase. Awake turns the paths into
 * references, Construct stores the services, and Setup paints the state and subscribes to clicks
 * and the offer flag; AfterSetup then fades the rewards in and lights the button. A click enters
 * BuyFlow, which waits for the rewards through GrantFromColumn and then unlocks the next step or
 * closes the window. The service's step is zero-based and counts the bought steps, so it also
 * names the one for sale. The coroutines hold a Ref and read it again after a wait before touching
 * the window.
 */
#include "promotions/black_friday/same_price/BlackFridaySamePriceWindow.h"

#include "core/time/TimeConverter.h"
#include "core/time/TimerV2.h"
#include "platform/di/Resolver.h"
#include "platform/render/MaterialInstance.h"
#include "platform/scene/ComponentSettings.h"
#include "platform/scene/Node.h"
#include "platform/scene/NodeLookup.h"
#include "platform/skeleton/AnimationState.h"
#include "platform/skeleton/SkeletonGraphic.h"
#include "platform/task/CompletionSource.h"
#include "platform/task/WhenAll.h"
#include "platform/tween/NodeTweens.h"
#include "platform/tween/UiTweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "promotions/PromotionViewSupport.h"
#include "promotions/black_friday/BlackFridayBalance.h"
#include "rewards/presentation/IRewardPresentationService.h"
#include "rewards/presentation/RewardViewHolder.h"
#include "rewards/service/RewardPromise.h"
#include "shop/purchases/IPurchaseService.h"
#include "ui/hud/AutoShowCurrencyBarView.h"
#include "core/reporting/DebugExtension.h"
#include "ui/rewards/AnimatedLockView.h"
#include "ui/rewards/ButtonFlash.h"
#include "ui/rewards/ButtonShine.h"
#include "ui/widgets/TimerView.h"

namespace Orchardy::Scripts::Promotions {

using platform::scene::FindComponentAt;
namespace tw = platform::tween;

namespace {

// Returns null for an empty name, a node without a UI system, or a system without sprites, so
// callers must cope with a missing sprite.
const platform::render::Sprite* FindSprite(const platform::scene::Node& node, const std::string& name) {
    const platform::ui::UiSystem* ui = platform::ui::UiSystem::Of(node);
    return !name.empty() && ui && ui->sprites() ? ui->sprites()->FindSprite(name) : nullptr;
}

// Corners 0 and 2 are opposite, so their average is the centre wherever the pivot sits: (100, 40)
// and (300, 120) give (200, 80). A node without a rectangle falls back to its own position.
platform::Vector2 WorldCentre(platform::scene::Node& node) {
    auto* rect = node.GetComponent<platform::ui::RectTransform>();
    if (!rect) return {node.position().x, node.position().y};
    platform::Vector3 corners[4];
    rect->GetWorldCorners(corners);
    return {(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
}

// Folds a bad index and an empty Ref into null. The template lists may be shorter than the number
// of steps, so one null test at the caller covers both cases.
template <class T>
T* At(const std::vector<platform::scene::Ref<T>>& list, int index) {
    return index >= 0 && index < static_cast<int>(list.size()) ? list[static_cast<size_t>(index)].get() : nullptr;
}

// A tick pops in from nothing.
tw::Tween Pop(platform::scene::Node& tick) {
    tick.SetActive(true);
    // The tween only supplies the end value, so the scale has to start at zero here; OutBack
    // overshoots 1 briefly before settling.
    tick.setLocalScale({0, 0, 1});
    return tw::DOScale(&tick, 1.0f, 0.25f).SetEase(tw::Ease::OutBack);
}

} // namespace

// Only reads names and paths; nothing is looked up in the scene until Awake.
BlackFridaySamePriceWindow::BlackFridaySamePriceWindow(platform::scene::ComponentSettings& settings)
    : WindowWithCloseButton(settings),
      _timerPath(settings.GetString("timer", "")),
      _currencyBarPath(settings.GetString("currencyBar", "")),
      _characterPath(settings.GetString("characterAnimation", "")),
      _rewardsGroupPath(settings.GetString("rewardsGroup", "")),
      _activeButtonName(settings.GetString("activeButton", "")),
      _lockedButtonName(settings.GetString("lockedButton", "")),
      _shineShader(settings.GetString("shineShader", "UI/ShineSweep")),
      _stepRewardPaths{ViewSupport::Paths(settings, "step1Rewards"), ViewSupport::Paths(settings, "step2Rewards"),
                       ViewSupport::Paths(settings, "step3Rewards")},
      _buyButtonPaths(ViewSupport::Paths(settings, "buyButtons")),
      _glowPaths(ViewSupport::Paths(settings, "buyButtonGlows")),
      _pricePaths(ViewSupport::Paths(settings, "prices")),
      _lockPaths(ViewSupport::Paths(settings, "locks")) {}

BlackFridaySamePriceWindow::~BlackFridaySamePriceWindow() = default;

void BlackFridaySamePriceWindow::Awake() {
    WindowWithCloseButton::Awake();
    _timer = FindComponentAt<Core::TimerView>(node(), _timerPath);
    _currencyBar = FindComponentAt<UI::AutoShowCurrencyBarView>(node(), _currencyBarPath);
    _characterAnimation = FindComponentAt<platform::skeleton::SkeletonGraphic>(node(), _characterPath);
    _rewardsGroup = FindComponentAt<platform::ui::CanvasGroup>(node(), _rewardsGroupPath);
    for (size_t k = 0; k < _stepRewards.size(); ++k) _stepRewards[k] = ViewSupport::Holders(node(), _stepRewardPaths[k]);
    _buyButtons.clear();
    _buyButtonImages.clear();
    for (const auto& path : _buyButtonPaths) {
        // Button and image are appended together from one path, null or not, so an index means the
        // same step in both lists.
        _buyButtons.emplace_back(FindComponentAt<platform::ui::Button>(node(), path));
        _buyButtonImages.emplace_back(FindComponentAt<platform::ui::Image>(node(), path));
    }
    _buyButtonGlows.clear();
    for (const auto& path : _glowPaths) _buyButtonGlows.emplace_back(FindComponentAt<platform::ui::Image>(node(), path));
    _prices.clear();
    for (const auto& path : _pricePaths) _prices.emplace_back(FindComponentAt<platform::ui::Text>(node(), path));
    _locks.clear();
    for (const auto& path : _lockPaths) _locks.emplace_back(FindComponentAt<UI::AnimatedLockView>(node(), path));
    // Same length as the lock list, so a step whose lock was found is also a valid index here.
    _lockShown.assign(_locks.size(), false);
}

void BlackFridaySamePriceWindow::Construct(di::Resolver& resolver) {
    WindowWithCloseButton::Construct(resolver);
    // Optional here: purchases (no store).
    Construct(resolver.Resolve<IBlackFridayPromotionService>(), resolver.TryResolve<Shop::IPurchaseService>(),
              resolver.Resolve<Rewards::IRewardPresentationService>());
}

void BlackFridaySamePriceWindow::Construct(std::shared_ptr<IBlackFridayPromotionService> service,
                                           std::shared_ptr<Shop::IPurchaseService> purchaseService,
                                           std::shared_ptr<Rewards::IRewardPresentationService> rewardsPresenter) {
    _service = std::move(service);
    _purchaseService = std::move(purchaseService);
    _rewardsPresenter = std::move(rewardsPresenter);
}

platform::ui::Button* BlackFridaySamePriceWindow::buyButton(int step) const { return At(_buyButtons, step); }
platform::ui::Text* BlackFridaySamePriceWindow::price(int step) const { return At(_prices, step); }

// Reads the sprite actually on the image and compares names, not pointers. The answer is false
// until Setup has found the lit sprite.
bool BlackFridaySamePriceWindow::isButtonActive(int step) const {
    const platform::ui::Image* image = At(_buyButtonImages, step);
    return image && _activeButton && image->sprite() && image->sprite()->name == _activeButton->name;
}

bool BlackFridaySamePriceWindow::isButtonTicked(int step) const {
    platform::ui::Button* button = At(_buyButtons, step);
    platform::scene::Node* tick = button ? CheckMarkOf(button->node()) : nullptr;
    return tick && tick->activeSelf();
}

// Reports the recorded state, not the progress of the lock's animation.
bool BlackFridaySamePriceWindow::isLocked(int step) const {
    return step >= 0 && step < static_cast<int>(_lockShown.size()) && _lockShown[static_cast<size_t>(step)];
}

// Samples the first visible holder, since a column's holders are dimmed together; a column without
// a group counts as fully opaque.
float BlackFridaySamePriceWindow::ColumnAlpha(int step) const {
    const auto holders = ActiveHolders(step);
    platform::ui::CanvasGroup* group = holders.empty() ? nullptr : GroupOf(*holders.front());
    return group ? group->alpha : 1.0f;
}

// Dimming goes on the holder's first child rather than the holder itself, so a tick that is a
// later sibling keeps its full opacity.
platform::ui::CanvasGroup* BlackFridaySamePriceWindow::GroupOf(Rewards::RewardViewHolder& holder) {
    platform::scene::Node* first = holder.node().childCount() > 0 ? holder.node().GetChild(0) : nullptr;
    return first ? first->GetComponent<platform::ui::CanvasGroup>() : nullptr;
}

// Searches direct children only; the first match wins, and null means the template has no tick
// there.
platform::scene::Node* BlackFridaySamePriceWindow::CheckMarkOf(platform::scene::Node& node) {
    for (size_t i = 0; i < node.childCount(); ++i)
        if (platform::scene::Node* child = node.GetChild(i); child && child->name() == _CHECK_MARK) return child;
    return nullptr;
}

// Inactive holders are the ones Setup had no reward for, and skipping them keeps animations and
// flight origins on visible slots. A step outside 0 to 2 gives an empty list. The pointers are
// raw, so do not keep them across a co_await.
std::vector<Rewards::RewardViewHolder*> BlackFridaySamePriceWindow::ActiveHolders(int step) const {
    std::vector<Rewards::RewardViewHolder*> holders;
    if (step < 0 || step >= _STEPS) return holders;
    for (const auto& ref : _stepRewards[static_cast<size_t>(step)])
        if (Rewards::RewardViewHolder* holder = ref.get(); holder && holder->node().activeSelf()) holders.push_back(holder);
    return holders;
}

// Relies on Awake for the references and on Construct for the service; without a service it stops
// early and paints nothing. It may run again on the same window, keeping the sprites and shine
// material it already found.
void BlackFridaySamePriceWindow::Setup(const BlackFridaySamePriceWindowData& data) {
    WindowWithCloseButton::Setup(data);
    _openSource = data.openSource;
    // Without this, a second Setup would leave two click handlers on each button.
    _setupSubscriptions.Clear();
    if (!_service) return;
    if (_timer) {
        _timer->SetConvertor([](Core::TimeSpan left) { return Core::TimeConverter::ToCountdown(left); });
        _timer->Setup(&_service->samePriceTimer());
    }
    if (_currencyBar) _currencyBar->Setup();
    if (!_activeButton) _activeButton = FindSprite(node(), _activeButtonName);
    if (!_lockedButton) _lockedButton = FindSprite(node(), _lockedButtonName);
    // The window animates a clone of the created material and reuses it in later setups. If none
    // can be created, StartShine and StopShine do nothing.
    if (!_shineInstance)
        if (auto material = platform::render::MaterialInstance::Create(_shineShader, "SamePriceShine"))
            _shineInstance = material->Clone();
    StopShine();

    const BlackFridaySamePriceActivationBalanceData* activation = _service->currentSamePriceActivation();
    // With one step bought, column 0 is dimmed and ticked, button 1 is lit and step 2 is locked.
    const int bought = _service->samePriceStep();
    for (int k = 0; k < _STEPS; ++k) {
        const std::vector<Rewards::RewardData> rewards = BlackFridaySamePrice::StepRewards(activation, k);
        const auto& holders = _stepRewards[static_cast<size_t>(k)];
        for (size_t j = 0; j < holders.size(); ++j) {
            Rewards::RewardViewHolder* holder = holders[j].get();
            if (!holder) continue;
            // With four holders and two rewards, holders 0 and 1 are filled while 2 and 3 are
            // switched off.
            const bool shown = j < rewards.size();
            holder->node().SetActive(shown);
            if (!shown) continue;
            holder->Setup(rewards[j]);
            if (platform::ui::CanvasGroup* group = GroupOf(*holder)) group->alpha = k < bought ? _BOUGHT_ALPHA : 1.0f;
            if (platform::scene::Node* tick = CheckMarkOf(holder->node())) {
                tick->SetActive(k < bought);
                // Pop sets the scale to zero before growing it, so restore full size in case an
                // earlier pop did not finish.
                tick->setLocalScale({1, 1, 1});
            }
        }
        if (platform::ui::Button* button = buyButton(k))
            button->OnClickAsObservable()
                .Subscribe([this, k](const rx::Unit&) {
                    // The captured k is checked against the service's current step inside BuyFlow,
                    // so each button can stay subscribed and a tap on a bought or locked step does
                    // nothing.
                    Core::DebugExtension::ForgetWithReport(BuyFlow(this, _service, k, _openSource));
                })
                .AddTo(_setupSubscriptions);
    }
    SetupButtons(bought);
    // The rewards and the character start hidden; AfterSetup reveals them once the window has
    // appeared.
    if (_rewardsGroup) _rewardsGroup->alpha = 0;
    if (_characterAnimation) _characterAnimation->node().SetActive(false);
    _service->isSamePriceActiveRx()
        .AsObservable()
        .Subscribe([this](bool active) {
            // The flow test keeps an offer that ends mid-purchase from closing the window while
            // rewards are flying; BuyFlow reads the flag itself after the purchase and the grant.
            if (!active && !_isFlowRunning) Core::DebugExtension::ForgetWithReport(CloseWindow());
        })
        .AddTo(_setupSubscriptions);
    _service->MarkSamePriceShown();
}

// Only the lit button wears the shine material, and passing null takes it off again. A sprite that
// was not found leaves the current picture in place.
void BlackFridaySamePriceWindow::SetButtonStyle(int step, bool isActive) {
    if (platform::ui::Image* image = At(_buyButtonImages, step)) {
        if (const platform::render::Sprite* sprite = isActive ? _activeButton : _lockedButton) image->setSprite(sprite);
        image->setMaterial(isActive ? _shineInstance : nullptr);
    }
    if (platform::ui::Text* text = price(step)) text->setColor(isActive ? platform::Color{0.23f, 0.13f, 0.03f, 1} : platform::Color{0.85f, 0.84f, 0.88f, 1});
}

// Repaints all three buttons for a count of bought steps. With step 1, button 0 is ticked and
// unlit, button 1 is lit, and button 2 is unlit and locked. With step 3 all are ticked and none is
// lit.
void BlackFridaySamePriceWindow::SetupButtons(int step) {
    const std::optional<std::string> sku = _service ? _service->samePriceSku() : std::nullopt;
    // One SKU prices all three steps. Without a SKU or a store the string is empty, and the texts
    // below keep what they already show.
    const std::string storePrice = sku && _purchaseService ? _purchaseService->GetPrice(*sku) : "";
    for (int k = 0; k < _STEPS; ++k) {
        if (platform::ui::Button* button = buyButton(k)) {
            UI::ButtonFlash::Reset(&button->node(), At(_buyButtonGlows, k));
            if (platform::scene::Node* tick = CheckMarkOf(button->node())) {
                tick->SetActive(k < step);
                tick->setLocalScale({1, 1, 1});
            }
        }
        SetButtonStyle(k, k == step);
        if (platform::ui::Text* text = price(k); text && !storePrice.empty()) text->setText(storePrice);
        if (UI::AnimatedLockView* lock = At(_locks, k)) {
            if (k > step) lock->Show();
            else lock->Hide();
            // Finding the lock proves that k is inside _lockShown, as both lists have the same
            // length.
            _lockShown[static_cast<size_t>(k)] = k > step;
        }
    }
}

// The sweep runs on the material, so it is seen on whichever button SetButtonStyle gave that
// material to.
void BlackFridaySamePriceWindow::StartShine() {
    if (_shineInstance) UI::ButtonShine::StartSweep(*_shineInstance);
}

void BlackFridaySamePriceWindow::StopShine() {
    if (_shineInstance) UI::ButtonShine::Stop(*_shineInstance);
}

// Hands the base class's task over, so the greeting starts only after that task completes.
task::Task<void> BlackFridaySamePriceWindow::OnSetupDone() { return AfterSetup(this, WindowWithCloseButton::OnSetupDone()); }

task::Task<void> BlackFridaySamePriceWindow::AfterSetup(platform::scene::Ref<BlackFridaySamePriceWindow> self,
                                                        task::Task<void> appear) {
    co_await appear;
    BlackFridaySamePriceWindow* window = self.get();
    if (!window) co_return;
    // Runs at once when there is no character, or from the skeleton's callback when the intro
    // ends. That callback can come after the window is gone, hence the captured Ref.
    auto greeted = [self] {
        BlackFridaySamePriceWindow* w = self.get();
        if (!w) return;
        if (w->_rewardsGroup) tw::DOFade(w->_rewardsGroup.get(), 1.0f, 0.25f).SetLink(&w->node());
        // A missing service counts as 3, which the next test treats as sold out, so no button
        // flashes.
        const int step = w->_service ? w->_service->samePriceStep() : _STEPS;
        if (step > _STEPS - 1) return;
        if (platform::ui::Button* button = w->buyButton(step))
            UI::ButtonFlash::Play(&button->node(), At(w->_buyButtonGlows, step), &w->node()).OnComplete([self] {
                if (BlackFridaySamePriceWindow* lit = self.get()) lit->StartShine();
            });
    };
    platform::skeleton::AnimationState* state =
        window->_characterAnimation ? window->_characterAnimation->state() : nullptr;
    if (!state) {
        greeted();
        co_return;
    }
    window->_characterAnimation->node().SetActive(true);
    // A null entry would never report completion, so the else branch greets directly; otherwise
    // the rewards would stay at alpha 0.
    if (platform::skeleton::TrackEntry* intro = state->SetAnimation(0, _INTRO_ANIMATION, false)) {
        intro->onComplete = [greeted](platform::skeleton::TrackEntry&) { greeted(); };
        // Queued on the same track, so the idle loop takes over when the intro ends.
        state->AddAnimation(0, _IDLE_ANIMATION, true, 0);
    } else {
        greeted();
    }
}

// Joined tweens run side by side, so the column dims while its ticks and the button's tick pop in.
// Nobody waits for the sequence: BuyFlow goes straight on to granting the rewards.
void BlackFridaySamePriceWindow::PlayColumnBought(int step) {
    _pops = tw::Sequence::Create();
    for (Rewards::RewardViewHolder* holder : ActiveHolders(step)) {
        if (platform::ui::CanvasGroup* group = GroupOf(*holder)) _pops.Join(tw::DOFade(group, _BOUGHT_ALPHA, 0.25f));
        if (platform::scene::Node* tick = CheckMarkOf(holder->node())) _pops.Join(Pop(*tick));
    }
    if (platform::ui::Button* button = buyButton(step))
        if (platform::scene::Node* tick = CheckMarkOf(button->node())) _pops.Join(Pop(*tick));
    _pops.SetLink(&node());
}

// Owns its copies of the service pointer and the source, so both stay valid while the purchase is
// pending even if the window is destroyed. A call is dropped while another flow runs or when its
// step is not the one for sale: with one step bought, only step 1 passes.
task::Task<void> BlackFridaySamePriceWindow::BuyFlow(platform::scene::Ref<BlackFridaySamePriceWindow> self,
                                                     std::shared_ptr<IBlackFridayPromotionService> service, int step,
                                                     std::string source) {
    BlackFridaySamePriceWindow* window = self.get();
    if (!window || !service || window->_isFlowRunning || step != service->samePriceStep()) co_return;
    window->_isFlowRunning = true;
    // Stays disabled until finish runs, so the player cannot use it to leave in the middle of a
    // purchase.
    if (platform::ui::Button* close = window->closeButton()) close->setInteractable(false);
    window->PlaySound("ClickClip");
    window->StopShine();
    window->SetButtonStyle(step, false);
    // The stamp card this purchase earns waits until the flow is over.
    task::CompletionSource<void> hold;
    service->HoldStampCardUntil(hold.task());
    // Has to run on success and on failure alike. The stamp card is released first and without
    // needing the window; the window's own state is restored only if it still exists.
    auto finish = [self, hold]() mutable {
        hold.TrySetResult();
        if (BlackFridaySamePriceWindow* w = self.get()) {
            w->_isFlowRunning = false;
            if (platform::ui::Button* close = w->closeButton()) close->setInteractable(true);
        }
    };
    BlackFridaySamePrice::Promises promises;
    try {
        task::Task<BlackFridaySamePrice::Promises> purchase = service->BuySamePriceStep(std::move(source));
        promises = co_await std::move(purchase);
        if (self.get() && !promises.empty()) {
            self.get()->PlayColumnBought(step);
            co_await GrantFromColumn(self, step, promises);
            if (BlackFridaySamePriceWindow* w = self.get()) {
                // The step and the flag are read afresh, as either may have changed during the
                // waits. After the third purchase the step is 3, the test 3 <= 2 fails and the
                // window closes. Closing is not awaited, so finish does not wait for it.
                if (service->samePriceStep() <= _STEPS - 1 && service->isSamePriceActiveRx().Value())
                    co_await PlayStepUnlock(self, service->samePriceStep());
                else
                    Core::DebugExtension::ForgetWithReport(w->CloseWindow());
            }
        } else if (BlackFridaySamePriceWindow* w = self.get()) {
            // No promises means no rewards to fly. The button was unlit before the purchase, so it
            // is lit again for another try while the offer still runs.
            if (service->isSamePriceActiveRx().Value()) {
                w->SetButtonStyle(step, true);
                w->StartShine();
            } else {
                Core::DebugExtension::ForgetWithReport(w->CloseWindow());
            }
        }
    } catch (...) {
        // Without this the stamp card would stay held and the close button disabled. The exception
        // then travels on to the ForgetWithReport call in the click handler.
        finish();
        throw;
    }
    finish();
}

// Grants each promise even when the window or the presenter is gone, only without the flight. The
// list is taken by value, so the coroutine has its own copy while it waits.
task::Task<void> BlackFridaySamePriceWindow::GrantFromColumn(platform::scene::Ref<BlackFridaySamePriceWindow> self, int step,
                                                             BlackFridaySamePrice::Promises promises) {
    std::vector<task::Task<void>> completions;
    BlackFridaySamePriceWindow* window = self.get();
    const auto holders = window ? window->ActiveHolders(step) : std::vector<Rewards::RewardViewHolder*>{};
    for (size_t i = 0; i < promises.size(); ++i) {
        const auto& promise = promises[i];
        if (!promise) continue;
        // Promises beyond the last holder share it: with two holders, promises 0, 1 and 2 start
        // from holders 0, 1 and 1.
        Rewards::RewardViewHolder* from = holders.empty() ? nullptr : holders[std::min(i, holders.size() - 1)];
        if (window && window->_rewardsPresenter)
            window->_rewardsPresenter->PresentAndGrant(promise, from ? WorldCentre(from->node()) : platform::Vector2{}, false);
        else
            promise->Grant(false);
        completions.push_back(promise->WaitUntilComplete());
    }
    // Waiting only after the loop lets the rewards fly together instead of one after another.
    co_await task::WhenAll(std::move(completions));
}

task::Task<void> BlackFridaySamePriceWindow::PlayStepUnlock(platform::scene::Ref<BlackFridaySamePriceWindow> self, int step) {
    BlackFridaySamePriceWindow* window = self.get();
    if (!window) co_return;
    window->_unlock = tw::Sequence::Create();
    for (Rewards::RewardViewHolder* holder : window->ActiveHolders(step))
        window->_unlock.Join(tw::DOPunchScale(&holder->node(), {0.2f, 0.2f, 0.2f}, 0.3f, 1, 1));
    window->_unlock.SetLink(&window->node());
    if (UI::AnimatedLockView* lock = At(window->_locks, step)) {
        // Cleared before the wait, so isLocked already reports the step as open while the lock is
        // still animating away.
        window->_lockShown[static_cast<size_t>(step)] = false;
        co_await lock->HideAsync();
    }
    window = self.get();
    if (!window) co_return;
    // Lights this step's button, so it already has its active look and the shine material when the
    // flash plays.
    window->SetupButtons(step);
    platform::ui::Button* button = window->buyButton(step);
    if (!button) co_return;
    // Turns the tween's callback into a task, so BuyFlow keeps running, with the close button
    // disabled, until the flash completes.
    task::CompletionSource<void> flashed;
    UI::ButtonFlash::Play(&button->node(), At(window->_buyButtonGlows, step), &window->node()).OnComplete([self, flashed]() mutable {
        if (BlackFridaySamePriceWindow* lit = self.get()) lit->StartShine();
        flashed.TrySetResult();
    });
    co_await flashed.task();
}

} // namespace Orchardy::Scripts::Promotions
