/*
 * Declares the shop sections that ShopWindow finds by template path and sets up. They share one
 * life cycle: the constructor keeps paths, Construct takes services, Awake finds components, and
 * Setup fills and subscribes. The two daily lists share a template base and differ in their card
 * type, card setting and offer source, while flash sales, boosters and No-Ads have logic of their
 * own. Component pointers are plain and may be null, whereas services are held by shared_ptr.
 */
#pragma once
#include "shop/SupplyOfferData.h"
#include "ui/views/InnerView.h"

#include <memory>
#include <string>
#include <vector>

namespace di {
class Resolver;
}
namespace platform::scene {
class ComponentSettings;
}
namespace platform::ui {
class Button;
class Text;
} // namespace platform::ui
namespace Orchardy::Scripts::Rewards {
class ICurrencyService;
}

namespace Orchardy::Scripts::Shop {

class BoosterOfferCardView;
class FlashSalesOfferCardView;
class IInterstitialService;
class IShopService;
class NoAdsOfferView;
class StickerPackOfferCardView;
class SupplyCardView;

// The shop window's sections: each fills the card slots of the template from
// the shop's current offers and hides the slots it cannot fill.

// Cards of one of the shop's daily lists under the day's countdown, filled
// again at each new day. Template settings: the list of card paths (named by
// the section), "resetTimer".
template <class Card>
class DailyListSectionView : public Core::InnerView<> {
public:
    void Construct(di::Resolver& resolver) override;
    // Takes the shop directly, without a resolver. Null is accepted and leaves the section without
    // cards or countdown.
    void Construct(std::shared_ptr<IShopService> shop) { _shop = std::move(shop); }
    using InnerView::Setup;
    void Setup() override;
    // Indexed like the template's path list, so entries can be null for paths that found nothing.
    const std::vector<Card*>& cards() const { return _cards; }

protected:
    // `cardsSetting` is the name of the setting that lists the card paths, not a path itself. It
    // is read during construction and not kept.
    DailyListSectionView(platform::scene::ComponentSettings& settings, const char* cardsSetting);
    void Awake() override;
    // Called by Fill only when shop() is not null. It may return null, which hides every card.
    virtual std::shared_ptr<const std::vector<SupplyOfferData>> Offers() const = 0;
    // Borrowed pointer for the subclasses; the section keeps the ownership.
    IShopService* shop() const { return _shop.get(); }

private:
    // Safe to repeat: it sets up or hides each card found from the list as it is now.
    void Fill();

    std::vector<std::string> _cardPaths;
    std::string _resetTimerPath;
    std::vector<Card*> _cards;
    platform::ui::Text* _resetTimer = nullptr;
    std::shared_ptr<IShopService> _shop;
};

// Template settings: "dailySupplyViews" (paths), "resetTimer".
class DailySupplySectionView final : public DailyListSectionView<SupplyCardView> {
public:
    explicit DailySupplySectionView(platform::scene::ComponentSettings& settings);

protected:
    std::shared_ptr<const std::vector<SupplyOfferData>> Offers() const override;
};

// Template settings: "refreshForAdButton", "refreshForAdText", "refreshForGemButton",
// "gemPriceText", "refreshTimer", "saleSupplies" (paths).
class FlashSaleSectionView final : public Core::InnerView<> {
public:
    // The one source for both the price shown on the button and the gems taken by a click, so the
    // two cannot differ: 20 is displayed and 20 is spent.
    static constexpr int _REFRESH_PRICE = 20;
    // Passed to the gem storage with the spend, to tell what the gems went on.
    static constexpr const char* kRefreshSpendSource = "shop_flash_sales_refresh";

    explicit FlashSaleSectionView(platform::scene::ComponentSettings& settings);
    void Construct(di::Resolver& resolver) override;
    void Construct(std::shared_ptr<IShopService> shop, std::shared_ptr<Rewards::ICurrencyService> currency);
    using InnerView::Setup;
    void Setup() override;

    const std::vector<FlashSalesOfferCardView*>& cards() const { return _saleSupplies; }
    platform::ui::Button* refreshForAdButton() const { return _refreshForAdButton; }
    platform::ui::Button* refreshForGemButton() const { return _refreshForGemButton; }
    platform::ui::Text* refreshForAdText() const { return _refreshForAdText; }
    // True from a click on the advert button until the shop calls back; clicks in that span are
    // ignored.
    bool isAdProcessing() const { return _isAdProcessing; }

protected:
    void Awake() override;

private:
    void Fill();
    // Leaves the text alone when fewer than two adverts are required.
    void UpdateAdsProgress();
    void UpdateAdButton();

    std::string _adButtonPath, _adTextPath, _gemButtonPath, _gemPriceTextPath, _refreshTimerPath;
    std::vector<std::string> _cardPaths;
    platform::ui::Button* _refreshForAdButton = nullptr;
    platform::ui::Text* _refreshForAdText = nullptr;
    platform::ui::Button* _refreshForGemButton = nullptr;
    platform::ui::Text* _gemPriceText = nullptr;
    platform::ui::Text* _refreshTimer = nullptr;
    std::vector<FlashSalesOfferCardView*> _saleSupplies;
    std::shared_ptr<IShopService> _shop;
    // Used only to pay for a refresh with gems; filling the cards does not need it.
    std::shared_ptr<Rewards::ICurrencyService> _currency;
    bool _isAdProcessing = false;
};

// Template setting: "boosterSuppliesCardViews" (paths).
class BoosterSectionView final : public Core::InnerView<> {
public:
    explicit BoosterSectionView(platform::scene::ComponentSettings& settings);
    void Construct(di::Resolver& resolver) override;
    void Construct(std::shared_ptr<IShopService> shop) { _shop = std::move(shop); }
    using InnerView::Setup;
    void Setup() override;
    const std::vector<BoosterOfferCardView*>& cards() const { return _boosterSuppliesCardViews; }

protected:
    void Awake() override;

private:
    // Unlike the other card sections it reads GemOfferData by reference from the shop, so it has
    // its own loop in place of the shared list fill.
    void Fill();

    std::vector<std::string> _cardPaths;
    std::vector<BoosterOfferCardView*> _boosterSuppliesCardViews;
    std::shared_ptr<IShopService> _shop;
};

// Template settings: "packsCardViews" (paths), "resetTimer".
class StickerPackSectionView final : public DailyListSectionView<StickerPackOfferCardView> {
public:
    explicit StickerPackSectionView(platform::scene::ComponentSettings& settings);

protected:
    std::shared_ptr<const std::vector<SupplyOfferData>> Offers() const override;
};

// Shown while interstitials reach the player; gone once No-Ads is bought here.
// Template setting: "noAdsOfferView".
class NoAdsSectionView final : public Core::InnerView<> {
public:
    explicit NoAdsSectionView(platform::scene::ComponentSettings& settings);
    void Construct(di::Resolver& resolver) override;
    // Null means that the game has no interstitials, and Setup then hides the section.
    void Construct(std::shared_ptr<IInterstitialService> interstitials) { _interstitials = std::move(interstitials); }
    using InnerView::Setup;
    void Setup() override;
    NoAdsOfferView* noAdsOfferView() const { return _noAdsOfferView; }

protected:
    void Awake() override;

private:
    std::string _noAdsOfferViewPath;
    // May be null. The section still follows the interstitial state then, but sets up no offer and
    // hears of no purchase.
    NoAdsOfferView* _noAdsOfferView = nullptr;
    std::shared_ptr<IInterstitialService> _interstitials;
};

} // namespace Orchardy::Scripts::Shop
