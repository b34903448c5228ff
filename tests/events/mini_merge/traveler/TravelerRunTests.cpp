/*
 * Drives the traveler event through whole runs over the shipped content and checks what its save
 * record, pending stack, order rewards and log hold afterwards. The event tests build a
 * TravelerWorld, make an event in it, hand it a calendar run through Activate and then step the
 * clock or publish order screens on the world's broker. State that must survive between runs lives
 * in the event's save record, so resuming, starting over and reloading are told apart by the event
 * id, the run generation and the recorded payout. The stack and feeder tests near the end need no
 * event and work over a plain vector. Many checks match log text exactly, so rewording a message
 * in the event code breaks them.
 */
#include "TravelerWorld.h"

#include "analytics/messages/special_event/SpecialEventActivatedAnalyticMessage.h"

#include "events/mini_merge/traveler/MiniMergePendingItemQueue.h"
#include "events/mini_merge/traveler/MiniMergeQueueRewardController.h"
#include "events/mini_merge/traveler/MiniMergeTravelerBalance.h"
#include "events/mini_merge/traveler/MiniMergeTravelerBoardFeeder.h"
#include "rewards/service/RewardService.h"

#include "platform/di/Container.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using namespace travelertest;
using testing::ElementsAre;
using testing::IsEmpty;
using testsupport::LogLinesWith;
using Save = MiniMergeTravelerEvent::SaveData;
using Activated = Orchardy::Scripts::Analytics::AnalyticMessages::SpecialEvent::SpecialEventActivatedAnalyticMessage;

// The bottom of the stack comes first, so back() is the item that leaves next.
std::vector<std::string> Pending(MiniMergeTravelerEvent& event) { return event.queue().pendingItemIds(); }

// Run(-1, 48) started an hour ago and ends in 48 hours, so the event can activate at once. With no
// earlier record the generation is 0, the stage is 1 and the queue holds nothing but the seed.
TEST(MiniMergeTravelerRun, AFirstRunStartsFreshAtStageOneWithTheCheapestTiersItemsQueued) {
    TravelerWorld world;
    auto event = world.Make();
    int endings = 0;
    // Subscribed ahead of the activation, because an ending would be raised while the new run is
    // taking over.
    auto sub = event->runEnding().Subscribe([&](const auto&) { ++endings; });
    world.Activate(*event, world.Run(-1, 48));
    ASSERT_TRUE(event->isActivated());
    EXPECT_EQ(endings, 0) << "a first run replaces nothing";
    EXPECT_EQ(event->runGeneration(), 0);
    EXPECT_EQ(event->currentStage(), 1);
    EXPECT_EQ(event->stageRx().Value(), 1);
    EXPECT_EQ(event->stageCount(), 3);
    EXPECT_EQ(event->currentStageKeyItemId(), std::optional<std::string>("mm_shell_4"));
    EXPECT_EQ(event->currentStageDoorPosition(), (std::optional<std::pair<int, int>>({4, 5})));
    // Three stages give two key items, as the last stage has no door to open.
    EXPECT_EQ(event->stageKeyItemIds(), (std::vector<std::string>{"mm_shell_4", "mm_shell_6"}));
    EXPECT_EQ(event->referenceGridSize(), (std::pair<int, int>{5, 6}));
    EXPECT_THAT(Pending(*event), ElementsAre("mm_shell_1", "mm_shell_1", "mm_shell_1"));
    // The key joins the event id and the generation. Payouts are recorded under the same text, so
    // a change of format would cut saved payouts off from their runs.
    EXPECT_EQ(MiniMergeTravelerEvent::OccurrenceKey(event->savedEventId(), event->runGeneration()), "voyage_1:r0");
    EXPECT_EQ(event->saveData().configId, "mm_voyage");
    EXPECT_EQ(event->sceneName(), "MiniMergeScene") << "the scene comes from the balance";
    // The lambda refers to a local that is destroyed before the event, so the subscription is
    // ended first.
    sub.Dispose();
}

