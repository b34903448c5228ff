/*
 * Drives the order-token ledger, the tokens event and the mini-merge directory through short
 * scenarios and checks the state they leave. The ledger tests bind a decision map, then hand each
 * order to Decide together with the ids alive on the board. The event tests activate a run, open a
 * screen of priced orders and read the tokens that land on their rewards, so the ledger's choices
 * show up on the orders and in the save record. The directory tests bind events to one queue and
 * watch which of them is published.
 */
#include "MiniMergeEventWorld.h"

#include "events/mini_merge/directory/MiniMergeEventDirectory.h"
#include "events/mini_merge/tokens/MiniMergeOrderTokenLedger.h"
#include "flow/events/GameEventsOrchestrator.h"
#include "rewards/currency/EnergyStorage.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

using namespace minimergetest;
using MM::MiniMergeOrderTokenLedger;
using testsupport::LogLinesWith;

// A generator that counts its draws, so a test sees whether a decision drew.
struct CountingRandom {
    MiniMergeOrderTokenLedger::Random engine{3};
    int draws = 0;
};

// Each case runs on a new ledger and a new map. In the first one orders 1, 3 and 4 take the three
// places, order 2 is refused as not eligible and order 5 finds the cap reached. Refusals are
// stored like marks, so the map ends up with five entries, not three.
TEST(MiniMergeOrderTokenLedger, DecisionsAreMadeOnceKeptWhenFalseAndCappedWithoutADraw) {
    struct Case {
        const char* name;
        float chance;
        int maxMarked;
        std::vector<std::pair<int, bool>> orders; // id, eligible, decided in this order over a growing board
        std::vector<bool> expected;
    };
    const Case cases[] = {
        {"chance one marks the eligible up to the cap", 1.0f, 3, {{1, true}, {2, false}, {3, true}, {4, true}, {5, true}},
         {true, false, true, true, false}},
        {"chance zero marks none", 0.0f, 3, {{1, true}, {2, true}}, {false, false}},
        {"a cap of zero marks none", 1.0f, 0, {{1, true}}, {false}},
    };
    for (const Case& c : cases) {
        MiniMergeOrderTokenLedger::Decisions decisions;
        MiniMergeOrderTokenLedger ledger;
        ledger.Configure(c.chance, c.maxMarked);
        // The ledger gets the address of the map and writes into it, so the map is declared first
        // and outlives the ledger. The size check below reads that same map.
        ledger.Rehydrate(&decisions);
        MiniMergeOrderTokenLedger::Random random(5);
        std::vector<int32_t> alive;
        std::vector<bool> got;
        for (const auto& [id, eligible] : c.orders) {
            // The order joins the board before it is decided, so alive holds its own id besides
            // those of the earlier orders.
            alive.push_back(id);
            got.push_back(ledger.Decide(id, eligible, alive, random));
        }
        EXPECT_EQ(got, c.expected) << c.name;
        EXPECT_EQ(decisions.size(), c.orders.size()) << c.name << ": unmarked decisions are stored too";
    }
}

