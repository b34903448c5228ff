/*
 * Takes the quest offer service through stages, purchases, countdowns, restarts and late
 * deliveries. QuestWorld adds a fake familiar quest to the promotions world, and its Start acts as
 * a new process over the saved record. A test switches the quest on, starts the service, then
 * alternates BuyCurrent, the store's answer through Resolve and a Step that lets the service
 * handle it. Most checks follow the variant cursor, which a purchase moves on and a new stage sets
 * back to zero.
 */
#include "promotions/PromotionsWorld.h"

#include "analytics/messages/purchase/QuestOfferPurchasedAnalyticMessage.h"
#include "platform/rx/MessageBroker.h"
#include "promotions/quest_offer/QuestOfferService.h"
#include "promotions/quest_offer/FamiliarQuestFake.h"
#include "rewards/service/IRewardPromise.h"
#include "core/reporting/RepeatedReports.h"

#include <gtest/gtest.h>

namespace promotest {
namespace {

using namespace std::chrono_literals;
using Purchased = Orchardy::Scripts::Analytics::AnalyticMessages::Purchase::QuestOfferPurchasedAnalyticMessage;

// Amounts count up from first: Row("Gems", 10) gives 10, 11 and 12, so a test can tell from an
// amount which variant paid it.
nlohmann::json Row(const char* id, int first) {
    nlohmann::json list = nlohmann::json::array();
    for (int i = 0; i < 3; ++i) list.push_back({{"id", id}, {"type", "Instant"}, {"amount", first + i}});
    return list;
}

// Three variants of 2, 3 and 4 hours; variant n pays Gems n0.. and Coins n00..
inline std::string kQuestOfferBalance() {
    nlohmann::json variants = nlohmann::json::array();
    // For n = 2 this gives quest.2, three hours, Gems 20 to 22 and Coins 200 to 202. The cursor
    // counts from zero, so quest.2 is variant 1.
    for (int n = 1; n <= 3; ++n)
        variants.push_back({{"skuBase", "quest." + std::to_string(n)},
                            {"durationHours", n + 1},
                            {"paidRewards", Row("Gems", n * 10)},
                            {"freeRewards", Row("Coins", n * 100)}});
    return nlohmann::json{{"variants", variants}}.dump();
}

// The promotions world with a quest, an offer service that can be restarted and a list of the
// purchases reported to analytics.
struct QuestWorld : PromotionsWorld {
    QuestWorld() {
        remote->texts[QuestOfferBalance::REMOTE_KEY] = kQuestOfferBalance();
        remote->switches[QuestOfferService::ENABLED_KEY] = true;
        // Prices are in place by default because the window does not open by itself without one.
        for (const char* sku : {"quest.1", "quest.2", "quest.3"}) purchases->prices[sku] = "USD 1.99";
        rig.broker.Receive<Purchased>()
            .Subscribe([this](const Purchased& m) {
                bought.push_back(m.sku() + " stage " + std::to_string(m.questStage()) + " opens " + std::to_string(m.openCount()));
            })
            .AddTo(subscriptions);
    }
    // Lets go of the service first, while the quest and the base world it was built on still
    // exist.
    ~QuestWorld() { offer.reset(); }

