/*
 * Drives the starter pack service through a simulated promotions world, where the player's level
 * and the balance decide when the pack starts and the clock then moves it from the full offer to
 * the last-chance one. The tests set a level, start the service, move time or settle a purchase,
 * and compare the save, the offer and the journals of windows, store requests and paid rewards. A
 * second start on the same world stands for a new launch that finds the earlier save. A Step
 * between an action and its checks gives later work the chance to run.
 */
#include "promotions/PromotionsWorld.h"

#include "core/time/TimerV2.h"
#include "rewards/service/RewardPromise.h"
#include "support/LogLines.h"
#include "core/reporting/RepeatedReports.h"

#include <gtest/gtest.h>

namespace promotest {
namespace {

using namespace std::chrono_literals;

// Levels 3 and 4 are tried in turn to pin the threshold: 3 leaves the pack off and 4 starts it.
// Two one-second steps pass before the activation, so the finish is 10:00:00 plus 2 seconds plus
// 24 hours, which is 10:00:02 the next day.
TEST(StarterPackService, APlayerReachingTheLevelGetsTheFullOfferForItsHoursWithItsWindowQueued) {
    PromotionsWorld world;
    auto& service = world.StartStarter();
    EXPECT_FALSE(service.isStarterPackActive().Value()) << "level 1 is below the balance's level 4";
    EXPECT_FALSE(service.saveData().isStarterPackInited);
    world.player->LevelUp(3);
    world.Step(1);
    EXPECT_FALSE(service.isStarterPackActive().Value());
    world.player->LevelUp(4);
    world.Step(1);
    EXPECT_TRUE(service.isStarterPackActive().Value());
    EXPECT_FALSE(service.isStarterPackSimplified().Value());
    EXPECT_EQ(service.saveData().starterPackFinishDate, At(Morning()) + std::chrono::seconds(2) + 24h)
        << "the finish is fixed at the first activation";
    // A journal entry joins the window's name and the source that opened it. Comparing the whole
    // list also proves that the window was queued once and not again on a later step.
    EXPECT_EQ(world.windows->journal, (Strings{"starter auto"}));
    ASSERT_NE(service.timer(), nullptr);
    EXPECT_TRUE(service.timer()->isRunningRx().Value());
    ASSERT_TRUE(service.GetStarterPackOffer());
    EXPECT_EQ(service.GetStarterPackOffer()->skuBase, "starter.full");
}

// With 24 hours from a 10:00 activation, a launch a minute before the next
// 10:00 queues the window again with a one-minute countdown; a launch at the
// finish or later is the last-chance offer, with no window and no timer.
TEST(StarterPackService, ALaunchBeforeTheFinishRunsTheRegularPeriodAgainAndOneAtItTheLastChance) {
    const struct {
        const char* name;
        std::chrono::seconds away;
        bool simplified;
        Strings windows;
    } cases[] = {
        {"09:59 the next day", 24h - 60s, false, {"starter auto", "starter auto"}},
        {"10:00 the next day", 24h, true, {"starter auto"}},
        {"a week later", 24h * 7, true, {"starter auto"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PromotionsWorld world;
        // With the level set before the start, the pack activates at 10:00:00 exactly, so the
        // finish carries no extra seconds, unlike an activation reached by levelling up during
        // play.
        world.player->level.SetValue(4);
        world.StartStarter();
        ASSERT_EQ(world.starter->saveData().starterPackFinishDate, At(Morning()) + 24h);
        world.windows->Close<StarterPackWindowData>();
        world.Step(1);
        // The two seconds taken off make up for clock time the test itself spends, such as the
        // Step(1) above. Without this the 10:00 case would not sit on the boundary it is meant to
        // probe.
        world.Away(c.away - 2s);
        auto& service = world.StartStarter();
        EXPECT_TRUE(service.isStarterPackActive().Value());
        EXPECT_EQ(service.isStarterPackSimplified().Value(), c.simplified);
        EXPECT_EQ(world.windows->journal, c.windows);
        EXPECT_EQ(service.timer() != nullptr, !c.simplified);
        if (service.timer()) {
            // At 09:59 the time left is 24 hours minus 23 hours 59 minutes, so 60 seconds at most.
            // A timer that began a new 24 hours at each launch would fail here.
            EXPECT_LE(service.timer()->leftTimeRx().Value(), std::chrono::seconds(60));
        }
        EXPECT_EQ(service.GetStarterPackOffer()->skuBase, c.simplified ? "starter.last" : "starter.full");
        // The full offer stays readable in both periods, while the current offer above switches
        // with the period.
        EXPECT_EQ(service.GetFullOffer()->skuBase, "starter.full");
    }
}

TEST(StarterPackService, TheRegularTimerEndingDuringPlayTurnsTheOfferIntoTheLastChance) {
    PromotionsWorld world;
    world.player->level.SetValue(4);
    auto& service = world.StartStarter();
    world.windows->Close<StarterPackWindowData>();
    // 24 * 3600 + 600 is 87,000 seconds, ten minutes past the finish, and no second start happens.
    // The change must therefore come from the time running out during play, not from a check made
    // at launch.
    world.Step(24 * 3600 + 600, 60);
    EXPECT_TRUE(service.isStarterPackSimplified().Value());
    EXPECT_TRUE(service.isStarterPackActive().Value());
    EXPECT_EQ(world.windows->journal.size(), 1u) << "no window for the last chance";
}

// The out-of-gems window brings the starter pack back when it closes with the
// gems unchanged, strictly more than the balance's minutes after the pack's
// window last opened, and only in the regular period.
TEST(StarterPackService, AnUnboughtOutOfGemsWindowBringsTheWindowBackByItsRules) {
    const struct {
        const char* name;
        int minutesSinceStarterWindow;
        bool gemsChanged;
        bool simplified;
        bool reshown;
    } cases[] = {
        {"long after, gems unchanged", 31, false, false, true},
        {"exactly the minutes", 30, false, false, false},
        {"within the minutes", 10, false, false, false},
        {"gems bought meanwhile", 31, true, false, false},
        {"last-chance period", 31, false, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PromotionsWorld world;
        world.player->level.SetValue(4);
        // The first start fixes the finish 24 hours ahead and 25 hours away passes it, so the
        // start below finds the pack in its last chance.
        if (c.simplified) {
            world.StartStarter();
            world.windows->Close<StarterPackWindowData>();
            world.Away(25h);
        }
        auto& service = world.StartStarter();
        world.windows->Close<StarterPackWindowData>();
        world.Step(1);
        // Clearing the journal drops the entries of the starts above, so the last entry checked
        // below cannot be left over from them.
        world.windows->journal.clear();
        // The 30-minute case lands on the limit itself and must not reshow, while 31 minutes must.
        // Together they catch a comparison that accepts equality.
        world.Away(std::chrono::minutes(c.minutesSinceStarterWindow) - 2s);
        auto opened = world.windows->OpenFor(Shop::OutOfGemsWindowData{}, "auto");
        // Adding 50 gems between opening and closing makes the amount differ from the one at
        // opening. That alone has to prevent the reshow, as this case also waits the full 31
        // minutes.
        if (c.gemsChanged) world.wallet->gems.Add(50, "shop");
        world.windows->Close<Shop::OutOfGemsWindowData>();
        world.Step(1);
        EXPECT_EQ(world.windows->IsOpen<StarterPackWindowData>(), c.reshown);
        if (c.reshown) {
            // The source is OutOfGems rather than auto, which tells this reshow from the window
            // queued at a launch.
            EXPECT_EQ(world.windows->journal.back(), "starter OutOfGems");
        }
        (void)service;
    }
}

// A late delivery of either product, also of the full one in the last-chance
// period, pays that product's bundle and marks the pack bought at once.
TEST(StarterPackService, ALateDeliveryOfEitherProductPaysItsBundleAndEndsThePack) {
    const struct {
        const char* name;
        const char* sku;
        bool simplified;
        std::map<std::string, int> paid;
    } cases[] = {
        {"full, regular", "starter.full", false, {{"Gems", 150}, {"Energy", 100}}},
        {"full, last chance", "starter.full", true, {{"Gems", 150}, {"Energy", 100}}},
        {"last chance", "starter.last", true, {{"Gems", 80}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PromotionsWorld world;
        world.player->level.SetValue(4);
        world.StartStarter();
        // 25 hours is one hour past the finish, so the next start is in the last chance. In the
        // regular case both starts fall within the same period.
        if (c.simplified) world.Away(25h);
        auto& service = world.StartStarter();
        // No purchase was requested in this world, so the delivery has to be matched by its
        // product alone.
        ASSERT_TRUE(world.purchases->DeliverLate(c.sku));
        world.Step(1);
        // The comparison is exact: the full product delivered in the last chance must pay 150 gems
        // and 100 energy, not the 80 gems of the offer then on sale.
        EXPECT_EQ(world.ledger.applied, c.paid);
        EXPECT_TRUE(service.saveData().isStarterPackPurchased);
        EXPECT_FALSE(service.isStarterPackActive().Value());
        world.StartStarter();
        EXPECT_FALSE(world.starter->isStarterPackActive().Value()) << "bought for good";
    }
}

// A purchase yields true only when the store delivered it; the pack is then
// marked bought, and nothing is granted by the service itself.
TEST(StarterPackService, APurchaseMarksThePackBoughtOnlyOnSuccess) {
    for (const bool bought : {true, false}) {
        SCOPED_TRACE(bought ? "approved" : "declined");
        PromotionsWorld world;
        world.player->level.SetValue(4);
        auto& service = world.StartStarter();
        // The result is not ready yet: Resolve supplies the store's answer and the Step after it
        // lets the result complete. The three strings reach the store's request in the order given
        // here.
        auto result = service.TryPurchaseStarterPack("starter.full", {"StarterPackWindow", "StarterPackWindow", "auto"});
        world.purchases->Resolve(bought);
        world.Step(1);
        ASSERT_TRUE(result.IsCompleted());
        EXPECT_EQ(result.Result(), bought);
        EXPECT_EQ(world.purchases->requests, (Strings{"starter.full StarterPackWindow StarterPackWindow auto"}));
        EXPECT_EQ(service.saveData().isStarterPackPurchased, bought);
        EXPECT_EQ(service.isStarterPackActive().Value(), !bought);
        // Even an approved purchase leaves the ledger empty. The bundle is registered separately
        // through RegisterStarterPack, so a grant made here as well would pay it twice.
        EXPECT_TRUE(world.ledger.applied.empty());
    }
}

// The pack sells once: a second buy from another of its views (the window
// and the shop's card both offer it) after the first was delivered asks the
// store for nothing and reports no purchase.
TEST(StarterPackService, APackBoughtOnceIsNotSoldAgain) {
    PromotionsWorld world;
    world.player->level.SetValue(4);
    auto& service = world.StartStarter();
    auto first = service.TryPurchaseStarterPack("starter.full", {"StarterPackWindow", "StarterPackWindow", "auto"});
    world.purchases->Resolve(true);
    world.Step(1);
    ASSERT_TRUE(first.IsCompleted() && first.Result());
    // Both products are tried because buying the full offer must also close the last-chance one.
    // No Resolve follows, so the result has to complete without an answer from the store.
    for (const char* sku : {"starter.full", "starter.last"}) {
        SCOPED_TRACE(sku);
        auto again = service.TryPurchaseStarterPack(sku, {"BundleOfferView", "ShopWindow", "shop"});
        world.Step(1);
        ASSERT_TRUE(again.IsCompleted());
        EXPECT_FALSE(again.Result());
    }
    EXPECT_EQ(world.purchases->requests, (Strings{"starter.full StarterPackWindow StarterPackWindow auto"})) << "one charge";
    EXPECT_TRUE(service.saveData().isStarterPackPurchased);
}

// The hard reset marks the pack bought: it never starts again.
TEST(StarterPackService, TheHardResetsSubmitEndsThePackForGood) {
    PromotionsWorld world;
    auto& service = world.StartStarter();
    // The submit comes at level 1, before the pack was ever active, and must still count as
    // bought. Level 5 is above the required 4, so the level cannot be what keeps the pack off
    // afterwards.
    service.SubmitStarterPack();
    world.player->LevelUp(5);
    world.Step(1);
    EXPECT_FALSE(service.isStarterPackActive().Value());
    world.StartStarter();
    EXPECT_TRUE(world.starter->saveData().isStarterPackPurchased);
    EXPECT_FALSE(world.starter->isStarterPackActive().Value());
    EXPECT_TRUE(world.windows->journal.empty());
}

TEST(StarterPackService, ABrokenBalanceKeepsThePackOffAndIsReportedOnceWithoutAProblemText) {
    // In order, the rows hold a minimum level of 0, a blank product, no last-chance offer, a blank
    // reward id, an offer of the wrong type and text that does not parse.
    const char* broken[] = {
        R"({"minPlayerLevel": 0, "durationHours": 24, "fullOffer": {"skuBase": "a", "rewards": [{"id": "G"}]}, "lastChanceOffer": {"skuBase": "b", "rewards": [{"id": "G"}]}})",
        R"({"durationHours": 24, "fullOffer": {"skuBase": " ", "rewards": [{"id": "G"}]}, "lastChanceOffer": {"skuBase": "b", "rewards": [{"id": "G"}]}})",
        R"({"fullOffer": {"skuBase": "a", "rewards": [{"id": "G"}]}})",
        R"({"fullOffer": {"skuBase": "a", "rewards": [{"id": " "}]}, "lastChanceOffer": {"skuBase": "b", "rewards": [{"id": "G"}]}})",
        R"({"fullOffer": "a"})",
        "[not json",
    };
    for (const char* text : broken) {
        SCOPED_TRACE(text);
        // Both resets are needed per row: a report already made for an earlier row could be held
        // back as a repeat, and its old log line could be counted for this one.
        Core::RepeatedReports::Reset();
        platform::Log::ClearRecent();
        PromotionsWorld world;
        // Level 9 is well above any minimum in the rows, so an inactive pack can be put down to
        // the balance.
        world.player->level.SetValue(9);
        world.remote->texts[StarterPackBalanceData::REMOTE_KEY] = text;
        auto& service = world.StartStarter();
        EXPECT_FALSE(service.isStarterPackActive().Value());
        EXPECT_FALSE(service.GetStarterPackOffer());
        EXPECT_FALSE(world.purchases->DeliverLate("a"));
        EXPECT_EQ(testsupport::LogLinesWith("RemoteConfig key 'starter_pack_balance' is missing or broken: no Starter Pack"), 1);
        // The trailing space matters: a problem text would follow the full stop and a space, as it
        // does in the Black Friday report.
        EXPECT_EQ(testsupport::LogLinesWith("no Starter Pack. "), 0) << "no problem text";
    }
}

// The bundle's promise is registered at once after a purchase and granted
// later; a game stopped in between pays it once at the next start.
TEST(StarterPackService, ABundleRegisteredAtThePurchaseIsPaidOnceByTheNextStart) {
    // Declared outside the block so that the saved rewards outlive the first world, which is
    // destroyed before the second is built.
    std::optional<Rewards::RewardService::SaveData> rewardsOnDisk;
    {
        PromotionsWorld world;
        world.player->level.SetValue(4);
        auto& service = world.StartStarter();
        auto offer = service.GetFullOffer();
        auto bundle = service.RegisterStarterPack(*offer);
        ASSERT_TRUE(bundle);
        EXPECT_EQ(bundle->stateRx().Value(), Rewards::EPromiseState::Registered);
        world.Step(1);
        EXPECT_TRUE(world.ledger.applied.empty()) << "nothing paid while the window closes";
        rewardsOnDisk = world.rig.service->GetSave(); // the purchase's commit, then the game stops
    }
    PromotionsWorld next;
    next.StartStarter();
    // Just the rewards' save is carried over. The new world's pack was never bought or activated,
    // so the payment must come from the stored promise and not from the pack's own state.
    next.rig.service->LoadSave(*rewardsOnDisk, 1);
    auto paid = next.rig.service->GrantMissedRewards();
    next.Step(1);
    EXPECT_EQ(next.ledger.applied, (std::map<std::string, int>{{"Gems", 150}, {"Energy", 100}}));
    // The second call finds nothing left to pay, so the total stays at 150 gems instead of
    // reaching 300.
    auto again = next.rig.service->GrantMissedRewards();
    next.Step(1);
    EXPECT_EQ(next.ledger.applied["Gems"], 150) << "paid once";
}

} // namespace
} // namespace promotest