// Walks one event id through three activations. The second resumes generation 0 because no payout
// was recorded for it; the third comes after the payout and opens generation 1 with cleared
// progress.
TEST(MiniMergeTravelerRun, TheSameEventIdResumesUntilPaidThenStartsTheNextGeneration) {
    TravelerWorld world;
    int announced = 0;
    // Has to be in place before the first activation, which is the one expected to announce. The
    // name filter keeps other event kinds out of the count.
    auto announcements = world.broker.Receive<Activated>().Subscribe([&](const Activated& m) {
        if (m.name() == std::optional<std::string>("MiniMergeTravelerSpecialEvent")) ++announced;
    });
    auto event = world.Make();
    world.Activate(*event, world.Run(-1, 1));
    event->MarkDiscovered("mm_shell_2");
    event->GrantKey();
    event->EnqueueItem("mm_pearl_1", 1);
    event->TryMarkEndedCardShown();
    // The run was built to end one hour ahead, so 3601 seconds carries the clock past its end.
    world.time.Seconds(3601);
    ASSERT_FALSE(event->isActivated());

    world.Activate(*event, world.Run(-1, 2));
    ASSERT_TRUE(event->isActivated());
    EXPECT_EQ(event->runGeneration(), 0) << "an unpaid run resumes";
    EXPECT_TRUE(event->IsDiscovered("mm_shell_2"));
    EXPECT_TRUE(event->hasKeyRx().Value());
    // Three seeded shells plus the pearl make 4. A resume that seeded again would give 7.
    EXPECT_EQ(event->queue().count(), 4);
    world.time.Seconds(3 * 3600);

    // Recording a payout under the run's key is what closes the run, even when the payout is
    // empty. Without this line the next activation would resume generation 0 again.
    event->RecordHandedPayout("voyage_1:r0", {});
    world.Activate(*event, world.Run(-1, 2));
    EXPECT_EQ(event->runGeneration(), 1);
    EXPECT_EQ(MiniMergeTravelerEvent::OccurrenceKey(event->savedEventId(), event->runGeneration()), "voyage_1:r1");
    EXPECT_FALSE(event->IsDiscovered("mm_shell_2"));
    EXPECT_FALSE(event->hasKeyRx().Value());
    // Back to the seed alone: the pearl left over from generation 0 is gone.
    EXPECT_EQ(event->queue().count(), 3);
    EXPECT_FALSE(event->TryMarkEndedCardShown()) << "the card mark compares the event id alone";
    // The mark can be set once in a run: the first call sets it and returns true, the second finds
    // it set.
    EXPECT_TRUE(event->TryMarkFinishReported());
    EXPECT_FALSE(event->TryMarkFinishReported());
    EXPECT_EQ(announced, 1) << "only a new event id is announced";
    announcements.Dispose();
}

// The ending notice is the last chance to read the old run's stash, discoveries and config, so it
// must be raised while the record is still whole. The test reads the event from inside the
// callback to prove that order.
TEST(MiniMergeTravelerRun, ANewEventIdEndsTheUnpaidRunBeforeAnythingIsCleared) {
    TravelerWorld world;
    auto event = world.Make();
    world.Activate(*event, world.Run(-1, 1, "voyage_1"));
    event->SetStash({{"CoinCurrency", "CoinCurrency", 4}});
    event->MarkDiscovered("mm_shell_3");
    world.time.Seconds(3601);
    std::vector<std::string> seen;
    auto sub = event->runEnding().Subscribe([&](const MiniMergeTravelerEvent::RunEnding& ending) {
        // The values are read while the notice is being delivered, not afterwards. std::to_string
        // turns the bool into 0 or 1, so "discovered 1" means the item was still known at that
        // moment.
        seen.push_back(ending.occurrenceKey() + " stash " + std::to_string(event->stash().size()) + " discovered " +
                       std::to_string(event->IsDiscovered("mm_shell_3")) + " config " + event->savedConfigId());
    });
    world.Activate(*event, world.Run(-1, 5, "voyage_2"));
    // A single entry also shows that the ending is raised once, and under the old run's key, not
    // the key of voyage_2.
    EXPECT_THAT(seen, ElementsAre("voyage_1:r0 stash 1 discovered 1 config mm_voyage"));
    // Generations count within one event id, so a new id begins at 0 again.
    EXPECT_EQ(event->runGeneration(), 0);
    EXPECT_TRUE(event->stash().empty());
    EXPECT_FALSE(event->IsDiscovered("mm_shell_3"));
    sub.Dispose();
}