    // A new process over the record on disk.
    QuestOfferService& Start() {
        // The record is taken from the old service before that is dropped. On the first start
        // there is none, and the disk is still empty.
        if (offer) disk = nlohmann::json(*offer->GetSave());
        offer.reset();
        // Removes the old process's purchase handlers, so a late delivery reaches only the new
        // service.
        purchases->handlers.clear();
        QuestOfferService::Dependencies d;
        d.familiarQuest = quest;
        d.windows = windows;
        d.orchestrator = queue;
        d.purchases = purchases;
        d.staticData = staticData;
        d.rewards = rig.service;
        d.remoteConfig = remote;
        d.loop = &loop;
        d.broker = &rig.broker;
        offer = std::make_shared<QuestOfferService>(std::move(d));
        // The saved record has to be in place before Initialize, which decides from it whether to
        // resume, end or begin an offer. The step afterwards lets a queued window open.
        Restore<QuestOfferService, QuestOfferSaveData>(*offer, disk);
        offer->Initialize();
        Step(1);
        return *offer;
    }
    bool IsOpen() const { return windows->IsOpen<QuestOfferWindowData>(); }
    // The step gives the queue a chance to notice the close before the test goes on.
    void CloseWindow() {
        windows->Close<QuestOfferWindowData>();
        Step(1);
    }
    double LeftSeconds() const { return Core::TotalSeconds(offer->timer().leftTimeRx().Value()); }
    int Cursor() const { return offer->saveData().variantCursor; }
    bool Active() const { return offer->isActiveRx().Value(); }
    bool RedDot() const { return offer->isRedDotActiveRx().Value(); }
    // Turns promises into text such as "Gems 10", id first and then the amount, to compare rows in
    // one line.
    std::vector<std::string> Ids(const std::vector<std::shared_ptr<Rewards::IRewardPromise>>& promises) {
        std::vector<std::string> ids;
        for (const auto& p : promises) ids.push_back(p->data().id() + " " + std::to_string(p->data().count()));
        return ids;
    }

