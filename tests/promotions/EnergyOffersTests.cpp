#include "promotions/PromotionsWorld.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>

namespace promotest {
namespace {

using namespace std::chrono_literals;

// The very first pack is free and leaves the price; then each paid pack of a
// UTC day costs twice the one before, up to 320.
TEST(OutOfEnergyService, TheFirstPackIsFreeThenPricesDoubleWithinTheDayUpTo320) {
    PromotionsWorld world;
    auto& service = world.StartOutOfEnergy();
    ASSERT_TRUE(service.isFreeEnergyOffer()) << "a new player's first pack";
    EXPECT_TRUE(service.TryBuyEnergyForGems());
    EXPECT_FALSE(service.isFreeEnergyOffer());
    EXPECT_EQ(service.energyPriceInGems(), 10) << "the free pack leaves the price";
    world.wallet->gems.Add(2000, "test");
    std::vector<int> paid;
    for (int pack = 0; pack < 7; ++pack) {
        const int before = world.wallet->gems.amount();
        ASSERT_TRUE(service.TryBuyEnergyForGems());
        paid.push_back(before - world.wallet->gems.amount());
    }
    EXPECT_EQ(paid, (std::vector<int>{10, 20, 40, 80, 160, 320, 320}));
    EXPECT_EQ(world.grants->granted, Strings(8, "EnergyCurrency1 100 enqueued"));
}

TEST(OutOfEnergyService, TooFewGemsBuyNothingAndKeepThePrice) {
    PromotionsWorld world;
    auto& service = world.StartOutOfEnergy();
    ASSERT_TRUE(service.TryBuyEnergyForGems()); // the free pack
    world.wallet->gems.Add(9, "test");
    EXPECT_FALSE(service.TryBuyEnergyForGems());
    EXPECT_EQ(world.wallet->gems.amount(), 9);
    EXPECT_EQ(service.energyPriceInGems(), 10);
    EXPECT_EQ(world.grants->granted.size(), 1u);
}

// The allowance is fixed at the day's reset by the purchases made so far; a
// launch on the same day keeps the day's values, a later day or a midnight
// during play resets them, and the free flag survives every reset.
TEST(OutOfEnergyService, TheAdvertAllowanceIsFixedAtEachResetAcrossMidnightsAndRestarts) {
    const struct {
        const char* name;
        int purchasesAtStart;
        int allowanceAtStart;
    } cases[] = {{"no purchases", 0, 8}, {"five purchases", 5, 8}, {"six purchases", 6, 4}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PromotionsWorld world;
        world.purchases->count = c.purchasesAtStart;
        auto* service = &world.StartOutOfEnergy();
        EXPECT_EQ(service->energyAdsLeft(), c.allowanceAtStart);
        EXPECT_TRUE(service->isAdEnergyOfferAvailable());
        service->BuyEnergyForAd();
        service->BuyEnergyForAd();
        world.wallet->gems.Add(100, "test");
        service->TryBuyEnergyForGems(); // free
        service->TryBuyEnergyForGems(); // 10
        EXPECT_EQ(service->energyPriceInGems(), 20);
        world.purchases->count = 9; // bought during the day: counts only from the next reset
        service = &world.StartOutOfEnergy();
        EXPECT_EQ(service->energyAdsLeft(), c.allowanceAtStart - 2) << "the same day keeps the allowance";
        EXPECT_EQ(service->energyPriceInGems(), 20) << "and the price";
        world.Step(14 * 3600 + 600, 60); // 10:00 to past midnight during play
        EXPECT_EQ(service->energyAdsLeft(), 4) << "renewed at midnight with the day's purchases";
        EXPECT_EQ(service->energyPriceInGems(), 10);
        EXPECT_FALSE(service->isFreeEnergyOffer());
        world.purchases->count = 0;
        world.Away(24h);
        service = &world.StartOutOfEnergy();
        EXPECT_EQ(service->energyAdsLeft(), 8) << "a launch on a later day resets";
    }
}

TEST(OutOfEnergyService, AnAdvertPays15UntilTheAllowanceIsGone) {
    PromotionsWorld world;
    auto& service = world.StartOutOfEnergy();
    for (int i = 0; i < 8; ++i) service.BuyEnergyForAd();
    EXPECT_FALSE(service.isAdEnergyOfferAvailable());
    EXPECT_EQ(world.grants->granted, Strings(8, "EnergyCurrency1 15 enqueued"));
    world.Step(1);
    world.ads->available = false;
    EXPECT_FALSE(service.isAdEnergyOfferAvailable()) << "nor without a loaded advert";
}

// An unbought out-of-energy window offers the rush once a UTC day, from the
// balance's gem price on, and only while the store knows its price.
TEST(EnergyRushService, AnUnboughtOutOfEnergyWindowOffersTheRushOnceADayFromItsPrice) {
    const struct {
        const char* name;
        int paidPacks; // price after them: 10, 20, 40, ...
        bool priced;
        bool queued;
    } cases[] = {
        {"price 10", 0, true, false},
        {"price 20", 1, true, false},
        {"price 40", 2, true, true},
        {"price 320", 6, true, true},
        {"no store price", 3, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PromotionsWorld world;
        if (!c.priced) world.purchases->prices.erase("rush.energy");
        auto& service = world.StartOutOfEnergy();
        service.TryBuyEnergyForGems();
        world.wallet->gems.Add(5000, "test");
        for (int i = 0; i < c.paidPacks; ++i) service.TryBuyEnergyForGems();
        service.OnWindowClosedWithoutPurchase();
        world.Step(1);
        EXPECT_EQ(world.windows->IsOpen<EnergyRushWindowData>(), c.queued);
    }
}

TEST(EnergyRushService, AfterItsWindowOpenedTheRushWaitsForTheNextUtcDayAlsoAcrossARestart) {
    PromotionsWorld world;
    auto* service = &world.StartOutOfEnergy();
    service->TryBuyEnergyForGems();
    world.wallet->gems.Add(5000, "test");
    service->TryBuyEnergyForGems();
    service->TryBuyEnergyForGems();
    // Two closes before the first window opens: the day test ran at each queueing.
    service->OnWindowClosedWithoutPurchase();
    service->OnWindowClosedWithoutPurchase();
    world.Step(1);
    ASSERT_TRUE(world.windows->Close<EnergyRushWindowData>());
    world.Step(1);
    ASSERT_TRUE(world.windows->Close<EnergyRushWindowData>());
    world.Step(1);
    EXPECT_EQ(world.windows->journal, (Strings{"rush auto", "rush auto"}));
    EXPECT_EQ(Core::DateOf(world.rush->saveData().energyRushPackShownDate), Core::DateOf(world.Now()));
    service->OnWindowClosedWithoutPurchase();
    world.Step(1);
    EXPECT_EQ(world.windows->journal.size(), 2u) << "shown today";
    service = &world.StartOutOfEnergy();
    service->OnWindowClosedWithoutPurchase();
    world.Step(1);
    EXPECT_EQ(world.windows->journal.size(), 2u) << "a restart the same day remembers it";
    world.Away(24h);
    service = &world.StartOutOfEnergy();
    world.wallet->gems.Add(100, "test");
    service->TryBuyEnergyForGems();
    service->TryBuyEnergyForGems();
    EXPECT_EQ(service->energyPriceInGems(), 40);
    service->OnWindowClosedWithoutPurchase();
    world.Step(1);
    EXPECT_EQ(world.windows->journal.size(), 3u) << "the next UTC day offers again";
}

TEST(EnergyRushService, ItsLateDeliveryPaysTheBundleAndABrokenBalanceRefusesIt) {
    {
        PromotionsWorld world;
        world.StartOutOfEnergy();
        EXPECT_TRUE(world.purchases->DeliverLate("rush.energy"));
        world.Step(1);
        EXPECT_EQ(world.ledger.applied["Energy"], 300);
    }
    PromotionsWorld world;
    world.remote->texts[EnergyRushBalanceData::REMOTE_KEY] =
        R"({"minEnergyPriceInGems": 40, "windowSeconds": 60, "skuBase": "rush.energy", "rewards": [{"id": "A", "type": "Instant"}, {"id": "B", "type": "Instant"}]})";
    world.StartOutOfEnergy();
    EXPECT_FALSE(world.rush->offer()) << "exactly one reward";
    EXPECT_FALSE(world.purchases->DeliverLate("rush.energy"));
}

} // namespace
} // namespace promotest

namespace promotest {
namespace {

// The shipped balances are accepted and sell only products the store stand-in has.
TEST(ShippedPromotions, TheShippedBalancesAreAcceptedAndSellTheStoresProducts) {
    std::ifstream file(testsupport::SourceDir() / "assets" / "platform" / "remote_config.json");
    const nlohmann::json values = nlohmann::json::parse(file).at("values");
    std::ifstream storeFile(testsupport::SourceDir() / "assets" / "platform" / "store.json");
    const nlohmann::json store = nlohmann::json::parse(storeFile);
    std::set<std::string> products;
    for (const auto& product : store.at("products")) products.insert(product.at("id").get<std::string>());
    const auto skus = values.at("real_money_skus").get<std::set<std::string>>();
    const auto starter = StarterPackBalanceData::FromJson(values.at(StarterPackBalanceData::REMOTE_KEY));
    const auto rush = EnergyRushBalanceData::FromJson(values.at(EnergyRushBalanceData::REMOTE_KEY));
    const auto diamond = DiamondPackBalanceData::FromJson(values.at(DiamondPackBalanceData::REMOTE_KEY));
    ASSERT_TRUE(starter);
    ASSERT_TRUE(rush);
    ASSERT_TRUE(diamond);
    std::vector<const PromotionOfferData*> offers = starter->Offers();
    for (const auto* offer : rush->Offers()) offers.push_back(offer);
    for (const auto* offer : diamond->Offers()) offers.push_back(offer);
    for (const auto* offer : offers) {
        EXPECT_TRUE(products.contains(offer->skuBase)) << offer->skuBase;
        EXPECT_TRUE(skus.contains(offer->skuBase)) << offer->skuBase;
    }
    EXPECT_TRUE(values.at(DiamondPackOfferService::ENABLED_KEY).get<bool>());
    // Reachable within the shipped content's three weeks (level 15 by day 21).
    EXPECT_LE(starter->minPlayerLevel, 15);
    EXPECT_LE(values.at(DiamondPackOfferService::MIN_LEVEL_KEY).get<int>(), 15);
}

} // namespace
} // namespace promotest
