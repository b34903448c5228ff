#pragma once
#include "shop/SupplyOfferData.h"
#include "shop/model/GemOfferData.h"
#include "ui/views/InnerView.h"

#include "platform/math/Vector.h"

#include <memory>
#include <string>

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
class RewardViewHolder;
}
namespace Orchardy::Scripts::Quests {
class IFamiliarQuestService;
}

namespace Orchardy::Scripts::Shop {

class IAdMediationService;
class IShopService;

// The cards of the shop's own offers, paid free, by rewarded adverts or by
// gems through the shop service; each ignores taps while its purchase runs.
// The shop sells an offer of its lists by identity, so these cards hold the
// list's own entry (which also keeps that list alive) and read its counts live.
using LiveSupplyOffer = std::shared_ptr<const SupplyOfferData>;

// A daily supply. Template settings: "buyButton", "priceText", "suppliesLeft",
// "rewardViewHolder", "adIcon" (optional), "gemPriceText" (optional).
class SupplyCardView final : public Core::InnerView<> {
public:
    explicit SupplyCardView(platform::scene::ComponentSettings& settings);
    void Construct(di::Resolver& resolver) override;
    void Construct(std::shared_ptr<IShopService> shop) { _shop = std::move(shop); }
    using InnerView::Setup;
    void Setup(LiveSupplyOffer offer);
    void CheckAvailableState();

    platform::ui::Button* buyButton() const { return _buyButton; }
    bool isProcessing() const { return _isProcessing; }

protected:
    void Awake() override;

private:
    void PlacePriceBesideAdIcon(bool besideIcon);
    void UpdateAdsProgress();
    void UpdateBuyButton();
    void OnPurchaseAttemptOver();

    std::string _buyButtonPath, _priceTextPath, _suppliesLeftPath, _rewardViewHolderPath, _adIconPath, _gemPriceTextPath;
    platform::ui::Button* _buyButton = nullptr;
    platform::ui::Text* _priceText = nullptr;
    platform::ui::Text* _suppliesLeft = nullptr;
    Rewards::RewardViewHolder* _rewardViewHolder = nullptr;
    platform::scene::Node* _adIcon = nullptr;
    // The price's place in the template, before an advert's icon moves it aside.
    platform::Vector2 _priceRestSize, _priceRestPosition;
    bool _priceRestRead = false;
    platform::ui::Text* _gemPriceText = nullptr;
    std::shared_ptr<IShopService> _shop;
    LiveSupplyOffer _offer;
    bool _isProcessing = false;
};

// A flash sale, for gems or for one advert.
// Template settings: "buyGemButton", "buyAdButton", "priceText", "suppliesLeft", "rewardViewHolder".
class FlashSalesOfferCardView final : public Core::InnerView<> {
public:
    explicit FlashSalesOfferCardView(platform::scene::ComponentSettings& settings);
    void Construct(di::Resolver& resolver) override;
    void Construct(std::shared_ptr<IShopService> shop, std::shared_ptr<IAdMediationService> ads,
                   std::shared_ptr<Quests::IFamiliarQuestService> familiarQuest);
    using InnerView::Setup;
    void Setup(LiveSupplyOffer offer);

    platform::ui::Button* currentButton() const { return _currentButton; }
    platform::ui::Text* suppliesLeft() const { return _suppliesLeft; }
    bool isAvailable() const { return _isAvailable; }

protected:
    void Awake() override;

private:
    void UpdateAvailability();

    std::string _buyGemButtonPath, _buyAdButtonPath, _priceTextPath, _suppliesLeftPath, _rewardViewHolderPath;
    platform::ui::Button* _buyGemButton = nullptr;
    platform::ui::Button* _buyAdButton = nullptr;
    platform::ui::Button* _currentButton = nullptr;
    platform::ui::Text* _priceText = nullptr;
    platform::ui::Text* _suppliesLeft = nullptr;
    Rewards::RewardViewHolder* _rewardViewHolder = nullptr;
    std::shared_ptr<IShopService> _shop;
    std::shared_ptr<IAdMediationService> _ads;
    std::shared_ptr<Quests::IFamiliarQuestService> _familiarQuest;
    LiveSupplyOffer _offer;
    bool _isProcessing = false;
    bool _isAvailable = false;
};

// A booster for gems; never sold out.
// Template settings: "buyButton", "priceText", "rewardViewHolder".
class BoosterOfferCardView final : public Core::InnerView<GemOfferData> {
public:
    explicit BoosterOfferCardView(platform::scene::ComponentSettings& settings);
    void Construct(di::Resolver& resolver) override;
    void Construct(std::shared_ptr<IShopService> shop) { _shop = std::move(shop); }
    void Setup(const GemOfferData& offer) override;

    platform::ui::Button* buyButton() const { return _buyButton; }

protected:
    void Awake() override;

private:
    std::string _buyButtonPath, _priceTextPath, _rewardViewHolderPath;
    platform::ui::Button* _buyButton = nullptr;
    platform::ui::Text* _priceText = nullptr;
    Rewards::RewardViewHolder* _rewardViewHolder = nullptr;
    std::shared_ptr<IShopService> _shop;
};

// A sticker pack for gems, a few a day.
// Template settings: "buyButton", "priceText", "suppliesLeft", "rewardViewHolder".
class StickerPackOfferCardView final : public Core::InnerView<> {
public:
    explicit StickerPackOfferCardView(platform::scene::ComponentSettings& settings);
    void Construct(di::Resolver& resolver) override;
    void Construct(std::shared_ptr<IShopService> shop) { _shop = std::move(shop); }
    using InnerView::Setup;
    void Setup(LiveSupplyOffer offer);

    platform::ui::Button* buyButton() const { return _buyButton; }

protected:
    void Awake() override;

private:
    void UpdateAvailability();

    std::string _buyButtonPath, _priceTextPath, _suppliesLeftPath, _rewardViewHolderPath;
    platform::ui::Button* _buyButton = nullptr;
    platform::ui::Text* _priceText = nullptr;
    platform::ui::Text* _suppliesLeft = nullptr;
    Rewards::RewardViewHolder* _rewardViewHolder = nullptr;
    std::shared_ptr<IShopService> _shop;
    LiveSupplyOffer _offer;
    bool _isProcessing = false;
};

} // namespace Orchardy::Scripts::Shop
