/*
 * Runs the sale's service in a simulated world and checks the stamp card from its size to its
 * grand prize. StampWorld brings each test to the sale's first day with the opening windows
 * closed; the test then buys, steps the loop and closes the card window. Stepping matters as much
 * as buying, because the card is shown some time after a purchase and the prize is paid after the
 * window's close. Results are read from the service's save data, the window journal, the prize
 * ledger and the analytics lines recorded by the world.
 */
#include "BlackFridayWorld.h"

#include "support/LogLines.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace blackfridaytest {
namespace {

// A world whose sale opened on Thursday 00:00 with `purchasesBefore` store
// purchases made before it, its opening windows closed.
struct StampWorld : BlackFridayWorld {
    // The run starts on Monday and the balance opens the sale three days in, so purchases made on
    // Monday at 01:00 fall before the sale. The service must be activated before them, and the
    // clock then steps rather than jumps to Thursday 00:00, so the service lives through the
    // opening.
    explicit StampWorld(int purchasesBefore) {
        JumpTo(Day(0, 1));
        Start().TryActivate(&run);
        for (int i = 0; i < purchasesBefore; ++i) Buy();
        StepTo(Day(3));
        w.Step(1);
        CloseAll();
    }
    // The presentation goes first and the loop gets a step, because the card can come up only
    // after it; the second close would otherwise find no card to close.
    void CloseAll() {
        w.windows->Close<BlackFridayPresentationWindowData>();
        w.Step(1);
        w.windows->Close<BlackFridayStampCardWindowData>();
        w.Step(1);
    }
    // A purchase, then the card shown after its rewards and closed.
    void BuyAndSeeCard(const std::string& sku = "fennwick.gems.small") {
        Buy(sku);
        // Two seconds are enough for the card to appear when no other reward or hold keeps it
        // back. The step after the close lets the service react to it.
        w.Step(2);
        w.windows->Close<BlackFridayStampCardWindowData>();
        w.Step(1);
    }
    // An id that was never paid reads as 0, as indexing adds an empty entry.
    long Paid(const std::string& id) { return w.ledger.applied[id]; }