// Each advance spends the key: after two grants and two advances the run stands at stage 3 with no
// key. A refusal leaves the stage as it was and logs the stage and the key flag.
TEST(MiniMergeTravelerRun, AStageAdvanceNeedsTheKeyAndANextStage) {
    TravelerWorld world;
    auto event = world.Make();
    world.Activate(*event, world.Run(-1, 48));
    EXPECT_FALSE(event->AdvanceStage());
    EXPECT_EQ(LogLinesWith("[MiniMergeTravelerEvent] 'voyage_1': stage advance refused — stage 1/3, hasKey=False."), 1);
    event->GrantKey();
    ASSERT_TRUE(event->AdvanceStage());
    event->GrantKey();
    ASSERT_TRUE(event->AdvanceStage());
    EXPECT_EQ(event->currentStage(), 3);
    EXPECT_FALSE(event->hasKeyRx().Value());
    EXPECT_EQ(event->currentStageKeyItemId(), std::nullopt) << "the last stage has no key";
    EXPECT_EQ(event->currentStageDoorPosition(), std::nullopt);
    // A key held on the last stage does not help, since the missing next stage refuses the advance
    // on its own.
    event->GrantKey();
    EXPECT_FALSE(event->AdvanceStage());
    EXPECT_EQ(LogLinesWith("stage advance refused — stage 3/3, hasKey=True."), 1);
    EXPECT_EQ(event->currentStage(), 3);

    // A record past the last stage reads the last layout and has nowhere to go.
    Save beyond = event->saveData();
    beyond.stage = 7;
    auto resumed = world.Make(&beyond);
    // The copied record carries the id voyage_1 with no payout for it, so this activation resumes
    // at the stored stage instead of resetting it to 1.
    world.Activate(*resumed, world.Run(-1, 48));
    // Compares addresses, so the layout must be the config's own last element and not an equal
    // copy.
    EXPECT_EQ(resumed->fieldData(), &resumed->travelerConfig()->stageFields.back());
    EXPECT_FALSE(resumed->hasNextStage());
}

// The main level is the highest level discovered in the primary chain, here the shells, and
// reaching mm_shell_8 completes the run.
TEST(MiniMergeTravelerRun, DiscoveriesRaiseTheMainLevelOfThePrimaryChainAndCompleteTheRunOnce) {
    TravelerWorld world;
    auto event = world.Make();
    world.Activate(*event, world.Run(-1, 48));
    int completed = 0;
    std::vector<std::string> discovered;
    auto a = event->completedRx().Subscribe([&](const rx::Unit&) { ++completed; });
    auto b = event->discoveredChanged().Subscribe([&](const std::string& id) { discovered.push_back(id); });
    event->MarkDiscovered("mm_pearl_4");
    EXPECT_EQ(event->mainLevel(), 0) << "another chain leaves the main level";
    event->MarkDiscovered("mm_shell_5");
    // A lower level found later must not pull the main level down: after 5 and then 3 it stays 5.
    event->MarkDiscovered("mm_shell_3");
    EXPECT_EQ(event->mainLevel(), 5);
    event->MarkDiscovered("mm_shell_8");
    // A repeated id and an empty id are both ignored, so completion fires once and neither list
    // below gains an entry.
    event->MarkDiscovered("mm_shell_8");
    event->MarkDiscovered("");
    EXPECT_EQ(completed, 1);
    EXPECT_TRUE(event->isCompleted());
    EXPECT_THAT(discovered, ElementsAre("mm_pearl_4", "mm_shell_5", "mm_shell_3", "mm_shell_8"));
    EXPECT_THAT(event->saveData().discoveredItems, ElementsAre("mm_pearl_4", "mm_shell_5", "mm_shell_3", "mm_shell_8"));
    event->MarkDiscoveredAtBoot("mm_pearl_1");
    // The boot mark must not stay set once the call has returned.
    EXPECT_FALSE(event->isBootDiscovery());
    a.Dispose();
    b.Dispose();
}

