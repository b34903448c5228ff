/*
 * Sells the two season pass upgrades and, after a successful purchase, closes the window and leads
 * the player on to the main one. Awake finds the widgets, Construct supplies the service, and
 * Setup wires the buy buttons and the pass state, whose changes redraw both cards through Refresh.
 * A buy click starts a coroutine that keeps _isPurchasing set until the purchase and the routing
 * after it have ended. The price texts are more than display: a buy button is enabled only while
 * its price text is filled, so prices have to be written before the buttons are updated.
 */
#include "events/season_pass/views/SeasonPassOfferWindow.h"

#include "events/season_pass/views/SeasonPassTexts.h"

#include "events/season_pass/ISeasonPassSpecialEvent.h"

#include "analytics/messages/special_event/SeasonPassOfferOpenedAnalyticMessage.h"
#include "promotions/OutOfEnergyWindowData.h"
#include "rewards/presentation/RewardViewHolder.h"
#include "core/reporting/DebugExtension.h"
#include "ui/views/ViewKey.h"
#include "ui/windows/IWindowService.h"

#include "platform/di/Resolver.h"
#include "platform/rx/MessageBroker.h"
#include "platform/scene/ComponentSettings.h"
#include "platform/scene/Node.h"
#include "platform/scene/NodeLookup.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"

#include <fmt/core.h>

#include <cmath>

