/*
 * Drives the shop service through purchases, adverts, day changes and restarts, and checks the
 * result from outside. A test starts the service with Start(), acts on it, moves time with Step()
 * or StepUntil(), then reads the offers, the analytics lines in events, the window journal and the
 * reward ledger. Persistence is tested by editing the JSON in disk between Save() and the next
 * Start(). A reference returned by Start() belongs to that one service, so tests that start again
 * read through shop afterwards. The last two tests need no world: they call the advert counting
 * and the record reading directly.
 */
#include "shop/model/ShopWorld.h"

#include "core/time/DateTimeJson.h"
#include "core/time/IReadOnlyTimer.h"
#include "core/time/TimeSpan.h"
#include "rewards/currency/GemsSpentAnalyticMessage.h"
#include "shop/model/GemOfferData.h"
#include "ui/common_windows/LoaderCoverWindowData.h"

#include "support/LogLines.h"

#include <gtest/gtest.h>

#include <algorithm>
#include "support/RecordDamage.h"
#include "shop/model/ShopSaveData.h"
#include <utility>

namespace {

using namespace shoptest;
using Orchardy::Scripts::Core::DateTime;
using Orchardy::Scripts::Core::kDayTicks;
using Orchardy::Scripts::Core::ServerTime;

// Midnight UTC of the current server day: the remainder after dividing by a day's ticks is the
// time of day, so 10:00:03 becomes 00:00:00 of the same date. ServerTime reads the world's manual
// clock, so the result moves when a test steps past midnight.
DateTime Today() {
    const auto now = ServerTime::UtcNow();
    return DateTime::Utc(now.ticks - now.ticks % kDayTicks);
}

// Reduces a list to one field, so a single expectation covers the order and the number of offers
// as well as their values.
std::vector<EPurchaseType> Types(const std::vector<SupplyOfferData>& offers) {
    std::vector<EPurchaseType> out;
    for (const auto& o : offers) out.push_back(o.purchaseType);
    return out;
}

std::vector<int> Counts(const std::vector<SupplyOfferData>& offers) {
    std::vector<int> out;
    for (const auto& o : offers) out.push_back(o.countLeft);
    return out;
}

// Matches whole lines, not prefixes: "advertisement_requested RefreshFlashSalesPlacement" does not
// count the records that end in "stage 1", and the refresh test relies on that difference.
int CountOf(const std::vector<std::string>& events, const std::string& event) {
    return static_cast<int>(std::count(events.begin(), events.end(), event));
}

// Each test gets its own world through the base class, with a new clock, ledger, wallet and disk.
// Starting the shop is left to the test, which can first change balances, level or time.
struct ShopServiceTest : ::testing::Test, ShopWorld {
    ShopServiceTest() { platform::Log::ClearRecent(); }

