/*
 * Draws four kinds of shop offer cards and turns taps on them into purchases through the shop
 * service. Construct takes the services, Awake finds the template's nodes, and Setup stores the
 * offer, fills the labels and binds the button, so it relies on both having run. In the three
 * supply cards a tap raises _isProcessing, and the shop's completion callback redraws the card
 * from the live offer and lowers the flag again. The booster card has no stock to redraw, so it
 * limits its clicks by a throttle instead.
 */
#include "shop/views/SupplyCardViews.h"

#include "shop/IAdMediationService.h"
#include "shop/IShopService.h"
#include "shop/views/ShopViewTexts.h"

#include "core/extensions/utils/ReactiveUtils.h"
#include "quests/familiar/IFamiliarQuestService.h"
#include "rewards/presentation/RewardViewHolder.h"
#include "core/reporting/ReactiveEx.h"

#include "platform/di/Resolver.h"
#include "platform/scene/ComponentSettings.h"
#include "platform/scene/NodeLookup.h"
#include "platform/scene/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace Orchardy::Scripts::Shop {

namespace {

using platform::scene::FindComponentAt;

// A label the template lacks is a null pointer here and is skipped, so callers needn't check each
// one.
void SetText(platform::ui::Text* text, const std::string& value) {
    if (text) text->setText(value);
}

void ShowReward(Rewards::RewardViewHolder* holder, const Rewards::RewardData& reward) {
    if (holder) holder->Setup(reward);
}

// Runs the card's refresh for a purchase attempt it started, unless the card is gone.
template <class Card, class Refresh>
std::function<void()> WhileAlive(Card* card, Refresh refresh) {
    // The callback may run long after the tap, so it captures a Ref that is looked up at call
    // time, not the raw pointer. The refresh is copied in, as the caller's lambda is gone by then.
    return [card = platform::scene::Ref<Card>(card), refresh] {
        if (Card* alive = card.get()) refresh(*alive);
    };
}

} // namespace

// ---- daily supply ----

SupplyCardView::SupplyCardView(platform::scene::ComponentSettings& settings)
    : _buyButtonPath(settings.GetString("buyButton", "")),
      _priceTextPath(settings.GetString("priceText", "")),
      _suppliesLeftPath(settings.GetString("suppliesLeft", "")),
      _rewardViewHolderPath(settings.GetString("rewardViewHolder", "")),
      _adIconPath(settings.GetString("adIcon", "")),
      _gemPriceTextPath(settings.GetString("gemPriceText", "")) {}

// Without a shop the card still draws its offer, but its taps do nothing and no advert progress is
// shown.
void SupplyCardView::Construct(di::Resolver& resolver) {
    InnerView::Construct(resolver);
    // Optional here: the shop (it needs the tables, the window inputs and the field content).
    _shop = resolver.TryResolve<IShopService>();
}

void SupplyCardView::Awake() {
    InnerView::Awake();
    _buyButton = FindComponentAt<platform::ui::Button>(node(), _buyButtonPath);
    _priceText = FindComponentAt<platform::ui::Text>(node(), _priceTextPath);
    _suppliesLeft = FindComponentAt<platform::ui::Text>(node(), _suppliesLeftPath);
    _rewardViewHolder = FindComponentAt<Rewards::RewardViewHolder>(node(), _rewardViewHolderPath);
    // With no path set there is no lookup and the icon stays null; Setup then leaves the price at
    // its rest place even for an advert offer.
    _adIcon = _adIconPath.empty() ? nullptr : node().Find(_adIconPath);
    _gemPriceText = FindComponentAt<platform::ui::Text>(node(), _gemPriceTextPath);
}