// Two generators with the same seed show whether a decision used a random number: as long as both
// have drawn equally often, their next values agree.
TEST(MiniMergeOrderTokenLedger, ACappedOrderDrawsNothingAndAPrunedSlotCanBeMarkedAgain) {
    MiniMergeOrderTokenLedger::Decisions decisions;
    MiniMergeOrderTokenLedger ledger;
    ledger.Configure(1.0f, 3);
    ledger.Rehydrate(&decisions);
    MiniMergeOrderTokenLedger::Random random(5), twin(5);
    std::vector<int32_t> alive{1, 2, 3};
    for (int32_t id : alive) ASSERT_TRUE(ledger.Decide(id, true, alive, random));
    // The three decisions above should have drawn one double each, so the twin draws three as well
    // and both engines stand at the same point.
    for (int i = 0; i < 3; ++i) std::uniform_real_distribution<double>(0.0, 1.0)(twin);
    alive.push_back(4);
    EXPECT_FALSE(ledger.Decide(4, true, alive, random));
    // A draw for order 4 would have moved random ahead of twin, and the next values would differ.
    EXPECT_EQ(random(), twin()) << "the capped decision drew no number";
    // On this board only order 1 is marked, which leaves room under the cap of 3, and the chance
    // is 1. A new decision would come out true, so the false can only be the stored one.
    EXPECT_FALSE(ledger.Decide(4, true, {1, 4}, random)) << "a decision stays once made";
    // Forgetting order 1 leaves 2 and 3 as the marked ones, so order 5 becomes the third mark.
    // Order 4 is alive too but was refused, and it does not count towards the cap.
    ledger.Prune(1);
    alive = {2, 3, 4, 5};
    EXPECT_TRUE(ledger.Decide(5, true, alive, random));
    EXPECT_EQ(ledger.AliveMarkedCount(alive), 3);
    EXPECT_FALSE(ledger.IsMarked(1));

    // Neither Configure nor Rehydrate has been called here. Both questions must still be answered
    // with false instead of reaching for a map that was never given.
    MiniMergeOrderTokenLedger unbound;
    EXPECT_FALSE(unbound.Decide(9, true, {9}, random)) << "without its dictionary the ledger decides nothing";
    EXPECT_FALSE(unbound.IsMarked(9));
}

// Follows the tokens from the order to the storage. The run starts with 10 energy, a marked order
// carries 2 tokens, and committing its reward moves them into the storage.
TEST(MiniMergeTokensEvent, MarkedOrdersCarryTokensThatPayIntoTheBoardsEnergyOnce) {
    EventWorld world;
    auto event = world.Make();
    const auto run = world.Run("mm_a", -1, 5);
    event->TryActivate(&run);
    ASSERT_NE(event->energy(), nullptr);
    EXPECT_EQ(event->energy()->amount(), 10);
    // Prices 5, 2 (below the minimum of 4), 6, 7 and 8: with chance 1 and a cap of 3, the first three eligible ones.
    auto screen = world.Screen({5, 2, 6, 7});
    screen->orders.Add(5, world.Order(5, 8));
    std::vector<int> tokens;
    // An unmarked order reads as 0, so the list shows the decisions in the order of the ids 1 to
    // 5.
    for (const auto& [id, order] : screen->orders) tokens.push_back(TokensOn(*order));
    EXPECT_EQ(tokens, (std::vector<int>{2, 0, 2, 2, 0}));
    const auto reward = At(*screen, 1)->reward().Find<Orders::MiniMergeEnergyOrderReward>();
    ASSERT_NE(reward, nullptr);
    EXPECT_EQ(reward->priority(), 900);
    EXPECT_EQ(reward->ToString(), "x2");
    reward->Commit();
    // The second Commit must add nothing: the storage ends at 10 + 2 = 12, not at 14.
    reward->Commit();
    EXPECT_EQ(event->energy()->amount(), 12);

    // The cheap order stays unmarked when the marked ones go.
    screen->orders.Remove(1);
    screen->orders.Remove(3);
    // Removing an order from the screen also takes its decision out of the save record. The
    // refusals of 2 and 5 stay, because those orders are still on the board and must not be
    // decided anew.
    EXPECT_THAT(event->saveData().orderDecisions, testing::UnorderedElementsAre(testing::Pair(2, false), testing::Pair(4, true),
                                                                                  testing::Pair(5, false)));
    // With 1 and 3 gone only order 4 is marked, so order 6 at price 9 finds a free place. Order 5,
    // which the cap turned down, does not move up into it.
    screen->orders.Add(6, world.Order(6, 9));
    EXPECT_EQ(TokensOn(*At(*screen, 6)), 2);
    EXPECT_EQ(TokensOn(*At(*screen, 2)), 0);
}