    // A record of the day before, as the last start left it.
    void Yesterday(const std::function<void(nlohmann::json&)>& edit) {
        // A real service writes the record first, so the edits start from a complete one instead
        // of hand-written JSON.
        Start();
        // Daily() gives a const view. Casting that away changes the list the service itself holds,
        // so Save() writes the advert progress out.
        auto& offers = const_cast<std::vector<SupplyOfferData>&>(Daily());
        offers[2].adsWatched = 2;
        Save();
        (*disk)["dailySupplyLastResetDate"] = DateTime::Utc(Today().ticks - kDayTicks);
        (*disk)["isShopVisitedToday"] = true;
        // Applied last, so a test can override the date, the visit flag or the advert count set
        // above as well as add its own changes.
        edit(*disk);
        // With the service gone, the shop's state is what disk holds; the test's own Start() loads
        // it as the next day.
        shop.reset();
    }
};

TEST_F(ShopServiceTest, ANewPlayerGetsTodaysOffersAndTheFlashSalesOnTheirFirstRequest) {
    auto& s = Start();
    ASSERT_EQ(s.loadingState().Value(), ELoadingState::Loaded);
    EXPECT_TRUE(s.isAvailableRx().Value()) << "level 5 is above the default minimum";
    EXPECT_TRUE(s.isRedDotActive().Value());
    EXPECT_FALSE(s.isRewardAdUnavailableRx().Value());

    // The first configured slot names no advert requirement and comes out free. The two with
    // requirements 1 and 3 become advert slots in the same order.
    EXPECT_EQ(Types(Daily()), (std::vector<EPurchaseType>{EPurchaseType::Free, EPurchaseType::Advertisement,
                                                           EPurchaseType::Advertisement}));
    EXPECT_EQ(Daily()[1].adsRequired, 1);
    EXPECT_EQ(Daily()[2].adsRequired, 3);
    EXPECT_EQ(s.record()->dailySupplyLastResetDate, Today());
    EXPECT_EQ(Counts(*s.GetStickerPackOffers()), (std::vector<int>{3, 2, 1}));
    ASSERT_TRUE(s.GetShopBundleOfferData("bundle_magic_small"));
    EXPECT_EQ(s.GetShopBundleOfferData("bundle_magic_small")->countTotal, 2);
    EXPECT_EQ(s.GetShopBundleOfferData("bundle_magic_small")->countLeft, 2);
    EXPECT_EQ(s.GetBoosterSupplies().size(), 3u);
    EXPECT_EQ(purchases->handlers.size(), 2u) << "the magic bundles, then the gem packs";
    EXPECT_TRUE(purchases->handlers[0]->OwnsSku("b.small"));
    EXPECT_TRUE(purchases->handlers[1]->OwnsSku("g.chest"));

    // For a new player the flash sales are rolled on request: the first GetFlashSaleOffers() sets
    // the flag and sends one "auto" record. One advert slot and two gem slots in the balance make
    // the three offers.
    EXPECT_EQ(CountOf(events, "flash_sales_refreshed auto"), 0) << "no day change: nothing generated yet";
    EXPECT_FALSE(s.record()->isFlashSalesRequestedOnce);
    auto offers = s.GetFlashSaleOffers();
    ASSERT_TRUE(offers);
    EXPECT_EQ(offers->size(), 3u);
    EXPECT_EQ((*offers)[0].purchaseType, EPurchaseType::Advertisement);
    EXPECT_TRUE(s.record()->isFlashSalesRequestedOnce);
    EXPECT_EQ(CountOf(events, "flash_sales_refreshed auto"), 1);
    // Compares the returned handles, not the contents: a second roll with equal items would still
    // fail here.
    EXPECT_EQ(s.GetFlashSaleOffers(), offers) << "kept until something renews them";
    EXPECT_EQ(CountOf(events, "flash_sales_refreshed auto"), 1);
}

TEST_F(ShopServiceTest, LoadsOnlyOnceStaticDataThePurchasesAndTheStickerCollectionAreLoaded) {
    // Both states are set before Start(), so the service begins with two things outstanding. They
    // are released one at a time: with the purchases loaded, the collection alone still holds the
    // shop at Loading, and there is no daily list until it arrives too.
    purchasesLoading->state.SetValue(ELoadingState::Loading);
    stickers->loading.SetValue(ELoadingState::Loading);
    auto& s = Start();
    EXPECT_EQ(s.loadingState().Value(), ELoadingState::Loading);
    EXPECT_FALSE(s.GetDailySupplies());
    purchasesLoading->state.SetValue(ELoadingState::Loaded);
    EXPECT_EQ(s.loadingState().Value(), ELoadingState::Loading);
    stickers->loading.SetValue(ELoadingState::Loaded);
    EXPECT_EQ(s.loadingState().Value(), ELoadingState::Loaded);
    EXPECT_EQ(Daily().size(), 3u);

    // Without a sticker collection at all the shop counts it as loaded and inactive.
    stickers = nullptr;
    // This destroys the service that s refers to, so the check below goes through shop.
    Start();
    EXPECT_EQ(shop->loadingState().Value(), ELoadingState::Loaded);
}

TEST_F(ShopServiceTest, ADayChangeAtStartUpRenewsEverythingAndShowsTheBadgeAgain) {
    // Each edit uses up something a new day gives back. Yesterday() has also left the third slot
    // at 2 of 3 adverts, and that progress is the one value expected to survive the renewal.
    Yesterday([](nlohmann::json& r) {
        r["dailySupplyOffers"][0]["countLeft"] = 0;
        r["dailySupplyOffers"][1]["adsWatched"] = 1; // at its requirement of 1: not carried
        r["stickerPackOffers"][0]["countLeft"] = 0;
        r["dailyBundles"][0]["countLeft"] = 0;
    });
    auto& s = Start();
    EXPECT_EQ(Counts(Daily()), (std::vector<int>{1, 1, 1}));
    EXPECT_EQ(Daily()[1].adsWatched, 0);
    EXPECT_EQ(Daily()[2].adsWatched, 2) << "below the new requirement of 3: carried over";
    EXPECT_EQ(s.record()->dailySupplyLastResetDate, Today());
    EXPECT_EQ(Counts(*s.GetStickerPackOffers()), (std::vector<int>{3, 2, 1}));
    EXPECT_EQ(s.GetShopBundleOfferData("bundle_magic_small")->countLeft, 2);
    // A day change rolls the flash sales during start-up, so the record is there before
    // GetFlashSaleOffers() is called, unlike for a new player.
    EXPECT_EQ(CountOf(events, "flash_sales_refreshed auto"), 1);
    EXPECT_FALSE(s.record()->isShopVisitedToday);
    EXPECT_TRUE(s.isRedDotActive().Value());
}

TEST_F(ShopServiceTest, TheSameDayKeepsCountsAndTheVisitAndRepairsWhatIsBroken) {
    // The record's date stays as saved here, so the second Start() sees the same day and the edits
    // to disk are judged on their own.
    Start();
    Save();
    (*disk)["dailySupplyOffers"][0]["countLeft"] = 0;
    (*disk)["stickerPackOffers"][1]["countLeft"] = 7; // above today's limit of 2
    (*disk)["isShopVisitedToday"] = true;
    auto& s = Start();
    EXPECT_EQ(Daily()[0].countLeft, 0);
    // The stored 7 is cut to the daily limit of 2, while the counts within their limits stay as
    // they were.
    EXPECT_EQ(Counts(*s.GetStickerPackOffers()), (std::vector<int>{3, 2, 1}));
    EXPECT_FALSE(s.isRedDotActive().Value());
    EXPECT_EQ(CountOf(events, "flash_sales_refreshed auto"), 0);

    // Two daily supplies, a hole in the bundle counters, an empty flash-sale list and a
    // refresh progress at the requirement: each is mended without a day change.
    Save();
    (*disk)["dailySupplyOffers"].erase(2);
    (*disk)["dailyBundles"].push_back(nullptr);
    (*disk)["flashSaleOffers"] = nlohmann::json::array();
    (*disk)["isFlashSalesRequestedOnce"] = true;
    (*disk)["flashSalesRefreshAdsWatched"] = 2;
    // Slot 0 was saved as spent yet ends at 1: with two entries for three configured slots the
    // daily list is rolled anew as a whole. The null bundle counter is dropped, leaving one, and a
    // refresh progress of 2 out of 2 goes back to 0.
    Start();
    EXPECT_EQ(Counts(Daily()), (std::vector<int>{1, 1, 1}));
    EXPECT_EQ(shop->record()->dailyBundles->size(), 1u);
    // An empty list loads as missing even though the flag says the sales were requested once. Kept
    // as a valid list, it would leave the player with no flash sales.
    EXPECT_FALSE(shop->record()->flashSaleOffers);
    EXPECT_EQ(shop->flashSalesRefreshAdsWatched(), 0);
    EXPECT_TRUE(shop->GetFlashSaleOffers()) << "the empty list is generated again";
}

TEST_F(ShopServiceTest, OlderBundleCountersTakeTheSkuOfTheirEmbeddedOffer) {
    Start();
    Save();
    (*disk)["dailyBundles"] = nlohmann::json::parse(
        R"([{"offerId": null, "countTotal": 2, "countLeft": 1, "realMoneyOfferData": {"sku": "bundle_magic_small"}}])");
    auto& s = Start();
    // The lookup key is the offer id, not the store's "b.small". The embedded SKU moves into the
    // null offerId, and the remaining count of 1 shows that the old counter was kept: a fresh one
    // would say 2.
    auto* counter = s.GetShopBundleOfferData("bundle_magic_small");
    ASSERT_TRUE(counter) << "the legacy record's SKU became its offer id";
    EXPECT_EQ(counter->countLeft, 1);
    // Once its value has moved, the old field is empty and is left out on saving, so the next load
    // finds the plain form.
    EXPECT_FALSE(counter->realMoneyOfferSku);
    Save();
    EXPECT_FALSE((*disk)["dailyBundles"][0].contains("realMoneyOfferData"));
}

TEST_F(ShopServiceTest, TheMidnightTimerRenewsTheOffersButLeavesTheBadgeAsItWas) {
    // 10:00 plus 13 hours 59 minutes. An absolute time is set, so the three seconds the world
    // spent loading its first advert do not shift it.
    clock.SetUtc(Morning() + std::chrono::hours(13) + std::chrono::minutes(59)); // 23:59
    auto& s = Start();
    (void)windows->OpenFor(ShopWindowData{}, "badge");
    EXPECT_FALSE(s.isRedDotActive().Value());
    const auto day = s.record()->dailySupplyLastResetDate;
    bool bought = false;
    // Spends the free supply, so the renewal at midnight shows as a count going from 0 back to 1.
    s.TryPurchaseSupply(Daily()[0], {}, [&] { bought = true; });
    ASSERT_TRUE(bought);
    EXPECT_EQ(Daily()[0].countLeft, 0);
    ASSERT_TRUE(s.dailyResetTimer());
    EXPECT_LE(s.dailyResetTimer()->leftTimeRx().Value(), std::chrono::minutes(1));

    // From 23:59:00, 62 seconds lead to 00:00:02, just past midnight. The new timer then has
    // almost 24 hours left, well over the 23 checked below.
    Step(62);
    EXPECT_EQ(s.record()->dailySupplyLastResetDate.ticks, day.ticks + kDayTicks);
    EXPECT_EQ(Daily()[0].countLeft, 1);
    EXPECT_EQ(CountOf(events, "flash_sales_refreshed auto"), 1);
    EXPECT_FALSE(s.isRedDotActive().Value()) << "only a day change seen at start-up shows it again";
    EXPECT_TRUE(s.record()->isShopVisitedToday);
    EXPECT_GT(s.dailyResetTimer()->leftTimeRx().Value(), std::chrono::hours(23)) << "counting to the next midnight";
}

TEST_F(ShopServiceTest, AdvertsSwitchedOffTurnTheAdvertSlotsAndFlashSalesIntoGemOffers) {
    Start();
    ASSERT_TRUE(shop->GetFlashSaleOffers());
    // Edits the live list before saving: slot 1 is sold out and slot 2 is two adverts into its
    // three. The next start falls on the same day, so the differences below come from the switch
    // and not from a renewal.
    auto& daily = const_cast<std::vector<SupplyOfferData>&>(Daily());
    daily[1].countLeft = 0;
    daily[2].adsWatched = 2;
    Save();
    remote->switches["rewarded_ad_enabled"] = false;
    auto& s = Start();
    // The advert slots take the entries of gemSlots in order: slot 1 becomes the offer at 3 gems,
    // slot 2 the energy at 6. The free slot is left alone.
    EXPECT_EQ(Types(Daily()), (std::vector<EPurchaseType>{EPurchaseType::Free, EPurchaseType::Gems, EPurchaseType::Gems}));
    EXPECT_EQ(Counts(Daily()), (std::vector<int>{1, 0, 1})) << "each slot keeps its count";
    EXPECT_EQ(Daily()[1].price, 3);
    EXPECT_EQ(Daily()[2].reward.id(), "EnergyForGems");
    EXPECT_EQ(Daily()[2].adsWatched, 0) << "advert progress is not carried";
    EXPECT_EQ(s.record()->dailySupplyLastResetDate, Today());
    EXPECT_TRUE(s.isRewardAdUnavailableRx().Value());
    for (const auto& offer : *s.GetFlashSaleOffers()) {
        EXPECT_EQ(offer.purchaseType, EPurchaseType::Gems);
        // The price is looked up in the item tables by the reward's id, for the slot that used to
        // cost an advert as well.
        EXPECT_EQ(offer.price, items.tables->itemConfigsData()[offer.reward.id()].bubblePopCost);
    }

    // An advert request while they are off ends at once, closed.
    int completes = 0;
    // One completion here against two for a watched advert: nothing is shown, so there is just the
    // closing to report.
    shop->TryRefreshFlashSalesForAd([&] { ++completes; });
    Step(0.2);
    EXPECT_EQ(completes, 1);
    EXPECT_TRUE(windows->journal.empty() || windows->journal.back().find("cover") == std::string::npos);
}

TEST_F(ShopServiceTest, ASupplyOfThreeAdvertsSendsStagesOneToThreeAcrossRestarts) {
    Start();
    std::vector<int> completes;
    // Each pass watches one advert and restarts, so the progress has to come back from the record:
    // 0 to 1, 1 to 2, and the third reaches 3, pays and goes back to 0. The loop reads through
    // shop because every restart replaces the service.
    for (int advert = 1; advert <= 3; ++advert) {
        int done = 0, paid = 0;
        shop->TryPurchaseSupply(Daily()[2], [&] { ++done; }, [&] { ++paid; });
        // Waits for both completions. Stopping at the first would restart the shop while the
        // advert is still open.
        StepUntil([&] { return done == 2; });
        completes.push_back(done);
        EXPECT_EQ(paid, advert == 3 ? 1 : 0);
        EXPECT_EQ(Daily()[2].adsWatched, advert == 3 ? 0 : advert);
        Restart();
        Step(2); // the next advert loads
    }
    EXPECT_EQ(completes, (std::vector<int>{2, 2, 2})) << "a watched advert completes as it counts and as it closes";
    // The stage sent is the saved progress plus one. If a restart lost the progress, stage 1 would
    // be counted more than once.
    EXPECT_EQ(CountOf(events, "advertisement_requested DailySupplyBoxPlacement2 stage 1"), 1);
    EXPECT_EQ(CountOf(events, "advertisement_requested DailySupplyBoxPlacement2 stage 2"), 1);
    EXPECT_EQ(CountOf(events, "advertisement_requested DailySupplyBoxPlacement2 stage 3"), 1);
    EXPECT_EQ(Daily()[2].countLeft, 0);
    EXPECT_EQ(Applied("Gems"), 5);
    EXPECT_EQ(CountOf(events, "daily_supply_received Advertisement"), 1);
}

TEST_F(ShopServiceTest, FreeAndGemSuppliesPayOnceAndAFailedSpendOffersGemPacks) {
    auto& s = Start();
    std::vector<SupplyOfferData> purchased;
    s.onSupplyPurchased().Subscribe([&](const SupplyOfferData& o) { purchased.push_back(o); }).AddTo(subscriptions);
    int done = 0, paid = 0;
    s.TryPurchaseSupply(Daily()[0], [&] { ++done; }, [&] { ++paid; });
    EXPECT_EQ(Applied("Energy"), 5);
    // A sold-out offer still runs the first callback, so done reaches 2, while the second callback
    // and the reward are held back. A caller waiting for the end of its request is thus released
    // either way.
    s.TryPurchaseSupply(Daily()[0], [&] { ++done; }, [&] { ++paid; });
    EXPECT_EQ(Applied("Energy"), 5) << "none left today";
    EXPECT_EQ(done, 2);
    EXPECT_EQ(paid, 1);
    ASSERT_EQ(purchased.size(), 1u);
    EXPECT_EQ(purchased[0].reward.id(), "Energy");
    EXPECT_EQ(CountOf(events, "daily_supply_received Free"), 1);

    // Refers to the list the service holds. The purchase lowers countLeft in place, so the check
    // further down sees 2 without fetching the list again.
    const auto& packs = *s.GetStickerPackOffers();
    // The wallet starts at 0 and the pack costs 10, so the spend fails and the count stays at 3.
    // Adding exactly 10 afterwards lets the same request through and empties the wallet.
    s.TryPurchaseSupply(packs[0], [&] { ++done; }, [&] { ++paid; });
    EXPECT_EQ(paid, 1) << "no gems";
    EXPECT_EQ(windows->journal.back(), "open out-of-gems auto");
    wallet->gems.Add(10, "test");
    s.TryPurchaseSupply(packs[0], [&] { ++done; }, [&] { ++paid; });
    EXPECT_EQ(paid, 2);
    EXPECT_EQ(wallet->gems.amountRx().Value(), 0);
    EXPECT_EQ(packs[0].countLeft, 2);
    EXPECT_EQ(CountOf(events, "daily_supply_received Gems"), 1);
}

TEST_F(ShopServiceTest, BoostersCostGemsUnderTheirOwnSourceWithoutADailyLimit) {
    auto& s = Start();
    // At 10 gems each, 25 pay for two boosters and leave 5. The third request fails on the price,
    // not on a daily count.
    wallet->gems.Add(25, "test");
    std::vector<std::string> spends;
    broker.Receive<Orchardy::Scripts::Analytics::AnalyticMessages::Global::GemsSpentAnalyticMessage>()
        .Subscribe([&](const auto& m) { spends.push_back(m.source()); })
        .AddTo(subscriptions);
    int bought = 0;
    const GemOfferData skipper = s.GetBoosterSupplies()[2];
    s.TryPurchaseBooster(skipper, [&] { ++bought; });
    s.TryPurchaseBooster(skipper, [&] { ++bought; });
    s.TryPurchaseBooster(skipper, [&] { ++bought; });
    EXPECT_EQ(bought, 2);
    EXPECT_EQ(Applied("Skipper"), 2);
    // The source is built from the reward's id "Skipper", not from the offer id "booster_skipper".
    // The failed third attempt sends no spend.
    EXPECT_EQ(spends, (std::vector<std::string>{"shop_booster_Skipper", "shop_booster_Skipper"}));
    EXPECT_EQ(windows->journal.back(), "open out-of-gems auto");
}

TEST_F(ShopServiceTest, WithoutAReadyAdvertTheShopCoversTheWaitAndClosesItsCover) {
    auto& s = Start();
    // The stand-in's advert is shown and gone; no fill from now on.
    sdk->SetFault(platform::ads::AdsFault::NoFill);
    int done = 0;
    // Uses up the advert already loaded; its two completions bring done to 2. The two seconds that
    // follow give the retry, set to one second, time to come back empty.
    s.TryPurchaseSupply(Daily()[1], [&] { ++done; }, {});
    StepUntil([&] { return done == 2; });
    Step(2);
    ASSERT_FALSE(ads->IsRewardAdAvailable());

    s.TryPurchaseSupply(Daily()[2], [&] { ++done; }, {});
    Step(0.2);
    EXPECT_EQ(windows->journal.back(), "open cover ShopService");
    // 0.2 and 4.5 make 4.7 seconds, still inside the five-second wait. The next full second ends
    // at 5.7, when the request has closed with one completion and no progress.
    Step(4.5);
    EXPECT_EQ(done, 2) << "still waiting";
    Step(1);
    EXPECT_EQ(done, 3) << "closed without an advert after five seconds";
    EXPECT_EQ(windows->journal.back(), "close cover ShopService");
    EXPECT_TRUE(s.isRewardAdUnavailableRx().Value());
    EXPECT_EQ(Daily()[2].adsWatched, 0);

    // An advert that loads during the wait is shown at once; the next load clears the flag.
    sdk->SetFault(platform::ads::AdsFault::None);
    // The fault is lifted but no advert is loaded yet, so this request opens the cover too and is
    // served by the next retry. Hence two closings in the journal.
    s.TryPurchaseSupply(Daily()[2], [&] { ++done; }, {});
    StepUntil([&] { return Daily()[2].adsWatched == 1; }, 10);
    EXPECT_EQ(Daily()[2].adsWatched, 1);
    EXPECT_FALSE(s.isRewardAdUnavailableRx().Value());
    EXPECT_EQ(CountOf(windows->journal, "close cover ShopService"), 2);

    // A cover someone else opened is theirs: the shop neither opens nor closes it.
    StepUntil([&] { return done == 5; });
    sdk->SetFault(platform::ads::AdsFault::NoFill);
    Step(2);
    ASSERT_FALSE(ads->IsRewardAdAvailable());
    windows->journal.clear();
    // Puts the cover among the open windows directly, without an entry in the journal just
    // cleared. A line found there afterwards would come from the shop.
    windows->windows.Add(Orchardy::Scripts::Core::WindowKey<Orchardy::Scripts::Core::LoaderCoverWindowData>(),
                         Orchardy::Scripts::Core::EWindowState::Opened);
    s.TryRefreshFlashSalesForAd([&] { ++done; });
    // Six seconds outlast the five-second wait, so the request ends on its own with one
    // completion, from 5 to 6.
    Step(6);
    EXPECT_EQ(done, 6);
    EXPECT_TRUE(windows->journal.empty());
    EXPECT_TRUE(windows->IsOpen(Orchardy::Scripts::Core::WindowKey<Orchardy::Scripts::Core::LoaderCoverWindowData>()));
}

TEST_F(ShopServiceTest, AnAdvertEndingAfterMidnightPaysTheOfferItWasStartedFor) {
    clock.SetUtc(Morning() + std::chrono::hours(13) + std::chrono::minutes(59) + std::chrono::seconds(59));
    auto& s = Start();
    // Refers to the list in force before midnight. The handle kept in before allows the old and
    // new lists to be compared after the renewal.
    const SupplyOfferData& yesterdays = Daily()[1];
    auto before = s.GetDailySupplies();
    int done = 0, paid = 0;
    s.TryPurchaseSupply(yesterdays, [&] { ++done; }, [&] { ++paid; });
    StepUntil([&] { return done == 2; });
    EXPECT_EQ(paid, 1);
    ASSERT_NE(s.GetDailySupplies(), before) << "the day was renewed during the advert";
    // The count is taken from the offer the request was made with, not from whatever sits at the
    // same position in the new list.
    EXPECT_EQ((*before)[1].countLeft, 0);
    EXPECT_EQ(Daily()[1].countLeft, 1) << "the new day's offer is untouched";

    // An offer of the old list is no longer on sale.
    s.TryPurchaseSupply((*before)[0], [&] { ++done; }, [&] { ++paid; });
    // The request completes, taking done to 3, but pays nothing, although this old offer still has
    // its count.
    EXPECT_EQ(paid, 1);
    EXPECT_EQ(done, 3);
}

TEST_F(ShopServiceTest, TheFlashSaleRefreshCountsAdvertsAndTheFamiliarQuestRenewsTheOffers) {
    quest = std::make_shared<FamiliarQuest>();
    auto& s = Start();
    auto first = s.GetFlashSaleOffers();
    EXPECT_EQ(s.flashSalesRefreshAdsRequired(), 2);
    int done = 0;
    // The first of two adverts moves the progress to 1 and leaves the list alone. The second,
    // after a restart, reaches 2, renews the offers and resets the progress.
    s.TryRefreshFlashSalesForAd([&] { ++done; });
    StepUntil([&] { return done == 2; });
    EXPECT_EQ(s.flashSalesRefreshAdsWatched(), 1);
    EXPECT_EQ(s.GetFlashSaleOffers(), first);
    Restart();
    Step(2);
    shop->TryRefreshFlashSalesForAd([&] { ++done; });
    StepUntil([&] { return done == 4; });
    EXPECT_EQ(shop->flashSalesRefreshAdsWatched(), 0);
    EXPECT_EQ(CountOf(events, "flash_sales_refreshed Advertisement"), 1);
    EXPECT_EQ(CountOf(events, "advertisement_requested RefreshFlashSalesPlacement stage 1"), 1);
    EXPECT_EQ(CountOf(events, "advertisement_requested RefreshFlashSalesPlacement stage 2"), 1);

    // Two separate signals, a stage change and the quest going inactive, each renew the offers
    // once, which makes the 2 expected below.
    quest->stageChanged.OnNext(rx::Unit{});
    quest->active.SetValue(false);
    EXPECT_EQ(CountOf(events, "flash_sales_refreshed familiar_stage"), 2) << "the value current at start is skipped";

    // One advert per refresh: the default stage.
    remote->texts["shop_flash_sales_balance"] = R"({"refreshAdsRequired": 1,
        "adSlot": {"maxItemPrice": 8}, "gemSlots": [{"maxItemPrice": 12}]})";
    Restart();
    Step(2);
    shop->TryRefreshFlashSalesForAd([&] { ++done; });
    StepUntil([&] { return done == 6; });
    // With one advert required the stage index is 0 and the event line has no stage suffix, so the
    // records of stages 1 and 2 above do not match.
    EXPECT_EQ(CountOf(events, "advertisement_requested RefreshFlashSalesPlacement"), 1);
    EXPECT_EQ(CountOf(events, "flash_sales_refreshed Advertisement"), 2);
}

