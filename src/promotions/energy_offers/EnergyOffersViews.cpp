/*
 * Runs two windows that offer energy: one sells it for gems or a watched advert, the other sells a
 * store pack against a countdown. Both read child paths from the template settings in their
 * constructors, turn them into references in Awake, receive services through Construct, and bind
 * texts and clicks in Setup, so the services have to arrive before Setup. Setup clears the earlier
 * subscriptions first, which lets the same window be set up again. In the first window a single
 * flag stops repeated purchases and also tells the close watcher whether to report a close without
 * purchase. In the second, the countdown is paused while a purchase is pending, because its end
 * closes the window.
 */
#include "promotions/energy_offers/EnergyOffersViews.h"

#include "events/season_pass/views/SeasonPassOfferEntryView.h"

#include "analytics/messages/purchase/EnergyAdButtonClickedAnalyticMessage.h"
#include "analytics/messages/purchase/EnergyWindowOpenedAnalyticMessage.h"
#include "core/time/TimeConverter.h"
#include "data/localization/LocalizationUtils.h"
#include "platform/di/Resolver.h"
#include "platform/rx/MessageBroker.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/ComponentSettings.h"
#include "platform/scene/Node.h"
#include "platform/scene/NodeLookup.h"
#include "platform/tween/NodeTweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "promotions/PromotionViewSupport.h"
#include "promotions/energy_offers/IOutOfEnergyService.h"
#include "rewards/currency/ICurrencyService.h"
#include "rewards/currency/IEnergyStorage.h"
#include "shop/IAdMediationService.h"
#include "shop/ads/EAdPlacements.h"
#include "shop/purchases/IPurchaseService.h"
#include "core/reporting/DebugExtension.h"
#include "core/reporting/ReactiveEx.h"
#include "ui/views/ViewKey.h"
#include "ui/windows/IWindowService.h"

#include <chrono>

