/*
 * Checks the brewing itself, without any view: how it binds a pot, an order and a countdown, and
 * how boosts, gems, skippers, pauses and releases change the time left. A start takes the pot and
 * moves the order to InProgress; the end of the countdown completes the order and either keeps or
 * frees the pot. Time moves only when a test passes it, so the expected spans are exact.
 */
#include "merge_screen/pots/PotsWorld.h"

#include <gtest/gtest.h>

using namespace potstest;

namespace {

// Gives each test a fresh world with pot 0 unlocked and one open order. Brew always uses that pot
// and that order; a test that needs a second brewing beside it must unlock another pot and start
// it directly.
class BrewingTest : public ::testing::Test {
protected:
    void SetUp() override {
        world.Unlock({0});
        world.Make();
        order = world.Order({"Leaf2"});
    }
    // With holdsPot the finished brewing stays on its pot; without it the pot is free as soon as
    // the countdown ends.
    std::shared_ptr<PotionCraftEvent> Brew(int64_t seconds, bool holdsPot = true) {
        return PotionCraftEvent::Start(world.Pot(0), order, Seconds(seconds), world.wallet->gems,
                                       PotionCraftEvent::_START_BOOST_PERCENTAGE, holdsPot, &world.orders.loop);
    }
    TimeSpan Left(const PotionCraftEvent& brewing) const { return brewing.timer().leftTimeRx().Value(); }

