/*
 * Fills the card sections of the shop window and keeps them current while the window is open. A
 * section gets its services in Construct, turns template paths into component pointers in Awake,
 * and in Setup fills its cards and subscribes to the signals that change them. Awake has to run
 * before Setup, because the fills work on the pointers it stores. Subscriptions go into the
 * section's collector, which bounds the time their captured `this` is used. A missing service or
 * component makes a section show less, so pointers are tested before use.
 */
#include "shop/views/ShopSectionViews.h"

#include "shop/IInterstitialService.h"
#include "shop/IShopService.h"
#include "shop/views/NoAdsOfferView.h"
#include "shop/views/ShopViewTexts.h"
#include "shop/views/SupplyCardViews.h"

#include "core/extensions/utils/ReactiveUtils.h"
#include "core/time/IReadOnlyTimer.h"
#include "rewards/currency/ICurrencyService.h"
#include "rewards/currency/ICurrencyStorage.h"
#include "core/reporting/ReactiveEx.h"
#include "ui/windows/WindowPresentation.h"

#include "platform/di/Resolver.h"
#include "platform/scene/ComponentSettings.h"
#include "platform/scene/NodeLookup.h"
#include "platform/scene/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace Orchardy::Scripts::Shop {

namespace {

using platform::scene::FindComponentAt;
using OfferList = std::shared_ptr<const std::vector<SupplyOfferData>>;

// Gives one entry per path, in the order of the paths. A path that finds nothing still takes its
// place as a null, so card i keeps matching offer i and the fills have to test every entry.
template <class Card>
std::vector<Card*> FindCards(platform::scene::Node& root, const std::vector<std::string>& paths) {
    std::vector<Card*> cards;
    for (const std::string& path : paths) cards.push_back(FindComponentAt<Card>(root, path));
    return cards;
}

// Card i shows offer i of the shop's list; slots past the list hide. A list
// that is none shows nothing.
template <class Card>
void FillFromList(const std::vector<Card*>& cards, const OfferList& offers) {
    // With 4 cards and 3 offers, cards 0 to 2 are set up and card 3 hides. With 3 cards and 5
    // offers, the last two offers are not shown. A null list counts as 0, so every card found
    // hides.
    const size_t count = offers ? offers->size() : 0;
    for (size_t i = 0; i < cards.size(); ++i) {
        if (!cards[i]) continue;
        // The pointer leads into the list's own vector and is valid only while that vector lives,
        // so the shared list is handed over together with it.
        if (i < count) cards[i]->Setup(LiveSupplyOffer(offers, &(*offers)[i]));
        else cards[i]->Hide();
    }
}

// The shop's daily countdown in `text`, and `refill` at each new day, for as long as `collector` lives.
void FollowDailyReset(IShopService* shop, platform::ui::Text* text, rx::CompositeDisposable& collector,
                      std::function<void()> refill) {
    // Without a shop or a timer nothing is subscribed, and the section keeps what its first fill
    // showed.
    const Core::IReadOnlyTimer* timer = shop ? shop->dailyResetTimer() : nullptr;
    if (!timer) return;
    // The handler holds a bare pointer to the text, so the text must live at least as long as the
    // subscription in `collector`.
    if (text)
        timer->leftTimeRx().Subscribe([text](const Core::TimeSpan& left) { text->setText(ShopViewTexts::Countdown(left)); })
            .AddTo(collector);
    // `refill` is captured by value, since the parameter is gone when this function returns. An
    // empty function means that the caller wants the countdown alone.
    if (refill) timer->onTimerStartRx().Subscribe([refill](const rx::Unit&) { refill(); }).AddTo(collector);
}

} // namespace

// ---- the daily lists ----

template <class Card>
DailyListSectionView<Card>::DailyListSectionView(platform::scene::ComponentSettings& settings, const char* cardsSetting)
    : _cardPaths(Core::WindowPresentation::ReadPaths(settings, cardsSetting)),
      _resetTimerPath(settings.GetString("resetTimer", "")) {}

template <class Card>
void DailyListSectionView<Card>::Construct(di::Resolver& resolver) {
    InnerView::Construct(resolver);
    // Optional here: the shop (it needs the tables, the window inputs and the field content).
    _shop = resolver.TryResolve<IShopService>();
}

template <class Card>
void DailyListSectionView<Card>::Awake() {
    InnerView::Awake();
    _cards = FindCards<Card>(node(), _cardPaths);
    _resetTimer = FindComponentAt<platform::ui::Text>(node(), _resetTimerPath);
}

// The direct Fill shows today's offers, and the timer's start signal runs the same Fill again for
// later days. Before Awake there would be no cards to fill and no text to count down in.
template <class Card>
void DailyListSectionView<Card>::Setup() {
    InnerView::Setup();
    Fill();
    FollowDailyReset(_shop.get(), _resetTimer, collector(), [this] { Fill(); });
}

