/*
 * Shows the No-Ads bundle with its price and runs its purchase. A set-up without an offer or a
 * store price hides the card; otherwise it fills the reward slots and subscribes to the button.
 * The price comes from the purchase service, but buying and granting go through the interstitial
 * service. The button's interactable state doubles as the lock that stops a second purchase while
 * one is running.
 */
#include "shop/views/NoAdsOfferView.h"

#include "shop/IInterstitialService.h"
#include "shop/purchases/IPurchaseService.h"
#include "shop/views/DiscountPriceView.h"

#include "rewards/presentation/RewardViewHolder.h"
#include "core/reporting/DebugExtension.h"
#include "core/reporting/ReactiveEx.h"
#include "ui/windows/WindowPresentation.h"

#include "platform/di/Resolver.h"
#include "platform/scene/ComponentSettings.h"
#include "platform/scene/NodeLookup.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace Orchardy::Scripts::Shop {

NoAdsOfferView::NoAdsOfferView(platform::scene::ComponentSettings& settings)
    : _buyButtonPath(settings.GetString("buyButton", "")),
      _priceTextPath(settings.GetString("priceText", "")),
      _discountPath(settings.GetString("discount", "")),
      _rewardHolderPaths(Core::WindowPresentation::ReadPaths(settings, "rewardViewHolders")) {}

NoAdsOfferView::~NoAdsOfferView() = default;

void NoAdsOfferView::Construct(di::Resolver& resolver) {
    InnerView::Construct(resolver);
    // Optional here: adverts (no ad platform); purchases (no store).
    Construct(resolver.TryResolve<IInterstitialService>(), resolver.TryResolve<IPurchaseService>());
}

// Either service may be null: without purchases the card hides for lack of a price, and without
// interstitials a click does nothing.
void NoAdsOfferView::Construct(std::shared_ptr<IInterstitialService> interstitials, std::shared_ptr<IPurchaseService> purchases) {
    _interstitials = std::move(interstitials);
    _purchases = std::move(purchases);
}

void NoAdsOfferView::Awake() {
    InnerView::Awake();
    using platform::scene::FindComponentAt;
    _buyButton = FindComponentAt<platform::ui::Button>(node(), _buyButtonPath);
    _priceText = FindComponentAt<platform::ui::Text>(node(), _priceTextPath);
    _discount = FindComponentAt<DiscountPriceView>(node(), _discountPath);
    for (const std::string& path : _rewardHolderPaths)
        _rewardViewHolders.push_back(FindComponentAt<Rewards::RewardViewHolder>(node(), path));
}

// Unwraps the optional and hands a present offer to the overload that does the work.
void NoAdsOfferView::Setup(const std::optional<NoAdsOfferBalanceData>& data) {
    if (!data) {
        Hide();
        return;
    }
    Setup(*data);
}

void NoAdsOfferView::Setup(const NoAdsOfferBalanceData& data) {
    // Checked before the base set-up, so an offer that can't be priced leaves no new subscriptions
    // behind.
    const std::string price = _purchases ? _purchases->GetPrice(data.skuBase) : std::string();
    if (price.empty()) {
        Hide();
        return;
    }
    InnerView::Setup(data);
    const auto& rewards = data.GetRewards();
    for (size_t i = 0; i < _rewardViewHolders.size(); ++i) {
        Rewards::RewardViewHolder* holder = _rewardViewHolders[i];
        if (!holder) continue;
        // Slots beyond the bundle are switched off: three holders and two rewards leave the last
        // one hidden. Rewards beyond the holders aren't shown.
        holder->node().SetActive(i < rewards.size());
        if (i < rewards.size()) holder->Setup(rewards[i]);
    }
    if (_priceText) _priceText->setText(price);
    if (_discount) _discount->Setup(data.skuBase, {_priceText});
    if (!_buyButton) return;
    // Also unlocks a button left disabled by an earlier successful purchase.
    _buyButton->setInteractable(true);
    Core::ReactiveEx::OnClickThrottleRx(_buyButton->OnClickAsObservable(), 0.2)
        .Subscribe([this](const rx::Unit&) {
            // The throttle alone would let a click through while the store is still busy, so the
            // button is tested and disabled before the request starts.
            if (!_interstitials || !_buyButton->interactable()) return;
            _buyButton->setInteractable(false);
            PlaySound("ClickClip");
            Core::DebugExtension::ForgetWithReport(PurchaseAsync(platform::scene::Ref<NoAdsOfferView>(this)));
        })
        .AddTo(collector());
}

// Expects a living card with an interstitial service, which the click handler ensures.
task::Task<void> NoAdsOfferView::PurchaseAsync(platform::scene::Ref<NoAdsOfferView> self) {
    // Held separately so the grant still happens if the card is destroyed during the payment.
    auto interstitials = self->_interstitials;
    task::Task<bool> request = interstitials->TryPurchaseNoAdsOffer(kWindowName, kOpenSource);
    const bool bought = co_await std::move(request);
    if (bought) {
        // Listeners hear of the success before the grant is made, and only while the card exists.
        if (self) self->_onPurchaseSucceeded.OnNext(rx::Unit{});
        interstitials->GrantNoAdsOffer();
        co_return;
    }
    // A failed or cancelled purchase unlocks the button for another try; after a success it stays
    // disabled until the next set-up.
    if (self && self->_buyButton) self->_buyButton->setInteractable(true);
}

} // namespace Orchardy::Scripts::Shop
