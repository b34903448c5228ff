/*
 * Shows the starter pack in three places, a window, a card in the shop and a badge, each following
 * the same service's flags and countdown. Paths come from the component settings, nodes are looked
 * up from them, services arrive through Construct, and the setup methods then bind the buttons and
 * subscriptions. The window and the card buy through static coroutines that hold a Ref to the view
 * and shared pointers to the services. A view destroyed during payment therefore does not stop the
 * grant.
 */
#include "promotions/starter_pack/StarterPackViews.h"

#include "core/extensions/utils/ReactiveUtils.h"
#include "core/time/TimeConverter.h"
#include "core/time/TimerV2.h"
#include "data/localization/LocalizationUtils.h"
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
#include "shop/views/DiscountPriceView.h"
#include "core/reporting/DebugExtension.h"
#include "ui/views/ViewKey.h"
#include "ui/windows/IWindowService.h"

namespace Orchardy::Scripts::Promotions {

using platform::scene::FindComponentAt;

namespace {

// Serves both ways the window reaches this text: no timer at all, and a timer that has run down to
// zero.
std::string LastChanceText() {
    return Core::LocalizationUtils::GetLocalizedStringOr("starter_pack_last_chance", StarterPackWindow::kLastChance);
}

} // namespace

// --- window ---

StarterPackWindow::StarterPackWindow(platform::scene::ComponentSettings& settings)
    : WindowWithCloseButton(settings),
      _buyButtonPath(settings.GetString("buyButton", "")),
      _priceValuePath(settings.GetString("priceValue", "")),
      _timerValuePath(settings.GetString("timerValue", "")),
      _discountPath(settings.GetString("discount", "")),
      _rewardViewHolderPaths(ViewSupport::Paths(settings, "rewardViewHolders")) {}

// Optional parts of the layout may be missing, so every later use of these components is behind a
// null check.
void StarterPackWindow::Awake() {
    WindowWithCloseButton::Awake();
    _buyButton = FindComponentAt<platform::ui::Button>(node(), _buyButtonPath);
    _priceValue = FindComponentAt<platform::ui::Text>(node(), _priceValuePath);
    _timerValue = FindComponentAt<platform::ui::Text>(node(), _timerValuePath);
    _discount = FindComponentAt<Shop::DiscountPriceView>(node(), _discountPath);
    _rewardViewHolders = ViewSupport::Holders(node(), _rewardViewHolderPaths);
}

void StarterPackWindow::Construct(di::Resolver& resolver) {
    WindowWithCloseButton::Construct(resolver);
    // Optional here: purchases (no store).
    Construct(resolver.TryResolve<Shop::IPurchaseService>(), resolver.Resolve<IStarterPackService>());
}

void StarterPackWindow::Construct(std::shared_ptr<Shop::IPurchaseService> purchases,
                                  std::shared_ptr<IStarterPackService> starterPack) {
    _purchaseService = std::move(purchases);
    _starterPackService = std::move(starterPack);
}

// Binds the button, the countdown and the price for one opening. It can run again on the same
// window, as the previous subscriptions are cleared first; otherwise one tap would start several
// purchases.
void StarterPackWindow::Setup(const StarterPackWindowData& data) {
    WindowWithCloseButton::Setup(data);
    _openSource = data.openSource;
    _setupSubscriptions.Clear();
    if (!_starterPackService) return;
    if (_buyButton)
        Core::Utils::ReactiveUtils::BindClick(*_buyButton, [this] {
            // The offer is read at the moment of the tap, because _offer is assigned only further
            // down, after the binding.
            if (!_offer || !_starterPackService) return;
            // Disabled before the purchase starts, so a second tap cannot launch another; Buy
            // restores the button if the purchase fails.
            _buyButton->setInteractable(false);
            PlaySound("ClickClip");
            Core::DebugExtension::ForgetWithReport(
                Buy(this, _starterPackService, windowService(), *_offer, _openSource));
        }).AddTo(_setupSubscriptions);
    SetupTimer();
    // The window sells the full bundle whatever the period, while the shop card asks for the
    // bundle of the current one.
    _offer = _starterPackService->GetFullOffer();
    // Stays empty when there is no offer, no store or no price for the product, and all three
    // cases are then treated alike.
    const std::string price = _offer && _purchaseService ? _purchaseService->GetPrice(_offer->skuBase) : "";
    // A pack already bought (the window opened again from a queue or a badge
    // tapped as the purchase landed) is not for sale a second time.
    if (_buyButton)
        _starterPackService->isStarterPackActive()
            .Subscribe([this, priced = !price.empty()](bool active) {
                // The price is judged once at setup while the active flag is followed live, so a
                // purchase made elsewhere disables the button of a window that is still open.
                if (_buyButton) _buyButton->setInteractable(priced && active);
            })
            .AddTo(_setupSubscriptions);
    // Without a price there is nothing to sell: the template's art stays.
    if (price.empty()) return;
    // The offer can be dereferenced here, because a price that is not empty can only have come
    // from an existing offer.
    ViewSupport::SetupRewards(_rewardViewHolders, _offer->GetRewards());
    if (_priceValue) _priceValue->setText(price);
    if (_discount && _priceValue) _discount->Setup(_offer->skuBase, {_priceValue.get()});
}

// A null timer means no timed period has run in this launch, so the last-chance text is fixed.
// Otherwise the text follows the countdown: one second left still shows as time, and zero switches
// to last chance.
void StarterPackWindow::SetupTimer() {
    if (!_timerValue) return;
    Core::TimerV2* timer = _starterPackService->timer();
    if (!timer) {
        _timerValue->setText(LastChanceText());
        return;
    }
    timer->leftTimeRx()
        .AsObservable()
        .Subscribe([this](const Core::TimeSpan& left) {
            if (!_timerValue) return;
            _timerValue->setText(left > Core::TimeSpan::zero() ? Core::TimeConverter::ToCountdown(left) : LastChanceText());
        })
        .AddTo(_setupSubscriptions);
}

// Static and given everything by value, because the window may close while the store is working.
// The window is looked up through self only after the await, and the grant does not depend on
// finding it.
task::Task<void> StarterPackWindow::Buy(platform::scene::Ref<StarterPackWindow> self,
                                        std::shared_ptr<IStarterPackService> starterPack,
                                        std::shared_ptr<Core::IWindowService> windows, StarterPackOfferData offer,
                                        std::string openSource) {
    Shop::PurchaseAnalyticData analytics{"StarterPackWindow", "StarterPackWindow", std::move(openSource)};
    const bool bought = co_await starterPack->TryPurchaseStarterPack(offer.skuBase, std::move(analytics));
    if (!bought) {
        // False also covers a pack that was already bought, so the button follows the active flag
        // instead of simply being enabled again.
        if (StarterPackWindow* window = self.get())
            if (window->_buyButton) window->_buyButton->setInteractable(starterPack->isStarterPackActive().Value());
        co_return;
    }
    // Captures by value, so the function owns its service pointer and offer and stays usable if
    // called after this coroutine has ended.
    std::function<void()> grant = [=] { starterPack->GrantStarterPack(offer, true); };
    auto bundle = starterPack->RegisterStarterPack(offer);
    co_await ViewSupport::CloseThenGrant<StarterPackWindowData>(self, std::move(windows), std::move(bundle), std::move(grant));
}

// --- shop card ---

void StarterPackBundleOfferView::Construct(di::Resolver& resolver) {
    BundleOfferView::Construct(resolver);
    // Optional here: the starter pack (a shop over a container of its own, a test's, shows no card: the game always
    // binds it).
    _starterPackService = resolver.TryResolve<IStarterPackService>();
}

void StarterPackBundleOfferView::Construct(std::shared_ptr<IStarterPackService> starterPack,
                                           std::shared_ptr<Shop::IPurchaseService> purchases) {
    BundleOfferView::Construct(std::move(purchases));
    _starterPackService = std::move(starterPack);
}

// Picks the bundle once, by the period at this moment. If the countdown ends while the card is
// shown, only its timer and text change; _offer stays the same until the next Setup.
void StarterPackBundleOfferView::Setup() {
    BundleOfferView::Setup();
    _offer = _starterPackService ? _starterPackService->GetStarterPackOffer() : std::nullopt;
    // A card without an offer, a store or a price has nothing to sell and is hidden before
    // anything is bound.
    if (!_offer || !purchases() || purchases()->GetPrice(_offer->skuBase).empty()) {
        Hide();
        return;
    }
    SetupBundle(_offer->skuBase, _offer->GetRewards());
    SetupStarterPackOffer();
    if (buyButton()) {
        // A press disables the button, so a card that is set up again has to enable it first.
        buyButton()->setInteractable(true);
        Core::Utils::ReactiveUtils::BindClick(*buyButton(), [this] { BuyButtonPressed(); }).AddTo(collector());
    }
}

// Shows the card only for an active pack, with the timer prepared before it becomes visible. The
// subscription hides the card but does not show it again, so a hidden card needs another Setup to
// return.
void StarterPackBundleOfferView::SetupStarterPackOffer() {
    if (!_starterPackService->isStarterPackActive().Value()) {
        Hide();
        return;
    }
    SetupTimer();
    if (availableText())
        availableText()->setText(Core::LocalizationUtils::GetLocalizedStringOr("starter_pack_available", "Available 1/1"));
    Show();
    // Bought from its window (or ended) while the shop stays open: the card
    // goes with it instead of offering a pack the player already has.
    _starterPackService->isStarterPackActive()
        .Subscribe([this](bool active) {
            if (!active) Hide();
        })
        .AddTo(collector());
}

void StarterPackBundleOfferView::SetupTimer() {
    Core::TimerV2* timer = _starterPackService->timer();
    const bool simplified = _starterPackService->isStarterPackSimplified().Value();
    // In the last-chance period there is no deadline to show. The flag is tested besides the
    // pointer because the timer object outlives its own countdown.
    if (simplified || !timer) {
        if (timerIcon()) timerIcon()->SetActive(false);
        if (timerText()) timerText()->node().SetActive(false);
        return;
    }
    // Turned on explicitly, since an earlier Setup may have hidden both.
    if (timerIcon()) timerIcon()->SetActive(true);
    if (timerText()) timerText()->node().SetActive(true);
    timer->leftTimeRx()
        .AsObservable()
        .Subscribe([this](const Core::TimeSpan& left) {
            // Zero is not written here, so this handler cannot replace the last-chance text with
            // an empty countdown, whichever of the two handlers runs last.
            if (timerText() && left > Core::TimeSpan::zero())
                timerText()->setText(Core::TimeConverter::ToCountdown(left));
        })
        .AddTo(collector());
    timer->onTimerEndRx()
        .Subscribe([this](const rx::Unit&) {
            // An inactive pack has been bought and its card hidden, so the last-chance text would
            // be wrong for it.
            if (!_starterPackService->isStarterPackActive().Value()) return;
            if (timerIcon()) timerIcon()->SetActive(false);
            if (timerText())
                timerText()->setText(Core::LocalizationUtils::GetLocalizedStringOr("starter_pack_card_last_chance",
                                                                                   "Last chance!"));
        })
        .AddTo(collector());
}

void StarterPackBundleOfferView::BuyButtonPressed() {
    if (!_offer || !_starterPackService) return;
    // Blocks a second press while the payment runs. The coroutine gets its own copy of the offer,
    // so a new Setup in the meantime does not change what is bought and granted.
    if (buyButton()) buyButton()->setInteractable(false);
    PlaySound("ClickClip");
    Core::DebugExtension::ForgetWithReport(Buy(this, _starterPackService, *_offer));
}

task::Task<void> StarterPackBundleOfferView::Buy(platform::scene::Ref<StarterPackBundleOfferView> self,
                                                 std::shared_ptr<IStarterPackService> starterPack,
                                                 StarterPackOfferData offer) {
    Shop::PurchaseAnalyticData analytics{kPlacement, kWindowName, kWindowSource};
    const bool bought = co_await starterPack->TryPurchaseStarterPack(offer.skuBase, std::move(analytics));
    // Fetched after the await, since the card may have been destroyed with the shop during
    // payment; a pointer taken earlier could dangle.
    StarterPackBundleOfferView* card = self.get();
    if (!bought) {
        if (card && card->buyButton()) card->buyButton()->setInteractable(true);
        co_return;
    }
    // The card goes before the grant, and the grant runs even when no card is left. Unlike the
    // window, which passes true, the card passes false for isEnqueue.
    if (card) card->Hide();
    starterPack->GrantStarterPack(offer, false);
}

// --- badge ---

StarterPackBadge::StarterPackBadge(platform::scene::ComponentSettings& settings)
    : _buttonPath(settings.GetString("button", "")), _timerTextPath(settings.GetString("timerText", "")) {}

void StarterPackBadge::Awake() {
    BadgeView::Awake();
    _button = FindComponentAt<platform::ui::Button>(node(), _buttonPath);
    _timerText = FindComponentAt<platform::ui::Text>(node(), _timerTextPath);
}

void StarterPackBadge::Construct(di::Resolver& resolver) {
    BadgeView::Construct(resolver);
    Construct(resolver.Resolve<IStarterPackService>());
}

// Binds the tap and both flags, then applies the current state once. It may run before Awake, so
// it repeats the component lookup for whatever is still null.
void StarterPackBadge::SetupBadge() {
    // The subscriptions and UpdateState use the service without checking it, so a badge that was
    // not constructed fails here with a clear message.
    if (!_starterPackService) throw std::logic_error("StarterPackBadge: no starter pack service");
    // A holder sets badges up in an inactive staging node, before they wake.
    if (!_button) _button = FindComponentAt<platform::ui::Button>(node(), _buttonPath);
    if (!_timerText) _timerText = FindComponentAt<platform::ui::Text>(node(), _timerTextPath);
    if (_button)
        _button->OnClickAsObservable()
            .Subscribe(Guard<rx::Unit>(
                [this](const rx::Unit&) {
                    PlaySound("ClickClip");
                    // Opens the window directly and not through the service's queue, so a tap on
                    // the badge does not restart the out-of-gems reshow delay.
                    if (const auto& windows = windowService())
                        Core::DebugExtension::ForgetWithReport(windows->OpenFor(StarterPackWindowData{}, "badge_click"));
                },
                "click"))
            .AddTo(collector());
    _starterPackService->isStarterPackActive()
        .AsObservable()
        .Subscribe(Guard<bool>([this](bool) { UpdateState(); }, "state"))
        .AddTo(collector());
    _starterPackService->isStarterPackSimplified()
        .AsObservable()
        .Subscribe(Guard<bool>([this](bool) { UpdateState(); }, "simplified"))
        .AddTo(collector());
    // Sets the first state directly, so it does not depend on whether the subscriptions deliver
    // their current value at once.
    UpdateState();
}

// Visible only in the timed period: active and not simplified shows the badge, while active and
// simplified, as after the countdown, hides it. It runs on each change of either flag.
void StarterPackBadge::UpdateState() {
    const bool shown =
        _starterPackService->isStarterPackActive().Value() && !_starterPackService->isStarterPackSimplified().Value();
    node().SetActive(shown);
    if (shown) SetupTimer();
}

void StarterPackBadge::SetupTimer() {
    // UpdateState can come here several times while the badge is shown, and without this each pass
    // would add another subscription writing the same text. It has a Disposable of its own so that
    // it can be replaced without touching the rest of the collector.
    _timerSubscription.Dispose();
    Core::TimerV2* timer = _starterPackService->timer();
    if (!timer) return;
    _timerSubscription = timer->leftTimeRx().AsObservable().Subscribe(Guard<Core::TimeSpan>(
        [this](const Core::TimeSpan& left) {
            // After a purchase the flag is down, and a late tick no longer changes the text.
            if (_timerText && _starterPackService->isStarterPackActive().Value())
                _timerText->setText(Core::TimeConverter::ToCountdown(left));
        },
        "timer"));
}

// The && stops at the first failed registration, so the remaining components are then not
// registered and the result is false.
bool RegisterStarterPackComponents(platform::scene::ComponentRegistry& registry) {
    return registry.Register<StarterPackWindow>("StarterPackWindow") &&
           registry.Register<StarterPackBundleOfferView>("StarterPackBundleOfferView") &&
           registry.Register<StarterPackBadge>("StarterPackBadge");
}

} // namespace Orchardy::Scripts::Promotions