// Checks the record in two steps: through JSON and back without loss, then through LoadSave, which
// tidies the lists. The event is not activated here, so everything seen on it comes from loading
// alone.
TEST(MiniMergeTravelerRun, TheRecordRoundTripsAndItsListsAreCleanedWhenLoaded) {
    Save save;
    save.eventId = "voyage_1";
    save.configId = "mm_voyage";
    save.stage = 2;
    save.hasKey = true;
    save.endedCardShownEventId = "voyage_0";
    save.mainLevel = 4;
    save.pendingItems = {"mm_shell_1", "mm_pearl_1"};
    save.orderDecisions = {{3, true}, {4, false}};
    save.discoveredItems = {"a", "", "b", "a"};
    save.claimedSlots = {"b"};
    save.unclaimedStash = {{"CoinCurrency", "CoinCurrency", 3}};
    save.isStashStale = true;
    // This payout belongs to voyage_0, while the record itself is at voyage_1. It keeps its own
    // key, so it stays reachable after the event has moved on.
    save.handedPayout = MiniMergeTravelerEvent::HandedPayout{"voyage_0:r0", {{"GemCurrency", "GemCurrency", 2}}};
    save.runGeneration = 2;
    const nlohmann::json json = save;
    // JSON object keys are strings, so the order id 3 is looked up as "3".
    EXPECT_EQ(json.at("orderDecisions").at("3"), true);
    // An unset optional is written as null and not left out, which at() relies on here.
    EXPECT_EQ(json.at("finishReportedEventId"), nullptr);
    EXPECT_EQ(json.get<Save>(), save);
    EXPECT_EQ(nlohmann::json::parse("{}").get<Save>(), Save{}) << "a new record from an empty object";

    TravelerWorld world;
    auto event = world.Make(&save);
    EXPECT_THAT(event->saveData().discoveredItems, ElementsAre("b", "a")) << "the last of duplicates survives, empties go";
    EXPECT_EQ(event->queue().count(), 2);
    EXPECT_EQ(event->stageRx().Value(), 2);
    EXPECT_TRUE(event->hasKeyRx().Value());
    std::vector<Rewards::RewardData> inner;
    // The container id is "MiniMergeStash_" followed by the payout's occurrence key. Loading has
    // to register it again, because the world's container table starts without it.
    EXPECT_TRUE(world.containers.TryGetRewardsFromContainer(Rewards::RewardData("MiniMergeStash_voyage_0:r0", 1, "Container"), inner))
        << "a payout grant interrupted by a restart still finds its container";
    // RewardData takes the count second, while the entries of the record take it last.
    EXPECT_EQ(inner, (std::vector<Rewards::RewardData>{{"GemCurrency", 2, "GemCurrency"}}));
}

// ---- balance --------------------------------------------------------------

