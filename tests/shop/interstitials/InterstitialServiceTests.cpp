/*
 * Plays the interstitial service through a simulated game, with time moved by hand. Each test
 * builds an InterstitialWorld, sets the player's level and remote numbers, starts the service,
 * fires triggers such as chores, orders or spent energy, and steps time until things settle.
 * Results are read as strings: adverts shown or skipped in the log, no-ads offers in the windows'
 * journal, and the reported status in the analytics properties. The order of set-up matters,
 * because the level at the first run decides for good whether a player can get interstitials. The
 * last two tests check the energy policy and the saved record on their own.
 */
#include "shop/interstitials/InterstitialWorld.h"

#include "support/LogLines.h"

#include <gtest/gtest.h>

namespace adtest {
namespace {

using Strings = std::vector<std::string>;

// Who gets interstitials at all is decided once, at the first run.
TEST(InterstitialUnlock, PlayersAtTheUnlockLevelOnTheirFirstRunNeverGetInterstitials) {
    // A first level at or above the unlock level makes a legacy user. Keys of 0 and 1 act as 2:
    // with key 1, a player starting at level 1 is not legacy and activates at 2, while one
    // starting at 2 is legacy. The 0 in activatesAt is never read, since legacy cases leave the
    // loop early.
    const struct {
        int64_t unlockKey;
        int firstLevel;
        bool legacy;
        int activatesAt;
    } cases[] = {
        {4, 4, true, 0}, {4, 3, false, 4}, {1, 1, false, 2}, {1, 2, true, 0}, {0, 1, false, 2}, {6, 5, false, 6},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("unlock " + std::to_string(c.unlockKey) + ", first level " + std::to_string(c.firstLevel));
        // Each case needs a fresh world, because the decision is kept in the save data and
        // survives a restart.
        InterstitialWorld world;
        world.remote->numbers["interstitials_unlock_player_level_key"] = c.unlockKey;
        world.player->level.SetValue(c.firstLevel);
        auto& service = world.Start();
        EXPECT_EQ(service.saveData().isLegacyUser, c.legacy);
        EXPECT_TRUE(service.saveData().isInited);
        EXPECT_FALSE(service.isInterstitialEnabledRx().Value());
        if (c.legacy) {
            world.player->LevelUp(c.firstLevel + 3);
            world.Start(); // a restart never re-decides
            EXPECT_TRUE(world.service->saveData().isLegacyUser);
            EXPECT_FALSE(world.service->isInterstitialEnabledRx().Value());
            // Two starts, one entry: the unchanged status is not reported again after the restart.
            EXPECT_EQ(world.analytics->properties, Strings{"interstitial_status=disabled"});
            continue;
        }
        // The level itself is not enough: the level-up's window event must be over.
        world.player->level.SetValue(c.activatesAt);
        EXPECT_FALSE(service.isInterstitialEnabledRx().Value());
        // For key 6 the level is already 6 here, and a late event for 5 must not count. Only the
        // late event for 6 switches interstitials on.
        world.player->lateLevel.OnNext(c.activatesAt - 1);
        EXPECT_FALSE(service.isInterstitialEnabledRx().Value()) << "a level below the unlock";
        world.player->lateLevel.OnNext(c.activatesAt);
        EXPECT_TRUE(service.isInterstitialEnabledRx().Value());
    }
}

TEST(InterstitialFlow, AChoreAfterTheGraceShowsOneInterstitialThenTheNoAdsOfferWithAuto) {
    InterstitialWorld world;
    // Starting one level below the unlock keeps the player out of the legacy group; the level-up
    // then switches interstitials on. Most tests below begin the same way.
    world.player->level.SetValue(3);
    world.Start();
    world.player->LevelUp(4);
    world.PastGrace();
    world.Chore();
    world.Step(0.5);
    EXPECT_TRUE(world.log.empty()) << "the enqueue waits a second of game time";
    world.Settle();
    EXPECT_EQ(world.log, Strings{"shown chore_completed"});
    EXPECT_EQ(world.windows->journal, Strings{"offer auto"}) << "the first interstitial ever opens the offer";
    EXPECT_EQ(world.service->interstitialsShownInSession(), 1);
    EXPECT_TRUE(world.service->saveData().firstInterstitialShown);
    EXPECT_FALSE(world.queue->isAnyEventInQueue());

    // The second, after the cooldown, opens no offer: fewer than 10 since launch.
    world.Step(121);
    world.Chore();
    world.Settle();
    EXPECT_EQ(world.log, (Strings{"shown chore_completed", "shown chore_completed"}));
    EXPECT_EQ(world.windows->journal, Strings{"offer auto"});
}

// One trigger at a time against each gate; every case starts as a new player
// raised to the unlock level.
TEST(InterstitialGates, EachGateSkipsWithItsReason) {
    // Each act receives a started world with interstitials unlocked. The log is compared whole and
    // in order, so an unexpected extra line fails a case as well.
    const struct {
        const char* name;
        std::function<void(InterstitialWorld&)> act;
        Strings log;
    } cases[] = {
        {"start-up grace", [](InterstitialWorld& w) { w.Step(100); w.Chore(); w.Settle(); },
         {"skip chore_completed grace"}},
        {"purchase grace outlasts the start-up grace",
         [](InterstitialWorld& w) {
             // The purchase comes 10 s before the 120 s start-up grace ends and opens a grace of
             // 300 s. The chore 20 s later is skipped for the purchase alone, and 290 s more take
             // the last chore past it.
             w.Step(110);
             w.purchases->succeeded.OnNext("fennwick.gems.pouch");
             w.Step(20); // start-up grace over, 280 s of the purchase's left
             w.Chore();
             w.Settle();
             w.Step(290);
             w.Chore();
             w.Settle();
         },
         {"skip chore_completed grace", "shown chore_completed"}},
        {"a rewarded advert's close starts the cooldown",
         [](InterstitialWorld& w) {
             w.PastGrace();
             ASSERT_TRUE(w.ads->TryShowRewardAd("EnergyPlacement", {}, {}));
             // The cooldown counts from the advert's close, so the waiting must not begin while it
             // is still on screen. A chore 60 s after the close is too early; another 60 s later
             // one is shown.
             w.StepUntil([&] { return !w.sdk->advertShowing(); });
             w.Step(60);
             w.Chore();
             w.Settle();
             w.Step(60);
             w.Chore();
             w.Settle();
         },
         {"skip chore_completed cooldown", "shown chore_completed"}},
        {"no advert loaded",
         [](InterstitialWorld& w) {
             w.PastGrace();
             // The fault is set only after an advert has been loaded, so that one can still be
             // shown but no other replaces it. The 130 s then use up the cooldown, which leaves
             // not_ready as the reason.
             w.sdk->SetFault(platform::ads::AdsFault::NoFill);
             ASSERT_TRUE(w.ads->TryShowInterstitial("order_claimed", {})); // the loaded one; none follows
             w.Step(130);
             w.Chore();
             w.Settle();
         },
         {"shown order_claimed", "skip chore_completed not_ready"}},
        {"a second trigger while one is pending",
         [](InterstitialWorld& w) {
             w.PastGrace();
             w.Chore();
             // 0.3 s is inside the second that the first trigger waits before it is enqueued. The
             // second is refused at once, which is why the skip stands before the show in the log.
             w.Step(0.3);
             w.Chore();
             w.Settle();
         },
         {"skip chore_completed enqueue_pending", "shown chore_completed"}},
        {"spending 100 then 30 fires once, at the second spend",
         [](InterstitialWorld& w) {
             // Level 9 meets the energy trigger's own level, which is higher than the unlock
             // level. The amount needed is 125: 100 is only counted, and 130 fires and resets the
             // count to 0.
             w.player->level.SetValue(9);
             w.PastGrace();
             ASSERT_TRUE(w.wallet->energy.TrySpend(100, "test"));
             w.Settle();
             EXPECT_EQ(w.service->energyTrigger().spentSinceInterstitial, 100);
             ASSERT_TRUE(w.wallet->energy.TrySpend(30, "test"));
             EXPECT_EQ(w.service->energyTrigger().spentSinceInterstitial, 0) << "the extra 5 are dropped";
             w.Settle();
             EXPECT_EQ(w.service->energyTrigger().firedInSession, 1);
         },
         {"shown energy_spent"}},
        {"the energy trigger below its level",
         [](InterstitialWorld& w) {
             // The player is at level 4 here, unlocked but too low for the energy trigger.
             // Reaching the amount still clears the count, so energy spent early is not saved up
             // for later levels.
             w.PastGrace();
             ASSERT_TRUE(w.wallet->energy.TrySpend(125, "test"));
             w.Settle();
             EXPECT_EQ(w.service->energyTrigger().spentSinceInterstitial, 0);
         },
         {"skip energy_spent level"}},
        {"the energy trigger past its cap",
         [](InterstitialWorld& w) {
             w.remote->numbers["interstitials_energy_trigger_session_cap"] = 1;
             // Without a cooldown the second trigger can only be stopped by the cap.
             w.remote->numbers["interstitials_cooldown_seconds_key"] = 0;
             w.player->level.SetValue(12);
             w.PastGrace();
             ASSERT_TRUE(w.wallet->energy.TrySpend(125, "test"));
             w.Settle();
             ASSERT_TRUE(w.wallet->energy.TrySpend(125, "test"));
             w.Settle();
         },
         {"shown energy_spent", "skip energy_spent session_cap"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        InterstitialWorld world;
        world.player->level.SetValue(3);
        world.Start();
        world.player->LevelUp(4);
        c.act(world);
        EXPECT_EQ(world.log, c.log);
    }
}

TEST(InterstitialFlow, TheEnqueueWaitsForAnEmptyQueueAndIdleOrderRewardsAtMostThirtySeconds) {
    InterstitialWorld world;
    world.player->level.SetValue(4);
    // The unlock level goes up to 5 so that a player starting at 4 does not count as legacy.
    world.remote->numbers["interstitials_unlock_player_level_key"] = 5;
    world.Start();
    world.player->LevelUp(5);
    world.PastGrace();
    // Stands for a window that stays open until the test completes it. The activator holds a copy
    // of the source, and completing the original must end the task the queue waits on.
    task::CompletionSource<void> windowDone;
    auto activator = [windowDone] { return windowDone.task(); };
    world.queue->EnqueueEvent(Orchardy::Scripts::Flow::Events::EGameEventType::Window, activator);
    // The flight is kept open until after the last check, so only the time limit can let the
    // advert through. It is still held back 20 s after the window closes and has been shown once
    // 31 s have passed.
    auto flight = world.orderRewards->Begin("flight");
    world.Chore();
    world.Step(10);
    EXPECT_TRUE(world.log.empty()) << "a window is on screen";
    windowDone.TrySetResult();
    world.Step(20);
    EXPECT_TRUE(world.log.empty()) << "order rewards still fly";
    world.Step(11);
    world.Settle();
    EXPECT_EQ(world.log, Strings{"shown chore_completed"}) << "30 s of order rewards at most";
    flight.Dispose();
}

TEST(InterstitialFlow, OrdersCountFromTheMergeScreensOrdersServiceEvenWhenItStartedBeforeTheUnlock) {
    InterstitialWorld world;
    world.player->level.SetValue(3);
    world.Start();
    auto orders = std::make_shared<OrdersFake>();
    // Published while interstitials are still locked, and not again later. The service has to
    // remember these orders until the level-up, or the second order would go unnoticed.
    world.broker.Publish(Orchardy::Scripts::Orders::OrderServiceLifecycleMessage{orders});
    orders->completed.OnNext(1);
    world.player->LevelUp(4);
    world.PastGrace();
    EXPECT_TRUE(world.log.empty()) << "below the unlock level an order is no trigger";
    orders->completed.OnNext(2);
    world.Settle();
    EXPECT_EQ(world.log, Strings{"shown order_claimed"});
    // A message without an orders service means the merge screen has gone. The fake can still send
    // completions, but they must no longer reach the interstitials; not even a skip is logged.
    world.broker.Publish(Orchardy::Scripts::Orders::OrderServiceLifecycleMessage{});
    world.Step(130);
    orders->completed.OnNext(3);
    world.Settle();
    EXPECT_EQ(world.log, Strings{"shown order_claimed"}) << "the merge screen's orders are gone";
}

TEST(InterstitialFlow, TheDailyOfferOpensAfterTenSinceLaunchOnANewUtcDayOnly) {
    InterstitialWorld world;
    // With no cooldown, ten chores in a row can each show an advert.
    world.remote->numbers["interstitials_cooldown_seconds_key"] = 0;
    world.player->level.SetValue(3);
    world.Start();
    world.player->LevelUp(4);
    world.PastGrace();
    for (int i = 0; i < 10; ++i) {
        world.Chore();
        world.Settle();
    }
    ASSERT_EQ(world.service->interstitialsShownInSession(), 10);
    EXPECT_EQ(world.windows->journal, Strings{"offer auto"}) << "only the first ever, the same day";
    // An offer needs both ten interstitials since launch and a new UTC day. The tenth met the
    // count but not the day. After midnight the next one opens the offer, and the one after it
    // does not, as that day is now saved.
    world.clock.Advance(std::chrono::hours(14)); // 00:00 of the next UTC day, and a bit
    world.Chore();
    world.Settle();
    world.Chore();
    world.Settle();
    EXPECT_EQ(world.windows->journal, (Strings{"offer auto", "offer auto"})) << "the first of the new day";
    EXPECT_EQ(world.service->saveData().lastAutoOfferDayUtc.ticks,
              Core::DateOf(Core::ServerTime::UtcNow()).ticks);
}

TEST(InterstitialFlow, TheOfferWindowHoldsTheQueueUntilItCloses) {
    InterstitialWorld world;
    // The window stays open until the test closes it. The queue event and the pending flag must
    // both last exactly that long, and both are checked again after the close.
    world.windows->autoClose = false;
    world.player->level.SetValue(3);
    world.Start();
    world.player->LevelUp(4);
    world.PastGrace();
    world.Chore();
    world.StepUntil([&] { return world.windows->IsOfferOpen(); });
    ASSERT_TRUE(world.windows->IsOfferOpen());
    world.Step(5);
    EXPECT_TRUE(world.queue->isAnyEventInQueue());
    EXPECT_TRUE(world.service->isEnqueuePending()) << "the next trigger is skipped while the offer shows";
    world.windows->CloseFor(Core::WindowKey<NoAdsOfferWindowData>(), "close");
    world.Step(0.5);
    EXPECT_FALSE(world.queue->isAnyEventInQueue());
    EXPECT_FALSE(world.service->isEnqueuePending());
}

TEST(InterstitialFlow, AnAdvertThatNeverClosesIsReleasedByTheWatchdogAfterNinetySecondsOfGameTime) {
    // The 500 makes the advert outlast the watchdog's ninety seconds, so it cannot close by itself
    // during the test.
    InterstitialWorld world(500.0);
    world.player->level.SetValue(3);
    world.Start();
    world.player->LevelUp(4);
    world.PastGrace();
    // Emptying the recent log lets the watchdog's line be counted as exactly one below.
    platform::Log::ClearRecent();
    world.Chore();
    world.StepUntil([&] { return !world.log.empty(); });
    ASSERT_EQ(world.log, Strings{"shown chore_completed"});
    world.Step(85);
    EXPECT_TRUE(world.queue->isAnyEventInQueue()) << "the advert still holds the queue";
    // 85 + 6 = 91 seconds, just past the limit.
    world.Step(6);
    EXPECT_FALSE(world.queue->isAnyEventInQueue());
    EXPECT_FALSE(world.service->isEnqueuePending());
    EXPECT_EQ(testsupport::LogLinesWith("watchdog released the event bus"), 1);
    // An interstitial counts once it has closed, not when it appears: the log says shown, yet the
    // session count stays at 0. The first-interstitial flag stays unset too, so the first offer is
    // not used up.
    EXPECT_EQ(world.service->interstitialsShownInSession(), 0) << "nothing is counted";
    EXPECT_TRUE(world.windows->journal.empty()) << "and no offer follows";
    EXPECT_FALSE(world.service->saveData().firstInterstitialShown);
}

TEST(InterstitialFlow, AfterTheNoAdsPurchaseNoTriggerCountsAndOnePendingEndsWithNoAds) {
    InterstitialWorld world;
    world.player->level.SetValue(3);
    world.Start();
    world.player->LevelUp(4);
    world.PastGrace();
    // The purchase stays open until Resolve is called. The chore is triggered in between, so the
    // purchase completes while that trigger is still waiting to be enqueued.
    auto bought = world.service->TryPurchaseNoAdsOffer("ShopWindow", "badge_click");
    world.Chore();
    world.Step(0.3);
    world.purchases->Resolve(true);
    // The result, the disabled state and the save must all be there without another step of time.
    ASSERT_TRUE(bought.IsCompleted());
    EXPECT_TRUE(bought.Result());
    EXPECT_FALSE(world.service->isInterstitialEnabledRx().Value());
    EXPECT_TRUE(world.service->saveData().isNoAdsPurchased);
    EXPECT_EQ(world.save->saves, 1) << "the flag is saved at once";
    world.Settle();
    world.Step(400);
    // By now every grace and cooldown is over and the energy is far above its amount, yet neither
    // trigger adds a line. The one skip in the log belongs to the chore that was pending during
    // the purchase.
    world.Chore();
    ASSERT_TRUE(world.wallet->energy.TrySpend(500, "test"));
    world.Settle();
    EXPECT_EQ(world.log, Strings{"skip chore_completed no_ads"});
    EXPECT_EQ(world.purchases->requests, Strings{"fennwick.offer.noads NoAdsOffer ShopWindow badge_click"});
    world.Start();
    EXPECT_FALSE(world.service->isInterstitialEnabledRx().Value()) << "off for good";
}

TEST(InterstitialStatus, TheStatusIsSentOnlyWhenItChangesAndOnlyOnceAnalyticsHasLoaded) {
    InterstitialWorld world;
    world.analytics->state.SetValue(Core::ELoadingState::Loading);
    world.player->level.SetValue(3);
    world.Start();
    world.player->LevelUp(4);
    EXPECT_TRUE(world.analytics->properties.empty()) << "analytics has not loaded";
    // The status worked out while analytics was loading is not lost: it is sent as soon as loading
    // ends.
    world.analytics->state.SetValue(Core::ELoadingState::Loaded);
    EXPECT_EQ(world.analytics->properties, Strings{"interstitial_status=enabled"});
    world.Start(); // the same status after a restart is not sent again
    EXPECT_EQ(world.analytics->properties, Strings{"interstitial_status=enabled"});
    auto bought = world.service->TryPurchaseNoAdsOffer("NoAdsOfferWindow", "auto");
    world.purchases->Resolve(true);
    ASSERT_TRUE(bought.Result());
    world.Start();
    EXPECT_EQ(world.analytics->properties, (Strings{"interstitial_status=enabled", "interstitial_status=purchased"}));

    InterstitialWorld off;
    off.remote->switches["interstitials_enabled_key"] = false;
    // Level 5 with the unlock at 6 avoids the legacy group, so after the level-up only the remote
    // switch can be what keeps interstitials off.
    off.player->level.SetValue(5);
    off.remote->numbers["interstitials_unlock_player_level_key"] = 6;
    off.Start();
    off.player->LevelUp(6);
    EXPECT_FALSE(off.service->isInterstitialEnabledRx().Value()) << "switched off remotely";
    EXPECT_EQ(off.analytics->properties, Strings{"interstitial_status=disabled"});
}

TEST(InterstitialStatus, ActivationWaitsForRemoteConfigurationAndStartsTheGraceThen) {
    InterstitialWorld world;
    world.remote->state.SetValue(Core::ELoadingState::Loading);
    world.player->level.SetValue(4);
    auto& service = world.Start();
    world.Step(200);
    EXPECT_FALSE(service.saveData().isInited) << "nothing is decided before remote configuration";
    // Level 4 would make this player legacy and level 3 does not. Dropping the level before the
    // configuration arrives shows which of the two is used.
    world.player->level.SetValue(3);
    world.remote->state.SetValue(Core::ELoadingState::Loaded);
    EXPECT_FALSE(service.saveData().isLegacyUser) << "the level when remote configuration arrived";
    // The grace of 120 s starts when the configuration has loaded. Had it counted from Start, 200
    // s earlier, it would already be over.
    EXPECT_EQ(service.nextAllowedAdTimeUtc(), Core::ServerTime::UtcNow() + std::chrono::seconds(120));
}

TEST(EnergyTriggerPolicy, FiresAtTheAmountDropsTheRestAndKeepsToItsLevelAndCap) {
    EnergyTriggerPolicy policy;
    std::string reason;
    // The steps share one policy, with an amount of 125, a lowest level of 9 and a cap of 2. Zero
    // and negative spends change nothing; 100 + 30 fires, 125 at level 8 is dropped, and 124 + 1
    // fires exactly at the amount. The last 200 meets the cap and is dropped too.
    const struct {
        int spent, level;
        bool fires;
        const char* reason;
        int left;
    } steps[] = {
        {0, 9, false, "", 0},   {-5, 9, false, "", 0},  {100, 9, false, "", 100}, {30, 9, true, "", 0},
        {125, 8, false, "level", 0}, {124, 9, false, "", 124}, {1, 9, true, "", 0}, {200, 9, false, "session_cap", 0},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE("spent " + std::to_string(s.spent) + " at level " + std::to_string(s.level));
        EXPECT_EQ(policy.TryFire(s.spent, 125, s.level, 9, 2, reason), s.fires);
        // The same string goes into every call, so TryFire has to clear it: the step after "level"
        // expects an empty reason.
        EXPECT_EQ(reason, s.reason);
        EXPECT_EQ(policy.spentSinceInterstitial, s.left);
    }
    EXPECT_EQ(policy.firedInSession, 2);
}

TEST(InterstitialSaveData, TheRecordKeepsItsFieldNamesAndReadsBack) {
    // The values are given by position, so the order of the struct's fields matters here.
    InterstitialSaveData save{true, false, true, true, Core::DateTime::Utc(638700000000000000), "purchased"};
    const nlohmann::json json = save;
    // These names are the stored format. Renaming a field would leave its value in existing saves
    // unread.
    for (const char* key :
         {"isInited", "isLegacyUser", "isNoAdsPurchased", "firstInterstitialShown", "lastAutoOfferDayUtc", "reportedStatus"})
        EXPECT_TRUE(json.contains(key)) << key;
    EXPECT_EQ(json.get<InterstitialSaveData>(), save);
    // Fields absent from a record take their defaults instead of failing, so an empty record reads
    // as a new player's.
    EXPECT_EQ(nlohmann::json::object().get<InterstitialSaveData>(), InterstitialSaveData{});
}

} // namespace
} // namespace adtest
