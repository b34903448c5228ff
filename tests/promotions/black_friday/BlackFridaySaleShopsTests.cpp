/*
 * Follows the sale's two shops, the daily market and the same-price offer, through the full
 * service and not as separate objects. Each test moves the clock from the run's start into the
 * sale, trades, and starts the service again over the same record. This shows that the shops open
 * and close with the sale's phases and that counts and steps survive a restart.
 */
#include "BlackFridayWorld.h"

#include "rewards/service/RewardPromise.h"

#include <gtest/gtest.h>

namespace blackfridaytest {
namespace {

constexpr const char* kSku = "fennwick.black_friday.same_price";

bool BuySlot(BlackFridayPromotionService& sale, int slot) {
    std::shared_ptr<Rewards::RewardPromise> promise;
    const bool bought = sale.TryBuyMarketSlot(slot, promise);
    // Only some rewards come back as a promise; where there is one, it is granted here so that the
    // bought reward is not left pending.
    if (promise) promise->Grant(false);
    return bought;
}

TEST(BlackFridaySaleShops, TheMarketOpensWithTheSaleKeepsItsCountsAcrossARestartAndClosesWithTheRun) {
    BlackFridayWorld world;
    world.w.wallet->coins.Add(1000, "test");
    world.JumpTo(Day(0, 1));
    const auto run = SaleRun("BlackFridayPromotion_a", Day(0), Day(7));
    world.Start().TryActivate(&run);
    EXPECT_FALSE(world.service->isMarketActiveRx().Value()) << "closed before the sale";
    EXPECT_FALSE(BuySlot(*world.service, 0));

    // One minute into the sale's first day, so the reset timer shows 24 hours less 60 seconds.
    world.StepTo(Day(3, 0) + std::chrono::minutes(1));
    auto& sale = *world.service;
    ASSERT_TRUE(sale.isMarketActiveRx().Value());
    ASSERT_EQ(sale.marketSlots().size(), 9u);
    EXPECT_NEAR(Core::TotalSeconds(sale.marketResetTimer().leftTimeRx().Value()), 24 * 3600 - 60, 2);
    EXPECT_TRUE(BuySlot(sale, 0));
    EXPECT_FALSE(BuySlot(sale, 0)) << "slot 1 sells once a day";
    EXPECT_EQ(world.service->saveData().marketBought, (std::vector<int32_t>{1, 0, 0, 0, 0, 0, 0, 0, 0}));

    // A second start replaces the service; from here on the test reads world.service, not the
    // earlier reference.
    world.Start().TryActivate(&run);
    EXPECT_EQ(world.service->GetMarketBought(0), 1) << "a restart the same day keeps the count";
    EXPECT_TRUE(world.service->isSaleActiveRx().Value());
    EXPECT_TRUE(world.service->saleTimer().isRunningRx().Value());
    EXPECT_TRUE(world.service->marketResetTimer().isRunningRx().Value());
    EXPECT_FALSE(BuySlot(*world.service, 0));

    // The game's timers tick once a frame: a few frames past midnight.
    world.StepTo(Day(4, 0) + std::chrono::minutes(5));
    EXPECT_EQ(world.service->GetMarketBought(0), 0) << "midnight starts the counts over";
    EXPECT_TRUE(BuySlot(*world.service, 0));

    // The run ends at Day(7). Slot 1 has not been bought, so its refusal comes from the closed
    // market and not from a daily limit.
    world.StepTo(Day(7, 0) + std::chrono::minutes(5));
    EXPECT_FALSE(world.service->isMarketActiveRx().Value());
    EXPECT_FALSE(world.service->marketResetTimer().isRunningRx().Value());
    EXPECT_FALSE(BuySlot(*world.service, 1)) << "nothing sells after the conclusion";
}

TEST(BlackFridaySaleShops, ASamePriceOfferOpensOnItsDayOfTheSaleAndItsSkuIsDeliveredLate) {
    BlackFridayWorld world;
    nlohmann::json balance = WorldBalance();
    // Counted from the start of the run, not of the sale: run day 3 is sale day 1 under the offset
    // of 3.
    balance["samePrice"]["activations"][0]["dayOffset"] = 3;
    for (auto& step : balance["samePrice"]["activations"][0]["steps"]) step["rewards"][0]["type"] = "Instant";
    world.w.remote->texts[BlackFridayBalance::REMOTE_KEY] = balance.dump();
    world.JumpTo(Day(0, 1));
    const auto run = SaleRun("BlackFridayPromotion_a", Day(0), Day(7));
    world.Start().TryActivate(&run);
    EXPECT_FALSE(world.service->isSamePriceActiveRx().Value());

    world.StepTo(Day(3, 0) + std::chrono::minutes(1));
    ASSERT_TRUE(world.service->isSamePriceActiveRx().Value()) << "the run's day 3 is the sale's first";
    EXPECT_EQ(world.service->samePriceSku(), std::optional<std::string>(kSku));
    // No purchase was requested here; the SKU alone must lead the delivery to the offer's current
    // step. That pays step one and moves the counter from 0 to 1.
    EXPECT_TRUE(world.w.purchases->DeliverLate(kSku)) << "the sale's balance owns the SKU";
    world.w.ApplyGrants();
    EXPECT_EQ(world.w.granted, (Strings{"GemCurrency1 enqueued"}));
    EXPECT_EQ(world.service->samePriceStep(), 1);

    world.Start().TryActivate(&run);
    EXPECT_TRUE(world.service->isSamePriceActiveRx().Value()) << "a restart within its hours resumes it";
    EXPECT_EQ(world.service->samePriceStep(), 1);
    // The offer opened within the first minute of the day, so its twelve hours are over by 12:01;
    // five past noon leaves a margin.
    world.StepTo(Day(3, 12) + std::chrono::minutes(5));
    EXPECT_FALSE(world.service->isSamePriceActiveRx().Value()) << "twelve hours from the check that opened it";
}

} // namespace
} // namespace blackfridaytest