TEST(MiniMergeTravelerBalance, BrokenBalancesAreRejectedWithTheirFirstProblem) {
    // Pairs a balance text with the full list of problems expected from it, in the order they are
    // reported.
    struct Case {
        std::string json;
        std::vector<std::string> problems;
    };
    const std::string ok = R"({"configId": "a", "skinConfigAddress": "s", "sceneName": "n", "itemsInitAmount": 1, "priceTiers": [{"minCoinPrice": 5, "itemId": "x", "itemCount": 1}]})";
    // Numbers in the messages count from 1, and an empty row still takes its number. In the last
    // case the null row is tier 1, so the second price of 5 sits in tier 4, and the later of the
    // two rows is the one reported.
    const Case cases[] = {
        {"[]", {"No config"}},
        {"{}", {"No configs"}},
        {R"({"configs": [null]})", {"config 1: empty"}},
        {R"({"configs": [)" + ok + "," + ok + "]}", {"config 2: configId 'a' is used twice"}},
        {R"({"configs": [{"configId": " ", "itemsInitAmount": -1}]})",
         {"config 1: no configId", "config 1: no skinConfigAddress", "config 1: no sceneName", "config 1: itemsInitAmount cannot be negative",
          "config 1: no price tiers, at least one is needed"}},
        {R"({"configs": [{"configId": "a", "skinConfigAddress": "s", "sceneName": "n", "priceTiers": [null, {"itemId": "", "itemCount": 0, "minCoinPrice": -2}, {"itemId": "x", "itemCount": 1, "minCoinPrice": 5}, {"itemId": "y", "itemCount": 1, "minCoinPrice": 5}]}]})",
         {"config 1, tier 1: empty row", "config 1, tier 2: no itemId", "config 1, tier 2: itemCount must be at least 1",
          "config 1, tier 2: minCoinPrice cannot be negative", "config 1, tier 4: minCoinPrice 5 is used twice"}},
    };
    for (const Case& c : cases) {
        // A text that yields no balance reaches Problems as a null pointer, so Problems has to
        // accept null.
        const auto data = MM::MiniMergeTravelerBalance::Parse(c.json);
        EXPECT_EQ(MM::MiniMergeTravelerBalance::Problems(data ? &*data : nullptr), c.problems) << c.json;
    }
    const auto shipped = MM::MiniMergeTravelerBalance::Parse(ShippedBalance());
    ASSERT_TRUE(shipped.has_value());
    EXPECT_THAT(MM::MiniMergeTravelerBalance::Problems(&*shipped), IsEmpty());

    TravelerWorld world;
    // Replaced before the event is made, so the event never works from the shipped balance.
    world.remote->texts["mini_merge_traveler_balance"] = R"({"configs": [null]})";
    auto event = world.Make();
    world.Activate(*event, world.Run(-1, 48));
    // The second activation is there for the log count below: another read of the broken text
    // would report it twice.
    world.Activate(*event, world.Run(-1, 48));
    EXPECT_FALSE(event->isActivated());
    EXPECT_EQ(LogLinesWith("RemoteConfig key 'mini_merge_traveler_balance' is missing or broken: no Mini-Merge Traveler. config 1: empty"), 1)
        << "read once, reported once";
}

// The balance here is valid but describes mm_other. Runs find their entry by configId, so a
// calendar run for mm_voyage has nothing to start from and is refused.
TEST(MiniMergeTravelerBalance, AConfigWithoutBalanceEntryIsNotStarted) {
    TravelerWorld world;
    world.remote->texts["mini_merge_traveler_balance"] =
        R"({"configs": [{"configId": "mm_other", "skinConfigAddress": "s", "sceneName": "n", "priceTiers": [{"minCoinPrice": 1, "itemId": "x", "itemCount": 1}]}]})";
    auto event = world.Make();
    world.Activate(*event, world.Run(-1, 48));
    EXPECT_FALSE(event->isActivated());
    EXPECT_EQ(LogLinesWith("[MiniMerge] mm_voyage: no entry in mini_merge_traveler_balance, the run is not started"), 1);
}

