/*
 * Picks random flash-sale items from those the player has discovered or unlocked, within a cost
 * cap set by each slot. A slot first tries the current familiar quest's category, then open
 * categories no earlier offer has used, then all open ones; if nothing fits, it adds no offer.
 * Choices carry over from slot to slot in _addedCategories and _isFamiliarQuestAdded, which
 * GenerateFlashSalesOffer therefore resets at its start. A standard exception on the way drops the
 * partial list, and a built-in one takes its place.
 */
#include "shop/model/FlashSalesHelper.h"

#include "data/static_data/CategoryConfigsDataRepository.h"
#include "data/static_data/IStaticDataService.h"
#include "data/static_data/ItemConfigsDataRepository.h"
#include "merge_field/ItemDescriptorsRepository.h"
#include "merge_field/discovery/ICategoryState.h"
#include "merge_field/discovery/IItemProgressServiceFacade.h"
#include "merge_field/discovery/IItemState.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "quests/familiar/IFamiliarQuestService.h"

#include <algorithm>

namespace Orchardy::Scripts::Shop {

namespace {

struct FallbackOffer {
    const char* itemId;
    EPurchaseType type;
    int32_t countLeft;
};

// Holds no prices, since MakeOffer reads them from the item table. The type and count given here
// replace the ones MakeOffer fills in.
constexpr FallbackOffer kFallback[] = {
    {"MushroomItem5", EPurchaseType::Advertisement, 2}, {"DustItem6", EPurchaseType::Gems, 5},
    {"PlantItem6", EPurchaseType::Gems, 5},             {"StoneItem8", EPurchaseType::Gems, 5},
    {"PlantItem7", EPurchaseType::Gems, 5},             {"CandyItem4", EPurchaseType::Gems, 5},
};

// Stable, so offers of equal price keep their slot order. An offer from AddAdOffer costs 0 and
// generated gem offers cost at least 1, so the advert comes first.
void SortByPrice(std::vector<SupplyOfferData>& offers) {
    std::stable_sort(offers.begin(), offers.end(), [](const auto& a, const auto& b) { return a.price < b.price; });
}

} // namespace

FlashSalesHelper::FlashSalesHelper(const Orchardy::Scripts::Data::IStaticDataService& staticData,
                                   std::shared_ptr<Quests::IFamiliarQuestService> familiarQuest,
                                   const MergeField::IItemProgressServiceFacade& itemProgress,
                                   std::shared_ptr<platform::Random> random)
    : _staticData(staticData), _familiarQuest(std::move(familiarQuest)), _itemProgress(itemProgress), _random(std::move(random)) {}

std::vector<SupplyOfferData> FlashSalesHelper::GenerateFlashSalesOffer(const std::optional<Data::FlashSalesBalanceData>& config,
                                                                       bool isRewardAdEnabled) {
    _addedCategories.clear();
    _isFamiliarQuestAdded = false;
    // No config at all means no flash sales; the built-in offers stand in for a config that is
    // present but cannot be used.
    if (!config) return {};
    _familiarQuestChancePercent = config->familiarQuestChancePercent;
    try {
        std::vector<SupplyOfferData> offers;
        if (!config->adSlot || !config->gemSlots) throw std::invalid_argument("flash-sale balance without its slots");
        // With rewarded adverts off, the ad slot is still filled, but its item is sold for gems
        // like the others.
        if (isRewardAdEnabled) AddAdOffer(*config->adSlot, offers);
        else AddGemOffer(*config->adSlot, offers);
        for (const auto& slot : *config->gemSlots) {
            if (!slot) throw std::invalid_argument("flash-sale balance with a missing gem slot");
            AddGemOffer(*slot, offers);
        }
        SortByPrice(offers);
        return offers;
    } catch (const std::exception& e) {
        platform::Log::Error("[FlashSales] generation failed, the built-in offers stand in: {}", e.what());
        return Fallback(isRewardAdEnabled);
    }
}

void FlashSalesHelper::AddAdOffer(const Data::FlashSalesSlotData& slot, std::vector<SupplyOfferData>& offers) {
    auto offer = FamiliarQuestItem(slot.maxItemPrice);
    if (!offer) offer = AnyItem(slot.maxItemPrice);
    if (!offer) return;
    offer->countLeft = slot.purchases;
    offer->purchaseType = EPurchaseType::Advertisement;
    // Zeroed after the item has been chosen, so the slot's cap still limits what an advert can pay
    // out.
    offer->price = 0;
    offers.push_back(std::move(*offer));
}

void FlashSalesHelper::AddGemOffer(const Data::FlashSalesSlotData& slot, std::vector<SupplyOfferData>& offers) {
    // A quest item may exceed the slot's cap by this factor; the fallback to AnyItem goes back to
    // the plain cap.
    auto offer = FamiliarQuestItem(slot.maxItemPrice * _FAMILIAR_QUEST_PRICE_CAP_MULTIPLIER);
    if (!offer) offer = AnyItem(slot.maxItemPrice);
    if (!offer) return;
    offer->countLeft = slot.purchases;
    offers.push_back(std::move(*offer));
}

std::optional<SupplyOfferData> FlashSalesHelper::FamiliarQuestItem(int32_t cap) {
    if (!_familiarQuest || _isFamiliarQuestAdded || !_familiarQuest->isFamiliarQuestsActive().Value() ||
        _familiarQuest->isFamiliarQuestsReadyToCollect().Value())
        return std::nullopt;
    // With a chance of 30, a draw of 0.25 gives 25 and goes on, while 0.31 gives 31 and stops.
    // Every slot that gets this far draws anew, until a quest item has been placed.
    if (_random->NextDouble() * 100.0 > _familiarQuestChancePercent) return std::nullopt;
    const auto* stage = _familiarQuest->currentStageData();
    if (!stage || stage->itemCategoryId.empty()) return std::nullopt;
    // Throwing here gives up the whole generation in favour of the built-in offers, with the
    // category named in the log. PossibleItems would otherwise fail on the same id in its own
    // lookup.
    if (!_itemProgress.categoryStates().count(stage->itemCategoryId))
        throw std::out_of_range("familiar quest category " + stage->itemCategoryId + " has no item progress");
    const auto candidates = PossibleItems({stage->itemCategoryId}, cap);
    if (candidates.empty()) return std::nullopt;
    // Set once a candidate exists, so a slot whose cap rules out all the quest's items leaves the
    // chance to later slots.
    _isFamiliarQuestAdded = true;
    return OfferFor(candidates);
}

std::optional<SupplyOfferData> FlashSalesHelper::AnyItem(int32_t cap) {
    auto candidates = PossibleItems(PossibleCategories(true), cap);
    // A category that has already supplied an offer comes back just when the unused ones hold
    // nothing within the cap.
    if (candidates.empty()) candidates = PossibleItems(PossibleCategories(false), cap);
    return OfferFor(candidates);
}

std::vector<std::string> FlashSalesHelper::PossibleCategories(bool excludeAdded) const {
    std::vector<std::string> categories;
    for (const auto& [id, state] : _itemProgress.categoryStates()) {
        if (!state || state->state() == MergeField::ECategoryState::Locked) continue;
        if (excludeAdded && std::find(_addedCategories.begin(), _addedCategories.end(), id) != _addedCategories.end())
            continue;
        if (!_staticData.categoryConfigsData()[id].isAllowInRandomOrders) continue;
        categories.push_back(id);
    }
    return categories;
}

std::vector<std::string> FlashSalesHelper::PossibleItems(const std::vector<std::string>& categories, int32_t cap) const {
    std::vector<std::string> items;
    const auto& states = _itemProgress.categoryStates();
    for (const auto& category : categories) {
        // Expects a known category: PossibleCategories takes its ids from this same map, and
        // FamiliarQuestItem checks its id first.
        const auto* state = states.at(category);
        if (!state) continue;
        for (const auto* item : state->itemStates()) {
            if (!item || !(item->isDiscovered() || item->isUnlocked())) continue;
            const int32_t cost = _staticData.itemConfigsData()[item->id()].bubblePopCost;
            // Costs below 1 are left out, so no item becomes a free gem offer. With a cap of 50,
            // costs of 1 and 50 pass, 0 and 51 do not.
            if (cost >= 1 && cost <= cap) items.push_back(item->id());
        }
    }
    return items;
}

std::optional<SupplyOfferData> FlashSalesHelper::OfferFor(const std::vector<std::string>& candidates) {
    if (candidates.empty()) return std::nullopt;
    // The size is passed as the upper bound, so the index stays in range provided that Range
    // leaves that bound out.
    const std::string& itemId = candidates[static_cast<size_t>(_random->Range(0, static_cast<int>(candidates.size())))];
    // Quest items are recorded too, so a later AnyItem call first looks outside the quest's
    // category.
    _addedCategories.push_back(_staticData.itemDescriptors()[itemId].categoryId);
    return MakeOffer(itemId);
}

SupplyOfferData FlashSalesHelper::MakeOffer(const std::string& itemId) const {
    SupplyOfferData offer;
    offer.reward = Rewards::RewardData(itemId, 1, "General");
    offer.price = _staticData.itemConfigsData()[itemId].bubblePopCost;
    offer.purchaseType = EPurchaseType::Gems;
    // A starting value: AddAdOffer, AddGemOffer and Fallback each replace it with the count from
    // their slot or table row.
    offer.countLeft = 5;
    return offer;
}

std::vector<SupplyOfferData> FlashSalesHelper::Fallback(bool isRewardAdEnabled) const {
    std::vector<SupplyOfferData> offers;
    const auto& configs = _staticData.itemConfigsData().configs();
    for (const auto& entry : kFallback) {
        // A built-in item the tables lack is left out rather than sold at no price.
        if (!configs.count(entry.itemId)) {
            platform::Log::Error("[FlashSales] built-in offer {} has no item config, left out", entry.itemId);
            continue;
        }
        SupplyOfferData offer = MakeOffer(entry.itemId);
        offer.purchaseType = entry.type;
        offer.countLeft = entry.countLeft;
        offers.push_back(std::move(offer));
    }
    // The conversion also sorts by price. With adverts on it is skipped, and the offers keep the
    // order of kFallback.
    if (!isRewardAdEnabled) ConvertAdOffersToGems(&offers);
    return offers;
}

void FlashSalesHelper::ConvertAdOffersToGems(std::vector<SupplyOfferData>* offers) const {
    if (!offers) return;
    const auto& configs = _staticData.itemConfigsData().configs();
    // Advert offers whose item has no config are removed first, because the at() call below would
    // throw for them.
    std::erase_if(*offers, [&](const SupplyOfferData& o) {
        return o.purchaseType == EPurchaseType::Advertisement && !configs.count(o.reward.id());
    });
    for (auto& offer : *offers) {
        if (offer.purchaseType != EPurchaseType::Advertisement) continue;
        offer.purchaseType = EPurchaseType::Gems;
        // An offer made by AddAdOffer carries a price of 0, so it needs the item's own cost before
        // it can be sold for gems.
        offer.price = configs.at(offer.reward.id()).bubblePopCost;
    }
    // The new prices can break the ascending order, so the list is sorted again.
    SortByPrice(*offers);
}

} // namespace Orchardy::Scripts::Shop