// Repeats both triggers that lead the event to orders it has already handled: the lifecycle
// message of the same service, and TryActivate with the same run. After the first an order must
// still have one reward entry, and after the second 2 tokens rather than 4.
TEST(MiniMergeTokensEvent, ARestartedScreenOrResumedRunNeverAttachesTokensTwice) {
    EventWorld world;
    auto event = world.Make();
    const auto run = world.Run("mm_a", -1, 5);
    event->TryActivate(&run);
    auto screen = world.Screen({5, 6});
    world.broker.Publish(Orders::OrderServiceLifecycleMessage{screen});
    for (const auto& [id, order] : screen->orders) EXPECT_EQ(order->reward().rewardsRx().Count(), 1u) << id;
    event->TryActivate(&run);
    for (const auto& [id, order] : screen->orders) EXPECT_EQ(TokensOn(*order), 2) << id;
}

TEST(MiniMergeTokensEvent, TheRunsEndStripsTheTokensAndLaterOrdersGetNone) {
    EventWorld world;
    auto event = world.Make();
    const auto run = world.Run("mm_a", -1, 1);
    event->TryActivate(&run);
    auto screen = world.Screen({5, 6});
    // The run was made with 1 as its last argument, and it is over once the world's clock has
    // moved one hour and two seconds.
    world.time.Seconds(3600 + 2);
    ASSERT_FALSE(event->isActivated());
    for (const auto& [id, order] : screen->orders) EXPECT_EQ(TokensOn(*order), 0) << id;
    // The price of 7 would be enough for a mark during a run. The order stays bare because the
    // event no longer attaches to new orders.
    screen->orders.Add(3, world.Order(3, 7));
    EXPECT_EQ(TokensOn(*At(*screen, 3)), 0);
    EXPECT_EQ(event->energy()->amount(), 10) << "the storage stays as it was";
}

// Saves a run as JSON, reads it back and gives the record to two new events. One receives the run
// named in the record and carries on, the other receives a different run and starts from its own
// values.
TEST(MiniMergeTokensEvent, TheRecordRoundTripsAndResumesTheSameRunButResetsANewOne) {
    EventWorld world;
    MM::MiniMergeTokensEventSaveData saved;
    {
        // The first event lives only in this block and is gone before the next one is made, as
        // after a restart. Its state crosses over in saved alone.
        auto event = world.Make();
        const auto run = world.Run("mm_a", -1, 5, "run_1");
        event->TryActivate(&run);
        auto screen = world.Screen({5, 2});
        // Committing lifts the energy from 10 to 12, so a resumed amount can be told apart from a
        // starting amount.
        At(*screen, 1)->reward().Find<Orders::MiniMergeEnergyOrderReward>()->Commit();
        const nlohmann::json text = *event->GetSave();
        EXPECT_EQ(text.at("energyAmount"), 12);
        // JSON object keys are text, so the order ids are written as strings and have to become
        // numbers again when the record is read.
        EXPECT_EQ(text.at("orderDecisions"), (nlohmann::json{{"1", true}, {"2", false}}));
        EXPECT_EQ(text.at("eventId"), "run_1");
        text.get_to(saved);
        EXPECT_EQ(saved, *event->GetSave());
        world.Close(screen);
    }
    // A restart: the same run is handed over again, with the same orders on the screen.
    auto resumed = world.Make(&saved);
    const auto again = world.Run("mm_a", -1, 5, "run_1");
    resumed->TryActivate(&again);
    EXPECT_EQ(resumed->energy()->amount(), 12);
    world.activations.clear();
    auto screen = world.Screen({5, 2});
    EXPECT_EQ(TokensOn(*At(*screen, 1)), 2);
    EXPECT_EQ(TokensOn(*At(*screen, 2)), 0) << "no decision is rolled again";
    EXPECT_TRUE(world.activations.empty()) << "a resumed run is not announced again";

    // The record belongs to run_1 and the new run is run_2, so neither its 12 energy nor its
    // decisions are taken over. The 4 is the starting amount that comes with mm_b.
    auto fresh = world.Make(&saved);
    const auto next = world.Run("mm_b", -1, 5, "run_2");
    fresh->TryActivate(&next);
    EXPECT_EQ(fresh->energy()->amount(), 4);
    EXPECT_TRUE(fresh->saveData().orderDecisions.empty());
    EXPECT_EQ(world.activations.size(), 1u);

    // Bad decisions are dropped one at a time without an exception: the key bad is not a number
    // and the value yes is not a boolean, so 7 alone is left. The absent energyAmount does not
    // stop the read either.
    MM::MiniMergeTokensEventSaveData read;
    nlohmann::json{{"eventId", "x"}, {"orderDecisions", {{"7", true}, {"bad", true}, {"8", "yes"}}}}.get_to(read);
    EXPECT_EQ(read.orderDecisions, (std::map<int32_t, bool>{{7, true}}));
}