TEST(MiniMergeTravelerBalance, TiersAreSortedAndAnOrderGetsTheHighestTierItsPriceReaches) {
    TravelerWorld world;
    // The rows are out of order on purpose: 600, 100, 300. The seed and the tier search both
    // depend on them being sorted when loaded.
    world.remote->texts["mini_merge_traveler_balance"] =
        R"({"configs": [{"configId": "mm_voyage", "skinConfigAddress": "MiniMerge/mm_voyage_skin", "sceneName": "MiniMergeScene", "itemsInitAmount": 2,
            "priceTiers": [{"minCoinPrice": 600, "itemId": "mm_shell_3", "itemCount": 1}, {"minCoinPrice": 100, "itemId": "mm_shell_1", "itemCount": 2},
                           {"minCoinPrice": 300, "itemId": "mm_shell_2", "itemCount": 1}]}]})";
    auto event = world.Make();
    world.Activate(*event, world.Run(-1, 48));
    ASSERT_TRUE(event->isActivated());
    EXPECT_THAT(Pending(*event), ElementsAre("mm_shell_1", "mm_shell_1")) << "the seed is the cheapest tier's item";
    const auto& tiers = event->travelerConfig()->priceTiers;
    // A tier begins exactly at its price: 299 still belongs to the 100 tier and 300 to the next.
    // Prices outside the range take the nearest end, so 50 gives the cheapest tier and 5000 the
    // dearest.
    const std::pair<int, const char*> cases[] = {{50, "mm_shell_1"},  {100, "mm_shell_1"}, {299, "mm_shell_1"},
                                                 {300, "mm_shell_2"}, {599, "mm_shell_2"}, {600, "mm_shell_3"}, {5000, "mm_shell_3"}};
    for (const auto& [price, item] : cases) EXPECT_EQ(MiniMergeTravelerEvent::SelectTier(tiers, price)->itemId, item) << price;
    // With no tiers the result is null, so a caller must check it before reading the item.
    EXPECT_EQ(MiniMergeTravelerEvent::SelectTier({}, 100), nullptr);

    // The orders get the ids 1 to 4. The first, at 99, receives nothing although SelectTier would
    // answer with the cheapest tier for it, so the floor of 100 is applied before a tier is
    // picked.
    auto screen = world.Screen({99, 100, 350, 700});
    EXPECT_THAT(TravelerItemsOn(*At(*screen, 1)), IsEmpty());
    EXPECT_THAT(TravelerItemsOn(*At(*screen, 2)), ElementsAre("mm_shell_1 x2"));
    EXPECT_THAT(TravelerItemsOn(*At(*screen, 3)), ElementsAre("mm_shell_2 x1"));
    EXPECT_THAT(TravelerItemsOn(*At(*screen, 4)), ElementsAre("mm_shell_3 x1"));
    At(*screen, 1)->requirements.clear();
    // A price of 400 would reach the 300 tier, so an empty result below can only come from the
    // remembered refusal.
    At(*screen, 1)->requirements.emplace_back(world.chain, 400);
    // Publishing the same screen again stands for a restart of the order service, and each order
    // on it passes through the decision once more.
    world.broker.Publish(Orders::OrderServiceLifecycleMessage{screen});
    EXPECT_THAT(TravelerItemsOn(*At(*screen, 1)), IsEmpty()) << "an order first seen below the tiers is never reconsidered";
    EXPECT_THAT(TravelerItemsOn(*At(*screen, 2)), ElementsAre("mm_shell_1 x2")) << "a restart adds no second traveler item";
    // Added after the screen was published, so the event has to be listening to the dictionary
    // itself. 120 falls in the 100 tier, which gives two items.
    screen->orders.Add(5, world.Order(5, 120));
    EXPECT_THAT(TravelerItemsOn(*At(*screen, 5)), ElementsAre("mm_shell_1 x2")) << "added orders are decided too";
}