// Fills the whole card from the offer. The order matters: the plain price text comes first, then
// UpdateAdsProgress may replace it, and CheckAvailableState decides whether the button shows. A
// null offer stops right after it is stored, leaving the labels as they were.
void SupplyCardView::Setup(LiveSupplyOffer offer) {
    InnerView::Setup();
    _offer = std::move(offer);
    if (!_offer) return;
    const bool forGems = _offer->purchaseType == EPurchaseType::Gems;
    const bool forAds = _offer->purchaseType == EPurchaseType::Advertisement;
    if (_adIcon) _adIcon->SetActive(forAds);
    // Called for every offer, not just adverts, so that a card set up again with another kind gets
    // its rest layout back.
    PlacePriceBesideAdIcon(forAds && _adIcon);
    // An advert is not free: one advert reads like the flash sales' ("Watch"), more count their progress.
    if (forAds) SetText(_priceText, "Watch");
    else if (_offer->purchaseType == EPurchaseType::Free) SetText(_priceText, "Free");
    // A template without a separate gem label shows the bare number in the common price label, so
    // a price of 50 reads "50".
    if (!_gemPriceText) {
        if (forGems) SetText(_priceText, std::to_string(_offer->price));
    } else {
        // With both labels present exactly one is active: the gem label for gems, the common one
        // for free and advert offers.
        _gemPriceText->node().SetActive(forGems);
        if (forGems) _gemPriceText->setText(ShopViewTexts::GemPrice(_offer->price));
        if (_priceText) _priceText->node().SetActive(!forGems);
    }
    SetText(_suppliesLeft, ShopViewTexts::CountLeft(_offer->countLeft));
    UpdateAdsProgress();
    CheckAvailableState();
    // The current value was already applied by CheckAvailableState just above, so the first one
    // delivered is skipped and only later changes refresh the button.
    if (forAds && _shop)
        _shop->isRewardAdUnavailableRx().AsObservable().Skip(1).Subscribe([this](const bool&) { UpdateBuyButton(); })
            .AddTo(collector());
    ShowReward(_rewardViewHolder, _offer->reward);
    if (_buyButton)
        Core::Utils::ReactiveUtils::BindClick(*_buyButton, [this] {
            // The offer and the shop are checked at tap time, as the binding outlives this call to
            // Setup.
            if (_isProcessing || !_shop || !_offer) return;
            // Raised before the call, so that a purchase finishing inside TryPurchaseSupply can
            // lower it again; set afterwards, it would stay raised and block later taps.
            _isProcessing = true;
            PlaySound("ClickClip");
            _shop->TryPurchaseSupply(*_offer, WhileAlive(this, [](SupplyCardView& card) { card.OnPurchaseAttemptOver(); }),
                                     nullptr);
        }).AddTo(collector());
}

// Makes room for the advert icon by narrowing the price label and shifting it right, or puts it
// back. Both results are computed from the remembered rest values, so repeated calls don't add up.
void SupplyCardView::PlacePriceBesideAdIcon(bool besideIcon) {
    auto* rect = _priceText ? _priceText->node().GetComponent<platform::ui::RectTransform>() : nullptr;
    if (!rect) return;
    // Read once, before the first change; reading again later would take an already moved label
    // for the template's own layout.
    if (!_priceRestRead) {
        _priceRestSize = rect->sizeDelta();
        _priceRestPosition = rect->anchoredPosition();
        _priceRestRead = true;
    }
    constexpr float kIconShare = 66;
    // The label loses the icon's share in width and moves by half of it, which keeps the right
    // edge still when the pivot is centred. A label 200 wide at x 0 spans -100 to 100; it becomes
    // 134 wide at x 33 and spans -34 to 100.
    rect->setSizeDelta(besideIcon ? platform::Vector2{_priceRestSize.x - kIconShare, _priceRestSize.y} : _priceRestSize);
    rect->setAnchoredPosition(besideIcon ? platform::Vector2{_priceRestPosition.x + kIconShare / 2, _priceRestPosition.y}
                                         : _priceRestPosition);
}

// Replaces the price with a progress text when the shop asks for two or more adverts. With 3
// required and 1 watched the text is built from 1 and 3; with 1 required the earlier "Watch"
// stays.
void SupplyCardView::UpdateAdsProgress() {
    if (!_shop || !_offer) return;
    const int required = _shop->GetAdsRequired(*_offer);
    if (required >= 2) SetText(_priceText, ShopViewTexts::AdsProgress(_offer->adsWatched, required));
}

// Ends the processing state as well as refreshing the button, so calling it during a purchase lets
// a second tap through.
void SupplyCardView::CheckAvailableState() {
    _isProcessing = false;
    UpdateBuyButton();
}

// Leaves _isProcessing alone, which lets the advert subscription call it in the middle of a
// purchase. An advert offer needs both stock and an advert not reported unavailable; other kinds
// need stock only.
void SupplyCardView::UpdateBuyButton() {
    if (!_buyButton || !_offer) return;
    bool shown = _offer->countLeft > 0;
    if (_offer->purchaseType == EPurchaseType::Advertisement)
        shown = shown && !(_shop && _shop->isRewardAdUnavailableRx().Value());
    _buyButton->node().SetActive(shown);
}

// The offer is the shop's live entry, so its counts are read again here whether or not the attempt
// succeeded.
void SupplyCardView::OnPurchaseAttemptOver() {
    if (!_offer) return;
    SetText(_suppliesLeft, ShopViewTexts::CountLeft(_offer->countLeft));
    UpdateAdsProgress();
    CheckAvailableState();
}

