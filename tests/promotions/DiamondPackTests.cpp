/*
 * Drives the diamond pack offer service through calendar calls on a simulated clock and checks
 * which bundle is offered, when a run begins, resumes or concludes, and which windows open.
 * DiamondWorld adds an activation recorder and a few helpers to the shared world. A test calls
 * StartDiamond first, then passes a run through Hand or TryActivate, and then steps the loop so
 * that windows, timers and messages take effect. After Away the tests start the service again, so
 * what follows rests on the saved record.
 */
#include "promotions/PromotionsWorld.h"

#include "analytics/messages/special_event/SpecialEventActivatedAnalyticMessage.h"
#include "core/time/TimerV2.h"
#include "platform/rx/MessageBroker.h"
#include "support/LogLines.h"
#include "core/reporting/RepeatedReports.h"

#include <gtest/gtest.h>

namespace promotest {
namespace {

using namespace std::chrono_literals;
using Activated = Orchardy::Scripts::Analytics::AnalyticMessages::SpecialEvent::SpecialEventActivatedAnalyticMessage;

struct DiamondWorld : PromotionsWorld {
    DiamondWorld() {
        // Level 5 clears the gate, which the level-up test below shows opening at 3, so a test
        // that sets no level of its own is not held back.
        player->level.SetValue(5);
        // The handler captures this, so its subscription is tied to the world's own subscriptions
        // and must not outlive the world.
        rig.broker.Receive<Activated>()
            .Subscribe([this](const Activated& m) { activations.push_back(m.timeLeft()); })
            .AddTo(subscriptions);
    }
    // The calendar's call with the run, then the window, if one opened, closed unbought.
    void Hand(const Calendar::CalendarEventData* run) {
        diamond->TryActivate(run);
        // The window opens only once the loop has run, so without this step Close would come
        // before there is a window to close.
        Step(1);
        windows->Close<DiamondPackOfferWindowData>();
        Step(1);
    }
    // A missing offer reads as "none", so a failed expectation prints a mismatch instead of
    // dereferencing an empty offer.
    std::string Offered() {
        auto offer = diamond->GetCurrentOffer();
        return offer ? offer->skuBase : "none";
    }
    // Needs a current offer, since the result of GetCurrentOffer is dereferenced unchecked. The
    // purchase stays open until Resolve(true) approves it, and the step lets its continuation run
    // before the result is read. The ASSERT leaves only this helper, not the calling test.
    void Buy() {
        auto bought = diamond->TryPurchase(*diamond->GetCurrentOffer(), "DiamondPackOfferWindow", "auto");
        purchases->Resolve(true);
        Step(1);
        ASSERT_TRUE(bought.IsCompleted() && bought.Result());
    }
    // Seconds left as each activation message reported them, one entry per message, so the size
    // also counts how often a run began.
    std::vector<double> activations;
};

// A bought run makes the next one offer the second bundle, an unbought one the first again.
TEST(DiamondPackOfferService, TheBundleInForceFollowsTheLastRunsPurchase) {
    DiamondWorld world;
    world.StartDiamond();
    auto first = PromotionsWorld::Run(world.Now(), 24h);
    world.Hand(&first);
    ASSERT_TRUE(world.diamond->isDiamondPackActiveRx().Value());
    EXPECT_EQ(world.Offered(), "diamond.one");
    world.Buy();
    EXPECT_FALSE(world.diamond->isDiamondPackActiveRx().Value()) << "a purchase ends the run";
    // Fourteen days carry the clock well past the 24 hour finish in the record, so the second run
    // starts after it and can begin.
    world.Away(14 * 24h);
    auto second = PromotionsWorld::Run(world.Now(), 24h);
    world.StartDiamond();
    world.Hand(&second);
    EXPECT_EQ(world.Offered(), "diamond.two");
    world.Away(14 * 24h);
    auto third = PromotionsWorld::Run(world.Now(), 24h);
    world.StartDiamond();
    world.Hand(&third);
    EXPECT_EQ(world.Offered(), "diamond.one") << "the second run went unbought";
    EXPECT_EQ(world.windows->journal, (Strings{"diamond auto", "diamond auto", "diamond auto"}));
}

TEST(DiamondPackOfferService, ALateDeliveryBetweenRunsCountsForTheNextRun) {
    DiamondWorld world;
    world.StartDiamond();
    auto first = PromotionsWorld::Run(world.Now(), 24h);
    world.Hand(&first);
    // The 24 hour offer has run out by now, but its record is concluded only by the calendar's
    // next call, here one without a run.
    world.Away(3 * 24h);
    world.StartDiamond();
    world.Hand(nullptr); // the finished run is concluded
    ASSERT_FALSE(world.diamond->saveData().isActive);
    // The delivery comes when no run is active, yet it pays the 400 gems and marks the last run as
    // bought, so the next run moves on to the second bundle.
    ASSERT_TRUE(world.purchases->DeliverLate("diamond.one"));
    world.Step(1);
    EXPECT_EQ(world.ledger.applied["Gems"], 400);
    auto second = PromotionsWorld::Run(world.Now(), 24h);
    world.Hand(&second);
    EXPECT_EQ(world.Offered(), "diamond.two");
}

// The offer lasts its hours from the begin whatever the calendar's run says;
// a run longer than that gives one offer only, since the saved finish then
// lies after the run's start.
TEST(DiamondPackOfferService, AnOfferLastsItsHoursFromTheBeginWhateverTheCalendarRun) {
    const struct {
        const char* name;
        std::chrono::hours runLength;
    } cases[] = {{"short calendar run", 2h}, {"long calendar run", 72h}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DiamondWorld world;
        world.StartDiamond();
        auto run = PromotionsWorld::Run(world.Now(), c.runLength);
        world.Hand(&run);
        EXPECT_EQ(world.diamond->saveData().finishDate, run.startDate + 24h);
        EXPECT_EQ(world.activations, (std::vector<double>{24 * 3600.0})) << "the full length, also for a short run";
        // Steps 87,000 seconds, ten minutes past the 24 hour finish, in strides of 60 seconds.
        world.Step(24 * 3600 + 600, 60);
        EXPECT_FALSE(world.diamond->isDiamondPackActiveRx().Value()) << "the timer concluded the run";
        world.Hand(&run);
        EXPECT_FALSE(world.diamond->isDiamondPackActiveRx().Value()) << "the same run is not begun twice";
        EXPECT_EQ(world.activations.size(), 1u);
    }
}

// What a call of the calendar does with the saved run and the incoming one.
TEST(DiamondPackOfferService, TheCalendarsCallResumesConcludesOrBeginsByTheSavedRun) {
    const struct {
        const char* name;
        std::optional<DiamondPackOfferSaveData> saved; // finish relative to now in hours
        int savedFinishHours;
        bool switchOn;
        int level;
        int runStartHours; // incoming run relative to now; 99 = none
        std::string configId;
        // The live flag and the saved flag are checked apart because they can differ: switched off
        // with a finish five hours ahead, the service shows no run while the record keeps isActive
        // true.
        bool activeAfter;
        bool isActiveRecord;
        int activations;
        Strings windows;
    } cases[] = {
        {"no saved run, a live run", std::nullopt, 0, true, 5, 0, DiamondPackOfferService::CONFIG_ID, true, true, 1, {"diamond auto"}},
        {"a run in its coming-soon hours", std::nullopt, 0, true, 5, 2, DiamondPackOfferService::CONFIG_ID, false, false, 0, {}},
        {"an unknown config id", std::nullopt, 0, true, 5, 0, "other_config", false, false, 0, {}},
        {"a running saved run resumes without a window", DiamondPackOfferSaveData{true, false, {}, false, false}, 5, true, 5,
         0, DiamondPackOfferService::CONFIG_ID, true, true, 0, {}},
        {"a finished saved run concludes, the new run begins", DiamondPackOfferSaveData{true, false, {}, false, false}, -5,
         true, 5, 0, DiamondPackOfferService::CONFIG_ID, true, true, 1, {"diamond auto"}},
        {"a finished saved run concludes, no new run", DiamondPackOfferSaveData{true, false, {}, false, false}, -5, true, 5,
         99, DiamondPackOfferService::CONFIG_ID, false, false, 0, {}},
        {"switched off, the running record is left alone", DiamondPackOfferSaveData{true, false, {}, false, false}, 5, false,
         5, 0, DiamondPackOfferService::CONFIG_ID, false, true, 0, {}},
        {"switched off, a protected run resumes", DiamondPackOfferSaveData{true, true, {}, false, false}, 5, false, 1, 0,
         DiamondPackOfferService::CONFIG_ID, true, true, 0, {}},
        {"below the level, the run waits", std::nullopt, 0, true, 2, 0, DiamondPackOfferService::CONFIG_ID, false, false, 0,
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Reports and log lines left by an earlier case would distort the count of unknown-config
        // lines at the end of this one.
        Core::RepeatedReports::Reset();
        platform::Log::ClearRecent();
        DiamondWorld world;
        world.player->level.SetValue(c.level);
        world.remote->switches[DiamondPackOfferService::ENABLED_KEY] = c.switchOn;
        if (c.saved) {
            // The finish can be stamped only here, on a copy, because it depends on this world's
            // clock. It has to be on disk before StartDiamond.
            DiamondPackOfferSaveData saved = *c.saved;
            saved.finishDate = world.Now() + std::chrono::hours(c.savedFinishHours);
            world.diamondDisk = nlohmann::json(saved);
        }
        world.StartDiamond();
        const auto run = PromotionsWorld::Run(world.Now() + std::chrono::hours(c.runStartHours), 72h, c.configId);
        world.diamond->TryActivate(c.runStartHours == 99 ? nullptr : &run);
        world.Step(1);
        EXPECT_EQ(world.diamond->isDiamondPackActiveRx().Value(), c.activeAfter);
        EXPECT_EQ(world.diamond->saveData().isActive, c.isActiveRecord);
        EXPECT_EQ(world.activations.size(), static_cast<size_t>(c.activations));
        EXPECT_EQ(world.windows->journal, c.windows);
        EXPECT_EQ(testsupport::LogLinesWith("unknown configId 'other_config', the offer is not started"),
                  c.configId == "other_config" ? 1 : 0);
    }
}

TEST(DiamondPackOfferService, ARunHeldBelowTheLevelBeginsAtTheFirstLateLevelUpThatReachesIt) {
    DiamondWorld world;
    world.player->level.SetValue(1);
    world.StartDiamond();
    auto run = PromotionsWorld::Run(world.Now(), 72h);
    world.diamond->TryActivate(&run);
    // The refused run is kept as pending, so reaching the level later is enough to begin it
    // without another calendar call. Level 2 is still too low, 3 begins it, and 4 must not begin
    // it again.
    ASSERT_TRUE(world.diamond->gate().pendingEvent());
    world.player->LevelUp(2);
    world.Step(1);
    EXPECT_FALSE(world.diamond->isDiamondPackActiveRx().Value());
    world.player->LevelUp(3);
    world.Step(1);
    EXPECT_TRUE(world.diamond->isDiamondPackActiveRx().Value());
    EXPECT_FALSE(world.diamond->gate().pendingEvent());
    world.player->LevelUp(4);
    world.Step(1);
    EXPECT_EQ(world.activations.size(), 1u) << "the wait ended with the begin";
}

// The run's timer ending with the window open leaves the badge until the window closes.
TEST(DiamondPackOfferService, ATimerEndingWhileTheWindowIsOpenConcludesTheRunAtItsClose) {
    DiamondWorld world;
    world.StartDiamond();
    auto run = PromotionsWorld::Run(world.Now(), 72h);
    // Called directly rather than through Hand, which would close the window that this test needs
    // open.
    world.diamond->TryActivate(&run);
    world.Step(1);
    ASSERT_TRUE(world.windows->IsOpen<DiamondPackOfferWindowData>());
    world.Step(24 * 3600 + 600, 60);
    EXPECT_TRUE(world.diamond->isDiamondPackActiveRx().Value()) << "the open window keeps the run";
    world.windows->Close<DiamondPackOfferWindowData>();
    world.Step(1);
    EXPECT_FALSE(world.diamond->isDiamondPackActiveRx().Value());
    EXPECT_FALSE(world.diamond->saveData().isActive);
}

TEST(DiamondPackOfferService, AnAutomaticWindowWithoutAPriceIsSkippedButTheBadgeOpensItAnyway) {
    DiamondWorld world;
    // Only the price is missing, not the bundle: the run still begins, the automatic opening is
    // skipped, and a badge click opens the window without asking for a price.
    world.purchases->prices.erase("diamond.one");
    world.StartDiamond();
    auto run = PromotionsWorld::Run(world.Now(), 72h);
    world.diamond->TryActivate(&run);
    world.Step(1);
    EXPECT_TRUE(world.diamond->isDiamondPackActiveRx().Value());
    EXPECT_TRUE(world.windows->journal.empty());
    world.diamond->ShowWindowEnqueue("badge_click");
    world.Step(1);
    EXPECT_EQ(world.windows->journal, (Strings{"diamond badge_click"}));
}

} // namespace
} // namespace promotest
