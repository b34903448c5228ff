/*
 * Fills the cards that sell a bundle of rewards for real money and runs the purchase behind their
 * button. Template paths read by the constructor become widgets in Awake, Construct supplies the
 * services, and Setup then fills the card from both. The shop's own card looks up its offer and
 * counter by id, passes SKU and rewards to SetupBundle, and binds the button to PurchaseAsync.
 * Services and widgets may be null, so they are tested before use. The active flag is the card's
 * signal to the carousel, which lists a card while the flag is true.
 */
#include "shop/views/BundleOfferView.h"

#include "shop/IShopService.h"
#include "shop/model/MagicBundlesBalance.h"
#include "shop/model/ShopSaveData.h"
#include "shop/purchases/IPurchaseService.h"
#include "shop/views/DiscountPriceView.h"
#include "shop/views/ShopViewTexts.h"

#include "core/extensions/utils/ReactiveUtils.h"
#include "core/time/IReadOnlyTimer.h"
#include "rewards/presentation/RewardViewHolder.h"
#include "core/reporting/DebugExtension.h"
#include "ui/windows/WindowPresentation.h"

#include "platform/core/Log.h"
#include "platform/di/Resolver.h"
#include "platform/scene/ComponentSettings.h"
#include "platform/scene/NodeLookup.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

#include <fmt/format.h>