namespace Orchardy::Scripts::Events::SeasonPass {

using platform::scene::FindComponentAt;

// Only setting values are stored here; the nodes behind the paths are looked up in Awake. The
// alpha of 0.4 applies to the golden card once a pass is owned.
SeasonPassOfferWindow::SeasonPassOfferWindow(platform::scene::ComponentSettings& settings)
    : WindowWithCloseButton(settings),
      _goldenEnergyRewardPath(settings.GetString("goldenEnergyReward", "")),
      _goldenPriceTextPath(settings.GetString("goldenPriceText", "")),
      _goldenBuyButtonPath(settings.GetString("goldenBuyButton", "")),
      _goldenCanvasGroupPath(settings.GetString("goldenCanvasGroup", "")),
      _goldenCheckmarkPath(settings.GetString("goldenCheckmark", "")),
      _deluxeEnergyRewardPath(settings.GetString("deluxeEnergyReward", "")),
      _deluxePriceTextPath(settings.GetString("deluxePriceText", "")),
      _deluxePointsTextPath(settings.GetString("deluxePointsText", "")),
      _deluxeMultiplierTextPath(settings.GetString("deluxeMultiplierText", "")),
      _deluxeBuyButtonPath(settings.GetString("deluxeBuyButton", "")),
      _purchasedAlpha(settings.GetFloat("purchasedAlpha", 0.4f)) {}

void SeasonPassOfferWindow::Awake() {
    WindowWithCloseButton::Awake();
    _goldenEnergyReward = FindComponentAt<Rewards::RewardViewHolder>(node(), _goldenEnergyRewardPath);
    _goldenPriceText = FindComponentAt<platform::ui::Text>(node(), _goldenPriceTextPath);
    _goldenBuyButton = FindComponentAt<platform::ui::Button>(node(), _goldenBuyButtonPath);
    _goldenCanvasGroup = FindComponentAt<platform::ui::CanvasGroup>(node(), _goldenCanvasGroupPath);
    // An empty path leaves the checkmark null, which Refresh skips.
    _goldenCheckmark = _goldenCheckmarkPath.empty() ? nullptr : node().Find(_goldenCheckmarkPath);
    _deluxeEnergyReward = FindComponentAt<Rewards::RewardViewHolder>(node(), _deluxeEnergyRewardPath);
    _deluxePriceText = FindComponentAt<platform::ui::Text>(node(), _deluxePriceTextPath);
    _deluxePointsText = FindComponentAt<platform::ui::Text>(node(), _deluxePointsTextPath);
    _deluxeMultiplierText = FindComponentAt<platform::ui::Text>(node(), _deluxeMultiplierTextPath);
    _deluxeBuyButton = FindComponentAt<platform::ui::Button>(node(), _deluxeBuyButtonPath);
}

void SeasonPassOfferWindow::Construct(di::Resolver& resolver) {
    WindowWithCloseButton::Construct(resolver);
    // The broker serves only the opened message in Setup, which is skipped without it.
    _broker = resolver.Resolve<rx::MessageBroker>();
    Construct(resolver.Resolve<ISeasonPassSpecialEvent>());
}

// Turns a factor into the extra share: 1.5 gives (1.5 - 1) * 100 = 50, and 1 gives 0. Rounding
// matters before the cast: for 1.15 the product lies just under 15, and a bare cast would cut it
// to 14.
std::string SeasonPassOfferWindow::MultiplierText(double multiplier) {
    // nearbyint rounds in the default mode: to nearest, halves to even.
    const auto percent = static_cast<long long>(std::nearbyint((multiplier - 1) * 100));
    return SeasonPassTexts::Format("season_pass.more_points", "{0}% more \npoints", percent);
}

void SeasonPassOfferWindow::Setup(const SeasonPassOfferWindowData& data) {
    WindowWithCloseButton::Setup(data);
    _data = data;
    // Setup may run again on the same window. Dropping the earlier subscriptions first keeps one
    // click from reaching two handlers.
    _subscriptions.Clear();
    if (!_service) return;
    platform::scene::Ref<SeasonPassOfferWindow> self(this);
    if (_goldenBuyButton)
        _goldenBuyButton->OnClickAsObservable()
            .Subscribe([this](const rx::Unit&) { HandleBuyClick(ESeasonPassState::Vip); })
            .AddTo(_subscriptions);
    if (_deluxeBuyButton)
        _deluxeBuyButton->OnClickAsObservable()
            .Subscribe([this](const rx::Unit&) { HandleBuyClick(ESeasonPassState::Deluxe); })
            .AddTo(_subscriptions);
    // The callbacks hold a plain this, so they belong in _subscriptions and must not outlive the
    // window.
    _service->stateRx().AsObservable().Subscribe([this](ESeasonPassState) { Refresh(); }).AddTo(_subscriptions);
    // Reports the pass state held at opening, before any purchase made here can change it.
    if (_broker)
        _broker->Publish(Analytics::AnalyticMessages::SpecialEvent::SeasonPassOfferOpenedAnalyticMessage(
            data.placement, std::string(ToString(_service->stateRx().Value()))));
}

// Uses _service unchecked, so callers test it first, as Refresh does. Only the first reward is
// shown; an empty list leaves the reward view as it was.
void SeasonPassOfferWindow::SetupOffer(ESeasonPassState target, Rewards::RewardViewHolder* reward, platform::ui::Text* price) {
    if (price) price->setText(_service->GetOfferPrice(target));
    const auto rewards = _service->GetOfferRewards(target);
    if (reward && !rewards.empty()) reward->Setup(rewards.front());
}

void SeasonPassOfferWindow::Refresh() {
    if (!_service) return;
    const ESeasonPassState state = _service->stateRx().Value();
    SetupOffer(ESeasonPassState::Vip, _goldenEnergyReward.get(), _goldenPriceText.get());
    SetupOffer(ESeasonPassState::Deluxe, _deluxeEnergyReward.get(), _deluxePriceText.get());
    // Vip and Deluxe both count as owning the golden card: either one dims it and shows the
    // checkmark.
    if (_goldenCanvasGroup) _goldenCanvasGroup->alpha = state == ESeasonPassState::Free ? 1.0f : _purchasedAlpha;
    if (_goldenCheckmark) _goldenCheckmark->SetActive(state != ESeasonPassState::Free);
    if (_deluxePointsText) _deluxePointsText->setText(
            SeasonPassTexts::Format("season_pass.deluxe_points", "+{0} points", _service->deluxePurchasePoints()));
    if (_deluxeMultiplierText) _deluxeMultiplierText->setText(MultiplierText(_service->deluxePointsMultiplier()));
    // Comes last because HasPrice reads the texts written by SetupOffer above. Passing
    // !_isPurchasing keeps a state change in the middle of a purchase from enabling the buttons
    // again.
    SetButtonsInteractable(!_isPurchasing);
}

// A template without the price text counts as having no price, so its buy button stays disabled.
bool SeasonPassOfferWindow::HasPrice(const platform::scene::Ref<platform::ui::Text>& price) const {
    return price && !price->text().empty();
}

void SeasonPassOfferWindow::SetButtonsInteractable(bool isInteractable) {
    if (!_service) return;
    if (_goldenBuyButton) _goldenBuyButton->setInteractable(isInteractable && _service->canBuyVip() && HasPrice(_goldenPriceText));
    if (_deluxeBuyButton)
        _deluxeBuyButton->setInteractable(isInteractable && _service->canBuyDeluxe() && HasPrice(_deluxePriceText));
    // Close depends only on the purchase, not on what can be bought: a Deluxe owner can still
    // leave, while a running purchase blocks the button.
    if (auto* close = closeButton()) close->setInteractable(isInteractable);
}

void SeasonPassOfferWindow::HandleBuyClick(ESeasonPassState target) {
    if (_isPurchasing) return;
    // The click handler cannot await, so the coroutine is started and left to run; an exception it
    // rethrows ends up here.
    Core::DebugExtension::ForgetWithReport(HandleBuy(platform::scene::Ref<SeasonPassOfferWindow>(this), target));
}

// Static and given a Ref instead of this, because the window can be destroyed while an await is
// pending. After each await the window is reached only through a fresh check of self.
task::Task<void> SeasonPassOfferWindow::HandleBuy(platform::scene::Ref<SeasonPassOfferWindow> self, ESeasonPassState target) {
    SeasonPassOfferWindow* window = self.get();
    if (!window || window->_isPurchasing) co_return;
    // Set before the first co_await, so a second click on either button finds it and returns.
    window->_isPurchasing = true;
    window->SetButtonsInteractable(false);
    window->PlaySound("ClickClip");
    // The service, window service and data are copied into locals so that the code after an await
    // does not have to read them from the window.
    auto service = window->_service;
    auto windows = window->windowService();
    const SeasonPassOfferWindowData data = window->_data;
    bool bought = false;
    std::exception_ptr failure;
    try {
        bought = co_await service->TryPurchase(target, data.placement, "SeasonPassOfferWindow", data.openSource);
    } catch (...) {
        // The exception is kept rather than thrown on, so that the buttons are restored first.
        failure = std::current_exception();
    }
    // A declined purchase, or a window destroyed meanwhile, skips the routing.
    if (bought && self) {
        try {
            co_await self->CloseWindow();
            co_await RouteToStatePayout(windows);
        } catch (...) {
            failure = std::current_exception();
        }
    }
    // Runs on success, refusal and failure alike. The window may be gone after closing, hence the
    // new check.
    if (SeasonPassOfferWindow* still = self.get()) {
        still->_isPurchasing = false;
        still->SetButtonsInteractable(true);
    }
    if (failure) std::rethrow_exception(failure);
}

// Takes the window service as an argument because the offer window has already been closed when
// this runs. With only the out-of-energy window open, that one is closed and the main window
// opened.
task::Task<void> SeasonPassOfferWindow::RouteToStatePayout(std::shared_ptr<Core::IWindowService> windows) {
    // An open main window pays the pass out itself when this window closes.
    if (!windows || windows->openWindowsRx().Contains(Core::WindowKey<SeasonPassMainWindowData>())) co_return;
    if (windows->openWindowsRx().Contains(Core::WindowKey<Promotions::OutOfEnergyWindowData>()))
        windows->CloseFor<Promotions::OutOfEnergyWindowData>("unknown");
    co_await windows->OpenFor(SeasonPassMainWindowData{}, "auto");
}

} // namespace Orchardy::Scripts::Events::SeasonPass