    PotsWorld world;
    std::shared_ptr<OrderData> order;
};

// The split into 299 s and 1 s pins the end to the exact second: still in progress just before it,
// completed on it.
TEST_F(BrewingTest, AStartTakesThePotAndMovesTheOrderInProgress) {
    auto brewing = Brew(300);
    EXPECT_EQ(world.Pot(0)->potionCraftEventRx().Value(), brewing);
    EXPECT_EQ(order->status(), EOrderStatus::InProgress);
    EXPECT_EQ(order->statusUpdateTimestamp(), PotsWorld::Epoch());
    EXPECT_EQ(brewing->timer().endTime(), PotsWorld::Epoch() + Seconds(300));
    EXPECT_TRUE(world.Pot(0)->isBusy());
    EXPECT_FALSE(brewing->isCompleted());

    world.Pass(299);
    EXPECT_EQ(order->status(), EOrderStatus::InProgress);
    world.Pass(1);
    EXPECT_EQ(order->status(), EOrderStatus::Completed);
    EXPECT_TRUE(brewing->isCompleted());
    EXPECT_EQ(world.Pot(0)->potionCraftEventRx().Value(), brewing) << "a brewing that holds its pot keeps it";
}

// The order completes just as with the hold; the difference is that the pot lets go of the
// brewing. The local pointer keeps the object alive, so it is the pot's own value that is checked.
TEST_F(BrewingTest, WithoutTheHoldTheEndFreesThePot) {
    auto brewing = Brew(60, false);
    world.Pass(60);
    EXPECT_EQ(order->status(), EOrderStatus::Completed);
    EXPECT_EQ(world.Pot(0)->potionCraftEventRx().Value(), nullptr);
}

TEST_F(BrewingTest, WithoutATimeTheOrderSetsTheSpan) {
    auto brewing = PotionCraftEvent::Start(world.Pot(0), order, std::nullopt, world.wallet->gems, 20, true, &world.orders.loop);
    EXPECT_EQ(brewing->timer().endTime() - brewing->timer().startTime(), order->EvaluateCraftTime());
}

// The cases sit on both sides of each step: 120 s is free, 121 s costs 1, 240 s still 1 and 241 s
// already 2. For an hour, 3600 - 120 = 3480 s make 29 spans of 120 s.
TEST_F(BrewingTest, TheSkipPriceIsAGemPerStartedTwoMinutesBeyondTheFirstTwo) {
    const std::vector<std::pair<int64_t, int32_t>> cases = {{0, 0}, {100, 0}, {120, 0}, {121, 1}, {240, 1}, {241, 2}, {3600, 29}};
    for (const auto& [left, price] : cases) {
        auto brewing = Brew(left);
        EXPECT_EQ(brewing->EvaluateSkipPrice(), price) << left << " s left";
        // Gives the pot back, as the next case starts on the same one.
        brewing->Release();
    }
}

// Each boost works on what is left, not on the original span: 600 - 120 = 480, then 480 - 48 =
// 432. The end time moves along with the time left, and after the second boost the percentage is 0
// and no more are offered.
TEST_F(BrewingTest, TwoBoostsTakeAFifthThenATenthOfTheTimeLeft) {
    auto brewing = Brew(600);
    EXPECT_TRUE(brewing->isBoostAvailable());
    EXPECT_EQ(brewing->boostStage(), 1);
    brewing->TryBoost();
    EXPECT_EQ(Left(*brewing), Seconds(480));
    EXPECT_EQ(brewing->timer().endTime(), PotsWorld::Epoch() + Seconds(480));
    EXPECT_EQ(brewing->boostPercentage(), 10);
    EXPECT_EQ(brewing->boostStage(), 2);
    brewing->TryBoost();
    EXPECT_EQ(Left(*brewing), Seconds(432));
    EXPECT_EQ(brewing->boostPercentage(), 0);
    EXPECT_FALSE(brewing->isBoostAvailable());
}

// 7 * 20 / 100 is 1.4, cut to 1, so 6 ticks remain. Rounding the remaining 5.6 down instead would
// give 5.
TEST_F(BrewingTest, ABoostTruncatesTheTicksTowardZero) {
    auto brewing = PotionCraftEvent::Start(world.Pot(0), order, TimeSpan(7), world.wallet->gems, 20, true, &world.orders.loop);
    brewing->TryBoost();
    EXPECT_EQ(Left(*brewing), TimeSpan(6)) << "7 - 7 * 20 / 100 in whole ticks";
}

// A result of true means the brewing is done, not that gems were spent: both the free skip and the
// repeated call return it with the balance still at 5.
TEST_F(BrewingTest, AGemSkipPaysThePriceAndCompletesAtOnce) {
    world.wallet->gems.Add(5, "test");
    auto cheap = Brew(100);
    EXPECT_TRUE(cheap->TrySkipWithGem());
    EXPECT_EQ(order->status(), EOrderStatus::Completed);
    EXPECT_EQ(world.wallet->gems.promisedAmount(), 5) << "the last two minutes are free";
    EXPECT_TRUE(cheap->TrySkipWithGem()) << "a completed brewing reports done and spends nothing";
    EXPECT_EQ(world.wallet->gems.promisedAmount(), 5);

    auto second = world.Order({"Berry1"});
    // Pot 0 is still held by the first, completed brewing, so the second needs a pot of its own.
    world.Unlock({1});
    auto dear = PotionCraftEvent::Start(world.Pot(1), second, Seconds(600), world.wallet->gems, 20, true, &world.orders.loop);
    // 600 - 120 = 480 s make 4 spans of two minutes, which takes the 5 gems down to 1.
    EXPECT_EQ(dear->EvaluateSkipPrice(), 4);
    EXPECT_TRUE(dear->TrySkipWithGem());
    EXPECT_EQ(world.wallet->gems.promisedAmount(), 1);
    EXPECT_EQ(second->status(), EOrderStatus::Completed);
}

// The price is 4 and the wallet holds 1. A refusal must not spend part of it, nor stop the
// countdown on the way.
TEST_F(BrewingTest, AGemSkipWithTooFewGemsChangesNothing) {
    world.wallet->gems.Add(1, "test");
    auto brewing = Brew(600);
    EXPECT_FALSE(brewing->TrySkipWithGem());
    EXPECT_EQ(world.wallet->gems.promisedAmount(), 1);
    EXPECT_TRUE(brewing->timer().isRunningRx().Value());
    EXPECT_EQ(order->status(), EOrderStatus::InProgress);
    world.Pass(600);
    EXPECT_EQ(order->status(), EOrderStatus::Completed) << "the countdown kept running";
}

// Zero and negative seconds are ignored, so a skipper can never add time. Taking 500 s off the
// remaining 200 stops at zero instead of going below it.
TEST_F(BrewingTest, TheBrewSkipperTakesSecondsOffAndEndsAnOverrun) {
    auto brewing = Brew(300);
    for (int32_t ignored : {0, -5}) {
        brewing->SkipTime(ignored);
        EXPECT_EQ(Left(*brewing), Seconds(300)) << ignored;
    }
    world.Pot(0)->SkipTime(100);
    EXPECT_EQ(Left(*brewing), Seconds(200)) << "the pot hands the skipper to its brewing";
    brewing->SkipTime(500);
    EXPECT_EQ(Left(*brewing), TimeSpan::zero());
    // The test gives the loop two frames after the overrun before it expects the order to be
    // completed.
    world.orders.Frame();
    world.orders.Frame();
    EXPECT_EQ(order->status(), EOrderStatus::Completed);
    brewing->SkipTime(10);
    brewing->TryBoost();
    EXPECT_EQ(brewing->boostPercentage(), 20) << "a completed brewing takes no boost";
}

// Release returns true just for the call that stops a running countdown. It leaves the order
// InProgress, so whoever releases a brewing has to deal with the order as well.
TEST_F(BrewingTest, AReleaseFreesThePotWithoutCompletingOnce) {
    auto brewing = Brew(300);
    EXPECT_TRUE(brewing->Release());
    EXPECT_EQ(world.Pot(0)->potionCraftEventRx().Value(), nullptr);
    EXPECT_EQ(order->status(), EOrderStatus::InProgress);
    EXPECT_FALSE(brewing->Release());
    world.Pass(400);
    EXPECT_EQ(order->status(), EOrderStatus::InProgress) << "a released brewing is inert";

    auto other = world.Order({"Berry1"});
    auto ended = PotionCraftEvent::Start(world.Pot(0), other, Seconds(10), world.wallet->gems, 20, true, &world.orders.loop);
    world.Pass(10);
    ASSERT_EQ(other->status(), EOrderStatus::Completed);
    // The false result speaks of the countdown, not of the pot: this brewing was still holding its
    // pot, and the call frees it all the same.
    EXPECT_FALSE(ended->Release()) << "its countdown had ended";
    EXPECT_EQ(world.Pot(0)->potionCraftEventRx().Value(), nullptr);
}

// isPaused records that Pause was called and does not tell whether the timer runs. After
// ForceTimerUpdate the brewing counts down from 50 s and completes, with the flag still set.
TEST_F(BrewingTest, APausedBrewingStopsAndTicksAgainWhenRestarted) {
    auto brewing = Brew(300);
    world.Pass(100);
    brewing->Pause();
    EXPECT_TRUE(brewing->isPaused());
    world.Pass(1000);
    EXPECT_EQ(order->status(), EOrderStatus::InProgress);
    brewing->ForceTimerUpdate(Seconds(50));
    EXPECT_TRUE(brewing->isPaused()) << "nothing clears the pause";
    world.Pass(50);
    EXPECT_EQ(order->status(), EOrderStatus::Completed);
}

// Restoring attaches a brewing to its pot without touching the order. Completion is read from the
// order's status, so neither the brewing nor the pot counts as completed until the caller sets
// that status.
TEST_F(BrewingTest, ARestoredCompletedBrewingHoldsItsPotAndHasNoCountdown) {
    auto brewing = PotionCraftEvent::RestoreCompleted(world.Pot(0), order, world.wallet->gems, &world.orders.loop);
    EXPECT_EQ(world.Pot(0)->potionCraftEventRx().Value(), brewing);
    EXPECT_TRUE(brewing->holdsPotWhenCompleted());
    EXPECT_EQ(brewing->boostPercentage(), 20);
    EXPECT_FALSE(brewing->timer().isRunningRx().Value());
    EXPECT_EQ(order->status(), EOrderStatus::Open) << "the order is left as it is";
    EXPECT_FALSE(brewing->isCompleted());
    order->SetStatus(EOrderStatus::Completed);
    EXPECT_TRUE(brewing->isCompleted());
    EXPECT_TRUE(world.Pot(0)->isCompleted());
}

// Each unequal pair differs from the first message in a single field, so leaving any one of the
// three out of the comparison would fail a line here.
TEST(OrderCraftingMessageTest, ComparesByValue) {
    const Core::DateTime at{638'000'000'000'000'000, Core::DateTimeKind::Utc};
    EXPECT_EQ((Msg{Msg::EStatus::Started, 4, at}), (Msg{Msg::EStatus::Started, 4, at}));
    EXPECT_NE((Msg{Msg::EStatus::Started, 4, at}), (Msg{Msg::EStatus::Completed, 4, at}));
    EXPECT_NE((Msg{Msg::EStatus::Started, 4, at}), (Msg{Msg::EStatus::Started, 5, at}));
    EXPECT_NE((Msg{Msg::EStatus::Started, 4, at}), (Msg{Msg::EStatus::Started, 4, Core::DateTime{}}));
}

} // namespace
