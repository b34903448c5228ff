/*
 * Runs the flash sale generator against a small item world and checks which items it offers, at
 * what price and in what order. The balance gives one advert slot and a list of gem slots, each
 * with a price cap and a purchase count; items come from categories that are allowed, not locked
 * and cheap enough. Draws are random, so the tests assert rules that hold for whichever item is
 * drawn. The last tests cover the built-in fallback set and the conversion of stored advert
 * offers.
 */
#include "shop/model/FlashSalesHelper.h"

#include "platform/core/Random.h"
#include "shop/model/ItemWorld.h"

#include "support/LogLines.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace {

using namespace Orchardy::Scripts;
using namespace Orchardy::Scripts::Shop;
namespace GameData = Orchardy::Scripts::Data;
namespace Balance_ = Orchardy::Scripts::Shop::Data;
using shoptest::Chain;
using shoptest::ECategoryState;

// Owns what the helper works on. The helper is made in the constructor body, once quest and random
// exist, and is declared last so that it is destroyed first.
struct World {
    explicit World(std::vector<Chain> chains, bool withQuest = true) : items(chains) {
        helper = std::make_unique<FlashSalesHelper>(*items.tables, withQuest ? quest : nullptr, *items.progress, random);
    }
    shoptest::ItemWorld items;
    shoptest::Tables& tables = *items.tables;
    shoptest::Progress& progress = *items.progress;
    std::shared_ptr<shoptest::FamiliarQuest> quest = std::make_shared<shoptest::FamiliarQuest>();
    std::shared_ptr<platform::Random> random = std::make_shared<platform::Random>(7);
    std::unique_ptr<FlashSalesHelper> helper;

    std::string CategoryOf(const SupplyOfferData& o) { return tables.itemDescriptors()[o.reward.id()].categoryId; }
};

// The advert slot sells 1 and each gem slot 2, which the tests expect back as countLeft. The outer
// vector is set before push_back because gemSlots is optional.
Balance_::FlashSalesBalanceData Balance(int chance, int adCap, std::vector<int> gemCaps) {
    Balance_::FlashSalesBalanceData b;
    b.familiarQuestChancePercent = chance;
    b.adSlot = Balance_::FlashSalesSlotData{adCap, 1};
    b.gemSlots = std::vector<std::optional<Balance_::FlashSalesSlotData>>{};
    for (int cap : gemCaps) b.gemSlots->push_back(Balance_::FlashSalesSlotData{cap, 2});
    return b;
}

// With caps up to 8, Leaf, Berry and Stone are eligible. Leaf3 is not known, Secret is locked,
// Plain is not allowed, and the Quest items at 30 and 45 cost too much unless the quest rule
// raises the cap.
std::vector<Chain> Chains() {
    return {{"Leaf", true, ECategoryState::Unlocked, {{"Leaf1", 2, true}, {"Leaf2", 4, true}, {"Leaf3", 8, false}}},
            {"Berry", true, ECategoryState::Unlocked, {{"Berry1", 3, true}, {"Berry2", 6, true}}},
            {"Stone", true, ECategoryState::Discovered, {{"Stone1", 5, true}}},
            {"Secret", true, ECategoryState::Locked, {{"Secret1", 1, true}}},
            {"Plain", false, ECategoryState::Unlocked, {{"Plain1", 1, true}}},
            {"Quest", true, ECategoryState::Unlocked, {{"Quest1", 30, true}, {"Quest2", 45, true}}}};
}

TEST(FlashSalesHelperTest, AdvertOfferFirstThenGemOffersFromDifferentCategoriesByPrice) {
    World w(Chains(), /*withQuest=*/false);
    // The random source carries on from round to round, so twenty rounds try different draws.
    for (int round = 0; round < 20; ++round) {
        const auto offers = w.helper->GenerateFlashSalesOffer(Balance(0, 4, {8, 8}), true);
        ASSERT_EQ(offers.size(), 3u);
        EXPECT_EQ(offers[0].purchaseType, EPurchaseType::Advertisement);
        EXPECT_EQ(offers[0].price, 0);
        EXPECT_EQ(offers[0].countLeft, 1);
        std::set<std::string> categories;
        for (size_t i = 0; i < offers.size(); ++i) {
            categories.insert(w.CategoryOf(offers[i]));
            EXPECT_NE(offers[i].reward.id(), "Leaf3") << "not known yet";
            EXPECT_EQ(offers[i].reward.type(), "General");
            if (i > 0) {
                EXPECT_EQ(offers[i].purchaseType, EPurchaseType::Gems);
                EXPECT_EQ(offers[i].countLeft, 2);
                // At i = 1 this compares the advert's price of 0, so it holds trivially; the order
                // of the gem offers is tested at i = 2.
                EXPECT_LE(offers[i - 1].price, offers[i].price);
                EXPECT_LE(offers[i].price, 8);
            }
        }
        EXPECT_EQ(categories.size(), 3u) << "three categories are eligible: each once";
        EXPECT_FALSE(categories.count("Secret") || categories.count("Plain") || categories.count("Quest"));
    }
}