    std::shared_ptr<questoffertest::FamiliarQuestFake> quest = std::make_shared<questoffertest::FamiliarQuestFake>();
    std::shared_ptr<QuestOfferService> offer;
    // Kept as JSON, not as an object, so each restart also proves that the record survives being
    // written and read.
    std::optional<nlohmann::json> disk;
    Strings bought;
};

TEST(QuestOfferService, EveryStageStartsAtTheFirstVariantAndQueuesTheWindow) {
    QuestWorld world;
    world.quest->stage = 1; // an update found the quest in its second stage with an empty record
    world.quest->active.SetValue(true);
    world.Start();
    ASSERT_TRUE(world.Active());
    EXPECT_EQ(world.Cursor(), 0);
    EXPECT_TRUE(world.IsOpen());
    // The journal names this window only as "other", followed by the source that opened it.
    EXPECT_EQ(world.windows->journal, (Strings{"other auto"}));
    EXPECT_EQ(world.offer->saveData().openCount, 1);
    EXPECT_FALSE(world.RedDot()) << "the variant was seen in the window";
    // The two seconds of tolerance cover the loop steps taken since the offer began.
    EXPECT_NEAR(world.LeftSeconds(), 2 * 3600, 2);
    world.CloseWindow();

    // Buy variants 0 and 1, then the stage moves on while variant 2 runs.
    for (int n = 0; n < 2; ++n) {
        // A purchase takes three moves: start it, let the store answer, and step so that the
        // service picks up the answer.
        auto buy = world.offer->BuyCurrent("badge_click");
        world.purchases->Resolve(true);
        world.Step(1);
        ASSERT_TRUE(buy.IsCompleted() && buy.Result().isSuccess);
    }
    ASSERT_EQ(world.Cursor(), 2);
    EXPECT_TRUE(world.RedDot()) << "a new variant is unseen";
    int refreshes = 0;
    auto sub = world.offer->forceRefreshRx().Subscribe([&refreshes](const rx::Unit&) { ++refreshes; });
    // The stage changes while the cursor stands at 2, so a return to 0 can only come from the new
    // stage.
    world.quest->NextStage();
    world.Step(1);
    EXPECT_EQ(refreshes, 1);
    EXPECT_EQ(world.Cursor(), 0);
    EXPECT_EQ(world.offer->saveData().openCount, 1) << "reset, then this stage's first opening";
    // One opening per stage; the two purchases in between opened none.
    EXPECT_EQ(world.windows->journal.size(), 2u);
    world.CloseWindow();

    // The quest's last stage ends every offer until a stage begins again.
    world.quest->active.SetValue(false);
    EXPECT_FALSE(world.Active());
    EXPECT_FALSE(world.RedDot());
    EXPECT_TRUE(world.offer->saveData().isEndedForCurrentStage);
    // The handler refers to a local counter, so the subscription ends before the counter does.
    sub.Dispose();
}

TEST(QuestOfferService, BuyingGrantsNothingYetAndMovesToTheNextVariantUntilTheLast) {
    QuestWorld world;
    world.quest->active.SetValue(true);
    world.Start();
    world.CloseWindow();
    for (int n = 1; n <= 3; ++n) {
        SCOPED_TRACE(n);
        // Leaves every countdown partly used, so a next variant that merely inherited the
        // remaining time would fail the check below.
        world.Step(3600); // an hour of the countdown passes before each purchase
        auto buy = world.offer->BuyCurrent("auto");
        world.purchases->Resolve(true);
        world.Step(1);
        ASSERT_TRUE(buy.IsCompleted());
        const QuestOfferBuyResult& result = buy.Result();
        ASSERT_TRUE(result.isSuccess);
        // The result carries the rewards of the variant bought, not of the one the cursor has
        // moved on to.
        EXPECT_EQ(world.Ids(result.paidPromises).front(), "Gems " + std::to_string(n * 10));
        EXPECT_EQ(result.freePromises.size(), 3u);
        if (n < 3) {
            EXPECT_EQ(world.Cursor(), n);
            // After quest.1 (n = 1) the next variant runs 3 hours, which is (1 + 2) * 3600
            // seconds.
            EXPECT_NEAR(world.LeftSeconds(), (n + 2) * 3600, 2) << "the next variant's full countdown";
        }
    }
    EXPECT_FALSE(world.Active()) << "the last variant ends the stage's offer";
    EXPECT_FALSE(world.RedDot());
    EXPECT_TRUE(world.granted.empty()) << "the window grants the rows";
    // The open count stays at 1 because the window was opened once, before the first purchase.
    EXPECT_EQ(world.bought, (Strings{"quest.1 stage 0 opens 1", "quest.2 stage 0 opens 1", "quest.3 stage 0 opens 1"}));
    // The store request names the sku, the service, the window and the source given to BuyCurrent.
    EXPECT_EQ(world.purchases->requests.front(), "quest.1 QuestOfferService QuestOfferWindow auto");
}

TEST(QuestOfferService, ACountdownEndsTheOfferUnlessThePurchaseItWaitsForSucceeds) {
    const struct {
        const char* name;
        bool duringPurchase;
        bool purchaseSucceeds;
        bool activeAfter;
        int cursorAfter;
    } cases[] = {
        {"no purchase", false, false, false, 0},
        {"a purchase that succeeds", true, true, true, 1},
        {"a purchase that fails", true, false, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QuestWorld world;
        world.quest->active.SetValue(true);
        world.Start();
        world.CloseWindow();
        std::optional<task::Task<QuestOfferBuyResult>> buy;
        // Started before the countdown runs out and left unanswered, so the end falls in the
        // middle of the purchase.
        if (c.duringPurchase) buy = world.offer->BuyCurrent("auto");
        // Two seconds past the first variant's two hours.
        world.Step(2 * 3600 + 2);
        EXPECT_EQ(world.Active(), c.duringPurchase) << "a running purchase holds the end";
        // The answer settles the end that was held back: success moves on to variant 1 with the
        // offer still active, failure lets the overdue end happen.
        if (c.duringPurchase) world.purchases->Resolve(c.purchaseSucceeds);
        world.Step(1);
        EXPECT_EQ(world.Active(), c.activeAfter);
        EXPECT_EQ(world.Cursor(), c.cursorAfter);
        // Ended and active are opposites in all three cases.
        EXPECT_EQ(world.offer->saveData().isEndedForCurrentStage, !c.activeAfter);
    }
}

TEST(QuestOfferService, TwoQuickBuysStartOneStorePurchaseAndShareItsResult) {
    QuestWorld world;
    world.quest->active.SetValue(true);
    world.Start();
    auto first = world.offer->BuyCurrent("auto");
    // Called before the store has answered, so it has to join the running purchase and not start
    // another.
    auto second = world.offer->BuyCurrent("auto");
    auto waiting = world.offer->WaitForBuyResult();
    EXPECT_TRUE(world.offer->isBuying());
    world.purchases->Resolve(true);
    world.Step(1);
    ASSERT_TRUE(first.IsCompleted() && second.IsCompleted() && waiting.IsCompleted());
    EXPECT_EQ(world.purchases->requests.size(), 1u);
    EXPECT_TRUE(second.Result().isSuccess);
    // Compares the pointers, so both callers hold the very same promises and not two sets of
    // rewards.
    EXPECT_EQ(second.Result().paidPromises, first.Result().paidPromises);
    EXPECT_EQ(world.Cursor(), 1) << "one advance";
    EXPECT_FALSE(world.offer->isBuying());
    // With no purchase running there is nothing to wait for: the task is finished at once and
    // reports no success.
    auto none = world.offer->WaitForBuyResult();
    ASSERT_TRUE(none.IsCompleted());
    EXPECT_FALSE(none.Result().isSuccess);
}

// The store answering after the stage moved on: the player gets the variant
// they paid for, and the new stage's offer is not moved on by it.
TEST(QuestOfferService, APurchaseAnsweredAfterAStageChangePaysTheVariantBoughtAndLeavesTheNewOffer) {
    QuestWorld world;
    world.quest->active.SetValue(true);
    world.Start();
    world.CloseWindow();
    // Moves the offer to variant 1 first. If variant 0 were bought, its rewards could not be told
    // from those of the new stage's first variant.
    auto firstBuy = world.offer->BuyCurrent("auto");
    world.purchases->Resolve(true);
    world.Step(1);
    ASSERT_EQ(world.Cursor(), 1);
    auto buy = world.offer->BuyCurrent("auto"); // variant 1 on sale
    // The stage moves on while the store still owes its answer, which sets the cursor back to 0.
    world.quest->NextStage();
    world.Step(1);
    world.CloseWindow();
    ASSERT_EQ(world.Cursor(), 0);
    world.purchases->Resolve(true);
    world.Step(1);
    ASSERT_TRUE(buy.IsCompleted() && buy.Result().isSuccess);
    // Gems from 20 belong to quest.2; the variant now on sale would have paid from 10.
    EXPECT_EQ(world.Ids(buy.Result().paidPromises), (Strings{"Gems 20", "Gems 21", "Gems 22"}));
    EXPECT_EQ(world.Ids(buy.Result().freePromises), (Strings{"Coins 200", "Coins 201", "Coins 202"}));
    EXPECT_EQ(world.Cursor(), 0) << "the new stage's first variant stays on sale";
    EXPECT_TRUE(world.Active());
    // The sku is that of the variant bought, while the stage is the one current when the store
    // answered.
    EXPECT_EQ(world.bought.back(), "quest.2 stage 1 opens 1");
}

TEST(QuestOfferService, ARestartResumesOrEndsTheSavedOffer) {
    const struct {
        const char* name;
        std::chrono::seconds away;
        bool shrinkBalance;
        bool switchedOff;
        bool activeAfter;
    } cases[] = {
        {"time left", 30min, false, false, true},
        {"past its end", 3h, false, false, false},
        {"the balance lost the variant", 30min, true, false, false},
        {"switched off: the record is kept", 30min, false, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QuestWorld world;
        world.quest->active.SetValue(true);
        world.Start();
        world.CloseWindow();
        // Buying quest.1 first puts a variant other than the default on record, with three hours
        // to run.
        auto buy = world.offer->BuyCurrent("auto");
        world.purchases->Resolve(true);
        world.Step(1);
        ASSERT_EQ(world.Cursor(), 1);
        const auto endBefore = world.offer->saveData().offerEndTime;
        // Thirty minutes leave most of the three hours, while an absence of three hours uses them
        // up.
        world.Away(c.away);
        if (c.shrinkBalance) {
            auto balance = nlohmann::json::parse(kQuestOfferBalance());
            // Erasing index 1 twice removes the second variant and then the third, which has moved
            // into its place. One variant is left, and the saved cursor of 1 points past it.
            balance["variants"].erase(1);
            balance["variants"].erase(1);
            world.remote->texts[QuestOfferBalance::REMOTE_KEY] = balance.dump();
        }
        if (c.switchedOff) world.remote->switches[QuestOfferService::ENABLED_KEY] = false;
        const size_t opens = world.windows->journal.size();
        world.Start();
        EXPECT_EQ(world.Active(), c.activeAfter);
        EXPECT_EQ(world.windows->journal.size(), opens) << "a restart queues no window";
        // The saved end time is unchanged in every case, so a restart neither extends nor rewrites
        // the countdown.
        EXPECT_EQ(world.offer->saveData().offerEndTime, endBefore);
        if (c.activeAfter) {
            // 3 hours minus 30 minutes leaves 9000 seconds: time away counts against the offer.
            EXPECT_NEAR(world.LeftSeconds(), 3 * 3600 - 30 * 60, 2);
            EXPECT_TRUE(world.RedDot()) << "variant 1 was never seen";
        }
        if (c.switchedOff) {
            // The offer shows as inactive, but its record still says active, which is what lets
            // the next start resume it.
            EXPECT_TRUE(world.offer->GetSave()->isActive);
            world.remote->switches[QuestOfferService::ENABLED_KEY] = true;
            world.Start();
            EXPECT_TRUE(world.Active()) << "resumed once the switch is back";
        }
    }
}

TEST(QuestOfferService, ALateDeliveryGrantsOneQueuedBundleAndMovesOnlyTheCurrentVariant) {
    const struct {
        const char* name;
        const char* sku;
        int cursorAfter;
    } cases[] = {
        {"the current variant", "quest.1", 1},
        {"another variant", "quest.3", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QuestWorld world;
        world.quest->active.SetValue(true);
        world.Start();
        world.CloseWindow();
        // Delivers a purchase that no BuyCurrent is waiting for. The result is true when the
        // service accepts the sku.
        ASSERT_TRUE(world.purchases->DeliverLate(c.sku));
        world.Step(1);
        // Only a delivery of the variant on sale moves the cursor; quest.3 is paid out while
        // quest.1 stays on offer.
        EXPECT_EQ(world.Cursor(), c.cursorAfter);
        ASSERT_EQ(world.granted.size(), 7u) << "the container, then its six rewards";
        EXPECT_EQ(world.granted.front(), std::string("PurchaseRedelivery_") + c.sku + " enqueued");
        // The digit behind "quest." is the seventh character, so "quest.3" gives 3.
        const int n = c.sku[6] - '0';
        // The row pays 10n, 10n + 1 and 10n + 2, together 30n + 3: 33 Gems for quest.1 and 93 for
        // quest.3. Coins follow the same pattern with hundreds, 303 and 903.
        EXPECT_EQ(world.ledger.applied["Gems"], 3 * n * 10 + 3);
        EXPECT_EQ(world.ledger.applied["Coins"], 3 * n * 100 + 3);
    }
}

TEST(QuestOfferService, TheRedDotMarksAVariantNotYetSeenInTheWindow) {
    QuestWorld world;
    // Cleared before the service starts, so the first automatic window already finds no price.
    world.purchases->prices.clear();
    world.quest->active.SetValue(true);
    world.Start();
    EXPECT_FALSE(world.IsOpen()) << "an automatic window needs a price";
    EXPECT_TRUE(world.RedDot());
    // A window that did not open must not count as an opening, and the variant stays unseen.
    EXPECT_EQ(world.offer->saveData().openCount, 0);
    world.offer->ShowWindowEnqueue("badge_click");
    world.Step(1);
    ASSERT_TRUE(world.IsOpen()) << "the badge opens it without a price";
    EXPECT_FALSE(world.RedDot());
    // The purchase moves the offer to variant 1 behind the open window, which was opened for
    // variant 0.
    auto buy = world.offer->BuyCurrent("badge_click");
    world.purchases->Resolve(true);
    world.Step(1);
    EXPECT_TRUE(world.RedDot()) << "on at once, with the window still open";
    world.CloseWindow();
    // Only a new opening marks variant 1 as seen and turns the dot off.
    world.offer->ShowWindowEnqueue("badge_click");
    world.Step(1);
    EXPECT_FALSE(world.RedDot());
    EXPECT_EQ(world.offer->saveData().openCount, 2) << "openings of the stage across its variants";
    // Holds the index of the variant last seen in the window, here 1, the same as the cursor.
    EXPECT_EQ(world.offer->saveData().redDotCursor, 1);
}

} // namespace
} // namespace promotest