TEST_F(ShopServiceTest, FlashSalesAreDrawnFromTheSeedAndSoldOneAdvertEach) {
    Start();
    // A copy, so the purchase made later in this test cannot alter what is compared.
    const auto a = *shop->GetFlashSaleOffers();
    // A second world with the same default seed, balances and item chains. Its draw has to agree
    // item by item with the first.
    ShopWorld other;
    other.Start();
    const auto b = *other.shop->GetFlashSaleOffers();
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size(); ++i) EXPECT_EQ(a[i].reward.id(), b[i].reward.id());

    // The advert slot plays at its own placement, one advert per purchase.
    const auto& offers = *shop->GetFlashSaleOffers();
    ASSERT_EQ(offers[0].purchaseType, EPurchaseType::Advertisement);
    int done = 0, paid = 0;
    shop->TryPurchaseSupply(offers[0], [&] { ++done; }, [&] { ++paid; });
    StepUntil([&] { return done == 2; });
    EXPECT_EQ(paid, 1);
    EXPECT_EQ(CountOf(events, "advertisement_requested FlashSalesItemPlacement"), 1);
    EXPECT_EQ(Applied(offers[0].reward.id()), 1);
    EXPECT_EQ(offers[0].countLeft, 0);
}

TEST_F(ShopServiceTest, TheShopOpensByRemoteSwitchAndLevelAfterTheLevelWindow) {
    // One row of the table: the remote switch, the level at start, the required level, the levels
    // announced late, and whether the shop should then be open.
    struct Case {
        bool enabled;
        int level, minLevel;
        std::vector<int> lateLevels;
        bool available;
    };
    // The second row moves the level to the minimum without an announcement and stays closed. The
    // third announces 2 where 3 is needed, the fourth announces 2 where 2 is enough, and in the
    // last the switch outweighs a level of 9.
    const Case cases[] = {
        {true, 2, 2, {}, true},
        {true, 1, 2, {}, false},
        {true, 1, 3, {2}, false},
        {true, 1, 2, {2}, true},
        {false, 9, 2, {9}, false},
    };
    for (const Case& c : cases) {
        remote->switches["shop_enabled"] = c.enabled;
        remote->numbers["shop_min_level"] = c.minLevel;
        player->level.SetValue(c.level);
        // Nothing is saved in this loop, so disk stays empty and each row begins as a new player.
        auto& s = Start();
        // The level itself moving does not open the shop; its late announcement does.
        player->level.SetValue(c.level + 1);
        for (int late : c.lateLevels) player->lateLevel.OnNext(late);
        EXPECT_EQ(s.isAvailableRx().Value(), c.available) << c.enabled << " " << c.level << " " << c.minLevel;
        if (!c.available) {
            EXPECT_FALSE(s.GetFlashSaleOffers());
        }
    }
    // Switched off, a failed gem spend still offers gem packs.
    ASSERT_FALSE(wallet->gems.TrySpend(5, "test"));
    EXPECT_EQ(windows->journal.back(), "open out-of-gems auto");
}

