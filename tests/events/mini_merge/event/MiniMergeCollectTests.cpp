/*
 * Checks how a collected item turns into currency. The collector looks the item up in the sheet,
 * raises the promised amount of the matching storage at once and returns a payout; the shown
 * amount follows only as that payout is settled. An item whose currency has no storage registers
 * the reward named in its row instead and returns no payout. The value source and the prompt,
 * tested at the end, cover the worth of an item and the text that offers it.
 */
#include "RecordingRewards.h"

#include "events/mini_merge/collect/MiniMergeCollectPrompt.h"
#include "events/mini_merge/collect/MiniMergeCurrencyCollector.h"
#include "events/mini_merge/collect/MiniMergeCurrencyPayout.h"
#include "events/mini_merge/collect/MiniMergeSharedCollectValueSource.h"
#include "events/mini_merge/tables/MiniMergeSharedData.h"
#include "merge_field/ItemDescriptor.h"
#include "rewards/currency/CurrencyStorage.h"

#include "platform/core/Log.h"
#include "support/LogLines.h"

#include <gtest/gtest.h>

#include <map>

namespace {

namespace MM = Orchardy::Scripts::SpecialEvents::MiniMerge;
namespace Rewards = Orchardy::Scripts::Rewards;
using Orchardy::Scripts::MergeField::EItemType;
using testsupport::LogLinesWith;

// Coins pay into the coin storage; "Stars" has no storage, so its items pay the reward their row names.
MM::MiniMergeSharedData Sheet() {
    // The first list gives each kind its type and currency, the second the collectable items with
    // their value and optional reward name. Most rows that pay nothing differ in one respect:
    // coin_0 and coin_neg lack a positive value, piggy_1 is no currency, odd_1 has no currency
    // name and lost_1 refers to a kind that is not listed.
    return MM::MiniMergeSharedData({{"coin", EItemType::Currency, "CoinCurrency"},
                                    {"star", EItemType::Currency, "Stars"},
                                    {"piggy", EItemType::Generator, ""},
                                    {"nameless", EItemType::Currency, ""}},
                                   {{"coin_2", "coin", 2, 25, std::nullopt},
                                    {"coin_0", "coin", 1, 0, std::nullopt},
                                    {"coin_neg", "coin", 1, -3, std::nullopt},
                                    {"star_1", "star", 1, 4, std::string("star_pack")},
                                    {"star_blank", "star", 2, 6, std::string("")},
                                    {"piggy_1", "piggy", 1, 5, std::nullopt},
                                    {"odd_1", "nameless", 1, 5, std::nullopt},
                                    {"lost_1", "missing", 1, 5, std::nullopt}},
                                   {});
}

// The collector's lambdas capture this, so a world must stay where it was built; a copy's
// collector would still read the sheet and coins of the first one. The collector is declared last
// because its initialiser uses the rewards pointer.
struct CollectWorld {
    MM::MiniMergeSharedData sheet = Sheet();
    std::shared_ptr<Rewards::CurrencyStorage> coins = std::make_shared<Rewards::CurrencyStorage>(100, "CoinCurrency");
    std::shared_ptr<minimergetest::RecordingRewards> rewards = std::make_shared<minimergetest::RecordingRewards>();
    MM::MiniMergeCurrencyCollector collector{[this] { return &sheet; },
                                             [this](const std::string& name) -> std::shared_ptr<Rewards::ICurrencyStorage> {
                                                 // Only coins have a storage. For "Stars" the null
                                                 // result sends the collector to the reward named in
                                                 // the row.
                                                 return name == "CoinCurrency" ? coins : nullptr;
                                             },
                                             rewards};
};

TEST(MiniMergeCurrencyCollector, PaysOnlyConsumablesWithAValueIntoTheirStorageOrAsTheirReward) {
    struct Case {
        const char* itemId;
        int payout;           // 0: none
        int promisedRise;
        const char* granted;  // the reward registered, or ""
        const char* error;    // a line logged, or ""
    };
    const Case cases[] = {
        {"", 0, 0, "", ""},
        {"unknown", 0, 0, "", ""},
        {"coin_0", 0, 0, "", ""},
        {"coin_neg", 0, 0, "", ""},
        {"piggy_1", 0, 0, "", ""},
        {"odd_1", 0, 0, "", ""},
        {"lost_1", 0, 0, "", ""},
        {"coin_2", 25, 25, "", ""},
        {"star_1", 0, 0, "star_pack x4 Stars", ""},
        {"star_blank", 0, 0, "", "[MiniMergeCurrencyCollector] no currency storage named 'Stars' for collected item 'star_blank'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.itemId);
        // A new world for every case keeps the starting balance at 100 and the list of registered
        // rewards empty.
        CollectWorld world;
        // The recent log outlives a case, so it is cleared to let the count below see only this
        // case's lines.
        platform::Log::ClearRecent();
        const auto payout = world.collector.TryCollect(c.itemId);
        // A null payout does not mean that nothing happened: star_1 returns none, yet registers
        // its reward.
        ASSERT_EQ(payout != nullptr, c.payout > 0);
        if (payout) {
            EXPECT_EQ(payout->amount, c.payout);
            EXPECT_EQ(payout->currencyName, "CoinCurrency");
        }
        // For coin_2 the promise goes from 100 to 125 at once, while the shown amount stays at
        // 100.
        EXPECT_EQ(world.coins->promisedAmountRx().Value(), 100 + c.promisedRise);
        EXPECT_EQ(world.coins->amount(), 100) << "the shown balance waits for the payout";
        EXPECT_EQ(world.rewards->registered, std::string(c.granted).empty() ? std::vector<std::string>{} : std::vector<std::string>{c.granted});
        if (*c.error) {
            EXPECT_EQ(LogLinesWith(c.error), 1);
        }
    }
}

// Neither a storage lookup nor a reward service is supplied. The collector has to treat the absent
// lookup as no storage, get as far as the reward and log one line naming item, reward and type
// instead of calling a null service.
TEST(MiniMergeCurrencyCollector, ReportsARewardPaidWithoutARewardService) {
    MM::MiniMergeSharedData sheet = Sheet();
    MM::MiniMergeCurrencyCollector collector([&] { return &sheet; }, nullptr, nullptr);
    platform::Log::ClearRecent();
    EXPECT_EQ(collector.TryCollect("star_1"), nullptr);
    EXPECT_EQ(LogLinesWith("[MiniMergeCurrencyCollector] collected item 'star_1' pays reward 'star_pack' of type 'Stars', but no reward "
                           "service is wired"),
              1);
}

// The shown balance rises piece by piece and lands exactly on the promised amount.
TEST(MiniMergeCurrencyPayout, SettlesInPartsUpToTheAmountAndNoFurther) {
    CollectWorld world;
    const auto payout = world.collector.TryCollect("coin_2");
    ASSERT_NE(payout, nullptr);
    // Zero and negative parts are ignored, so settling can never lower the balance.
    payout->Settle(0);
    payout->Settle(-4);
    EXPECT_EQ(world.coins->amount(), 100);
    payout->Settle(10);
    EXPECT_EQ(world.coins->amount(), 110);
    EXPECT_FALSE(payout->isFullySettled());
    // After 10 of the 25 only 15 are left, so asking for 100 adds 15 and ends at 125.
    payout->Settle(100);
    EXPECT_EQ(world.coins->amount(), 125);
    EXPECT_TRUE(payout->isFullySettled());
    // Once everything is settled, further calls add nothing. The promised amount was raised at
    // collection and does not move while settling.
    payout->SettleAll();
    payout->Settle(5);
    EXPECT_EQ(world.coins->amount(), 125);
    EXPECT_EQ(world.coins->promisedAmountRx().Value(), 125);
}

// The value comes from the item's row alone: star_1 is worth 4 although no storage takes its
// currency. The -3 of coin_neg and an unknown id both read as 0, and so does any item when there
// is no sheet.
TEST(MiniMergeSharedCollectValueSource, IsTheSheetsAmountNeverBelowZero) {
    MM::MiniMergeSharedData sheet = Sheet();
    MM::MiniMergeSharedCollectValueSource source([&] { return &sheet; });
    const std::map<std::string, int> expected = {{"coin_2", 25}, {"coin_neg", 0}, {"unknown", 0}, {"star_1", 4}};
    for (const auto& [id, value] : expected) EXPECT_EQ(source.GetCollectValue(id), value) << id;
    MM::MiniMergeSharedCollectValueSource none([] { return nullptr; });
    EXPECT_EQ(none.GetCollectValue("coin_2"), 0);
}

TEST(MiniMergeCollectPrompt, NamesTheItemAndItsWorthWithTheCurrencysIcon) {
    struct Case {
        const char* name;
        int amount;
        const char* currency;
        const char* header;
        const char* description;
    };
    // A name that is empty or only spaces falls back to "Collect item". "Stars" has no icon, so
    // the sprite tag is left out together with its space and the sentence still reads "get 4 or
    // MERGE".
    const Case cases[] = {
        {"Coin Stack", 5, "CoinCurrency", "Coin Stack", "Collect now to get 5 <sprite name=\"coin\"> or MERGE to gain even more!"},
        {"", 2, "GemCurrency", "Collect item", "Collect now to get 2 <sprite name=\"gem\"> or MERGE to gain even more!"},
        {"  ", 3, "EnergyCurrency", "Collect item", "Collect now to get 3 <sprite name=\"energy\"> or MERGE to gain even more!"},
        {"Star", 4, "Stars", "Star", "Collect now to get 4 or MERGE to gain even more!"},
    };
    for (const Case& c : cases) {
        const MM::MiniMergeCollectPromptData data = MM::MiniMergeCollectPrompt::Build(c.name, c.amount, c.currency);
        EXPECT_EQ(data.header, c.header);
        EXPECT_EQ(data.description, c.description);
        EXPECT_EQ(data.buttonText, "Collect");
    }
    Orchardy::Scripts::MergeField::ItemDescriptor last;
    last.isLvlMax = true;
    Orchardy::Scripts::MergeField::ItemDescriptor middle;
    // A missing descriptor counts as instant, just like an item at its top level; a default
    // descriptor, not marked as the top level, does not.
    EXPECT_TRUE(MM::MiniMergeCollectPrompt::IsInstant(nullptr));
    EXPECT_TRUE(MM::MiniMergeCollectPrompt::IsInstant(&last));
    EXPECT_FALSE(MM::MiniMergeCollectPrompt::IsInstant(&middle));
}

} // namespace