// The merge screen goes while the run is off (a tower visit after the run
// ended) and its service is gone when a new run starts: the new run must not
// reach back into it.
TEST(MiniMergeTokensEvent, AServiceDisposedWhileTheKindWasOffIsNeverAttachedTo) {
    EventWorld world;
    auto event = world.Make();
    const auto first = world.Run("mm_a", -1, 1, "first");
    event->TryActivate(&first);
    auto screen = world.Screen({5});
    // A weak pointer watches the orders without owning them. It can expire after Close only if the
    // event holds no owning pointer to them.
    std::weak_ptr<ScreenOrders> gone = screen;
    world.time.Seconds(3600 + 2);
    ASSERT_FALSE(event->isActivated());
    world.Close(screen); // not heard: the kind listens only while active
    EXPECT_TRUE(gone.expired()) << "the kind does not keep the screen's orders alive";
    const auto second = world.Run("mm_a", -1, 5, "second");
    // Activation has to get along with a service that no longer exists. The screen opened
    // afterwards shows that the event listens again.
    event->TryActivate(&second);
    EXPECT_TRUE(event->isActivated());
    auto back = world.Screen({6});
    EXPECT_EQ(TokensOn(*At(*back, 1)), 2) << "the next screen is served";
}

// The event learns about a screen from its lifecycle message. This screen opens before the
// activation, so the message is missed and order 1 stays bare. Publishing it again makes the event
// serve the orders that are already there, not just those added later.
TEST(MiniMergeTokensEvent, AScreenThatStartedWhileTheKindWasOffStaysUnknownUntilTheNextOne) {
    EventWorld world;
    auto event = world.Make();
    auto screen = world.Screen({5});
    const auto run = world.Run("mm_a", -1, 5);
    event->TryActivate(&run);
    EXPECT_EQ(TokensOn(*At(*screen, 1)), 0);
    world.broker.Publish(Orders::OrderServiceLifecycleMessage{screen});
    EXPECT_EQ(TokensOn(*At(*screen, 1)), 2);
}

// With the remote values emptied before Make, the built-in defaults show: disabled, and a minimum
// level of 14. The level is looked up when asked for, so the 3 set afterwards reaches the event
// that already exists.
TEST(MiniMergeTokensEvent, RemoteValuesGateTheKindWithTheirDefaults) {
    EventWorld world;
    world.remote->bools.clear();
    world.remote->longs.clear();
    auto event = world.Make();
    EXPECT_FALSE(event->isEnabled());
    EXPECT_EQ(event->minPlayerLevel(), 14);
    EXPECT_EQ(event->featureName(), "MiniMergeTokensSpecialEvent");
    world.remote->longs["mini_merge_tokens_min_level"] = 3;
    EXPECT_EQ(event->minPlayerLevel(), 3);
}

struct DirectoryWorld : EventWorld {
    // The queue gets a pointer to the loop in the base class. The base is built before this member
    // and destroyed after it, which keeps the pointer valid while the struct holds the queue.
    std::shared_ptr<Orchardy::Scripts::Flow::Events::GameEventsOrchestrator> queue =
        std::make_shared<Orchardy::Scripts::Flow::Events::GameEventsOrchestrator>(&time.loop);
};