TEST_F(ShopServiceTest, OpeningTheShopWindowClearsTheBadgeForTheDay) {
    auto& s = Start();
    (void)windows->OpenFor(Orchardy::Scripts::Core::LoaderCoverWindowData{}, "x");
    // Another window opening leaves the badge alone. The shop window clears it, here opened at the
    // gems section.
    EXPECT_TRUE(s.isRedDotActive().Value());
    (void)windows->OpenFor(ShopWindowData(EShopSectionType::Gems), "badge");
    EXPECT_FALSE(s.isRedDotActive().Value());
    // The visit is part of the record and the day is the same, so the badge stays off in the new
    // service.
    Restart();
    EXPECT_FALSE(shop->isRedDotActive().Value());
}

TEST_F(ShopServiceTest, LateBundlesCountAgainstTheDayNeverBelowZero) {
    auto& s = Start();
    // The limit is 2, so the count goes 2, 1, 0 and stays at 0 for the third delivery. The reward
    // is granted all the same: the limit does not hold back an order already paid for.
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(purchases->DeliverLate("b.small"));
    EXPECT_EQ(CountOf(granted, "PurchaseRedelivery_b.small"), 3) << "granted every time";
    EXPECT_EQ(s.GetShopBundleOfferData("bundle_magic_small")->countLeft, 0);
    ASSERT_TRUE(s.GetMagicBundleOffer("bundle_magic_small"));
    // Granting directly goes out under the same container id as a late delivery, so the count of
    // such grants rises to 4.
    EXPECT_TRUE(s.GrantMagicBundle(*s.GetMagicBundleOffer("bundle_magic_small")));
    EXPECT_EQ(CountOf(granted, "PurchaseRedelivery_b.small"), 4);
    EXPECT_EQ(s.GetShopBundleOfferData("nope"), nullptr);
}

