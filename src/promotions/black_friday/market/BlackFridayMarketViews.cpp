/*
 * Fills the sale's presentation window, the market window and its slots from the promotion service
 * and sends the player's taps back to it. Each view finds its parts in Awake from template paths,
 * receives its services in Construct and binds the two in Setup. The market window numbers its
 * slot views and sets them up; a slot then redraws itself when the service reports a change to its
 * counter. Counts and prices are read from the service each time, not kept in the views. Both
 * windows close when the sale ends.
 */
#include "promotions/black_friday/market/BlackFridayMarketViews.h"

#include "core/time/TimeConverter.h"
#include "core/time/TimerV2.h"
#include "platform/di/Resolver.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/ComponentSettings.h"
#include "platform/scene/Node.h"
#include "platform/scene/NodeLookup.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "promotions/PromotionViewSupport.h"
#include "promotions/black_friday/BlackFridayBalance.h"
#include "rewards/presentation/IRewardPresentationService.h"
#include "rewards/presentation/RewardViewHolder.h"
#include "rewards/service/RewardPromise.h"
#include "shop/OutOfGemsWindowData.h"
#include "ui/hud/CurrencyCoinView.h"
#include "ui/hud/CurrencyEnergyView.h"
#include "ui/hud/CurrencyGemView.h"
#include "core/reporting/DebugExtension.h"
#include "ui/toasts/IToastService.h"
#include "ui/toasts/TextToast.h"
#include "ui/widgets/TimerView.h"
#include "ui/windows/IWindowService.h"

#include <fmt/format.h>

