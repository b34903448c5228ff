/*
 * Checks the disco party from its remote balance to the light that runs over the slots. Boards are
 * built as JSON, validated and read by DiscoPartyBalance, and played by DiscoPartyService, which
 * begins runs, prices and draws spins, takes late deliveries and saves its record. DiscoWorld
 * scripts the random draws and can restart the service over its record. Tests call Start first,
 * then Hand to pass a calendar run, and only then Roll or Buy. The last tests check the shipped
 * configuration and the pure function that builds the roll's schedule.
 */
#include "promotions/PromotionsWorld.h"

#include "analytics/messages/purchase/DiscoPartyIndexClaimedAnalyticMessage.h"
#include "analytics/messages/special_event/SpecialEventActivatedAnalyticMessage.h"
#include "platform/rx/MessageBroker.h"
#include "promotions/disco_party/DiscoPartyService.h"
#include "promotions/disco_party/DiscoPartyViews.h"
#include "support/LogLines.h"
#include "core/reporting/RepeatedReports.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <set>

namespace promotest {
namespace {

using namespace std::chrono_literals;
using Claimed = Orchardy::Scripts::Analytics::AnalyticMessages::Purchase::DiscoPartyIndexClaimedAnalyticMessage;
using Activated = Orchardy::Scripts::Analytics::AnalyticMessages::SpecialEvent::SpecialEventActivatedAnalyticMessage;

// A board of 12 rows: row 0 free, row n sells "<prefix>.n" and pays n gems
// (row 0 pays 1000 coins), with the given weights of rows 1 to 11.
nlohmann::json Board(const std::string& configId, const std::string& prefix, std::vector<double> weights = {}) {
    // No weights means 1 for each paid row. A given list must hold 11 values, because the loop
    // below reads all of them without a check.
    if (weights.empty()) weights.assign(11, 1.0);
    nlohmann::json slots = nlohmann::json::array();
    slots.push_back({{"sku", ""}, {"weight", 0}, {"rewards", {{{"id", "Coins"}, {"type", "Instant"}, {"amount", 1000}}}}});
    // Weights are shifted by one against the rows: row 3 takes weights[2]. Since row n pays n
    // gems, tests can tell from the gems which slot was drawn.
    for (int i = 1; i <= 11; ++i)
        slots.push_back({{"sku", prefix + "." + std::to_string(i)},
                         {"weight", weights[static_cast<size_t>(i - 1)]},
                         {"rewards", {{{"id", "Gems"}, {"type", "Instant"}, {"amount", i}}}}});
    return {{"configId", configId}, {"slots", slots}};
}

nlohmann::json Balance(std::vector<nlohmann::json> boards) { return {{"boards", boards}}; }

// Goes through the JSON conversion first, so the cases also cover how missing lists and null rows
// are read.
std::vector<std::string> ProblemsOf(const nlohmann::json& json) {
    return DiscoPartyBalance::Problems(json.get<DiscoPartyBalanceData>());
}

TEST(DiscoPartyBalance, ProblemsAreCollectedInOrderWithTheirLabels) {
    // Starts from a valid board and applies one edit, so the problems listed for a case come from
    // that edit alone.
    auto board = [](auto edit) {
        nlohmann::json b = Board("disco_a", "disco");
        edit(b);
        return Balance({b});
    };
    const struct {
        const char* name;
        nlohmann::json balance;
        std::vector<std::string> problems;
    } cases[] = {
        {"valid", Balance({Board("disco_a", "disco"), Board("disco_b", "disco")}), {}},
        {"no boards", nlohmann::json::object(), {"No boards"}},
        {"a shared configId refuses the whole balance",
         Balance({Board("disco_a", "disco"), Board("disco_a", "other")}),
         {"More than one board with the configId 'disco_a'"}},
        {"11 rows are still tested", board([](nlohmann::json& b) {
             // Removing row 11 leaves rows 0 to 10. The wrong count does not stop the row checks,
             // so the zero weight of row 3 is reported as well.
             b["slots"].erase(11);
             b["slots"][3]["weight"] = 0;
         }),
         {"disco_a: 11 slots, the board has exactly 12", "disco_a: slot 3: weight must be above 0"}},
        {"0 rows give only the count", board([](nlohmann::json& b) { b["slots"] = nlohmann::json::array(); }),
         {"disco_a: 0 slots, the board has exactly 12"}},
        {"three rewards", board([](nlohmann::json& b) {
             // The text states the count found, so three rewards fail on the number, while the
             // next case has an allowed number and fails on an id.
             b["slots"][2]["rewards"] = {{{"id", "A"}}, {{"id", "B"}}, {{"id", "C"}}};
         }),
         {"disco_a: slot 2: 3 rewards, must be 1 to 2 with an id each"}},
        {"two rewards, one with a blank id", board([](nlohmann::json& b) {
             // An id of only a space counts as blank, which is why two rewards are refused with
             // the same wording.
             b["slots"][2]["rewards"] = {{{"id", "A"}}, {{"id", " "}}};
         }),
         {"disco_a: slot 2: 2 rewards, must be 1 to 2 with an id each"}},
        {"no rewards list and an empty row", board([](nlohmann::json& b) {
             // A missing list is read as 0 rewards. A null row gets the single problem "empty row"
             // and no further ones for its absent sku, weight or rewards.
             b["slots"][4].erase("rewards");
             b["slots"][5] = nullptr;
         }),
         {"disco_a: slot 4: 0 rewards, must be 1 to 2 with an id each", "disco_a: slot 5: empty row"}},
        {"a free row with a blank sku", board([](nlohmann::json& b) { b["slots"][0]["sku"] = " "; }),
         {"disco_a: free slot: the first row is free, its weight is 0 and it has no sku"}},
        {"a free row with a weight", board([](nlohmann::json& b) { b["slots"][0]["weight"] = 0.5; }),
         {"disco_a: free slot: the first row is free, its weight is 0 and it has no sku"}},
        {"a paid row with a blank sku", board([](nlohmann::json& b) { b["slots"][7]["sku"] = " "; }),
         {"disco_a: slot 7: no sku (the price of spin 7)"}},
        {"a board without configId labels its rows", board([](nlohmann::json& b) {
             // Without a configId the rows still need a label, so their problems carry a fixed
             // text in its place.
             b["configId"] = "";
             b["slots"][1]["weight"] = -1;
         }),
         {"A board has no configId", "(board without a configId): slot 1: weight must be above 0"}},
        {"a null board", Balance({nullptr}), {"A board has no configId"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ProblemsOf(c.balance), c.problems);
    }
    // An absent balance is told apart from one that is present but has no boards.
    EXPECT_EQ(DiscoPartyBalance::Problems(std::nullopt), (Strings{"No config"}));
}

TEST(DiscoPartyBalance, ABrokenBalanceIsReportedOnceWithItsFirstProblemAndStaysOff) {
    Orchardy::Scripts::Core::RepeatedReports::Reset();
    auto remote = std::make_shared<shoptest::RemoteConfigFake>();
    nlohmann::json broken = Balance({Board("disco_a", "disco")});
    // Two rows are broken so that the log check below can prove that only the first problem is
    // named.
    broken["boards"][0]["slots"][1]["sku"] = "";
    broken["boards"][0]["slots"][2]["sku"] = "";
    remote->texts[DiscoPartyBalance::REMOTE_KEY] = broken.dump();
    DiscoPartyBalance balance(remote, nullptr, nullptr, [] { return true; });
    EXPECT_FALSE(balance.data());
    // The text is valid from here on, but the first read was refused and that result is kept for
    // the life of the object.
    remote->texts[DiscoPartyBalance::REMOTE_KEY] = Balance({Board("disco_a", "disco")}).dump();
    EXPECT_FALSE(balance.data()) << "read once a launch";
    EXPECT_EQ(testsupport::LogLinesWith("RemoteConfig key 'disco_party_promotion_balance' is missing or broken: no Disco "
                                        "Party. disco_a: slot 1: no sku (the price of spin 1)"),
              1);
    EXPECT_EQ(testsupport::LogLinesWith("slot 2: no sku"), 0) << "only the first problem is named";
    // The repaired text does sell disco.1, so this shows that ownership also follows the refused
    // first read.
    EXPECT_FALSE(balance.OwnsSku("disco.1"));
}

TEST(DiscoPartyBalance, OwnsTheSpinSkusOfEveryBoardAndPassesTheirLateDeliveries) {
    auto remote = std::make_shared<shoptest::RemoteConfigFake>();
    remote->texts[DiscoPartyBalance::REMOTE_KEY] = Balance({Board("disco_a", "disco"), Board("disco_b", "party")}).dump();
    int delivered = 0;
    // The callback counts its calls and returns true, so GrantLateDelivery can pass its answer on.
    DiscoPartyBalance balance(remote, nullptr, nullptr, [&delivered] { return ++delivered > 0; });
    EXPECT_TRUE(balance.OwnsSku("disco.1"));
    EXPECT_TRUE(balance.OwnsSku("party.11")) << "a board that is not the run's";
    // The free row has an empty sku, which must not make the balance claim empty SKUs as its own.
    EXPECT_FALSE(balance.OwnsSku(""));
    EXPECT_FALSE(balance.OwnsSku("disco.12"));
    EXPECT_TRUE(balance.GrantLateDelivery("party.3"));
    // A sku the balance does not own is refused before the callback is reached, so the count stays
    // at 1.
    EXPECT_FALSE(balance.GrantLateDelivery("gems.small"));
    EXPECT_EQ(delivered, 1);
    // The config keeps all 12 rows as slots, but its sku list holds the 11 paid ones only, so it
    // starts with party.1 and not with the free row's empty sku.
    const auto config = balance.FindBoard("disco_b")->ToConfig();
    ASSERT_EQ(config.slots.size(), 12u);
    EXPECT_EQ(config.skuList.front(), "party.1");
    EXPECT_EQ(config.skuList.back(), "party.11");
    EXPECT_EQ(config.slots[5].slotId, 5);
    EXPECT_FLOAT_EQ(config.slots[5].probability, 1.0f);
    ASSERT_EQ(config.slots[5].rewards.size(), 1u);
    EXPECT_EQ(config.slots[5].rewards[0].id, "Gems");
    EXPECT_EQ(balance.FindBoard("disco_c"), nullptr);
}

// A world with two boards, a price for each of their spins, and a player at level 5 against a
// minimum of 3. Tests that need another balance, switch or level change it before Start or between
// two starts, since a balance is read once for each service.
struct DiscoWorld : PromotionsWorld {
    DiscoWorld() {
        player->level.SetValue(5);
        remote->texts[DiscoPartyBalance::REMOTE_KEY] = Balance({Board("disco_a", "disco"), Board("disco_b", "party")}).dump();
        remote->switches[DiscoPartyService::ENABLED_KEY] = true;
        remote->numbers[DiscoPartyService::MIN_LEVEL_KEY] = 3;
        for (int i = 1; i <= 11; ++i) {
            // Currency and cents differ by board, "USD 1.99" against "EUR 1.49", so a price from
            // the wrong board would show.
            purchases->prices["disco." + std::to_string(i)] = "USD " + std::to_string(i) + ".99";
            purchases->prices["party." + std::to_string(i)] = "EUR " + std::to_string(i) + ".49";
        }
        rig.broker.Receive<Claimed>().Subscribe([this](const Claimed& m) { claims.push_back(m.index()); }).AddTo(subscriptions);
        rig.broker.Receive<Activated>().Subscribe([this](const Activated& m) { activated.push_back(m.configId().value_or("")); })
            .AddTo(subscriptions);
        Orchardy::Scripts::Core::RepeatedReports::Reset();
    }
    // Members are destroyed in reverse order, so disco would outlast draws and ranges, which its
    // range callback uses. Releasing it here ends the service while they still exist.
    ~DiscoWorld() { disco.reset(); }

    // A new process over the record on disk.
    DiscoPartyService& Start() {
        // The old service's record is taken as JSON before the service is destroyed. At the first
        // start there is none, and disk stays as the test left it.
        if (disco) disk = nlohmann::json(*disco->GetSave());
        disco.reset();
        // Otherwise a late delivery could still be offered to the handler of the service just
        // released.
        purchases->handlers.clear();
        DiscoPartyService::Dependencies d;
        d.orchestrator = queue;
        d.windows = windows;
        d.playerProgress = player;
        d.purchases = purchases;
        d.save = save;
        d.remoteConfig = remote;
        d.staticData = staticData;
        d.rewards = rig.service;
        // Notes the upper bound of each draw, then returns the next scripted value. With none left
        // it returns the lower bound, which picks the first unclaimed slot; a negative value
        // becomes the upper bound itself.
        d.range = [this](float from, float to) {
            ranges.push_back(to);
            if (draws.empty()) return from;
            const float r = draws.front() < 0 ? to : draws.front();
            draws.pop_front();
            return r;
        };
        d.loop = &loop;
        d.broker = &rig.broker;
        disco = std::make_shared<DiscoPartyService>(std::move(d));
        Restore<DiscoPartyService, DiscoPartySaveData>(*disco, disk);
        Step(0.5);
        // The reference holds only until the next Start, which replaces the service.
        return *disco;
    }
    // Hides the base helper of the same name. The event id is made from the start's ticks, so two
    // runs with different starts get different ids.
    static Calendar::CalendarEventData Run(Core::DateTime start, std::chrono::hours length, std::string configId = "disco_a") {
        auto run = PromotionsWorld::Run(start, length, std::move(configId));
        run.featureName = DiscoPartyService::FEATURE_NAME;
        run.eventId = "DiscoPartyPromotion_" + std::to_string(start.ticks);
        return run;
    }
    void Hand(const Calendar::CalendarEventData* run) {
        disco->TryActivate(run);
        Step(0.5);
    }
    // A roll from the window: the drawn slot, its promise granted.
    int Roll(bool isPaid) {
        // Starts at -2, which is neither a slot nor the -1 returned for no draw, so a draw that
        // reports success without setting the slot would be noticed.
        int slot = -2;
        std::shared_ptr<Rewards::RewardPromise> reward;
        const bool drawn = disco->TryGetRandomReward(slot, reward, isPaid);
        // The service only hands out the promise. The ledger changes when the caller grants it, as
        // the window would.
        if (reward) reward->Grant(false);
        Step(0.5);
        return drawn ? slot : -1;
    }
    // Checks only that the call completed; whether a spin is now held is left to the test.
    void Buy() {
        auto bought = disco->BuySpin("badge_click");
        purchases->Resolve(true);
        Step(0.5);
        ASSERT_TRUE(bought.IsCompleted());
    }

    std::shared_ptr<DiscoPartyService> disco;
    std::optional<nlohmann::json> disk;
    // Scripted draws; -1 stands for the total of the moment.
    std::deque<float> draws;
    // Upper bounds of the draws, which are the total weights of the slots unclaimed at each
    // moment.
    std::vector<float> ranges;
    std::vector<int> claims;
    Strings activated;
};

TEST(DiscoPartyService, TheFirstRollIsTheFreeSlotAndEveryFurtherSpinIsBoughtAtItsRowsPrice) {
    DiscoWorld world;
    world.Start();
    auto run = DiscoWorld::Run(world.Now(), 72h);
    world.Hand(&run);
    auto& disco = *world.disco;
    ASSERT_TRUE(disco.isActiveRx().Value());
    EXPECT_EQ(world.activated, (Strings{"disco_a"}));
    EXPECT_TRUE(world.windows->journal.empty()) << "a run queues no window";
    int freeClaims = 0;
    // Declared after freeClaims, so the subscription ends before the counter it refers to.
    rx::CompositeDisposable watch;
    disco.onFreeClaimRx().Subscribe([&freeClaims](const rx::Unit&) { ++freeClaims; }).AddTo(watch);

    EXPECT_EQ(world.Roll(false), 0);
    EXPECT_EQ(freeClaims, 1);
    EXPECT_FALSE(disco.hasSpinRx().Value());
    EXPECT_TRUE(disco.isFreeRewardClaimed());
    EXPECT_EQ(world.ledger.applied["Coins"], 1000);
    int gems = world.ledger.applied["Gems"];
    // The price follows the number of spins bought and not the slot drawn: purchase n sells
    // disco.n whatever slot comes out.
    for (int n = 1; n <= 11; ++n) {
        SCOPED_TRACE(n);
        EXPECT_EQ(disco.GetCurrentSku(), "disco." + std::to_string(n));
        EXPECT_EQ(disco.GetCurrentPrice(), "USD " + std::to_string(n) + ".99");
        world.Buy();
        ASSERT_TRUE(disco.hasSpinRx().Value());
        const int slot = world.Roll(true);
        ASSERT_GE(slot, 1);
        EXPECT_FALSE(disco.hasSpinRx().Value());
        // Works because the drawn slot pays as many gems as its number.
        gems += slot;
        EXPECT_EQ(disco.isActiveRx().Value(), n < 11) << "the eleventh ends the board";
    }
    EXPECT_EQ(disco.claimedCount(), 12);
    EXPECT_EQ(world.ledger.applied["Gems"], gems);
    EXPECT_EQ(disco.GetCurrentSku(), "disco.11") << "the last row's price stays";
    // With all 12 slots claimed and the run ended, nothing can be drawn, and Roll reports -1.
    EXPECT_EQ(world.Roll(true), -1);
    EXPECT_EQ(world.purchases->requests.front(), "disco.1 DiscoPartySpin DiscoPartyWindow badge_click");
    EXPECT_EQ(world.purchases->requests.back(), "disco.11 DiscoPartySpin DiscoPartyWindow badge_click");
}

TEST(DiscoPartyService, DrawsWalkTheUnclaimedWeightsInBoardOrder) {
    // Rows 1 to 3 weigh 1, 1 and 2; the rest 1 each (total 4 + 8 = 12).
    const struct {
        float draw;
        int slot;
    } cases[] = {{0.0f, 1}, {0.999f, 1}, {1.0f, 2}, {1.999f, 2}, {2.0f, 3}, {3.999f, 3}, {4.0f, 4}, {-1, 11}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.draw);
        DiscoWorld world;
        world.remote->texts[DiscoPartyBalance::REMOTE_KEY] =
            Balance({Board("disco_a", "disco", {1, 1, 2, 1, 1, 1, 1, 1, 1, 1, 1})}).dump();
        world.Start();
        auto run = DiscoWorld::Run(world.Now(), 72h);
        world.Hand(&run);
        ASSERT_EQ(world.Roll(false), 0);
        EXPECT_FLOAT_EQ(world.disco->GetTotalWeight(), 12.0f);
        // Queued after the free roll, so the paid roll is the one that uses it.
        world.draws.push_back(c.draw);
        EXPECT_EQ(world.Roll(true), c.slot);
        EXPECT_FLOAT_EQ(world.ranges.back(), 12.0f);
    }
}

TEST(DiscoPartyService, ADrawAtTheTotalTakesTheLastUnclaimedSlotNeverAClaimedOne) {
    DiscoWorld world;
    world.Start();
    auto run = DiscoWorld::Run(world.Now(), 72h);
    world.Hand(&run);
    ASSERT_EQ(world.Roll(false), 0);
    // The first draw is the total of 11 and takes slot 11. The total is then 10, and a draw of 10
    // takes slot 10 because 11 is claimed. The 0 takes slot 1, which leaves 11 - 3 = 8.
    world.draws = {-1, -1, 0};
    EXPECT_EQ(world.Roll(true), 11);
    EXPECT_EQ(world.Roll(true), 10) << "11 is claimed now";
    EXPECT_EQ(world.Roll(true), 1);
    EXPECT_FLOAT_EQ(world.disco->GetTotalWeight(), 8.0f);
    EXPECT_EQ(world.claims, (std::vector<int>{0, 11, 10, 1}));
}

TEST(DiscoPartyService, CalendarRunsBeginOnlyInsideTheirWindowAndAfterTheSavedEnd) {
    const struct {
        const char* name;
        std::chrono::hours startFromNow;
        std::chrono::hours length;
        bool begins;
    } cases[] = {
        {"running now", -1h, 72h, true},
        {"starts in the future", 2h, 72h, false},
        {"already ended", -80h, 72h, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DiscoWorld world;
        world.Start();
        auto run = DiscoWorld::Run(world.Now() + c.startFromNow, c.length);
        world.Hand(&run);
        EXPECT_EQ(world.disco->isActiveRx().Value(), c.begins);
        EXPECT_EQ(world.disco->saveData().isActive, c.begins);
    }
    DiscoWorld world;
    world.Start();
    auto first = DiscoWorld::Run(world.Now(), 72h);
    world.Hand(&first);
    // Eighty hours pass the saved end at hour 72, but the record is still active until the next
    // calendar call.
    world.Away(80h);
    world.Start();
    // This run lasts from hour 24 to hour 96 and is live at hour 80, so only its start before the
    // saved end keeps it from beginning.
    auto overlapping = DiscoWorld::Run(first.startDate + 24h, 72h, "disco_b");
    world.Hand(&overlapping);
    EXPECT_FALSE(world.disco->isActiveRx().Value()) << "it starts before the saved run's end";
    EXPECT_FALSE(world.disco->saveData().isActive) << "the finished board is ended";
    // Unlike a run held back by the level, a refused one is not pending, so an empty call brings
    // nothing back.
    world.Hand(nullptr);
    EXPECT_FALSE(world.disco->isActiveRx().Value()) << "not held for a retry";
}

TEST(DiscoPartyService, AResumedBoardTakesTheCalendarsEndEvenWhenEarlier) {
    DiscoWorld world;
    world.Start();
    auto run = DiscoWorld::Run(world.Now(), 72h);
    world.Hand(&run);
    world.Away(1h);
    world.Start();
    auto shorter = run;
    // The end moves from hour 72 to hour 10. The first call after a restart adopts it, and the
    // later call with hour 100 is ignored.
    shorter.endDate = run.startDate + 10h;
    world.Hand(&shorter);
    ASSERT_TRUE(world.disco->isActiveRx().Value());
    EXPECT_EQ(world.disco->saveData().eventEndDate, shorter.endDate);
    auto later = run;
    later.endDate = run.startDate + 100h;
    world.Hand(&later);
    EXPECT_EQ(world.disco->saveData().eventEndDate, shorter.endDate) << "moves only at the first resume of a launch";
    // About one hour of the run has gone, so hour 10 lies nine hours ahead; the extra 120 seconds
    // carry the clock past it.
    world.Step(9 * 3600 + 120, 30);
    EXPECT_FALSE(world.disco->isActiveRx().Value()) << "the end timer ends it at the new end";
    EXPECT_FALSE(world.disco->saveData().isActive);
}

TEST(DiscoPartyService, ACheatRunIgnoresTheCalendarTheSwitchAndTheLevel) {
    DiscoWorld world;
    world.Start();
    const auto end = world.Now() + 5h;
    world.disco->StartCheatRun("disco_b", end);
    // Switch and level are turned against the party before the restart, so the resume below can
    // rest only on the cheat record. The calendar offers disco_a for 72 hours, yet disco_b and its
    // own end stay in force.
    world.remote->switches[DiscoPartyService::ENABLED_KEY] = false;
    world.player->level.SetValue(1);
    world.Start();
    auto run = DiscoWorld::Run(world.Now(), 72h);
    world.Hand(&run);
    ASSERT_TRUE(world.disco->isActiveRx().Value());
    EXPECT_EQ(world.disco->saveData().configId, "disco_b");
    EXPECT_EQ(world.disco->saveData().eventEndDate, end);
}

TEST(DiscoPartyService, TheSwitchAndTheLevelGateHoldBackTheCalendar) {
    DiscoWorld world;
    world.Start();
    auto run = DiscoWorld::Run(world.Now(), 72h);
    world.Hand(&run);
    // Switching off freezes the record instead of ending it, so the live flag is false while the
    // saved flag stays true.
    world.remote->switches[DiscoPartyService::ENABLED_KEY] = false;
    world.Start();
    world.Hand(&run);
    EXPECT_FALSE(world.disco->isActiveRx().Value()) << "switched off: neither resumed";
    EXPECT_TRUE(world.disco->saveData().isActive) << "nor ended";

    DiscoWorld low;
    low.player->level.SetValue(2);
    low.Start();
    auto held = DiscoWorld::Run(low.Now(), 72h);
    low.Hand(&held);
    EXPECT_FALSE(low.disco->isActiveRx().Value());
    // Level 3 is the minimum set by the world. The held run begins without a second call from the
    // calendar.
    low.player->LevelUp(3);
    low.Step(0.5);
    EXPECT_TRUE(low.disco->isActiveRx().Value()) << "the held run begins at the late level-up";
}

TEST(DiscoPartyService, ABoardGoneFromTheBalanceIsEndedAndTheNextRunBegun) {
    DiscoWorld world;
    world.Start();
    auto run = DiscoWorld::Run(world.Now(), 72h, "disco_b");
    world.Hand(&run);
    ASSERT_EQ(world.Roll(false), 0);
    // The new balance no longer has disco_b, although the record still names it and the run has
    // hours left.
    world.remote->texts[DiscoPartyBalance::REMOTE_KEY] = Balance({Board("disco_a", "disco")}).dump();
    world.Start();
    world.Hand(&run);
    EXPECT_FALSE(world.disco->isActiveRx().Value()) << "not resumed without its board";
    EXPECT_FALSE(world.disco->saveData().isActive) << "ended in the same pass";
    // Moves the clock to the old run's saved end, so the next run no longer starts before it. The
    // new board takes over no claims, not even the free one.
    world.Away(72h);
    auto next = DiscoWorld::Run(world.Now(), 72h, "disco_a");
    world.Hand(&next);
    ASSERT_TRUE(world.disco->isActiveRx().Value());
    EXPECT_EQ(world.disco->saveData().configId, "disco_a");
    EXPECT_EQ(world.disco->claimedCount(), 0);
    EXPECT_FALSE(world.disco->isFreeRewardClaimed());
}

TEST(DiscoPartyService, LateDeliveriesAreHeldOrRolledAsTheBoardAllows) {
    // Hides the Board helper inside this test; the values name the state of the player when the
    // spin arrives.
    enum class Board { Running, RunningWithSpinHeld, NeverRun, AllTaken };
    const struct {
        const char* name;
        Board board;
        bool heldAfter;
        int claimedAfter;
        int gemsGranted;
        const char* report;
    } cases[] = {
        {"running, nothing held: held", Board::Running, true, 1, 0, nullptr},
        {"running, a spin held: rolled at once", Board::RunningWithSpinHeld, true, 2, 1, nullptr},
        {"never a run: from the first board", Board::NeverRun, false, 1, 1, nullptr},
        {"every slot taken", Board::AllTaken, false, 12, 0,
         "[DiscoParty] a spin was delivered, but every slot of the board is taken: nothing to grant"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DiscoWorld world;
        world.Start();
        if (c.board != Board::NeverRun) {
            auto run = DiscoWorld::Run(world.Now(), 72h);
            world.Hand(&run);
            world.Roll(false);
        }
        // With a spin already held, the late one is rolled at once and the held one stays. That
        // gives two claims, the free slot and slot 1, and one gem.
        if (c.board == Board::RunningWithSpinHeld) world.Buy();
        if (c.board == Board::AllTaken)
            for (int i = 0; i < 11; ++i) {
                world.Buy();
                world.Roll(true);
            }
        // The counters are read after the setup, so the checks below measure the delivery alone.
        const int cursor = world.disco->saveData().priceCursor;
        const int gems = world.ledger.applied["Gems"];
        const int saves = world.save->saves;
        // A draw of 0 takes the first unclaimed slot, which is slot 1 and pays one gem where a
        // roll happens.
        world.draws.push_back(0);
        EXPECT_TRUE(world.purchases->DeliverLate("disco.2"));
        world.Step(0.5);
        EXPECT_EQ(world.disco->hasSpinRx().Value(), c.heldAfter);
        EXPECT_EQ(world.disco->claimedCount(), c.claimedAfter);
        EXPECT_EQ(world.ledger.applied["Gems"] - gems, c.gemsGranted);
        // The cursor moves even when every slot is taken and nothing is granted, and each delivery
        // is saved once.
        EXPECT_EQ(world.disco->saveData().priceCursor, cursor + 1);
        EXPECT_EQ(world.save->saves, saves + 1);
        if (c.report) {
            EXPECT_EQ(testsupport::LogLinesWith(c.report), 1);
        }
    }
}

TEST(DiscoPartyService, ALateDeliveryBeforeTheRecordLoadsIsLeftPendingAndWithoutABalanceIsNotOwned) {
    DiscoWorld world;
    // Built by hand instead of through Start, which would load a record. The service already
    // answers deliveries from its constructor on, so one can arrive too early.
    DiscoPartyService::Dependencies d;
    d.purchases = world.purchases;
    d.remoteConfig = world.remote;
    d.staticData = world.staticData;
    d.rewards = world.rig.service;
    d.loop = &world.loop;
    d.broker = &world.rig.broker;
    auto unloaded = std::make_shared<DiscoPartyService>(std::move(d));
    EXPECT_FALSE(world.purchases->DeliverLate("disco.1")) << "the purchase stays pending";
    unloaded->LoadDefaults();
    world.remote->texts.erase(DiscoPartyBalance::REMOTE_KEY);
    world.purchases->handlers.clear();
    world.Start();
    // Refused for another reason than above: without a balance no sku belongs to the party.
    EXPECT_FALSE(world.purchases->DeliverLate("disco.1"));
}

TEST(DiscoPartyService, ASpinDeliveredWithoutItsBoardIsReportedAndTaken) {
    DiscoWorld world;
    world.Start();
    auto run = DiscoWorld::Run(world.Now(), 72h, "disco_b");
    world.Hand(&run);
    world.Roll(false);
    // The record still names "disco_b", which the new balance no longer has; its SKUs are the other board's.
    world.remote->texts[DiscoPartyBalance::REMOTE_KEY] = Balance({Board("disco_a", "party")}).dump();
    world.Start();
    const int cursor = world.disco->saveData().priceCursor;
    // The sku belongs to disco_a in the new balance, so the service owns the delivery, but the
    // record's board is gone and there are no slots to roll on. It still accepts the purchase and
    // only reports it.
    EXPECT_TRUE(world.purchases->DeliverLate("party.1")) << "taken, so the store stops delivering it";
    EXPECT_EQ(testsupport::LogLinesWith("[DiscoParty] a spin was delivered, but the player has no board: nothing to roll"), 1);
    EXPECT_EQ(world.disco->saveData().priceCursor, cursor) << "nothing rolled, nothing counted";
    EXPECT_FALSE(world.disco->hasSpinRx().Value());
}

// A held spin that outlives its board is rolled and paid before the next
// run resets the board; only a board gone from the balance drops it.
TEST(DiscoPartyService, AHeldSpinIsSettledWhenItsBoardIsFoundEnded) {
    for (const bool boardKept : {true, false}) {
        SCOPED_TRACE(boardKept ? "board still in the balance" : "board gone");
        DiscoWorld world;
        world.Start();
        auto run = DiscoWorld::Run(world.Now(), 72h, "disco_b");
        world.Hand(&run);
        world.Roll(false);
        world.Buy();
        ASSERT_TRUE(world.disco->hasSpinRx().Value());
        // Past the 72 hour end, so the restarted service finds a finished board with a spin still
        // held.
        world.Away(80h);
        if (!boardKept) world.remote->texts[DiscoPartyBalance::REMOTE_KEY] = Balance({Board("disco_a", "disco")}).dump();
        world.Start();
        ASSERT_TRUE(world.disco->hasSpinRx().Value()) << "restored from the record";
        const int saves = world.save->saves;
        // All paid rows weigh 1, so rows 1 to 4 cover 0 to 4 and a draw of 4.5 lands on slot 5.
        // That explains the 5 gems and the promise name ending in _5.
        world.draws.push_back(4.5f);
        auto next = DiscoWorld::Run(world.Now(), 72h, "disco_a");
        world.Hand(&next);
        EXPECT_FALSE(world.disco->hasSpinRx().Value());
        EXPECT_EQ(world.ledger.applied["Gems"], boardKept ? 5 : 0);
        EXPECT_GE(world.save->saves, saves + 1);
        if (boardKept) {
            // The one claim is the free roll made earlier.
            EXPECT_EQ(world.claims, (std::vector<int>{0})) << "no analytics on the settling path";
            EXPECT_NE(std::find(world.granted.begin(), world.granted.end(), "DiscoPartySlot_disco_b_5 enqueued"),
                      world.granted.end());
        } else {
            EXPECT_EQ(testsupport::LogLinesWith("[DiscoParty] a held spin was dropped: its board is no longer in the balance"), 1);
        }
        EXPECT_TRUE(world.disco->isActiveRx().Value()) << "the new run begins after";
        EXPECT_EQ(world.disco->saveData().priceCursor, 0);
        EXPECT_EQ(world.disco->claimedCount(), 0);
    }
}

TEST(DiscoPartyService, TheRecordKeepsClaimsAndTheHeldSpinAcrossARestart) {
    DiscoWorld world;
    world.Start();
    auto run = DiscoWorld::Run(world.Now(), 72h);
    world.Hand(&run);
    world.Roll(false);
    world.Buy();
    // Rows 1 and 2 cover 0 to 2, so 2.5 falls on slot 3.
    world.draws.push_back(2.5f);
    ASSERT_EQ(world.Roll(true), 3);
    // This second spin is left held. The record then shows two purchases in priceCursor but only
    // one paid claim, and the next price is the third, disco.3.
    world.Buy();
    const nlohmann::json written = *world.disco->GetSave();
    EXPECT_EQ(written["claimedSlotIds"], nlohmann::json({0, 3}));
    EXPECT_EQ(written["hasSpin"], true);
    EXPECT_EQ(written["priceCursor"], 2);
    EXPECT_EQ(written["configId"], "disco_a");
    world.Start();
    EXPECT_FALSE(world.disco->isActiveRx().Value()) << "not before the calendar's call";
    world.Hand(&run);
    ASSERT_TRUE(world.disco->isActiveRx().Value());
    EXPECT_TRUE(world.disco->hasSpinRx().Value());
    EXPECT_TRUE(world.disco->slots()[3].isClaimed);
    EXPECT_FALSE(world.disco->slots()[4].isClaimed);
    EXPECT_TRUE(world.disco->IsSlotClaimed(0));
    EXPECT_EQ(world.disco->GetCurrentSku(), "disco.3");
}

TEST(DiscoPartyService, TheJudgeWaitsForStaticData) {
    DiscoWorld world;
    world.staticData->state.SetValue(Orchardy::Scripts::Core::ELoadingState::Loading);
    world.Start();
    auto run = DiscoWorld::Run(world.Now(), 72h);
    // The call comes while static data is still loading. It is kept, and the run begins after
    // loading without another call.
    world.Hand(&run);
    EXPECT_FALSE(world.disco->isActiveRx().Value());
    world.staticData->state.SetValue(Orchardy::Scripts::Core::ELoadingState::Loaded);
    world.Step(0.5);
    EXPECT_TRUE(world.disco->isActiveRx().Value());
}

// The shipped boards are valid and every spin they sell is a product the store and the purchase service know.
TEST(DiscoPartyBalance, TheShippedBoardsAreValidAndTheirSpinsAreOnSale) {
    const char* source = std::getenv("FENNWICK_SOURCE_DIR");
    // Stops the test when the variable is not set, because a path cannot be built from a null
    // pointer.
    ASSERT_NE(source, nullptr);
    const auto platformDir = std::filesystem::path(source) / "assets" / "platform";
    std::ifstream configFile(platformDir / "remote_config.json");
    std::ifstream storeFile(platformDir / "store.json");
    ASSERT_TRUE(configFile.good() && storeFile.good());
    const auto root = nlohmann::json::parse(configFile);
    // Accepts both layouts of the file, with the values under a "values" object or directly at the
    // root.
    const auto& values = root.contains("values") ? root.at("values") : root;
    EXPECT_TRUE(values.at(DiscoPartyService::ENABLED_KEY).get<bool>());
    const int minLevel = values.at(DiscoPartyService::MIN_LEVEL_KEY).get<int>();
    EXPECT_TRUE(minLevel >= 3 && minLevel <= 8) << "within the levels a new player reaches";
    const auto balance = values.at(DiscoPartyBalance::REMOTE_KEY).get<DiscoPartyBalanceData>();
    EXPECT_EQ(DiscoPartyBalance::Problems(balance), Strings{});
    ASSERT_EQ(balance.boards.size(), 2u);
    // The store's products and the real money list are separate sources, and a spin missing from
    // either would fail here.
    std::set<std::string> products, realMoney;
    const auto store = nlohmann::json::parse(storeFile);
    for (const auto& product : store.at("products")) products.insert(product.at("id").get<std::string>());
    for (const auto& sku : values.at("real_money_skus")) realMoney.insert(sku.get<std::string>());
    for (const auto& board : balance.boards)
        for (const auto& sku : board->spinSkus()) {
            EXPECT_TRUE(products.count(sku)) << sku;
            EXPECT_TRUE(realMoney.count(sku)) << sku;
        }
}

TEST(DiscoPartyRollSchedule, TheLightLapsTheUnclaimedSlotsAndStopsOnTheDrawnOne) {
    // Slot 0 claimed: views 1 to 11 are available; the 5th of them is view 5.
    std::vector<int> available;
    for (int i = 1; i <= 11; ++i) available.push_back(i);
    const auto steps = BuildDiscoPartyRollSchedule(available, 5, 2, 12, DiscoPartyRollSettings{});
    // A lap over 11 views takes 11 hops and view 5 lies 4 hops further, which makes 15. Step 0 is
    // the start on view 1, so there are 16 steps and the last has index 15.
    ASSERT_EQ(steps.size(), 16u) << "15 hops and the claim";
    EXPECT_EQ(steps.front().viewIndex, 1);
    EXPECT_EQ(steps[11].viewIndex, 1) << "a full lap first";
    EXPECT_EQ(steps.back().viewIndex, 5);
    EXPECT_TRUE(steps.back().isLast);
    EXPECT_TRUE(steps[14].isPreLast);
    // Skips the last two steps, the pre-last and the last; i + 2 is used because subtracting from
    // an unsigned size could wrap.
    for (size_t i = 0; i + 2 < steps.size(); ++i) EXPECT_FALSE(steps[i].isLast || steps[i].isPreLast) << i;
    EXPECT_NEAR(steps[15].time, 15 * 0.01f, 1e-4f) << "each hop lasts the default 0.01 s";

    // Hops grow from the shortest to the longest along the curve, stretched as the board fills.
    DiscoPartyRollSettings slow{0.1f, 0.5f, 1, 2.0f, 1, 1, 3};
    // View 3 lies two hops after view 1, so a roll has 1 + 2 pulses plus 11 for each lap. Six
    // claimed slots give two laps and 25 pulses, and a last hop of 0.5 * (1 + 6/12) = 0.75
    // seconds.
    const struct {
        int claimedAfter;
        size_t pulses;
        float lastHop;
    } cases[] = {
        {2, 1 + 2 + 11 * 1, 0.5f * (1 + 2.0f / 12)},
        {5, 1 + 2 + 11 * 1, 0.5f * (1 + 5.0f / 12)},
        {6, 1 + 2 + 11 * 2, 0.5f * (1 + 6.0f / 12)},
        {9, 1 + 2 + 11 * 3, 0.5f * (1 + 9.0f / 12)},
        {12, 1 + 2 + 11 * 4, 0.5f * 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.claimedAfter);
        const auto roll = BuildDiscoPartyRollSchedule(available, 3, c.claimedAfter, 12, slow);
        ASSERT_EQ(roll.size(), c.pulses);
        EXPECT_EQ(roll.back().viewIndex, 3);
        EXPECT_NEAR(roll.back().fadeDelay, c.lastHop, 1e-4f);
        // The shortest hop is stretched by the same factor as the longest, so the ratio of 0.1 to
        // 0.5 stays a fifth: 0.15 against 0.75 seconds.
        EXPECT_NEAR(roll.front().fadeDelay, c.lastHop / 5, 1e-4f);
    }
    // With one slot left and no laps asked for, there is nowhere to hop, so the only step is the
    // claim. NaN marks that it has no delay of its own.
    const auto single = BuildDiscoPartyRollSchedule({7}, 7, 11, 12, DiscoPartyRollSettings{0.1f, 0.5f, 0, 1, 1, 1, 0});
    ASSERT_EQ(single.size(), 1u);
    EXPECT_TRUE(std::isnan(single[0].fadeDelay)) << "a single pulse takes the slot's own delay";
    // With no available view the schedule is empty, so a caller must not read its last step
    // unchecked.
    EXPECT_TRUE(BuildDiscoPartyRollSchedule({}, 0, 1, 12, DiscoPartyRollSettings{}).empty());
}

} // namespace
} // namespace promotest