    // Declared after the constructor but initialised before its body runs, so the body can already
    // pass its address. Tests hand over the same run again after a restart.
    const Calendar::CalendarEventData run = SaleRun("BlackFridayPromotion_a", Day(0), Day(7));
};

TEST(BlackFridayStampCard, TheCardSizeComesFromPurchasesBeforeTheSaleAndOnlySalePurchasesStamp) {
    struct Case {
        int purchasesBefore;
        int cardSize;
    };
    // The balance sets bigCardMinPurchases to 10, and the limit itself still gives the small card:
    // 10 purchases give 3 stamps, 11 give 6. Each case builds its own world, so no count carries
    // over.
    for (const Case c : {Case{10, 3}, Case{11, 6}, Case{0, 3}}) {
        StampWorld world(c.purchasesBefore);
        auto& sale = *world.service;
        EXPECT_EQ(sale.stampCardSize(), c.cardSize) << c.purchasesBefore;
        EXPECT_EQ(sale.saveData().stampsCollected, 0) << "pre-sale purchases stamp nothing";
        EXPECT_TRUE(sale.isStampCardActiveRx().Value());
        // Exactly one activation is reported, and Thursday counts as day 1 of the sale, not as day
        // 4 of the run.
        EXPECT_EQ(world.activations, (Strings{std::to_string(c.cardSize) + " day 1"}));
    }
}

TEST(BlackFridayStampCard, EachSalePurchaseStampsOnceUntilTheCardIsFullAndTheCloseOfItsWindowPays) {
    StampWorld world(0);
    auto& sale = *world.service;
    // Drops the card's automatic opening, so the later journal check sees only openings caused by
    // purchases.
    world.w.windows->journal.clear();
    world.BuyAndSeeCard("fennwick.a");
    world.BuyAndSeeCard("fennwick.b");
    EXPECT_EQ(sale.stampsCollectedRx().Value(), 2);
    EXPECT_FALSE(sale.saveData().pendingStampShow) << "the queued card window was closed";
    // Uses Buy alone, so the state between the filling stamp and the window's close can be
    // checked.
    world.Buy("fennwick.c");
    EXPECT_FALSE(sale.isStampCardActiveRx().Value()) << "the badge goes once the card is full";
    EXPECT_TRUE(sale.isSaleActiveRx().Value());
    EXPECT_TRUE(sale.isStampCardCompleted());
    world.w.Step(2);
    EXPECT_EQ(world.Paid("SmallPrize"), 0) << "the prize waits for the window's close";
    world.w.windows->Close<BlackFridayStampCardWindowData>();
    world.w.Step(1);
    EXPECT_EQ(world.Paid("SmallPrize"), 1);
    EXPECT_TRUE(sale.saveData().isGrandPrizeGranted);

    world.Buy("fennwick.d");
    world.w.Step(2);
    EXPECT_EQ(sale.saveData().stampsCollected, 3) << "a fourth purchase on a full card earns nothing";
    EXPECT_EQ(world.stamps, (Strings{"1/3 fennwick.a day 1", "2/3 fennwick.b day 1", "3/3 fennwick.c full day 1"}));
    EXPECT_EQ(world.w.windows->journal, (Strings{"stamp-card purchase", "stamp-card purchase", "stamp-card purchase"}));
    // A further close request after the prize was granted must not pay it again.
    world.w.windows->Close<BlackFridayStampCardWindowData>();
    world.w.Step(1);
    EXPECT_EQ(world.Paid("SmallPrize"), 1) << "paid once";
}

TEST(BlackFridayStampCard, TheCardWaitsForThePurchasesRewardsAndItsHoldWithinTwentySeconds) {
    StampWorld world(0);
    auto& sale = *world.service;
    world.w.windows->journal.clear();
    // Never completed, so only the time limit can release the card.
    task::CompletionSource<void> hold;
    sale.HoldStampCardUntil(hold.task());
    world.Buy();
    // Registered but never presented, and held to the end of the test, so it counts as a reward
    // still on its way.
    auto slow = world.w.rig.service->Register(Rewards::RewardData("Slow", 1, "Presented"));
    world.w.Step(5);
    EXPECT_TRUE(world.w.windows->journal.empty()) << "a reward still on screen and the hold keep the card back";
    // 5 + 17 = 22 seconds since the purchase, just past the limit of 21.
    world.w.Step(17);
    EXPECT_EQ(world.w.windows->journal, (Strings{"stamp-card purchase"})) << "at most 1 + 20 seconds";
    (void)slow;
}

TEST(BlackFridayStampCard, AFullCardsUnclaimedPrizeIsShownAgainAfterARestartAndPaidAtTheConclusion) {
    StampWorld world(11);
    // Eleven earlier purchases gave a card of 6, so these six fill it. Its window is never closed
    // through the queue, which leaves the prize unpaid.
    for (int i = 0; i < 6; ++i) world.Buy();
    world.w.Step(2);
    // The window closed outside the queue, and the game ended.
    auto& restarted = world.Start();
    EXPECT_EQ(restarted.saveData().stampsCollected, 6) << "the stamps are kept";
    // Start keeps the journal, so it is cleared here to prove that the card is shown anew after
    // the restart.
    world.w.windows->journal.clear();
    restarted.TryActivate(&world.run);
    world.w.Step(1);
    world.w.windows->Close<BlackFridayPresentationWindowData>();
    world.w.Step(1);
    EXPECT_NE(std::find(world.w.windows->journal.begin(), world.w.windows->journal.end(), "stamp-card purchase"),
              world.w.windows->journal.end());
    world.w.windows->open.Clear(); // lost again, never closed through the queue

    // No running event ends the sale, and the conclusion has to pay the prize that no window close
    // has paid.
    restarted.TryActivate(nullptr);
    world.w.Step(1);
    EXPECT_EQ(world.Paid("BigPrize"), 1);
    EXPECT_EQ(world.Paid("BigPrizeGems"), 2);
    // The container's id ends in the card size, here 6.
    EXPECT_NE(std::find(world.w.granted.begin(), world.w.granted.end(), "black_friday_stamp_card_grand_prize_6 enqueued"),
              world.w.granted.end());
}

TEST(BlackFridayStampCard, ACardWithoutAPrizeReportsAndPaysNothing) {
    StampWorld world(0);
    auto& sale = *world.service;
    for (int i = 0; i < 3; ++i) world.Buy();
    nlohmann::json balance = WorldBalance();
    // Only a restart reads the balance again; the card of 3 now has no prize.
    balance["stampCard"]["cards"][0]["stamps"] = 4;
    // The cards on offer are now 4 and 6, while the record still holds a full card of 3 that
    // matches neither.
    world.w.remote->texts[BlackFridayBalance::REMOTE_KEY] = balance.dump();
    (void)sale;
    auto& restarted = world.Start();
    EXPECT_EQ(restarted.ClaimGrandPrize(), nullptr);
    EXPECT_FALSE(restarted.saveData().isGrandPrizeGranted);
    EXPECT_GE(testsupport::LogLinesWith("[BlackFriday] stamp card of 3: the grand prize container was not defined, nothing granted"),
              1);
}

} // namespace
} // namespace blackfridaytest

namespace blackfridaytest {
namespace {

// "auto" opens the card once a UTC day and never a full one; the badge opens it whenever the sale is open.
TEST(BlackFridayStampCard, TheCardOpensByItselfOnceADayAndFromItsBadgeAlways) {
    StampWorld world(0);
    // Counts exact journal entries over the world's whole life, including the opening in
    // StampWorld's constructor, because a restart clears the open windows but not the journal.
    auto opened = [&world](const std::string& source) {
        return std::count(world.w.windows->journal.begin(), world.w.windows->journal.end(), "stamp-card " + source);
    };
    EXPECT_EQ(opened("auto"), 1) << "at the sale's opening";
    world.Start().TryActivate(&world.run);
    world.w.Step(1);
    world.CloseAll();
    EXPECT_EQ(opened("auto"), 1) << "a restart the same day";
    world.service->ShowStampCardWindowEnqueue("badge_click");
    world.w.Step(1);
    EXPECT_EQ(opened("badge_click"), 1);
    world.w.windows->Close<BlackFridayStampCardWindowData>();
    world.w.Step(1);

    // Friday 01:00, one UTC day after the opening. The clock moves before the restart, so the new
    // service starts on the new day.
    world.JumpTo(Day(4, 1));
    world.Start().TryActivate(&world.run);
    world.w.Step(1);
    world.CloseAll();
    EXPECT_EQ(opened("auto"), 2) << "the next UTC day";

    // Fills the card of 3 on Friday, so Saturday's restart would open it by itself if only the day
    // counted.
    for (int i = 0; i < 3; ++i) world.BuyAndSeeCard();
    world.JumpTo(Day(5, 1));
    world.Start().TryActivate(&world.run);
    world.w.Step(1);
    world.CloseAll();
    EXPECT_EQ(opened("auto"), 2) << "never a full card";
}

} // namespace
} // namespace blackfridaytest
