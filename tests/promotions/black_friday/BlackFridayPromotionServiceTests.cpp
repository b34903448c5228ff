/*
 * Drives the whole sale service through a run's life: handed in, pre-sale, open sale, conclusion
 * and restart. Runs reach it through TryActivate, which compares them with the saved record, while
 * the simulated clock moves it from one phase to the next. The expectations read both the live
 * state and the saved data, since a new start of the service has only the latter to go by. In the
 * world's balance the sale opens three days after the run starts, unless a test changes the
 * offset.
 */
#include "BlackFridayWorld.h"

#include "analytics/messages/special_event/SpecialEventActivatedAnalyticMessage.h"
#include "support/LogLines.h"
#include "core/reporting/RepeatedReports.h"

#include <gtest/gtest.h>

namespace blackfridaytest {
namespace {

using Activated = Orchardy::Scripts::Analytics::AnalyticMessages::SpecialEvent::SpecialEventActivatedAnalyticMessage;

TEST(BlackFridayPromotionService, ARunRaisesChorePricesAtOnceAndOpensItsSaleOnTheOffsetDay) {
    BlackFridayWorld world;
    std::vector<std::string> published;
    world.w.rig.broker.Receive<Activated>()
        .Subscribe([&published](const Activated& m) { published.push_back(m.name().value_or("") + " " + m.configId().value_or("")); })
        .AddTo(world.subscriptions);
    auto& sale = world.Start();
    const auto run = SaleRun("BlackFridayPromotion_mon", Day(0), Day(7));

    // Too early, the run is dropped and not held, so it must be handed in again after its start;
    // the second call below does that.
    sale.TryActivate(&run);
    EXPECT_FALSE(sale.isRunActiveRx().Value()) << "handed in while coming soon";
    EXPECT_FALSE(sale.gate().pendingEvent()) << "and not held either";
    EXPECT_EQ(world.w.player->chorePrice(100), 100);

    world.StepTo(Day(0, 1));
    sale.TryActivate(&run);
    EXPECT_TRUE(sale.isRunActiveRx().Value());
    EXPECT_FALSE(sale.isSaleActiveRx().Value());
    // The sale's opening day counts as 1, so with an offset of 3 the run's day 0 is 0 - 3 + 1 =
    // -2.
    EXPECT_EQ(sale.saleDay(), -2);
    EXPECT_EQ(world.w.player->chorePrice(100), 110);
    EXPECT_FLOAT_EQ(world.w.player->chorePriceMultiplier(), 1.1f);
    EXPECT_EQ(sale.saveData().saleStartDate, Day(3));
    EXPECT_TRUE(published.empty()) << "the activation is reported when the sale opens";

    world.StepTo(Day(3, 0));
    world.w.Step(1);
    ASSERT_TRUE(sale.isSaleActiveRx().Value()) << "Thursday 00:00";
    EXPECT_EQ(sale.saleDay(), 1);
    EXPECT_EQ(world.w.player->chorePrice(100), 120);
    // Six purchases are the first count that makes a payer. The price moves from 120 to 140
    // without a new activation, so the count is looked up when the price is asked for.
    world.w.purchases->count = 6;
    EXPECT_EQ(world.w.player->chorePrice(100), 140) << "a payer during the sale";
    EXPECT_EQ(published, (Strings{"BlackFridayPromotion black_friday_config_base"}));
    EXPECT_EQ(world.w.windows->journal, (Strings{"black-friday auto"}));
    // The stamp card waits behind the presentation: it joins the journal only after that window
    // has closed and time has moved on.
    world.w.windows->Close<BlackFridayPresentationWindowData>();
    world.w.Step(1);
    EXPECT_EQ(world.w.windows->journal, (Strings{"black-friday auto", "stamp-card auto"}));

    world.StepTo(Day(7));
    world.w.Step(1);
    EXPECT_FALSE(sale.isRunActiveRx().Value()) << "the sale's end concludes the run";
    EXPECT_FALSE(sale.saveData().isActive);
    EXPECT_EQ(world.w.player->chorePrice(100), 100);
}

TEST(BlackFridayPromotionService, TheJudgeTellsRunsApartByTheirEventId) {
    using Hand = std::function<void(BlackFridayWorld&, BlackFridayPromotionService&)>;
    struct Case {
        const char* name;
        // What happens after the first run is active; the remaining fields are the state expected
        // afterwards. Concluding keeps the event id and finish in the record, so they are compared
        // for ended runs too.
        Hand second;
        bool runActive;
        std::string eventId;
        Core::DateTime finish;
    };
    // With the offset of 3 this run's sale opened at Day(0), one hour before the time the world
    // jumps to, so activation leads straight into an open sale.
    const auto first = SaleRun("BlackFridayPromotion_a", Day(-3), Day(4));
    const Case cases[] = {
        {"the same run again resumes", [&](auto&, auto& s) { s.TryActivate(&first); }, true, "BlackFridayPromotion_a", Day(4)},
        {"no run concludes before the finish", [](auto&, auto& s) { s.TryActivate(nullptr); }, false, "BlackFridayPromotion_a", Day(4)},
        {"another id concludes and begins it",
         [](auto&, auto& s) {
             // Its own sale would open at Day(2), so this run is active while still in its
             // pre-sale.
             const auto other = SaleRun("BlackFridayPromotion_b", Day(-1), Day(6));
             s.TryActivate(&other);
         },
         true, "BlackFridayPromotion_b", Day(6)},
        {"an end moved into the past concludes at once",
         [](auto&, auto& s) {
             // The finish lies two hours before the current time. The record takes the new finish
             // even though the run ends by it.
             const auto shortened = SaleRun("BlackFridayPromotion_a", Day(-3), Day(0, -1));
             s.TryActivate(&shortened);
         },
         false, "BlackFridayPromotion_a", Day(0, -1)},
        {"a later end is kept",
         [](auto&, auto& s) {
             const auto longer = SaleRun("BlackFridayPromotion_a", Day(-3), Day(9));
             s.TryActivate(&longer);
         },
         true, "BlackFridayPromotion_a", Day(9)},
        {"a switched-off sale leaves the run as it is",
         [](auto& w, auto& s) {
             // Same call as in the second case, yet here the run stays active: with the switch
             // off, a missing run is not read as its end.
             w.w.remote->switches[BlackFridayPromotionService::ENABLED_KEY] = false;
             s.TryActivate(nullptr);
         },
         true, "BlackFridayPromotion_a", Day(4)},
        {"an unknown config concludes the old run and begins nothing",
         [](auto&, auto& s) {
             // The old run ends because the id differs, but the record keeps that old id, since
             // the new run never begins.
             const auto odd = SaleRun("BlackFridayPromotion_c", Day(-1), Day(6), "black_friday_config_x");
             s.TryActivate(&odd);
         },
         false, "BlackFridayPromotion_a", Day(4)},
    };
    for (const Case& c : cases) {
        // The reports' memory lives outside the world and would carry over from one case to the
        // next, so it is cleared before each.
        Orchardy::Scripts::Core::RepeatedReports::Reset();
        BlackFridayWorld world;
        world.JumpTo(Day(0, 1));
        auto& sale = world.Start();
        sale.TryActivate(&first);
        ASSERT_TRUE(sale.isSaleActiveRx().Value()) << c.name;
        c.second(world, sale);
        EXPECT_EQ(sale.isRunActiveRx().Value(), c.runActive) << c.name;
        EXPECT_EQ(sale.saveData().isActive, c.runActive) << c.name;
        EXPECT_EQ(sale.saveData().eventId.value_or(""), c.eventId) << c.name;
        EXPECT_EQ(sale.saveData().finishDate, c.finish) << c.name;
    }
    // Counted after all cases: only the last one uses this id, and it must log the line once.
    EXPECT_EQ(testsupport::LogLinesWith(
                  "[BlackFriday] BlackFridayPromotion_c: unknown configId 'black_friday_config_x', the sale is not started"),
              1);
}

TEST(BlackFridayPromotionService, AConcludedRunIsNeverBegunAgainAndAHeldRunWaitsForTheLevel) {
    BlackFridayWorld world;
    world.JumpTo(Day(0, 1));
    // One below the required level 8, so the gate holds the run until the player levels up.
    world.w.player->level.SetValue(7);
    auto& sale = world.Start();
    const auto run = SaleRun("BlackFridayPromotion_a", Day(0), Day(7));
    sale.TryActivate(&run);
    EXPECT_FALSE(sale.isRunActiveRx().Value());
    ASSERT_TRUE(sale.gate().pendingEvent());
    world.w.player->LevelUp(8);
    EXPECT_TRUE(sale.isRunActiveRx().Value()) << "the held run begins at the late level-up";

    sale.TryActivate(nullptr);
    ASSERT_FALSE(sale.isRunActiveRx().Value());
    // The run's dates still cover the current time, so the remembered id of the concluded run is
    // what stops it here.
    sale.TryActivate(&run);
    EXPECT_FALSE(sale.isRunActiveRx().Value()) << "the same id after its conclusion";
    // Start returns a new service, while sale was bound to the earlier one, so the check goes
    // through world.service.
    world.Start().TryActivate(&run);
    EXPECT_FALSE(world.service->isRunActiveRx().Value()) << "also after a restart";
}

TEST(BlackFridayPromotionService, AMovedEndReachesAPreSaleAtOnceAndAnOpenSaleAtTheNextStart) {
    BlackFridayWorld world;
    world.JumpTo(Day(0, 1));
    auto& sale = world.Start();
    const auto run = SaleRun("BlackFridayPromotion_a", Day(0), Day(7));
    sale.TryActivate(&run);
    // Same id with a later finish, handed in before the sale has opened, so the sale timer is
    // later set to Day(8) and not Day(7).
    const auto longer = SaleRun("BlackFridayPromotion_a", Day(0), Day(8));
    sale.TryActivate(&longer);
    world.StepTo(Day(3));
    world.w.Step(1);
    ASSERT_TRUE(sale.isSaleActiveRx().Value());
    EXPECT_EQ(sale.saleTimer().endTime(), Day(8)) << "the pre-sale opened its sale with the new finish";

    // During an open sale the record and the timer part ways: the record moves to Day(9) while the
    // timer stays at Day(8). The restart below builds its timer from the later finish.
    const auto evenLonger = SaleRun("BlackFridayPromotion_a", Day(0), Day(9));
    sale.TryActivate(&evenLonger);
    EXPECT_EQ(sale.saleTimer().endTime(), Day(8)) << "an open sale keeps its timer in this launch";
    EXPECT_EQ(sale.saveData().finishDate, Day(9));
    auto& restarted = world.Start();
    restarted.TryActivate(&evenLonger);
    EXPECT_EQ(restarted.saleTimer().endTime(), Day(9));
}

TEST(BlackFridayPromotionService, AnOffsetOfZeroOpensTheSaleAtBegin) {
    BlackFridayWorld world;
    nlohmann::json balance = WorldBalance();
    // The changed balance is put in place before Start. With offset 0 the first day gives 0 - 0 +
    // 1 = 1, so there is no pre-sale.
    balance["general"]["saleStartDayOffset"] = 0;
    world.w.remote->texts[BlackFridayBalance::REMOTE_KEY] = balance.dump();
    world.JumpTo(Day(0, 1));
    auto& sale = world.Start();
    const auto run = SaleRun("BlackFridayPromotion_a", Day(0), Day(7));
    sale.TryActivate(&run);
    EXPECT_TRUE(sale.isSaleActiveRx().Value());
    EXPECT_EQ(sale.saleDay(), 1);
}

} // namespace
} // namespace blackfridaytest