// ---- flash sale ----

FlashSalesOfferCardView::FlashSalesOfferCardView(platform::scene::ComponentSettings& settings)
    : _buyGemButtonPath(settings.GetString("buyGemButton", "")),
      _buyAdButtonPath(settings.GetString("buyAdButton", "")),
      _priceTextPath(settings.GetString("priceText", "")),
      _suppliesLeftPath(settings.GetString("suppliesLeft", "")),
      _rewardViewHolderPath(settings.GetString("rewardViewHolder", "")) {}

// Unlike the shop and the adverts, the quest service is required here.
void FlashSalesOfferCardView::Construct(di::Resolver& resolver) {
    InnerView::Construct(resolver);
    // Optional here: the shop (it needs the tables, the window inputs and the field content); adverts (no ad platform).
    Construct(resolver.TryResolve<IShopService>(), resolver.TryResolve<IAdMediationService>(),
              resolver.Resolve<Quests::IFamiliarQuestService>());
}

// Takes the services directly; any of them may be null, and the card checks each before use.
void FlashSalesOfferCardView::Construct(std::shared_ptr<IShopService> shop, std::shared_ptr<IAdMediationService> ads,
                                        std::shared_ptr<Quests::IFamiliarQuestService> familiarQuest) {
    _shop = std::move(shop);
    _ads = std::move(ads);
    _familiarQuest = std::move(familiarQuest);
}

void FlashSalesOfferCardView::Awake() {
    InnerView::Awake();
    _buyGemButton = FindComponentAt<platform::ui::Button>(node(), _buyGemButtonPath);
    _buyAdButton = FindComponentAt<platform::ui::Button>(node(), _buyAdButtonPath);
    _priceText = FindComponentAt<platform::ui::Text>(node(), _priceTextPath);
    _suppliesLeft = FindComponentAt<platform::ui::Text>(node(), _suppliesLeftPath);
    _rewardViewHolder = FindComponentAt<Rewards::RewardViewHolder>(node(), _rewardViewHolderPath);
}

void FlashSalesOfferCardView::Setup(LiveSupplyOffer offer) {
    InnerView::Setup();
    _offer = std::move(offer);
    if (!_offer) return;
    if (_offer->purchaseType == EPurchaseType::Gems) SetText(_priceText, ShopViewTexts::GemPrice(_offer->price));
    // Both buttons are hidden first, so a card set up again for the other payment doesn't keep
    // showing its former button.
    if (_buyGemButton) _buyGemButton->node().SetActive(false);
    if (_buyAdButton) _buyAdButton->node().SetActive(false);
    // Flash sales are paid only in gems or by one advert.
    _currentButton = _offer->purchaseType == EPurchaseType::Gems            ? _buyGemButton
                     : _offer->purchaseType == EPurchaseType::Advertisement ? _buyAdButton
                                                                            : nullptr;
    if (_currentButton) {
        Core::Utils::ReactiveUtils::BindClick(*_currentButton, [this] {
            if (_isProcessing || !_shop || !_offer) return;
            _isProcessing = true;
            PlaySound("ClickClip");
            _shop->TryPurchaseSupply(*_offer, WhileAlive(this, [](FlashSalesOfferCardView& card) {
                                         // The count is written before UpdateAvailability, which
                                         // may overwrite it with zero for a quest item.
                                         if (card._offer) SetText(card._suppliesLeft, ShopViewTexts::CountLeft(card._offer->countLeft));
                                         card.UpdateAvailability();
                                     }),
                                     nullptr);
        }).AddTo(collector());
        // Only provisional: UpdateAvailability below has the last word on whether the button stays
        // visible.
        _currentButton->node().SetActive(true);
    }
    SetText(_suppliesLeft, ShopViewTexts::CountLeft(_offer->countLeft));
    UpdateAvailability();
    ShowReward(_rewardViewHolder, _offer->reward);
}

// Lowers the processing flag and works out whether the offer can be bought now. Stock, the quest
// rule and advert availability must all agree.
void FlashSalesOfferCardView::UpdateAvailability() {
    _isProcessing = false;
    bool available = _offer && _offer->countLeft > 0;
    // A quest item is sold only while the quests are active and not yet ready to collect. With 3
    // left and the quests inactive, the card shows the text for 0 and hides its button.
    if (_offer && _familiarQuest && _familiarQuest->IsFamiliarQuestItem(_offer->reward.id()) &&
        (!_familiarQuest->isFamiliarQuestsActive().Value() || _familiarQuest->isFamiliarQuestsReadyToCollect().Value())) {
        SetText(_suppliesLeft, ShopViewTexts::CountLeft(0));
        available = false;
    }
    // Without an advert service an advert offer counts as unavailable.
    if (_offer && _offer->purchaseType == EPurchaseType::Advertisement) available = available && _ads && _ads->IsRewardAdAvailable();
    _isAvailable = available;
    if (_currentButton) _currentButton->node().SetActive(available);
}

