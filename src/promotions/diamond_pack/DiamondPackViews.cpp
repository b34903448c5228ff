/*
 * Shows the offer as a window with a buy button and as a badge with a countdown. Both follow the
 * service's active flag and timer and change no offer state themselves. A click on the badge asks
 * the service to queue the window; a click on the buy button starts Buy, which awaits the purchase
 * and then closes the window and grants the bundle. Parts missing from a template are skipped, so
 * each use of one is guarded.
 */
#include "promotions/diamond_pack/DiamondPackViews.h"

#include "core/time/TimeConverter.h"
#include "core/time/TimerV2.h"
#include "platform/di/Resolver.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/ComponentSettings.h"
#include "platform/scene/Node.h"
#include "platform/scene/NodeLookup.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "promotions/PromotionViewSupport.h"
#include "rewards/presentation/RewardViewHolder.h"
#include "rewards/service/RewardPromise.h"
#include "shop/purchases/IPurchaseService.h"
#include "core/reporting/DebugExtension.h"
#include "core/reporting/ReactiveEx.h"
#include "ui/views/ViewKey.h"
#include "ui/windows/IWindowService.h"

namespace Orchardy::Scripts::Promotions {

using platform::scene::FindComponentAt;

// --- window ---

DiamondPackOfferWindow::DiamondPackOfferWindow(platform::scene::ComponentSettings& settings)
    : WindowWithCloseButton(settings),
      _buyButtonPath(settings.GetString("buyButton", "")),
      _priceValuePath(settings.GetString("priceValue", "")),
      _timerValuePath(settings.GetString("timerValue", "")),
      _rewardViewHolderPaths(ViewSupport::Paths(settings, "rewardViewHolders")) {}

// Turns the paths read by the constructor into components; the node tree is searched here and not
// in the constructor.
void DiamondPackOfferWindow::Awake() {
    WindowWithCloseButton::Awake();
    _buyButton = FindComponentAt<platform::ui::Button>(node(), _buyButtonPath);
    _priceValue = FindComponentAt<platform::ui::Text>(node(), _priceValuePath);
    _timerValue = FindComponentAt<platform::ui::Text>(node(), _timerValuePath);
    _rewardViewHolders = ViewSupport::Holders(node(), _rewardViewHolderPaths);
}

void DiamondPackOfferWindow::Construct(di::Resolver& resolver) {
    WindowWithCloseButton::Construct(resolver);
    // Optional here: purchases (no store).
    Construct(resolver.Resolve<IDiamondPackOfferService>(), resolver.TryResolve<Shop::IPurchaseService>());
}

// Also lets the window be wired without a resolver. Either pointer may be null: Setup stops early
// without the service and shows no price without the store.
void DiamondPackOfferWindow::Construct(std::shared_ptr<IDiamondPackOfferService> diamondPack,
                                       std::shared_ptr<Shop::IPurchaseService> purchases) {
    _diamondPackService = std::move(diamondPack);
    _purchaseService = std::move(purchases);
}

void DiamondPackOfferWindow::Setup(const DiamondPackOfferWindowData& data) {
    WindowWithCloseButton::Setup(data);
    _openSource = data.openSource;
    // Setup can run again on the same window; without this, one click would reach two handlers.
    _setupSubscriptions.Clear();
    if (!_diamondPackService) return;
    if (_buyButton)
        Core::ReactiveEx::OnClickThrottleRx(_buyButton->OnClickAsObservable(), kBuyThrottleSeconds)
            .Subscribe([this](const rx::Unit&) {
                // The throttle only spaces clicks out, while a purchase can take longer. This flag
                // blocks a second one until the first has failed; after a success it stays set, as
                // the window is closing.
                if (_isBuying || !_offer) return;
                _isBuying = true;
                SetButtonsInteractable(false);
                PlaySound("ClickClip");
                // Services, bundle and source are passed as arguments, so the coroutine does not
                // have to read them from a window that may be gone.
                Core::DebugExtension::ForgetWithReport(Buy(this, _diamondPackService, windowService(), *_offer, _openSource));
            })
            .AddTo(_setupSubscriptions);
    // Before the first run there is no timer, and the text is then left as it is.
    if (Core::TimerV2* timer = _diamondPackService->timer())
        timer->leftTimeRx()
            .AsObservable()
            .Subscribe([this](const Core::TimeSpan& left) {
                // Values at or below zero and values after the run's end are ignored, so the last
                // positive countdown stays on screen.
                if (_timerValue && _diamondPackService->isDiamondPackActiveRx().Value() && left > Core::TimeSpan::zero())
                    _timerValue->setText(Core::TimeConverter::ToCountdown(left));
            })
            .AddTo(_setupSubscriptions);
    _offer = _diamondPackService->GetCurrentOffer();
    if (!_offer) return;
    ViewSupport::SetupRewards(_rewardViewHolders, _offer->GetRewards());
    // No store gives the same empty price as a product without one, and either way the button is
    // disabled, so a click cannot start a purchase.
    const std::string price = _purchaseService ? _purchaseService->GetPrice(_offer->skuBase) : "";
    if (_buyButton) _buyButton->setInteractable(!price.empty());
    if (_priceValue) _priceValue->setText(price);
}

// The close button is switched along with the buy button, so the player cannot close the window
// with it while a purchase is pending.
void DiamondPackOfferWindow::SetButtonsInteractable(bool interactable) {
    if (_buyButton) _buyButton->setInteractable(interactable);
    if (platform::ui::Button* close = closeButton()) close->setInteractable(interactable);
}

task::Task<void> DiamondPackOfferWindow::Buy(platform::scene::Ref<DiamondPackOfferWindow> self,
                                             std::shared_ptr<IDiamondPackOfferService> diamondPack,
                                             std::shared_ptr<Core::IWindowService> windows,
                                             DiamondPackOfferBalanceData offer, std::string openSource) {
    // Passes a copy of the bundle, as it is needed again for the grant.
    const bool bought = co_await diamondPack->TryPurchase(offer, "DiamondPackOfferWindow", std::move(openSource));
    if (!bought) {
        // Undoes the click's lock so that the player can try again. The window may have gone
        // during the purchase, and then there is nothing to restore.
        if (DiamondPackOfferWindow* window = self.get()) {
            window->_isBuying = false;
            window->SetButtonsInteractable(true);
        }
        co_return;
    }
    // Captures the service pointer and the bundle by value, so the grant still works after the
    // window is destroyed.
    std::function<void()> grant = [=] { diamondPack->GrantOffer(offer, true); };
    // Registered before the close starts, so the bundle's promise already exists when the helper
    // takes over.
    auto bundle = diamondPack->RegisterOffer(offer);
    co_await ViewSupport::CloseThenGrant<DiamondPackOfferWindowData>(self, std::move(windows), std::move(bundle), std::move(grant));
}

// --- badge ---

DiamondPackOfferBadge::DiamondPackOfferBadge(platform::scene::ComponentSettings& settings)
    : _buttonPath(settings.GetString("button", "")), _timerTextPath(settings.GetString("timerText", "")) {}

void DiamondPackOfferBadge::Awake() {
    BadgeView::Awake();
    _button = FindComponentAt<platform::ui::Button>(node(), _buttonPath);
    _timerText = FindComponentAt<platform::ui::Text>(node(), _timerTextPath);
}

void DiamondPackOfferBadge::Construct(di::Resolver& resolver) {
    BadgeView::Construct(resolver);
    Construct(resolver.Resolve<IDiamondPackOfferService>());
}

void DiamondPackOfferBadge::SetupBadge() {
    // The service is needed by the steps below without further checks, so a badge that was not
    // constructed fails here at once.
    if (!_diamondPackService) throw std::logic_error("DiamondPackOfferBadge: no diamond pack service");
    // A holder sets badges up in an inactive staging node, before they wake.
    if (!_button) _button = FindComponentAt<platform::ui::Button>(node(), _buttonPath);
    if (!_timerText) _timerText = FindComponentAt<platform::ui::Text>(node(), _timerTextPath);
    if (_button)
        Core::ReactiveEx::OnClickThrottleRx(_button->OnClickAsObservable(), 0.2)
            .Subscribe(Guard<rx::Unit>(
                [this](const rx::Unit&) {
                    PlaySound("ClickClip");
                    // This source is not "auto", so the window is queued as an ordinary event and
                    // opens even when the price is missing.
                    _diamondPackService->ShowWindowEnqueue("badge_click");
                },
                "click"))
            .AddTo(collector());
    // Repeated equal values are filtered out, so the timer is not subscribed to again without a
    // change of state.
    _diamondPackService->isDiamondPackActiveRx()
        .AsObservable()
        .DistinctUntilChanged()
        .Subscribe(Guard<bool>([this](bool) { UpdateState(); }, "state"))
        .AddTo(collector());
}

void DiamondPackOfferBadge::UpdateState() {
    // Reads the current value instead of taking it as an argument, so the node follows the
    // property itself.
    const bool shown = _diamondPackService->isDiamondPackActiveRx().Value();
    node().SetActive(shown);
    if (shown) SetupTimer();
}

void DiamondPackOfferBadge::SetupTimer() {
    // Comes first so that an old subscription is gone even when there is no timer. It is held
    // apart from collector() because it is renewed each time the badge is shown, while the others
    // last.
    _timerCollector.Dispose();
    Core::TimerV2* timer = _diamondPackService->timer();
    if (!timer) return;
    _timerCollector = timer->leftTimeRx().AsObservable().Subscribe(Guard<Core::TimeSpan>(
        [this](const Core::TimeSpan& left) {
            // Leaves the text alone once the run has ended, since the badge is being hidden then.
            if (_timerText && _diamondPackService->isDiamondPackActiveRx().Value())
                _timerText->setText(Core::TimeConverter::ToCountdown(left));
        },
        "timer"));
}

bool RegisterDiamondPackComponents(platform::scene::ComponentRegistry& registry) {
    // The && stops at the first failure: if the window cannot be registered, the badge is not
    // tried and the result is false.
    return registry.Register<DiamondPackOfferWindow>("DiamondPackOfferWindow") &&
           registry.Register<DiamondPackOfferBadge>("DiamondPackOfferBadge");
}

} // namespace Orchardy::Scripts::Promotions