// Items on orders belong to the running event. They go when it ends, while the decisions stay in
// the record and put them back if the same run resumes.
TEST(MiniMergeTravelerBalance, TheRunsEndStripsTheItemsAndTheNextActivationPutsThemBack) {
    TravelerWorld world;
    auto event = world.Make();
    // The screen is published before any run is active, so the activation has to look at orders
    // that are already there.
    auto screen = world.Screen({10, 50});
    // A reward left by a run of another skin is cleared on the next decision.
    At(*screen, 2)->AddExtraReward(Rewards::RewardData("old_skin_item", 1, "MiniMergeGeneral"));
    world.Activate(*event, world.Run(-1, 1));
    EXPECT_THAT(TravelerItemsOn(*At(*screen, 1)), ElementsAre("mm_shell_1 x1"));
    EXPECT_THAT(TravelerItemsOn(*At(*screen, 2)), ElementsAre("mm_shell_2 x1"));
    world.time.Seconds(3601);
    ASSERT_FALSE(event->isActivated());
    EXPECT_THAT(TravelerItemsOn(*At(*screen, 1)), IsEmpty());
    EXPECT_THAT(TravelerItemsOn(*At(*screen, 2)), IsEmpty());
    // The same event id with no recorded payout resumes the run, and its order decisions with it.
    world.Activate(*event, world.Run(-1, 5));
    EXPECT_THAT(TravelerItemsOn(*At(*screen, 1)), ElementsAre("mm_shell_1 x1")) << "remembered decisions come back";

    auto other = std::make_shared<ScreenOrders>();
    other->orders.Add(9, world.Order(9, 10));
    // Stands for a reward already on the order when the screen arrives. The active run must
    // neither remove it nor add a second.
    At(*other, 9)->AddExtraReward(Rewards::RewardData("mm_shell_1", 1, "MiniMergeGeneral"));
    world.broker.Publish(Orders::OrderServiceLifecycleMessage{other});
    EXPECT_THAT(TravelerItemsOn(*At(*other, 9)), ElementsAre("mm_shell_1 x1")) << "the active run keeps it";
    // The first event is disposed so that it no longer reacts to the broker. The new one is never
    // activated, which leaves the screen without a run.
    event->Dispose();
    auto closed = world.Make();
    world.broker.Publish(Orders::OrderServiceLifecycleMessage{other});
    EXPECT_THAT(TravelerItemsOn(*At(*other, 9)), IsEmpty()) << "with no run a screen's traveler items are taken off";
}

// Sends rewards through the real reward service to a controller that finds the active event in the
// directory, once with no run and once with one.
TEST(MiniMergeQueueRewardController, AnOrdersItemLandsOnTheActiveRunsStackOrIsDroppedWithAWarning) {
    TravelerWorld world;
    auto event = world.Make();
    auto directory = std::make_shared<MM::MiniMergeEventDirectory>(MM::MiniMergeEventDirectory::Events{event}, nullptr);
    di::Container container;
    auto factory = std::make_shared<Rewards::RewardControllerFactory>(container);
    // The name given here has to match the type of the RewardData below, since the type picks the
    // controller.
    factory->Register("MiniMergeGeneral", [directory](di::Resolver&, Rewards::IRewardService& s, std::shared_ptr<Rewards::RewardPromise> p) {
        auto controller = std::make_shared<MM::MiniMergeQueueRewardController>(directory);
        controller->Construct(s, std::move(p));
        return std::shared_ptr<Rewards::IRewardController>(controller);
    });
    auto service = std::make_shared<Rewards::RewardService>(factory, std::make_shared<Rewards::PredefinedRewardContainers>(world.broker));

    auto early = service->Register(Rewards::RewardData("mm_shell_2", 2, "MiniMergeGeneral"));
    // The chain stops at ApplyGrant without calling Complete, so the Completed state must come
    // from the drop itself. A promise left open would stay pending for an item nobody can receive.
    early->Grant(false).ApplyGrant();
    EXPECT_EQ(early->stateRx().Value(), Rewards::EPromiseState::Completed) << "a dropped item completes at once";
    EXPECT_EQ(LogLinesWith("[MiniMergeQueueRewardController] No active MiniMergeTravelerEvent to receive item 'mm_shell_2' x2 — dropped"), 1);

    world.Activate(*event, world.Run(-1, 48));
    // Read after the activation, because the seeded items are already on the stack.
    const int before = event->queue().count();
    auto promise = service->Register(Rewards::RewardData("mm_shell_2", 2, "MiniMergeGeneral"));
    promise->Grant(false).ApplyGrant().Complete();
    // A count of 2 becomes two separate entries, so the items can be dropped one at a time.
    EXPECT_EQ(event->queue().count(), before + 2);
    EXPECT_EQ(Pending(*event).back(), "mm_shell_2");
}