namespace Orchardy::Scripts::Shop {

BundleOfferView::BundleOfferView(platform::scene::ComponentSettings& settings)
    : _buyButtonPath(settings.GetString("buyButton", "")),
      _priceTextPath(settings.GetString("priceText", "")),
      _priceInactiveTextPath(settings.GetString("priceInactiveText", "")),
      _discountPath(settings.GetString("discount", "")),
      _timerIconPath(settings.GetString("timerIcon", "")),
      _timerTextPath(settings.GetString("timerText", "")),
      _availableTextPath(settings.GetString("availableText", "")),
      _rewardHolderPaths(Core::WindowPresentation::ReadPaths(settings, "bundleRewardViewHolders")) {}

BundleOfferView::~BundleOfferView() = default;

void BundleOfferView::Construct(di::Resolver& resolver) {
    InnerView::Construct(resolver);
    // Optional here: purchases (no store).
    Construct(resolver.TryResolve<IPurchaseService>());
}

void BundleOfferView::Construct(std::shared_ptr<IPurchaseService> purchases) { _purchases = std::move(purchases); }

void BundleOfferView::Awake() {
    InnerView::Awake();
    using platform::scene::FindComponentAt;
    _buyButton = FindComponentAt<platform::ui::Button>(node(), _buyButtonPath);
    _priceText = FindComponentAt<platform::ui::Text>(node(), _priceTextPath);
    _priceInactiveText = FindComponentAt<platform::ui::Text>(node(), _priceInactiveTextPath);
    _discount = FindComponentAt<DiscountPriceView>(node(), _discountPath);
    // The icon is a plain node, not a component, so it is looked up directly; an empty path means
    // the template has none.
    _timerIcon = _timerIconPath.empty() ? nullptr : node().Find(_timerIconPath);
    _timerText = FindComponentAt<platform::ui::Text>(node(), _timerTextPath);
    _availableText = FindComponentAt<platform::ui::Text>(node(), _availableTextPath);
    // A null result is pushed as well, so holder i keeps matching reward i in SetupBundle even
    // when a path finds nothing.
    for (const std::string& path : _rewardHolderPaths)
        _bundleRewardViewHolders.push_back(FindComponentAt<Rewards::RewardViewHolder>(node(), path));
}

void BundleOfferView::Show() {
    InnerView::Show();
    _isActiveRx.SetValue(true);
}

void BundleOfferView::Hide() {
    InnerView::Hide();
    // BundleSectionView listens to this flag and rebuilds its list of cards on sale, so hiding a
    // card also takes it out of the carousel's paging.
    _isActiveRx.SetValue(false);
}

void BundleOfferView::SetupBundle(const std::string& sku, const std::vector<Rewards::RewardData>& rewards) {
    for (size_t i = 0; i < _bundleRewardViewHolders.size(); ++i) {
        Rewards::RewardViewHolder* holder = _bundleRewardViewHolders[i];
        if (!holder) continue;
        // With four holders and three rewards, indices 0 to 2 are filled and holder 3 hides.
        if (i < rewards.size()) holder->Setup(rewards[i]);
        else holder->Hide();
    }
    const std::string price = _purchases ? _purchases->GetPrice(sku) : std::string();
    if (_priceText) _priceText->setText(price);
    if (_priceInactiveText) _priceInactiveText->setText(price);
    // Must come after both setText calls: DiscountPriceView reads the hosts' current texts as the
    // base prices it restores when a discount ends. Called earlier, it would save whatever the
    // texts showed before, possibly a discounted price.
    if (_discount) _discount->Setup(sku, {_priceText, _priceInactiveText});
}

ShopBundleOfferView::ShopBundleOfferView(platform::scene::ComponentSettings& settings)
    : BundleOfferView(settings), _bundleOfferId(settings.GetString("bundleOfferId", "")) {}

void ShopBundleOfferView::Construct(di::Resolver& resolver) {
    BundleOfferView::Construct(resolver);
    // Optional here: the shop (it needs the tables, the window inputs and the field content).
    _shop = resolver.TryResolve<IShopService>();
}

void ShopBundleOfferView::Construct(std::shared_ptr<IShopService> shop, std::shared_ptr<IPurchaseService> purchases) {
    BundleOfferView::Construct(std::move(purchases));
    _shop = std::move(shop);
}

void ShopBundleOfferView::Setup() {
    BundleOfferView::Setup();
    const ShopBundleOfferData* counter = _shop ? _shop->GetShopBundleOfferData(_bundleOfferId) : nullptr;
    const Data::MagicBundleOfferData* offer = _shop ? _shop->GetMagicBundleOffer(_bundleOfferId) : nullptr;
    // A null shop leaves both pointers null, so past this check the shop, the offer and the
    // purchase service can be used without further tests. An empty price also hides the card, as
    // there would be nothing to show on the button. A counter at zero does not: the card stays and
    // loses just its button.
    if (!counter || !offer || !purchases() || purchases()->GetPrice(offer->skuBase).empty()) {
        Hide();
        return;
    }
    SetupBundle(offer->skuBase, offer->GetRewards());
    if (buyButton())
        Core::Utils::ReactiveUtils::BindClick(*buyButton(), [this] {
            // No guard of its own: the purchase service refuses a second request while one is open.
            PlaySound("ClickClip");
            // The task gets a Ref and not the bare pointer, because the card can be destroyed
            // while the store request is still open.
            Core::DebugExtension::ForgetWithReport(PurchaseAsync(platform::scene::Ref<ShopBundleOfferView>(this)));
        }).AddTo(collector());
    if (timerText() && _shop->dailyResetTimer())
        _shop->dailyResetTimer()->leftTimeRx().Subscribe([this](const Core::TimeSpan& left) {
            // Zero or negative time is not written, so the text keeps its last countdown until the
            // timer runs again.
            if (left > Core::TimeSpan::zero()) timerText()->setText(ShopViewTexts::Countdown(left));
        }).AddTo(collector());
    UpdateAvailability();
    // Raised last, when the card is fully filled, since a listener may react to the flag at once.
    SetActiveFlag(true);
}

void ShopBundleOfferView::UpdateAvailability() {
    const ShopBundleOfferData* counter = _shop ? _shop->GetShopBundleOfferData(_bundleOfferId) : nullptr;
    const int left = counter ? counter->countLeft : 0;
    if (availableText()) availableText()->setText(fmt::format("Available {0}/{1}", left, counter ? counter->countTotal : 0));
    // With one of three left the text reads "Available 1/3"; after that purchase it reads
    // "Available 0/3" and the button's node is switched off.
    if (buyButton()) buyButton()->node().SetActive(left > 0);
}

task::Task<void> ShopBundleOfferView::PurchaseAsync(platform::scene::Ref<ShopBundleOfferView> self) {
    if (!self || !self->_shop || !self->purchases()) co_return;
    // Bought is bought: the grant goes on when the card is gone meanwhile.
    auto shop = self->_shop;
    // Shop, purchases and offer id are copied into the coroutine, so nothing after the wait has to
    // reach them through the card.
    auto purchases = self->purchasesShared();
    const std::string offerId = self->_bundleOfferId;
    const Data::MagicBundleOfferData* found = shop->GetMagicBundleOffer(offerId);
    if (!found) co_return;
    // Copied by value: the grant after the wait then doesn't depend on a pointer obtained before
    // it.
    const Data::MagicBundleOfferData offer = *found;
    task::Task<bool> request = purchases->RealMoneyPurchase(offer.skuBase, PurchaseAnalyticData{kPlacement, kWindowName, kWindowSource});
    const bool bought = co_await std::move(request);
    if (!bought) co_return;
    // Looked up after the wait for the same reason, and it may be null if the offer has no
    // counter.
    ShopBundleOfferData* counter = shop->GetShopBundleOfferData(offerId);
    // Taken before the grant and given back if the grant fails: 2 left becomes 1, then 2 again.
    // The card is refreshed after both changes, provided it still exists.
    if (counter) counter->countLeft -= 1;
    if (self) self->UpdateAvailability();
    if (shop->GrantMagicBundle(offer)) co_return;
    // The order stays with the store and comes back as a late delivery,
    // which takes its own one from the counter.
    purchases->ReportGrantFailed(offer.skuBase);
    if (counter) counter->countLeft += 1;
    if (self) self->UpdateAvailability();
}

} // namespace Orchardy::Scripts::Shop