TEST_F(ShopServiceTest, AGemPacksFirstPurchaseBonusIsGivenOnceAndNotAfterAnEarlierPurchase) {
    auto& s = Start();
    ASSERT_EQ(s.GetGemOffers().size(), 2u);
    const auto& pouch = s.GetGemOffers()[0];
    const auto& chest = s.GetGemOffers()[1];
    EXPECT_FALSE(s.IsFirstPurchaseBonusAvailable(pouch)) << "no bonus";
    EXPECT_TRUE(s.IsFirstPurchaseBonusAvailable(chest));
    EXPECT_TRUE(purchases->DeliverLate("g.chest"));
    // 300 from the pack plus the first-purchase bonus of 60. The second delivery adds 300 alone,
    // giving 660; the offer's benefitPercent of 20 adds nothing to either grant.
    EXPECT_EQ(Applied("PackGems"), 360);
    EXPECT_TRUE(purchases->DeliverLate("g.chest"));
    EXPECT_EQ(Applied("PackGems"), 660);
    Restart();
    // The offers are fetched again because pouch and chest refer to the service that the restart
    // replaced.
    EXPECT_FALSE(shop->IsFirstPurchaseBonusAvailable(shop->GetGemOffers()[1])) << "saved";

    // Bought before from a card that did not record the bonus: counted as used at load.
    disk.reset();
    purchases->bought = {"g.chest"};
    Start();
    // The purchase history knows the SKU "g.chest", while the record keeps the offer id
    // "gems_chest", so loading has to map one to the other.
    EXPECT_EQ(shop->record()->firstPurchaseBonusUsedOfferIds, (std::vector<std::string>{"gems_chest"}));
    EXPECT_TRUE(purchases->DeliverLate("g.chest"));
    // The ledger belongs to the world and runs on across restarts: 660 plus 300, without the 60.
    // Marking the bonus again below must not add a second entry.
    EXPECT_EQ(Applied("PackGems"), 960);
    shop->MarkFirstPurchaseBonusUsed(shop->GetGemOffers()[1]);
    EXPECT_EQ(shop->record()->firstPurchaseBonusUsedOfferIds.size(), 1u);
}