// ---- pending stack --------------------------------------------------------

TEST(MiniMergePendingItemQueue, IsALastInFirstOutStackOverTheRecordsList) {
    // Declared before the queue so that it outlives it; the queue keeps a pointer to this vector.
    std::vector<std::string> list;
    MM::MiniMergePendingItemQueue queue;
    int changes = 0;
    auto sub = queue.changed().Subscribe([&](const rx::Unit&) { ++changes; });
    queue.Enqueue("a", 1);
    EXPECT_EQ(changes, 0) << "without a list nothing happens";
    queue.Rehydrate(&list);
    // Clears whatever Rehydrate itself raised, so the next count covers the Enqueue calls alone.
    changes = 0;
    queue.Enqueue("a", 1);
    queue.Enqueue("b", 3);
    queue.Enqueue("", 2);
    queue.Enqueue("c", 0);
    // One change for each accepted call, not for each item: "b" three times counts once, while the
    // empty id and the zero count raise none.
    EXPECT_EQ(changes, 2);
    EXPECT_THAT(list, ElementsAre("a", "b", "b", "b")) << "the stack is the record's own list";
    std::string id;
    ASSERT_TRUE(queue.TryDequeue(id));
    EXPECT_EQ(id, "b");
    // Writes to the vector behind the queue's back. The queue still returns "x", so it holds no
    // copy of its own.
    list.assign({"x"});
    ASSERT_TRUE(queue.TryDequeue(id));
    EXPECT_EQ(id, "x");
    EXPECT_FALSE(queue.TryDequeue(id));
    sub.Dispose();
}

TEST(MiniMergeTravelerBoardFeeder, DropsTheTopItemKeepsItOnAFullBoardAndSkipsUnresolvableIds) {
    // The last entry is the top of the stack, so "bad" is tried first.
    std::vector<std::string> list{"good", "bad"};
    MM::MiniMergePendingItemQueue queue;
    queue.Rehydrate(&list);
    std::vector<std::string> placed;
    bool full = false;
    // The first callback places an item and returns false when the board has no room; the comma
    // expression records the id and then yields true. The second tells whether an id has a config.
    MM::MiniMergeTravelerBoardFeeder feeder(
        queue, [&](const std::string& id) { return full ? false : (placed.push_back(id), true); },
        [](const std::string& id) { return id != "bad"; });
    full = true;
    // One call does two things here: it removes and logs "bad", then offers "good" and keeps it on
    // the stack when the board refuses. It returns false because nothing was placed.
    EXPECT_FALSE(feeder.TryDropOne());
    EXPECT_THAT(list, ElementsAre("good")) << "the unresolvable top went, the valid one stayed on a full board";
    EXPECT_EQ(LogLinesWith("[MiniMergeTravelerBoardFeeder] pending item 'bad' resolves to no config"), 1);
    full = false;
    EXPECT_TRUE(feeder.TryDropOne());
    EXPECT_THAT(placed, ElementsAre("good"));
    EXPECT_FALSE(feeder.TryDropOne());
    // Without a resolver each id passes as resolvable, so the check is optional for callers.
    EXPECT_TRUE(MM::MiniMergeTravelerBoardFeeder(queue, nullptr).IsResolvable("anything"));
}

} // namespace