TEST(FlashSalesHelperTest, MoreSlotsThanCategoriesDrawFromAllAgain) {
    World w({{"Leaf", true, ECategoryState::Unlocked, {{"Leaf1", 2, true}}},
             {"Berry", true, ECategoryState::Unlocked, {{"Berry1", 3, true}}}},
            false);
    // Four slots meet two categories: once both are used, they may be drawn again instead of
    // leaving slots empty.
    const auto offers = w.helper->GenerateFlashSalesOffer(Balance(0, 5, {5, 5, 5}), true);
    ASSERT_EQ(offers.size(), 4u);
    std::set<std::string> all;
    for (const auto& o : offers) all.insert(w.CategoryOf(o));
    EXPECT_EQ(all.size(), 2u);
    std::set<std::string> firstTwo;
    // With adverts off the advert slot still gives an offer, so one gem slot makes two offers in
    // all.
    const auto again = w.helper->GenerateFlashSalesOffer(Balance(0, 5, {5}), false);
    for (const auto& o : again) firstTwo.insert(w.CategoryOf(o));
    EXPECT_EQ(firstTwo.size(), 2u) << "the first two offers use different categories";
}

TEST(FlashSalesHelperTest, FamiliarQuestItemTakesOneSlotWithTheTenfoldCapForGems) {
    World w(Chains());
    // A chance of 100 takes luck out. The gem cap becomes 4 * 10 = 40, which admits Quest1 at 30
    // and not Quest2 at 45, hence the exact price below.
    const auto adverts = w.helper->GenerateFlashSalesOffer(Balance(100, 4, {4}), true);
    ASSERT_EQ(adverts.size(), 2u);
    EXPECT_EQ(adverts[0].purchaseType, EPurchaseType::Advertisement);
    EXPECT_NE(w.CategoryOf(adverts[0]), "Quest") << "the advert slot's cap of 4 leaves no quest item";
    EXPECT_EQ(w.CategoryOf(adverts[1]), "Quest") << "the gem slot's cap of 4 is 40 for a quest item";
    EXPECT_EQ(adverts[1].price, 30);
    // The gem caps 4 and 5 become 40 and 50, so Quest1 fits both gem slots and only the limit of
    // one keeps it from appearing twice.
    const auto gems = w.helper->GenerateFlashSalesOffer(Balance(100, 3, {4, 5}), false);
    int found = 0;
    for (const auto& o : gems) found += w.CategoryOf(o) == "Quest";
    EXPECT_EQ(found, 1) << "at most one quest item per generation";

    w.quest->ready.SetValue(true);
    for (const auto& o : w.helper->GenerateFlashSalesOffer(Balance(100, 5, {5, 5}), false))
        EXPECT_NE(w.CategoryOf(o), "Quest") << "its item is ready to collect";
}

TEST(FlashSalesHelperTest, NothingCheapEnoughGivesAnEmptyListAndAFailureTheBuiltInSet) {
    World w(Chains(), false);
    // The cheapest eligible item costs 2. Secret1 and Plain1 cost 1 but are locked and not
    // allowed.
    EXPECT_TRUE(w.helper->GenerateFlashSalesOffer(Balance(0, 1, {1}), true).empty()) << "skipped, not the fallback";
    EXPECT_TRUE(w.helper->GenerateFlashSalesOffer(std::nullopt, true).empty());

    platform::Log::ClearRecent();
    World broken({{"Leaf", true, ECategoryState::Unlocked, {{"Leaf1", 2, true}}},
                  {"PlantItem", true, ECategoryState::Unlocked, {{"PlantItem6", 7, false}, {"PlantItem7", 9, false}}},
                  {"StoneItem", true, ECategoryState::Unlocked, {{"StoneItem8", 12, false}}}},
                 true);
    // The quest now points at a category the tables lack, and the chance of 100 makes the helper
    // look for it, which fails the whole generation.
    broken.quest->stage.itemCategoryId = "Unknown";
    const auto fallback = broken.helper->GenerateFlashSalesOffer(Balance(100, 5, {5}), true);
    EXPECT_EQ(testsupport::LogLinesWith("[FlashSales] generation failed"), 1);
    std::vector<std::string> ids;
    for (const auto& o : fallback) ids.push_back(o.reward.id());
    // The fallback passes over the usual filters: these items are unknown to the player, and 12 is
    // above the cap of 5. Prices still come from the tables.
    EXPECT_EQ(ids, (std::vector<std::string>{"PlantItem6", "StoneItem8", "PlantItem7"})) << "the built-in set without the items the tables lack";
    EXPECT_EQ(fallback[1].price, 12);
    EXPECT_EQ(testsupport::LogLinesWith("built-in offer MushroomItem5 has no item config, left out"), 1);
}

TEST(FlashSalesHelperTest, AdvertOffersBecomeGemOffersOrGoWhenTheirItemIsGone) {
    World w(Chains(), false);
    std::vector<SupplyOfferData> stored(3);
    stored[0] = {EPurchaseType::Advertisement, 0, 1, {"Berry2", 1, "General"}};
    stored[1] = {EPurchaseType::Gems, 4, 2, {"Leaf2", 1, "General"}};
    stored[2] = {EPurchaseType::Advertisement, 0, 1, {"Gone1", 1, "General"}};
    w.helper->ConvertAdOffersToGems(&stored);
    // Gone1 has no item config and is removed. Berry2 takes its table cost of 6 and keeps its
    // count of 1, then sorts behind Leaf2 at 4.
    ASSERT_EQ(stored.size(), 2u);
    EXPECT_EQ(stored[0].reward.id(), "Leaf2");
    EXPECT_EQ(stored[1].purchaseType, EPurchaseType::Gems);
    EXPECT_EQ(stored[1].price, 6);
    EXPECT_EQ(stored[1].countLeft, 1);
    // A null list has to be accepted; the call just has to return.
    w.helper->ConvertAdOffersToGems(nullptr);
}

} // namespace
