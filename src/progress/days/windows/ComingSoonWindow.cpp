/*
 * Sells three sticker packs for coins in the window that stands in for the chores window on the
 * last story day. The window pairs its cards with a fixed offer list by position, and each card
 * runs its own purchase: it follows the coin balance to show or hide its button, spends on a
 * click, then hands over the reward. Services arrive through Construct and scene components
 * through Awake, and Setup needs both. The window and its cards publish messages for opening and
 * purchase.
 */
#include "progress/days/windows/ComingSoonWindow.h"

#include "analytics/messages/ComingSoonPackPurchasedAnalyticMessage.h"
#include "analytics/messages/ComingSoonWindowOpenedAnalyticMessage.h"
#include "rewards/currency/ICurrencyService.h"
#include "rewards/currency/ICurrencyStorage.h"
#include "rewards/records/ERewardType.h"
#include "rewards/service/IGrantRewardService.h"
#include "rewards/service/IPendingRewardService.h"
#include "core/reporting/DebugExtension.h"
#include "core/reporting/ReactiveEx.h"
#include "ui/reward_views/RewardView.h"

#include "platform/core/Log.h"
#include "platform/di/Resolver.h"
#include "platform/rx/MessageBroker.h"
#include "platform/scene/ComponentSettings.h"
#include "platform/scene/Node.h"
#include "platform/scene/NodeLookup.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

#include <nlohmann/json.hpp>