namespace Orchardy::Scripts::Promotions {

using platform::scene::FindComponentAt;

// --- out of energy ---

OutOfEnergyWindow::OutOfEnergyWindow(platform::scene::ComponentSettings& settings)
    : WindowWithCloseButton(settings),
      _energyForGemsPath(settings.GetString("energyForGems", "")),
      _energyForAdPath(settings.GetString("energyForAd", "")),
      _pricePath(settings.GetString("energyPriceInGems", "")),
      _buyButtonPath(settings.GetString("buyButton", "")),
      _adButtonPath(settings.GetString("adButton", "")),
      _adLayoutPath(settings.GetString("adLayout", "")),
      _seasonPassPath(settings.GetString("seasonPassOffer", "")) {}

// An empty path for the two plain nodes gives null instead of a lookup. Later code checks each of
// these references before use, so a template may leave a part out.
void OutOfEnergyWindow::Awake() {
    WindowWithCloseButton::Awake();
    _energyForGems = FindComponentAt<platform::ui::Text>(node(), _energyForGemsPath);
    _energyForAd = FindComponentAt<platform::ui::Text>(node(), _energyForAdPath);
    _energyPriceInGems = FindComponentAt<platform::ui::Text>(node(), _pricePath);
    _buyButton = FindComponentAt<platform::ui::Button>(node(), _buyButtonPath);
    _adButton = FindComponentAt<platform::ui::Button>(node(), _adButtonPath);
    _adLayout = _adLayoutPath.empty() ? nullptr : node().Find(_adLayoutPath);
    _seasonPassOffer = _seasonPassPath.empty() ? nullptr : node().Find(_seasonPassPath);
}

// The broker is resolved only here. A window given its services through the other overload has no
// broker and publishes no analytics, but otherwise works the same.
void OutOfEnergyWindow::Construct(di::Resolver& resolver) {
    WindowWithCloseButton::Construct(resolver);
    _broker = resolver.Resolve<rx::MessageBroker>();
    // Optional here: adverts (no ad platform).
    Construct(resolver.Resolve<Rewards::ICurrencyService>(), resolver.Resolve<IOutOfEnergyService>(),
              resolver.TryResolve<Shop::IAdMediationService>());
}

void OutOfEnergyWindow::Construct(std::shared_ptr<Rewards::ICurrencyService> currency,
                                  std::shared_ptr<IOutOfEnergyService> outOfEnergy,
                                  std::shared_ptr<Shop::IAdMediationService> ads) {
    _currency = std::move(currency);
    _outOfEnergy = std::move(outOfEnergy);
    _ads = std::move(ads);
}

// Resets both flags and drops old subscriptions before binding, otherwise a second Setup would
// make one click buy twice. Without the energy service it stops early: texts keep their template
// values, the buttons stay unbound and no opening message is sent.
void OutOfEnergyWindow::Setup(const OutOfEnergyWindowData& data) {
    WindowWithCloseButton::Setup(data);
    _closedWithPurchase = false;
    _closeReported = false;
    _setupSubscriptions.Clear();
    _closeWatch.Clear();
    if (!_outOfEnergy) return;
    if (_energyForGems) _energyForGems->setText("+" + std::to_string(_outOfEnergy->energyForGems()));
    if (_energyForAd) _energyForAd->setText("+" + std::to_string(_outOfEnergy->energyForAd()));
    if (_energyPriceInGems)
        _energyPriceInGems->setText(_outOfEnergy->isFreeEnergyOffer()
                                        ? Core::LocalizationUtils::GetLocalizedStringOr("out_of_energy_free", "FREE")
                                        : std::to_string(_outOfEnergy->energyPriceInGems()));
    if (_buyButton)
        Core::ReactiveEx::OnClickThrottleRx(_buyButton->OnClickAsObservable(), kClickThrottleSeconds)
            .Subscribe([this](const rx::Unit&) { OnBuy(); })
            .AddTo(_setupSubscriptions);
    if (_adButton)
        Core::ReactiveEx::OnClickThrottleRx(_adButton->OnClickAsObservable(), kClickThrottleSeconds)
            .Subscribe([this](const rx::Unit&) { OnAd(); })
            .AddTo(_setupSubscriptions);
    UpdateAdLayout();
    if (_seasonPassOffer)
        if (auto* entry = _seasonPassOffer->GetComponent<Events::SeasonPass::SeasonPassOfferEntryView>()) entry->Setup("out_of_energy");
    // UpdateAdLayout fitted the panel before the season pass entry was set up. Fitting again takes
    // account of a row whose visibility changed during that setup.
    FitPanel();
    // Every close counts, by the close button or by the window service.
    if (const auto& windows = windowService())
        windows->onWindowCloseRx()
            .Subscribe([this](const std::type_index& type) {
                // The stream reports closes of other windows too, so the type is compared with
                // this window's key. The flag lets only the first matching close after a Setup
                // through.
                if (type != Core::WindowKey<OutOfEnergyWindowData>() || _closeReported) return;
                _closeReported = true;
                if (!_closedWithPurchase && _outOfEnergy) _outOfEnergy->OnWindowClosedWithoutPurchase();
            })
            .AddTo(_closeWatch);
    // Without a currency service the message reports 0 energy.
    const int32_t energy = _currency ? _currency->energyStorage().amount() : 0;
    if (_broker) _broker->Publish(Analytics::AnalyticMessages::Purchase::EnergyWindowOpenedAnalyticMessage(data.source, energy));
}

// The advert row is hidden when energy is free, even if an advert is available. The panel is
// refitted because hiding the row changes the height needed.
void OutOfEnergyWindow::UpdateAdLayout() {
    if (!_adLayout || !_outOfEnergy) return;
    _adLayout->SetActive(_outOfEnergy->isAdEnergyOfferAvailable() && !_outOfEnergy->isFreeEnergyOffer());
    FitPanel();
}

// Shrinks the panel by the rows that are hidden. The height is always computed from the full
// height stored on the first call, not from the current one, so repeated calls don't shrink it
// further and a row shown again gets its space back. With a full height of 900 and a hidden advert
// row of 160, the result is 900 - (160 + 30) = 710.
void OutOfEnergyWindow::FitPanel() {
    platform::scene::Node* panelNode = _adLayout ? _adLayout->parent() : nullptr;
    auto* panel = panelNode ? panelNode->GetComponent<platform::ui::RectTransform>() : nullptr;
    if (!panel) return;
    // A negative value means not measured yet, so this must run before the first setSizeDelta
    // below.
    if (_panelFullHeight < 0) _panelFullHeight = panel->sizeDelta().y;
    // A row's height and the gap above it.
    auto rowOf = [](const platform::scene::Node* row, float gap) {
        // A missing row, a visible one or one without a RectTransform takes nothing off the
        // height.
        const auto* rect = row ? row->GetComponent<platform::ui::RectTransform>() : nullptr;
        return row && !row->activeSelf() && rect ? rect->sizeDelta().y + gap : 0.f;
    };
    const float height = _panelFullHeight - rowOf(_adLayout, 30) - rowOf(_seasonPassOffer, 40);
    panel->setSizeDelta({panel->sizeDelta().x, height});
}

// The flag is tested before the service is called, so a click during closing can't spend gems
// again. A refused purchase leaves the window open and the flag unset.
void OutOfEnergyWindow::OnBuy() {
    if (!_outOfEnergy || _closedWithPurchase || !_outOfEnergy->TryBuyEnergyForGems()) return;
    PlaySound("ClickClip");
    // Set before CloseWindow, since the close watcher reads it to decide whether to report a close
    // without purchase.
    _closedWithPurchase = true;
    Core::DebugExtension::ForgetWithReport(CloseWindow());
}

void OutOfEnergyWindow::OnAd() {
    if (!_outOfEnergy || _closedWithPurchase) return;
    PlaySound("ClickClip");
    // Published before the advert is requested, so clicks that lead to no advert are counted as
    // well.
    if (_broker) _broker->Publish(Analytics::AnalyticMessages::Purchase::EnergyAdButtonClickedAnalyticMessage());
    // The reward callback holds the service itself and not the window, so it can still grant
    // energy after the window has closed.
    std::shared_ptr<IOutOfEnergyService> service = _outOfEnergy;
    const bool shown = _ads && _ads->TryShowRewardAd(std::string(Shop::ToString(Shop::EAdPlacements::EnergyPlacement)),
                                                     Shop::AdPlacementStage::none(),
                                                     [service] { service->BuyEnergyForAd(); }, nullptr);
    // With no advert service or no advert shown, the window stays open and the row is checked
    // again, as availability may have changed.
    if (!shown) {
        UpdateAdLayout();
        return;
    }
    // A shown advert counts as a purchase for the close watcher straight away, without waiting for
    // the reward callback.
    _closedWithPurchase = true;
    Core::DebugExtension::ForgetWithReport(CloseWindow());
}

// --- energy rush ---

EnergyRushWindow::EnergyRushWindow(platform::scene::ComponentSettings& settings)
    : WindowWithCloseButton(settings),
      _rewardAmountPath(settings.GetString("rewardAmount", "")),
      _buyButtonPath(settings.GetString("buyButton", "")),
      _priceValuePath(settings.GetString("priceValue", "")),
      _timerValuePath(settings.GetString("timerValue", "")),
      _amountTagPath(settings.GetString("amountTag", "")) {}

void EnergyRushWindow::Awake() {
    WindowWithCloseButton::Awake();
    _rewardAmount = FindComponentAt<platform::ui::Text>(node(), _rewardAmountPath);
    _buyButton = FindComponentAt<platform::ui::Button>(node(), _buyButtonPath);
    _priceValue = FindComponentAt<platform::ui::Text>(node(), _priceValuePath);
    _timerValue = FindComponentAt<platform::ui::Text>(node(), _timerValuePath);
    _amountTag = _amountTagPath.empty() ? nullptr : node().Find(_amountTagPath);
}

// Subscriptions go first, so that disposing the timer can't call handlers that capture this
// window.
void EnergyRushWindow::OnDestroy() {
    _setupSubscriptions.Clear();
    if (_timer) _timer->Dispose();
    WindowWithCloseButton::OnDestroy();
}

void EnergyRushWindow::Construct(di::Resolver& resolver) {
    WindowWithCloseButton::Construct(resolver);
    // Optional here: purchases (no store).
    Construct(resolver.TryResolve<Shop::IPurchaseService>(), resolver.Resolve<IEnergyRushService>());
}

void EnergyRushWindow::Construct(std::shared_ptr<Shop::IPurchaseService> purchases,
                                 std::shared_ptr<IEnergyRushService> energyRush) {
    _purchaseService = std::move(purchases);
    _energyRushService = std::move(energyRush);
}

// Without a service or an offer it stops before starting a countdown or binding the buy button.
// Without a store the price text keeps its template value.
void EnergyRushWindow::Setup(const EnergyRushWindowData& data) {
    WindowWithCloseButton::Setup(data);
    _openSource = data.openSource;
    _setupSubscriptions.Clear();
    _offer = _energyRushService ? _energyRushService->offer() : std::nullopt;
    if (!_offer) return;
    // Only the first reward's count is displayed; a count of 50 reads "x50".
    if (_rewardAmount && !_offer->rewards.empty()) _rewardAmount->setText("x" + std::to_string(_offer->rewards[0].count()));
    if (_priceValue && _purchaseService) _priceValue->setText(_purchaseService->GetPrice(_offer->skuBase));
    if (_timer) _timer->Dispose();
    _timer = std::make_unique<Core::TimerV2>();
    _timer->leftTimeRx()
        .AsObservable()
        .Subscribe([this](const Core::TimeSpan& left) {
            // Negative time is skipped, leaving the last valid countdown on screen.
            if (_timerValue && left >= Core::TimeSpan::zero()) _timerValue->setText(Core::TimeConverter::ToCountdown(left));
        })
        .AddTo(_setupSubscriptions);
    _timer->onTimerEndRx()
        .Subscribe([this](const rx::Unit&) { Core::DebugExtension::ForgetWithReport(CloseWindow()); })
        .AddTo(_setupSubscriptions);
    // Started after both subscriptions are in place, so they miss nothing the timer emits from its
    // start on.
    _timer->Start(std::chrono::seconds(_offer->windowSeconds));
    if (_buyButton)
        Core::ReactiveEx::OnClickThrottleRx(_buyButton->OnClickAsObservable(), kClickThrottleSeconds)
            .Subscribe([this](const rx::Unit&) {
                // The throttle only spaces clicks out, while this flag blocks them for as long as
                // a purchase is pending. A failed purchase clears it.
                if (_isBuying || !_energyRushService) return;
                _isBuying = true;
                PlaySound("ClickClip");
                // Keeps the countdown from running out and closing the window in the middle of a
                // purchase.
                if (_timer) _timer->Pause();
                Core::DebugExtension::ForgetWithReport(Buy(this, _energyRushService, windowService(), _openSource));
            })
            .AddTo(_setupSubscriptions);
}

void EnergyRushWindow::OnShowed() {
    WindowWithCloseButton::OnShowed();
    if (!_amountTag) return;
    PlaySound("ClaimBellClip");
    // Straightens the tag first, so a punch cut short earlier can't leave a tilt for the new one
    // to start from.
    _amountTag->setLocalRotation(0);
    platform::tween::DOPunchRotation(_amountTag, 30, 0.8f, 6, 0.75f).SetLink(_amountTag);
}

// Static, with the services and source taken by value, because the window may be destroyed while
// the purchase is awaited. The coroutine keeps its own copies and reaches the window only through
// the reference.
task::Task<void> EnergyRushWindow::Buy(platform::scene::Ref<EnergyRushWindow> self,
                                       std::shared_ptr<IEnergyRushService> energyRush,
                                       std::shared_ptr<Core::IWindowService> windows, std::string openSource) {
    Shop::PurchaseAnalyticData analytics{"EnergyRushPack", "EnergyRushWindow", std::move(openSource)};
    const bool bought = co_await energyRush->TryPurchaseEnergyRushPack(std::move(analytics));
    if (!bought) {
        // The window may be gone by now. If it is still there, the button works again and the
        // countdown goes on from where it was paused.
        if (EnergyRushWindow* window = self.get()) {
            window->_isBuying = false;
            if (window->_timer) window->_timer->Resume();
        }
        co_return;
    }
    // The copy capture keeps the service alive for as long as the grant callback exists. The pack
    // is registered before closing begins, and its bundle is handed over together with the
    // callback.
    std::function<void()> grant = [=] { energyRush->GrantEnergyRushPack(true); };
    auto bundle = energyRush->RegisterEnergyRushPack();
    co_await ViewSupport::CloseThenGrant<EnergyRushWindowData>(self, std::move(windows), std::move(bundle), std::move(grant));
}

// Returns true only if both registrations succeed; if the first fails, the second isn't attempted.
bool RegisterEnergyOffersComponents(platform::scene::ComponentRegistry& registry) {
    return registry.Register<OutOfEnergyWindow>("OutOfEnergyWindow") &&
           registry.Register<EnergyRushWindow>("EnergyRushWindow");
}

} // namespace Orchardy::Scripts::Promotions