TEST_F(ShopServiceTest, TheRecordIsWrittenWholeUnderItsFieldNames) {
    Start();
    shop->GetFlashSaleOffers();
    Save();
    // A key holding null also counts as contained, so this checks the set of field names and not
    // that each has a value.
    for (const char* key : {"isFlashSalesRequestedOnce", "dailyBundles", "dailySupplyOffers", "stickerPackOffers",
                            "flashSaleOffers", "flashSalesRefreshAdsWatched", "dailySupplyLastResetDate",
                            "isShopVisitedToday", "firstPurchaseBonusUsedOfferIds"})
        EXPECT_TRUE(disk->contains(key)) << key;
    const auto& slot = (*disk)["dailySupplyOffers"][2];
    // The purchase type is stored as its number, so renumbering the enum would change the meaning
    // of records already saved.
    EXPECT_EQ(slot["purchaseType"], 1);
    EXPECT_EQ(slot["adsRequired"], 3);
    EXPECT_EQ(slot["reward"]["id"], "Gems");
    // Compares the whole object, so an extra field, such as one left from the older form, would
    // fail here.
    EXPECT_EQ((*disk)["dailyBundles"][0], nlohmann::json::parse(R"({"offerId": "bundle_magic_small", "countTotal": 2, "countLeft": 2})"));
    EXPECT_EQ((*disk)["dailySupplyLastResetDate"], nlohmann::json(Today()));

    // A new player's record before the load: the lists missing, today's date.
    ShopWorld fresh;
    // Holding the purchases at Loading keeps the fresh shop from rolling its lists. They are saved
    // as null, while the list of used bonuses is an empty array.
    fresh.purchasesLoading->state.SetValue(ELoadingState::Loading);
    fresh.Start();
    fresh.Save();
    EXPECT_TRUE((*fresh.disk)["dailySupplyOffers"].is_null());
    EXPECT_TRUE((*fresh.disk)["dailyBundles"].is_null());
    EXPECT_EQ((*fresh.disk)["firstPurchaseBonusUsedOfferIds"], nlohmann::json::array());

    // A list holding a null entry reads as missing, so a new roll replaces it.
    (*disk)["dailySupplyOffers"][1] = nullptr;
    EXPECT_FALSE(disk->get<ShopSaveData>().dailySupplyOffers);
}