namespace Orchardy::Scripts::Progress {

namespace {

Shop::CoinOfferData Offer(const char* offerId, int32_t price, const char* packId) {
    Shop::CoinOfferData offer;
    offer.offerId = offerId;
    offer.price = price;
    offer.reward = {packId, 1, Rewards::ERewardType::StickerPack};
    return offer;
}

} // namespace

ComingSoonStickerPackOfferView::ComingSoonStickerPackOfferView(platform::scene::ComponentSettings& settings)
    : _buyButtonPath(settings.GetString("buyButton", "")),
      _priceTextPath(settings.GetString("priceText", "")),
      _disabledPriceTextPath(settings.GetString("disabledPriceText", "")),
      _rewardViewPath(settings.GetString("rewardView", "")) {}

void ComingSoonStickerPackOfferView::Construct(di::Resolver& resolver) {
    InnerView::Construct(resolver);
    _broker = resolver.Resolve<rx::MessageBroker>();
    // Optional here: progress and its grants (they need the tables and the window inputs).
    Construct(resolver.Resolve<Rewards::ICurrencyService>(), resolver.TryResolve<Rewards::IGrantRewardService>(),
              resolver.Resolve<Rewards::IPendingRewardService>());
}

// Takes the services directly and leaves the broker alone, so a card built through this overload
// alone publishes nothing.
void ComingSoonStickerPackOfferView::Construct(std::shared_ptr<Rewards::ICurrencyService> currency,
                                               std::shared_ptr<Rewards::IGrantRewardService> grants,
                                               std::shared_ptr<Rewards::IPendingRewardService> pendingRewards) {
    _currency = std::move(currency);
    _grants = std::move(grants);
    _pendingRewards = std::move(pendingRewards);
}

void ComingSoonStickerPackOfferView::Awake() {
    InnerView::Awake();
    _buyButton = platform::scene::FindComponentAt<platform::ui::Button>(node(), _buyButtonPath);
    _priceText = platform::scene::FindComponentAt<platform::ui::Text>(node(), _priceTextPath);
    _disabledPriceText = platform::scene::FindComponentAt<platform::ui::Text>(node(), _disabledPriceTextPath);
    _rewardView = platform::scene::FindComponentAt<Core::RewardView>(node(), _rewardViewPath);
}

// The component lookups may have found nothing, so each part is tested and a card lacking some of
// them still shows the rest. Without a button there is nothing to subscribe.
void ComingSoonStickerPackOfferView::Setup(const Shop::CoinOfferData& offer) {
    InnerView::Setup(offer);
    if (auto* view = _rewardView.get()) view->Setup(offer.reward);
    if (auto* text = _priceText.get()) text->setText(std::to_string(offer.price));
    if (auto* text = _disabledPriceText.get()) text->setText(std::to_string(offer.price));
    platform::ui::Button* button = _buyButton.get();
    if (!button) return;
    // Clicks are throttled because each accepted one is a purchase. The subscription captures this
    // and is therefore tied to the card's collector.
    Core::ReactiveEx::OnClickThrottleRx(button->OnClickAsObservable())
        .Subscribe([this](const rx::Unit&) { Buy(); })
        .AddTo(collector());
    if (!_currency) {
        platform::Log::Error("[ComingSoonStickerPackOfferView] no wallet; the offer cannot be bought");
        button->node().SetActive(false);
        return;
    }
    _currency->coinStorage()
        .amountRx()
        .AsObservable()
        .Subscribe([this, price = offer.price](const int32_t& coins) {
            // For the 750 offer, 749 coins hide the button and 750 show it. It follows later
            // balance changes too, including the card's own purchase.
            if (auto* buy = _buyButton.get()) buy->node().SetActive(coins >= price);
        })
        .AddTo(collector());
}

void ComingSoonStickerPackOfferView::Buy() {
    PlaySound("ClickClip");
    if (!_data || !_currency) return;
    // Payment comes first and a refusal ends the purchase, so neither a reward nor a message goes
    // out unpaid. The button's state alone isn't relied on.
    if (!_currency->coinStorage().TrySpend(_data->price, _data->offerId)) return;
    // Only one route is used, so the pack isn't handed over twice; the pending list is preferred
    // when present.
    if (_pendingRewards)
        _pendingRewards->AddReward(_data->reward);
    else if (_grants)
        Core::DebugExtension::ForgetWithReport(_grants->GrantRewards({_data->reward}, true, _data->offerId, false));
    else
        platform::Log::Error("[ComingSoonStickerPackOfferView] no grant service; '{}' was paid but not granted", _data->offerId);
    if (_broker) _broker->Publish(Analytics::AnalyticMessages::Global::ComingSoonPackPurchasedAnalyticMessage(_data->reward.id));
}

ComingSoonWindow::ComingSoonWindow(platform::scene::ComponentSettings& settings) : WindowWithCloseButton(settings) {
    // An entry that isn't a string still takes a slot, so the cards after it keep their positions
    // and with them their offers.
    if (const nlohmann::json* raw = settings.GetRaw("packsCardViews"); raw && raw->is_array())
        for (const nlohmann::json& path : *raw) _cardPaths.push_back(path.is_string() ? path.get<std::string>() : "");
}

void ComingSoonWindow::Construct(di::Resolver& resolver) {
    WindowWithCloseButton::Construct(resolver);
    _broker = resolver.Resolve<rx::MessageBroker>();
}

void ComingSoonWindow::Awake() {
    WindowWithCloseButton::Awake();
    // A lookup that finds no card is stored as well, again to keep positions aligned with the
    // offers.
    for (const std::string& path : _cardPaths) _packsCardViews.emplace_back(platform::scene::FindComponentAt<ComingSoonStickerPackOfferView>(node(), path));
}

// Order matters, as the first card gets the first offer. The highest price, 1500, equals
// FULFILLMENT_COIN_THRESHOLD, which is described as the dearest offer, so the two have to change
// together.
std::vector<Shop::CoinOfferData> ComingSoonWindow::Offers() {
    return {Offer("sticker_pack_coming_soon_offer_1", 300, "large_uncommon_pack"),
            Offer("sticker_pack_coming_soon_offer_2", 750, "large_rare_pack"),
            Offer("sticker_pack_coming_soon_offer_3", 1500, "large_epic_pack")};
}

void ComingSoonWindow::Setup(const ComingSoonWindowData& data) {
    WindowWithCloseButton::Setup(data);
    const std::vector<Shop::CoinOfferData> offers = Offers();
    if (_packsCardViews.size() != offers.size())
        platform::Log::Error("[ComingSoonWindow] {} cards for {} offers", _packsCardViews.size(), offers.size());
    // Stops at the shorter list: two cards show the 300 and 750 offers and the third is left out.
    // An empty slot is passed over without shifting the others.
    for (size_t i = 0; i < offers.size() && i < _packsCardViews.size(); ++i)
        if (ComingSoonStickerPackOfferView* card = _packsCardViews[i].get()) card->Setup(offers[i]);
    if (_broker) _broker->Publish(Analytics::AnalyticMessages::Global::ComingSoonWindowOpenedAnalyticMessage());
}

} // namespace Orchardy::Scripts::Progress