namespace Orchardy::Scripts::Promotions {

using platform::scene::FindComponentAt;

namespace {

// Start point of a reward's flight. Corners 0 and 2 lie diagonally opposite, so their mean is the
// middle whatever the pivot: (0, 0) and (100, 40) give (50, 20). Without a RectTransform the
// node's own position serves.
platform::Vector2 WorldCentre(platform::scene::Node& node) {
    auto* rect = node.GetComponent<platform::ui::RectTransform>();
    if (!rect) return {node.position().x, node.position().y};
    platform::Vector3 corners[4];
    rect->GetWorldCorners(corners);
    return {(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
}

// Setup comes last, so the view already has its format and converter when the timer is attached.
// It gets the timer's address, not a copy.
void ShowShortTimer(Core::TimerView* view, const Core::TimerV2& timer, std::optional<std::string> format = std::nullopt) {
    if (!view) return;
    view->SetFormat(std::move(format));
    view->SetConvertor([](Core::TimeSpan left) { return Core::TimeConverter::ToCountdown(left); });
    view->Setup(&timer);
}

} // namespace

// --- presentation window ---

BlackFridayPresentationWindow::BlackFridayPresentationWindow(platform::scene::ComponentSettings& settings)
    : WindowWithCloseButton(settings),
      _timerPath(settings.GetString("timer", "")),
      _letsGoPath(settings.GetString("letsGoButton", "")) {}

void BlackFridayPresentationWindow::Awake() {
    WindowWithCloseButton::Awake();
    _timer = FindComponentAt<Core::TimerView>(node(), _timerPath);
    _letsGoButton = FindComponentAt<platform::ui::Button>(node(), _letsGoPath);
}

void BlackFridayPresentationWindow::Construct(di::Resolver& resolver) {
    WindowWithCloseButton::Construct(resolver);
    Construct(resolver.Resolve<IBlackFridayPromotionService>());
}

void BlackFridayPresentationWindow::Setup(const BlackFridayPresentationWindowData& data) {
    WindowWithCloseButton::Setup(data);
    // Drops the handlers of an earlier Setup; without this a second one would leave two click
    // handlers and two sale listeners.
    _setupSubscriptions.Clear();
    if (!_service) return;
    ShowShortTimer(_timer.get(), _service->saleTimer(), "{0}");
    // Take(1) lets one tap per Setup through, so repeated taps on this button can't start a second
    // close.
    if (_letsGoButton)
        _letsGoButton->OnClickAsObservable()
            .Take(1)
            .Subscribe([this](const rx::Unit&) {
                PlaySound("ClickClip");
                Core::DebugExtension::ForgetWithReport(CloseWindow());
            })
            .AddTo(_setupSubscriptions);
    _service->isSaleActiveRx()
        .AsObservable()
        .Where([](bool active) { return !active; })
        .Take(1)
        .Subscribe([this](bool) { Core::DebugExtension::ForgetWithReport(CloseWindow()); })
        .AddTo(_setupSubscriptions);
    // Recorded when the window is set up, not when it closes, so any way of leaving it counts as
    // shown.
    _service->MarkPresentationShown();
}

// --- market slot ---

BlackFridayMarketSlotView::BlackFridayMarketSlotView(platform::scene::ComponentSettings& settings)
    : _rewardPath(settings.GetString("reward", "")),
      _counterPath(settings.GetString("counter", "")),
      _buyButtonPath(settings.GetString("buyButton", "")),
      _priceTextPath(settings.GetString("priceText", "")),
      _canvasGroupPath(settings.GetString("canvasGroup", "")),
      _auraPath(settings.GetString("aura", "")) {}

void BlackFridayMarketSlotView::Awake() {
    InnerView::Awake();
    _reward = FindComponentAt<Rewards::RewardViewHolder>(node(), _rewardPath);
    _counter = FindComponentAt<platform::ui::Text>(node(), _counterPath);
    _buyButton = FindComponentAt<platform::ui::Button>(node(), _buyButtonPath);
    _priceText = FindComponentAt<platform::ui::Text>(node(), _priceTextPath);
    _canvasGroup = _canvasGroupPath.empty() ? node().GetComponent<platform::ui::CanvasGroup>()
                                            : FindComponentAt<platform::ui::CanvasGroup>(node(), _canvasGroupPath);
    // Unlike the canvas group, an empty aura path doesn't fall back to this node: Refresh would
    // then switch the whole slot off once it sold out.
    _aura = _auraPath.empty() ? nullptr : node().Find(_auraPath);
}

void BlackFridayMarketSlotView::Construct(di::Resolver& resolver) {
    InnerView::Construct(resolver);
    Construct(resolver.Resolve<IBlackFridayPromotionService>(), resolver.Resolve<Rewards::IRewardPresentationService>());
}

void BlackFridayMarketSlotView::Construct(std::shared_ptr<IBlackFridayPromotionService> service,
                                          std::shared_ptr<Rewards::IRewardPresentationService> rewardsPresenter) {
    _service = std::move(service);
    _rewardsPresenter = std::move(rewardsPresenter);
}

// Null with no service, before Setup has given a number, or past the end of the list; with nine
// entries 0 to 8 are valid. The pointer leads into the service's list, so each caller looks it up
// anew.
const BlackFridayMarketSlotBalanceData* BlackFridayMarketSlotView::config() const {
    if (!_service || _slot < 0) return nullptr;
    const auto& slots = _service->marketSlots();
    return static_cast<size_t>(_slot) < slots.size() ? &slots[static_cast<size_t>(_slot)] : nullptr;
}

void BlackFridayMarketSlotView::Setup(const int& slot) {
    InnerView::Setup(slot);
    _slot = slot;
    // Cleared before the early return, so a view given a number without an entry no longer reacts
    // to its former slot.
    _slotSubscriptions.Clear();
    const BlackFridayMarketSlotBalanceData* slotConfig = config();
    if (!slotConfig) return;
    if (_reward) _reward->Setup(slotConfig->GetReward());
    _service->onMarketChangedRx()
        .Subscribe([this](int changed) {
            // -1 stands for a reset of all counters, so slot 3 redraws on 3 and on -1 but not on
            // 5.
            if (changed < 0 || changed == _slot) Refresh();
        })
        .AddTo(_slotSubscriptions);
    if (_buyButton) _buyButton->OnClickAsObservable().Subscribe([this](const rx::Unit&) { OnBuy(); }).AddTo(_slotSubscriptions);
    Refresh();
}

// With a limit of 5, 2 bought shows "3/5" and an open slot; 5 bought shows "0/5", dims the slot,
// hides the aura, disables the button and puts the sold-out text in place of the price.
void BlackFridayMarketSlotView::Refresh() {
    const BlackFridayMarketSlotBalanceData* slotConfig = config();
    if (!slotConfig) return;
    const int bought = _service->GetMarketBought(_slot);
    const int limit = slotConfig->dailyLimit;
    if (_counter) _counter->setText(fmt::format("{0}/{1}", limit - bought, limit));
    const bool available = bought < limit;
    if (_canvasGroup) _canvasGroup->alpha = available ? 1.0f : _SOLD_OUT_ALPHA;
    if (_aura) _aura->SetActive(available);
    if (_buyButton) _buyButton->setInteractable(available);
    if (!_priceText) return;
    if (available) {
        // Any currency but COINS gets the gem sprite. A coin price of 200 becomes the coin sprite
        // tag, a space and 200.
        const char* sprite = slotConfig->currency == BlackFridayMarketSlotBalanceData::COINS ? "coin" : "gem";
        _priceText->setText(fmt::format("{0} {1}", fmt::format("<sprite name=\"{}\">", sprite), slotConfig->price));
    } else {
        _priceText->setText(SOLD_OUT);
    }
}

void BlackFridayMarketSlotView::OnBuy() {
    PlaySound("ClickClip");
    const BlackFridayMarketSlotBalanceData* slotConfig = config();
    if (!slotConfig) return;
    const bool soldOut = _service->GetMarketBought(_slot) >= slotConfig->dailyLimit;
    const bool coins = slotConfig->currency == BlackFridayMarketSlotBalanceData::COINS;
    std::shared_ptr<Rewards::RewardPromise> promise;
    if (_service->TryBuyMarketSlot(_slot, promise)) {
        // A promise arrives registered but not granted, so one of these branches must grant it:
        // through the presenter, flying from the reward's centre, or directly when there is no
        // presenter. A null promise needs nothing more here.
        if (promise && _rewardsPresenter) {
            const platform::Vector2 from = _reward ? WorldCentre(_reward->node()) : platform::Vector2{};
            _rewardsPresenter->PresentAndGrant(promise, from, false);
        } else if (promise) {
            promise->Grant(false);
        }
        return;
    }
    // Only a coin price on a slot with purchases left gets a message. A sold-out slot already says
    // so, and a refused gem price shows no toast from here.
    if (coins && !soldOut && toastService()) toastService()->Show(std::make_shared<Core::TextToast>(NOT_ENOUGH_COINS));
}

// --- market window ---

BlackFridayMarketWindow::BlackFridayMarketWindow(platform::scene::ComponentSettings& settings)
    : WindowWithCloseButton(settings),
      _timerPath(settings.GetString("timer", "")),
      _getGemsPath(settings.GetString("getGemsButton", "")),
      _coinPath(settings.GetString("coinView", "")),
      _gemPath(settings.GetString("gemView", "")),
      _energyPath(settings.GetString("energyView", "")),
      _slotPaths(ViewSupport::Paths(settings, "slots")) {}

void BlackFridayMarketWindow::Awake() {
    WindowWithCloseButton::Awake();
    _timer = FindComponentAt<Core::TimerView>(node(), _timerPath);
    _getGemsButton = FindComponentAt<platform::ui::Button>(node(), _getGemsPath);
    _coinView = FindComponentAt<UI::CurrencyCoinView>(node(), _coinPath);
    _gemView = FindComponentAt<UI::CurrencyGemView>(node(), _gemPath);
    _energyView = FindComponentAt<UI::CurrencyEnergyView>(node(), _energyPath);
    _slots.clear();
    // Each path gets an entry even when nothing is found there, so an index in _slots stays the
    // market slot number.
    for (const auto& path : _slotPaths) _slots.emplace_back(FindComponentAt<BlackFridayMarketSlotView>(node(), path));
}

void BlackFridayMarketWindow::Construct(di::Resolver& resolver) {
    WindowWithCloseButton::Construct(resolver);
    Construct(resolver.Resolve<IBlackFridayPromotionService>());
}

void BlackFridayMarketWindow::Setup(const BlackFridayMarketWindowData& data) {
    WindowWithCloseButton::Setup(data);
    _setupSubscriptions.Clear();
    if (!_service) return;
    ShowShortTimer(_timer.get(), _service->marketResetTimer());
    if (_coinView) _coinView->Setup();
    if (_gemView) _gemView->Setup();
    if (_energyView) _energyView->Setup();
    const size_t count = _service->marketSlots().size();
    // Views and market slots are matched by index and surplus views are hidden: with nine views
    // and seven slots, views 7 and 8 are switched off.
    for (size_t i = 0; i < _slots.size(); ++i) {
        BlackFridayMarketSlotView* slot = _slots[i].get();
        if (!slot) continue;
        slot->node().SetActive(i < count);
        if (i < count) slot->Setup(static_cast<int>(i));
    }
    // No Take(1) here, unlike the presentation window's button: this handler doesn't close the
    // market, so the button must keep working.
    if (_getGemsButton)
        _getGemsButton->OnClickAsObservable()
            .Subscribe([this](const rx::Unit&) {
                PlaySound("ClickClip");
                if (auto windows = windowService())
                    Core::DebugExtension::ForgetWithReport(windows->OpenFor(Shop::OutOfGemsWindowData{}, "button_click"));
            })
            .AddTo(_setupSubscriptions);
    _service->isSaleActiveRx()
        .AsObservable()
        .Where([](bool active) { return !active; })
        .Take(1)
        .Subscribe([this](bool) { Core::DebugExtension::ForgetWithReport(CloseWindow()); })
        .AddTo(_setupSubscriptions);
}

// The chain stops at the first failure: the names after it stay unregistered and the result is
// false.
bool RegisterBlackFridayMarketComponents(platform::scene::ComponentRegistry& registry) {
    return registry.Register<BlackFridayPresentationWindow>("BlackFridayPresentationWindow") &&
           registry.Register<BlackFridayMarketSlotView>("BlackFridayMarketSlotView") &&
           registry.Register<BlackFridayMarketWindow>("BlackFridayMarketWindow") &&
           registry.Register<BlackFridayMarketBadge>("BlackFridayMarketBadge");
}

} // namespace Orchardy::Scripts::Promotions
