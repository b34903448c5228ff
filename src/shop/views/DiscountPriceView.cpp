/*
 * Shows or removes a discount on a card's price texts, along with the old price and the percent
 * tag. Setup remembers the hosts' base texts and places, subscribes to the promotion's active
 * state and calls Refresh, which redraws everything from those saved values. The card must write
 * its normal prices before calling Setup. Without a discount service the hosts simply show their
 * base prices.
 */
#include "shop/views/DiscountPriceView.h"

#include "shop/discount/ShopDiscountService.h"
#include "shop/purchases/IPurchaseService.h"

#include "platform/di/Resolver.h"
#include "platform/scene/ComponentSettings.h"
#include "platform/scene/Node.h"
#include "platform/scene/NodeLookup.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/LayoutRebuilder.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include <fmt/format.h>

namespace Orchardy::Scripts::Shop {

namespace {

platform::ui::RectTransform* RectOf(platform::ui::Text* text) {
    return text ? text->node().GetComponent<platform::ui::RectTransform>() : nullptr;
}

} // namespace

DiscountPriceView::DiscountPriceView(platform::scene::ComponentSettings& settings)
    : _oldPricePath(settings.GetString("oldPrice", "")),
      _oldPriceGroupPath(settings.GetString("oldPriceGroup", "")),
      _oldPriceTextPath(settings.GetString("oldPriceText", "")),
      _tagPath(settings.GetString("tag", "")),
      _tagTextPath(settings.GetString("tagText", "")),
      _oldPriceAlpha(settings.GetFloat("oldPriceAlpha", 0.6f)),
      _discountedPriceOffset(settings.GetVector2("discountedPriceOffset", {0, -14})) {}

void DiscountPriceView::Construct(di::Resolver& resolver) {
    InnerView::Construct(resolver);
    // Optional here: discounts (no store); purchases (no store).
    Construct(resolver.TryResolve<IShopDiscountService>(), resolver.TryResolve<IPurchaseService>());
}

void DiscountPriceView::Construct(std::shared_ptr<IShopDiscountService> discounts, std::shared_ptr<IPurchaseService> purchases) {
    _discounts = std::move(discounts);
    _purchases = std::move(purchases);
}

void DiscountPriceView::Awake() {
    InnerView::Awake();
    using platform::scene::FindComponentAt;
    _oldPrice = _oldPricePath.empty() ? nullptr : node().Find(_oldPricePath);
    _tag = _tagPath.empty() ? nullptr : node().Find(_tagPath);
    _oldPriceGroup = FindComponentAt<platform::ui::CanvasGroup>(node(), _oldPriceGroupPath);
    _oldPriceText = FindComponentAt<platform::ui::Text>(node(), _oldPriceTextPath);
    _tagText = FindComponentAt<platform::ui::Text>(node(), _tagTextPath);
}

void DiscountPriceView::OnDestroy() {
    // This subscription is held outside the collector and its callback uses this view, so it is
    // ended here by hand.
    _activeSubscription.Dispose();
    InnerView::OnDestroy();
}

void DiscountPriceView::Setup(std::string skuBase, std::vector<platform::ui::Text*> hostPriceTexts) {
    _skuBase = std::move(skuBase);
    // Two hosts on the first call store two places; a second call with two hosts keeps them, and a
    // call with three reads all places again.
    const bool hostsChanged = _hostBasePositions.empty() || _hostBasePositions.size() != hostPriceTexts.size();
    _hostPriceTexts.clear();
    _hostBasePrices.clear();
    if (hostsChanged) _hostBasePositions.clear();
    for (platform::ui::Text* host : hostPriceTexts) {
        // The three host lists share one index, so a null host still gets an empty price and a
        // zero place.
        _hostPriceTexts.emplace_back(host);
        _hostBasePrices.push_back(host ? host->text() : std::string());
        if (!hostsChanged) continue;
        platform::ui::RectTransform* rect = RectOf(host);
        _hostBasePositions.push_back(rect ? rect->anchoredPosition() : platform::Vector2{});
    }
    // The old subscription ends first, so repeated Setup calls don't pile up listeners. Skip(1)
    // leaves out the current state because Refresh is called directly below, which also covers a
    // missing discount service.
    _activeSubscription.Dispose();
    if (_discounts)
        _activeSubscription = _discounts->isActiveRx().AsObservable().DistinctUntilChanged().Skip(1).Subscribe(
            [this](const bool&) { Refresh(); });
    Refresh();
}

// Can be called any number of times, since it works from the saved base values and not from what
// the hosts show now.
void DiscountPriceView::Refresh() {
    ShopDiscountOverrideBalanceData discount;
    const bool found = _discounts && _discounts->TryGetDiscount(_skuBase, discount);
    _isDiscountShown = found;
    if (_oldPrice) _oldPrice->SetActive(found);
    if (_tag) _tag->SetActive(found);
    std::string newPrice;
    if (found) {
        if (_oldPriceGroup) _oldPriceGroup->alpha = _oldPriceAlpha;
        if (_oldPriceText) {
            _oldPriceText->setText(_purchases ? _purchases->GetPrice(_skuBase) : std::string());
            // Laid out at once, so the rect fits the new text without waiting for the next layout
            // pass.
            if (auto* rect = _oldPriceText->node().GetComponent<platform::ui::RectTransform>())
                platform::ui::LayoutRebuilder::ForceRebuildLayoutImmediate(*rect);
        }
        if (_tagText) _tagText->setText(fmt::format("-{0}%", discount.discountPercent));
        if (_purchases) newPrice = _purchases->GetPrice(discount.skuDiscount);
    }
    for (size_t i = 0; i < _hostPriceTexts.size(); ++i) {
        platform::ui::Text* host = _hostPriceTexts[i].get();
        if (!host) continue;
        // The new price is empty without a discount, without a purchase service or when the store
        // returns no price for the discounted SKU; the host then shows its base price and not a
        // blank.
        host->setText(!newPrice.empty() ? newPrice : _hostBasePrices[i]);
        platform::ui::RectTransform* rect = RectOf(host);
        if (!rect || i >= _hostBasePositions.size()) continue;
        // The offset is added to the saved place: base (10, 20) with offset (0, -14) gives (10, 6)
        // on every refresh, where adding to the current place would sink the text further each
        // time.
        rect->setAnchoredPosition(found ? _hostBasePositions[i] + _discountedPriceOffset : _hostBasePositions[i]);
    }
}

} // namespace Orchardy::Scripts::Shop