// The shop is tested here because the Offers overrides dereference it without a check. A null list
// then hides the cards.
template <class Card>
void DailyListSectionView<Card>::Fill() {
    FillFromList(_cards, _shop ? Offers() : nullptr);
}

// The member templates are defined in this source file, so other files can link only against the
// card types instantiated here. A section with a new card type needs its own line.
template class DailyListSectionView<SupplyCardView>;
template class DailyListSectionView<StickerPackOfferCardView>;

DailySupplySectionView::DailySupplySectionView(platform::scene::ComponentSettings& settings)
    : DailyListSectionView(settings, "dailySupplyViews") {}

// Relies on Fill calling it only when there is a shop.
OfferList DailySupplySectionView::Offers() const { return shop()->GetDailySupplies(); }

StickerPackSectionView::StickerPackSectionView(platform::scene::ComponentSettings& settings)
    : DailyListSectionView(settings, "packsCardViews") {}

OfferList StickerPackSectionView::Offers() const { return shop()->GetStickerPackOffers(); }

// ---- flash sales ----

FlashSaleSectionView::FlashSaleSectionView(platform::scene::ComponentSettings& settings)
    : _adButtonPath(settings.GetString("refreshForAdButton", "")),
      _adTextPath(settings.GetString("refreshForAdText", "")),
      _gemButtonPath(settings.GetString("refreshForGemButton", "")),
      _gemPriceTextPath(settings.GetString("gemPriceText", "")),
      _refreshTimerPath(settings.GetString("refreshTimer", "")),
      _cardPaths(Core::WindowPresentation::ReadPaths(settings, "saleSupplies")) {}

void FlashSaleSectionView::Construct(di::Resolver& resolver) {
    InnerView::Construct(resolver);
    // Optional here: the shop (it needs the tables, the window inputs and the field content).
    Construct(resolver.TryResolve<IShopService>(), resolver.Resolve<Rewards::ICurrencyService>());
}

// Either service may be null: without the shop no cards show and neither button refreshes
// anything, and without the currency service a gem click spends nothing.
void FlashSaleSectionView::Construct(std::shared_ptr<IShopService> shop, std::shared_ptr<Rewards::ICurrencyService> currency) {
    _shop = std::move(shop);
    _currency = std::move(currency);
}

void FlashSaleSectionView::Awake() {
    InnerView::Awake();
    _refreshForAdButton = FindComponentAt<platform::ui::Button>(node(), _adButtonPath);
    _refreshForAdText = FindComponentAt<platform::ui::Text>(node(), _adTextPath);
    _refreshForGemButton = FindComponentAt<platform::ui::Button>(node(), _gemButtonPath);
    _gemPriceText = FindComponentAt<platform::ui::Text>(node(), _gemPriceTextPath);
    _refreshTimer = FindComponentAt<platform::ui::Text>(node(), _refreshTimerPath);
    _saleSupplies = FindCards<FlashSalesOfferCardView>(node(), _cardPaths);
}

// Cards are refilled by the shop's reset signal, not by the button handlers, so a refresh paid
// with gems, one earned by adverts and any other reset take the same path.
void FlashSaleSectionView::Setup() {
    InnerView::Setup();
    Fill();
    if (_gemPriceText) _gemPriceText->setText(ShopViewTexts::GemPrice(_REFRESH_PRICE));
    // Clicks are throttled because each one that gets through can spend gems.
    if (_refreshForGemButton)
        Core::ReactiveEx::OnClickThrottleRx(_refreshForGemButton->OnClickAsObservable(), 1.0)
            .Subscribe([this](const rx::Unit&) {
                // The sound plays for the click itself, whether or not the gems suffice. Both
                // services are tested ahead of TrySpend, so no gems are taken when there is no
                // shop to reset.
                PlaySound("ClickClip");
                // Too few gems: the storage's signal makes the shop open the out-of-gems window.
                if (_currency && _shop && _currency->gemsStorage().TrySpend(_REFRESH_PRICE, kRefreshSpendSource))
                    _shop->ResetFlashSales("Gems");
                UpdateAdButton();
            })
            .AddTo(collector());
    if (_refreshForAdButton)
        Core::Utils::ReactiveUtils::BindClick(*_refreshForAdButton, [this] {
            // The flag is raised before the request and lowered in its callback, so further clicks
            // in between are dropped.
            if (_isAdProcessing || !_shop) return;
            _isAdProcessing = true;
            PlaySound("ClickClip");
            // The callback may come after the section is gone, and it is not held by the
            // collector. It therefore captures a Ref that can be tested, not `this`.
            _shop->TryRefreshFlashSalesForAd([section = platform::scene::Ref<FlashSaleSectionView>(this)] {
                if (!section) return;
                section->_isAdProcessing = false;
                section->UpdateAdsProgress();
                section->UpdateAdButton();
            });
        }).AddTo(collector());
    UpdateAdsProgress();
    if (_shop)
        _shop->isRewardAdUnavailableRx().AsObservable().Subscribe([this](const bool&) { UpdateAdButton(); }).AddTo(collector());
    // Countdown only: the cards follow onFlashSalesReset below, so no refill is passed.
    FollowDailyReset(_shop.get(), _refreshTimer, collector(), nullptr);
    if (_shop) _shop->onFlashSalesReset().Subscribe([this](const rx::Unit&) { Fill(); }).AddTo(collector());
}