// ---- booster ----

BoosterOfferCardView::BoosterOfferCardView(platform::scene::ComponentSettings& settings)
    : _buyButtonPath(settings.GetString("buyButton", "")),
      _priceTextPath(settings.GetString("priceText", "")),
      _rewardViewHolderPath(settings.GetString("rewardViewHolder", "")) {}

void BoosterOfferCardView::Construct(di::Resolver& resolver) {
    InnerView::Construct(resolver);
    // Optional here: the shop (it needs the tables, the window inputs and the field content).
    _shop = resolver.TryResolve<IShopService>();
}

void BoosterOfferCardView::Awake() {
    InnerView::Awake();
    _buyButton = FindComponentAt<platform::ui::Button>(node(), _buyButtonPath);
    _priceText = FindComponentAt<platform::ui::Text>(node(), _priceTextPath);
    _rewardViewHolder = FindComponentAt<Rewards::RewardViewHolder>(node(), _rewardViewHolderPath);
}

void BoosterOfferCardView::Setup(const GemOfferData& offer) {
    InnerView::Setup(offer);
    ShowReward(_rewardViewHolder, offer.reward);
    SetText(_priceText, ShopViewTexts::GemPrice(offer.price));
    if (!_buyButton) return;
    // No completion callback is passed, so the throttle is what holds back rapid repeated taps.
    Core::ReactiveEx::OnClickThrottleRx(_buyButton->OnClickAsObservable(), 1.0)
        .Subscribe([this](const rx::Unit&) {
            // The tap reads the card's stored _data, since the offer reference may no longer be
            // valid by then.
            if (!_shop || !_data) return;
            PlaySound("ClickClip");
            _shop->TryPurchaseBooster(*_data, nullptr);
        })
        .AddTo(collector());
}

// ---- sticker pack ----

StickerPackOfferCardView::StickerPackOfferCardView(platform::scene::ComponentSettings& settings)
    : _buyButtonPath(settings.GetString("buyButton", "")),
      _priceTextPath(settings.GetString("priceText", "")),
      _suppliesLeftPath(settings.GetString("suppliesLeft", "")),
      _rewardViewHolderPath(settings.GetString("rewardViewHolder", "")) {}

void StickerPackOfferCardView::Construct(di::Resolver& resolver) {
    InnerView::Construct(resolver);
    // Optional here: the shop (it needs the tables, the window inputs and the field content).
    _shop = resolver.TryResolve<IShopService>();
}

void StickerPackOfferCardView::Awake() {
    InnerView::Awake();
    _buyButton = FindComponentAt<platform::ui::Button>(node(), _buyButtonPath);
    _priceText = FindComponentAt<platform::ui::Text>(node(), _priceTextPath);
    _suppliesLeft = FindComponentAt<platform::ui::Text>(node(), _suppliesLeftPath);
    _rewardViewHolder = FindComponentAt<Rewards::RewardViewHolder>(node(), _rewardViewHolderPath);
}

void StickerPackOfferCardView::Setup(LiveSupplyOffer offer) {
    InnerView::Setup();
    _offer = std::move(offer);
    if (!_offer) return;
    ShowReward(_rewardViewHolder, _offer->reward);
    SetText(_priceText, ShopViewTexts::GemPrice(_offer->price));
    if (_buyButton)
        Core::Utils::ReactiveUtils::BindClick(*_buyButton, [this] {
            if (_isProcessing || !_shop || !_offer) return;
            _isProcessing = true;
            PlaySound("ClickClip");
            _shop->TryPurchaseSupply(*_offer, WhileAlive(this, [](StickerPackOfferCardView& card) { card.UpdateAvailability(); }),
                                     nullptr);
        }).AddTo(collector());
    // Comes last to write the count, show or hide the button and clear any processing flag left
    // from an earlier offer.
    UpdateAvailability();
}

// Serves both Setup and the end of a purchase. The flag is lowered even when there is no offer to
// draw.
void StickerPackOfferCardView::UpdateAvailability() {
    _isProcessing = false;
    if (!_offer) return;
    SetText(_suppliesLeft, ShopViewTexts::CountLeft(_offer->countLeft));
    if (_buyButton) _buyButton->node().SetActive(_offer->countLeft > 0);
}

} // namespace Orchardy::Scripts::Shop
