#pragma once
#include "shop/SupplyOfferData.h"
#include "shop/model/ShopBalanceData.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {
class Random;
}
namespace Orchardy::Scripts::Data {
class IStaticDataService;
}
namespace Orchardy::Scripts::MergeField {
class IItemProgressServiceFacade;
}
namespace Orchardy::Scripts::Quests {
class IFamiliarQuestService;
}

namespace Orchardy::Scripts::Shop {

// Draws the flash sales: one advert slot and the gem slots of the balance,
// each an item the player knows from a category not offered yet, priced at
// its bubble-pop cost; while the familiar quest runs, one slot may offer an
// item of the category it asks for. A failure gives the built-in set.
class FlashSalesHelper {
public:
    static constexpr int32_t _FAMILIAR_QUEST_PRICE_CAP_MULTIPLIER = 10;

    // `familiarQuest` may be absent: no quest item then.
    FlashSalesHelper(const Orchardy::Scripts::Data::IStaticDataService& staticData, std::shared_ptr<Quests::IFamiliarQuestService> familiarQuest,
                     const MergeField::IItemProgressServiceFacade& itemProgress, std::shared_ptr<platform::Random> random);

    std::vector<SupplyOfferData> GenerateFlashSalesOffer(const std::optional<Data::FlashSalesBalanceData>& config,
                                                         bool isRewardAdEnabled);
    // Advert offers become gem offers at their item's bubble-pop cost; those
    // whose item is gone are dropped; the list ends sorted by price.
    void ConvertAdOffersToGems(std::vector<SupplyOfferData>* offers) const;

private:
    void AddAdOffer(const Data::FlashSalesSlotData& slot, std::vector<SupplyOfferData>& offers);
    void AddGemOffer(const Data::FlashSalesSlotData& slot, std::vector<SupplyOfferData>& offers);
    std::optional<SupplyOfferData> FamiliarQuestItem(int32_t cap);
    std::optional<SupplyOfferData> AnyItem(int32_t cap);
    std::vector<std::string> PossibleCategories(bool excludeAdded) const;
    std::vector<std::string> PossibleItems(const std::vector<std::string>& categories, int32_t cap) const;
    std::optional<SupplyOfferData> OfferFor(const std::vector<std::string>& candidates);
    SupplyOfferData MakeOffer(const std::string& itemId) const;
    std::vector<SupplyOfferData> Fallback(bool isRewardAdEnabled) const;

    const Orchardy::Scripts::Data::IStaticDataService& _staticData;
    std::shared_ptr<Quests::IFamiliarQuestService> _familiarQuest;
    const MergeField::IItemProgressServiceFacade& _itemProgress;
    std::shared_ptr<platform::Random> _random;
    std::vector<std::string> _addedCategories;
    bool _isFamiliarQuestAdded = false;
    int32_t _familiarQuestChancePercent = 0;
};

} // namespace Orchardy::Scripts::Shop