// While the shop is unavailable it has no flash-sale list at all: the section then shows no card.
void FlashSaleSectionView::Fill() { FillFromList(_saleSupplies, _shop ? _shop->GetFlashSaleOffers() : nullptr); }

// The text is written only when two or more adverts are needed. With 1 of 3 watched it reads "Get
// (1/3)"; with one required, the template's own text stays.
void FlashSaleSectionView::UpdateAdsProgress() {
    if (!_shop || !_refreshForAdText) return;
    const int required = _shop->flashSalesRefreshAdsRequired();
    if (required >= 2) _refreshForAdText->setText(ShopViewTexts::AdsProgress(_shop->flashSalesRefreshAdsWatched(), required));
}

// Switches the button's whole node, so the button disappears while no rewarded advert can be had.
// The current value is read afresh, which lets any handler call this.
void FlashSaleSectionView::UpdateAdButton() {
    if (_refreshForAdButton && _shop) _refreshForAdButton->node().SetActive(!_shop->isRewardAdUnavailableRx().Value());
}

// ---- boosters ----

BoosterSectionView::BoosterSectionView(platform::scene::ComponentSettings& settings)
    : _cardPaths(Core::WindowPresentation::ReadPaths(settings, "boosterSuppliesCardViews")) {}

void BoosterSectionView::Construct(di::Resolver& resolver) {
    InnerView::Construct(resolver);
    // Optional here: the shop (it needs the tables, the window inputs and the field content).
    _shop = resolver.TryResolve<IShopService>();
}

void BoosterSectionView::Awake() {
    InnerView::Awake();
    _boosterSuppliesCardViews = FindCards<BoosterOfferCardView>(node(), _cardPaths);
}

// This section has no countdown text, so null is passed for it, but the cards are still refilled
// at each new day.
void BoosterSectionView::Setup() {
    InnerView::Setup();
    Fill();
    FollowDailyReset(_shop.get(), nullptr, collector(), [this] { Fill(); });
}

void BoosterSectionView::Fill() {
    // Gives the reference below a lasting empty list to bind to when there is no shop; all the
    // cards then hide.
    static const std::vector<GemOfferData> kNone;
    const std::vector<GemOfferData>& offers = _shop ? _shop->GetBoosterSupplies() : kNone;
    for (size_t i = 0; i < _boosterSuppliesCardViews.size(); ++i) {
        BoosterOfferCardView* card = _boosterSuppliesCardViews[i];
        if (!card) continue;
        if (i < offers.size()) card->Setup(offers[i]);
        else card->Hide();
    }
}

// ---- No-Ads ----

NoAdsSectionView::NoAdsSectionView(platform::scene::ComponentSettings& settings)
    : _noAdsOfferViewPath(settings.GetString("noAdsOfferView", "")) {}

void NoAdsSectionView::Construct(di::Resolver& resolver) {
    InnerView::Construct(resolver);
    // Optional here: adverts (no ad platform).
    _interstitials = resolver.TryResolve<IInterstitialService>();
}

void NoAdsSectionView::Awake() {
    InnerView::Awake();
    _noAdsOfferView = FindComponentAt<NoAdsOfferView>(node(), _noAdsOfferViewPath);
}

// Two signals drive visibility: the interstitial state shows or hides the section, and a purchase
// made through its own offer hides it at once.
void NoAdsSectionView::Setup() {
    InnerView::Setup();
    // Without interstitials in the game there is nothing to switch off.
    if (!_interstitials) {
        Hide();
        return;
    }
    _interstitials->isInterstitialEnabledRx().AsObservable().DistinctUntilChanged().Subscribe([this](const bool& enabled) {
        node().SetActive(enabled);
        // The offer is fetched each time the section becomes enabled, so it is not asked for while
        // the section is hidden.
        if (enabled && _noAdsOfferView) _noAdsOfferView->Setup(_interstitials->GetNoAdsOffer());
    }).AddTo(collector());
    if (_noAdsOfferView)
        _noAdsOfferView->onPurchaseSucceededRx().Subscribe([this](const rx::Unit&) { node().SetActive(false); }).AddTo(collector());
}

} // namespace Orchardy::Scripts::Shop