// The directory counts as settled once both events have been through TryActivate. A run that lies
// ahead is a verdict too: it makes the second event the coming one and leaves the active slot
// empty.
TEST(MiniMergeEventDirectory, PublishesTheActiveAndComingSoonEventAndSettlesOnceEveryKindJudged) {
    DirectoryWorld world;
    auto tokens = world.Make();
    auto second = world.Make();
    MM::MiniMergeEventDirectory directory({tokens, second}, world.queue);
    EXPECT_EQ(directory.active(), nullptr);
    EXPECT_FALSE(directory.isSettledRx().Value());

    const auto soon = world.Run("mm_b", 2, 5, "soon");
    second->TryActivate(&soon);
    EXPECT_EQ(directory.comingSoonRx().Value(), second.get());
    EXPECT_EQ(directory.activeRx().Value(), nullptr);
    EXPECT_FALSE(directory.isSettledRx().Value()) << "the first kind has not judged a run yet";

    const auto live = world.Run("mm_a", -1, 5, "live");
    tokens->TryActivate(&live);
    EXPECT_TRUE(directory.isSettledRx().Value());
    EXPECT_EQ(directory.activeRx().Value(), tokens.get());
    EXPECT_EQ(directory.active(), tokens.get());
    // A null run switches the event off, and the published value follows at once. Settled does not
    // fall back, so whoever waited for it need not wait again.
    tokens->TryActivate(nullptr);
    EXPECT_EQ(directory.activeRx().Value(), nullptr);
    EXPECT_TRUE(directory.isSettledRx().Value()) << "settled stays";
}

// The second event is activated before the first, so the result shows that the order in which they
// were bound decides, not the order of activation.
TEST(MiniMergeEventDirectory, TwoActiveKindsGiveTheFirstAndAreReportedOnce) {
    DirectoryWorld world;
    auto first = world.Make();
    auto second = world.Make();
    MM::MiniMergeEventDirectory directory({first, second}, world.queue);
    const auto a = world.Run("mm_a", -1, 5, "clash_a");
    const auto b = world.Run("mm_b", -1, 5, "clash_b");
    second->TryActivate(&b);
    first->TryActivate(&a);
    EXPECT_EQ(directory.activeRx().Value(), first.get());
    EXPECT_EQ(directory.active(), first.get());
    // A repeated read meets the same clash and must not log it again.
    EXPECT_EQ(directory.active(), first.get());
    EXPECT_EQ(LogLinesWith("[MiniMergeEventDirectory] clash_a, clash_b are active at the same time — the directory (and the save slot, "
                           "window data, every 'active' consumer) assumes ONE active mini-merge; whichever is bound first wins now."),
              1);
}

// There is no overlay window in this world, so the queued request has to finish by itself. If it
// did not, the entries behind it would wait for good.
TEST(MiniMergeEventDirectory, AnOverlayRequestWithoutItsWindowEndsAtOnceAndNeverHoldsTheQueue) {
    DirectoryWorld world;
    world.queue->Initialize();
    world.queue->Enable();
    world.queue->HandlePreInitEvents();
    auto tokens = world.Make();
    MM::MiniMergeEventDirectory directory({tokens}, world.queue);
    directory.OpenOverlayEnqueue("mini_merge_tower_badge");
    const auto request = directory.overlayRequest();
    ASSERT_NE(request, nullptr);
    directory.OpenOverlayEnqueue("mini_merge_order_widget");
    EXPECT_EQ(directory.overlayRequest(), request) << "a second tap while it is queued is ignored";
    bool nextRan = false;
    // This entry stands behind the overlay request, so it runs only when that request has let go
    // of the queue.
    world.queue->EnqueueEvent(Orchardy::Scripts::Flow::Events::EGameEventType::Window, [&nextRan] {
        nextRan = true;
        return task::CompletedTask();
    });
    world.time.Frames(8);
    EXPECT_FALSE(directory.isOverlayHeld());
    EXPECT_TRUE(nextRan) << "the queue went on";
    // The message carries the source of the first tap, which is the one that was queued.
    EXPECT_EQ(LogLinesWith("[MiniMergeEventDirectory] no mini-merge overlay window to open (source 'mini_merge_tower_badge')"), 1);
    directory.OpenOverlayEnqueue("mini_merge_order_widget");
    EXPECT_NE(directory.overlayRequest(), request) << "after the first ended a new tap queues anew";
}

} // namespace