TEST(AdProgressTest, CountsCarriesAndCarriesDailySlots) {
    // From 1 of 3, the first call gives 2 and reports false. The next reaches 3, reports true and
    // sets the counter back to 0 for the next round.
    int32_t watched = 1;
    EXPECT_FALSE(AdProgress::RegisterWatched(watched, 3));
    EXPECT_EQ(watched, 2);
    EXPECT_TRUE(AdProgress::RegisterWatched(watched, 3));
    EXPECT_EQ(watched, 0);
    // Progress below the requirement is kept; at or above it nothing is, so a lowered requirement
    // cannot leave an offer already paid for.
    EXPECT_EQ(AdProgress::Carry(2, 3), 2);
    EXPECT_EQ(AdProgress::Carry(4, 3), 0);

    auto offer = [](EPurchaseType type, int required, int watched) {
        SupplyOfferData o;
        o.purchaseType = type;
        o.adsRequired = required;
        o.adsWatched = watched;
        return o;
    };
    // Slots are matched by position. Slot 1 was an advert slot at 1 of 2 and keeps its 1 against
    // the new requirement of 3. Slot 2 holds a 2 but cost gems, so its progress is dropped.
    const std::vector<SupplyOfferData> previous{offer(EPurchaseType::Free, 0, 0), offer(EPurchaseType::Advertisement, 2, 1),
                                                offer(EPurchaseType::Gems, 0, 2)};
    std::vector<SupplyOfferData> rolled{offer(EPurchaseType::Free, 0, 0), offer(EPurchaseType::Advertisement, 3, 0),
                                        offer(EPurchaseType::Advertisement, 3, 0)};
    AdProgress::CarryDailySupplies(&previous, rolled);
    EXPECT_EQ(rolled[1].adsWatched, 1);
    EXPECT_EQ(rolled[2].adsWatched, 0) << "was not an advert slot";
    // A list shorter than the previous one is accepted. Its advert slot stands where a free one
    // stood, so the progress at position 1 is not moved to it.
    std::vector<SupplyOfferData> shorter{offer(EPurchaseType::Advertisement, 3, 0)};
    AdProgress::CarryDailySupplies(&previous, shorter);
    EXPECT_EQ(shorter[0].adsWatched, 0);
}


// How an offer is paid is one of the four ways or the record is damage: a
// number cast through would be an offer the shop cannot sell or sells free.
TEST(ShopRecord, AnOfferPaidInNoneOfTheWaysIsDamageNamedByItsMember) {
    // 3 is the highest valid number, and 4 and -1 lie just outside at either end. An empty second
    // text means that no damage is expected.
    const std::pair<const char*, const char*> cases[] = {
        {R"({"purchaseType":3,"price":2})", ""},
        {R"({"purchaseType":4,"price":2})", "purchaseType: 4 is no purchase type"},
        {R"({"purchaseType":-1})", "purchaseType: -1 is no purchase type"},
    };
    for (const auto& [text, damage] : cases) {
        SCOPED_TRACE(text);
        SupplyOfferData offer;
        EXPECT_EQ(testsupport::EnumDamageReading(text, offer), damage);
        // The value is checked just for the valid row; after damage the test makes no claim about
        // what the offer holds.
        if (!*damage) {
            EXPECT_EQ(offer.purchaseType, EPurchaseType::RealMoney);
        }
    }
}

} // namespace
