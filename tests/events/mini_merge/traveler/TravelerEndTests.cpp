/*
 * Plays the end of a traveler run against the ended card: what is reported, what the player sees,
 * what is paid and when. EndWorld wires event, directory, presentation queue and card for one app
 * start and can repeat that over a saved record, while the fakes live on and gather results across
 * restarts. Stash and offer leftovers flow into one container keyed by event id and run
 * generation, such as voyage_1:r0, and a key recorded as handed blocks a second payment. Tests
 * pass the end, pump frames for the card, close it and read the fakes.
 */
#include "CardWindows.h"
#include "TravelerWorld.h"

#include "analytics/messages/special_event/MiniMergeFinishedAnalyticMessage.h"
#include "events/mini_merge/traveler/MiniMergeQueueRewardController.h"
#include "events/mini_merge/traveler/MiniMergeTravelerBoardFeeder.h"
#include "events/mini_merge/traveler/MiniMergeTravelerBoardLink.h"
#include "events/mini_merge/traveler/MiniMergeTravelerEndedCard.h"
#include "events/mini_merge/traveler/MiniMergeTravelerStageAdvancer.h"
#include "events/mini_merge/traveler/MiniMergeTravelerStashRecomputer.h"
#include "flow/events/GameEventsOrchestrator.h"
#include "rewards/service/RewardService.h"

#include "platform/di/Container.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using namespace travelertest;
using testing::ElementsAre;
using testing::IsEmpty;
using testsupport::LogLinesWith;
using Entry = MM::MiniMergeTravelerStashEntry;
using Finished = Orchardy::Scripts::Analytics::AnalyticMessages::SpecialEvent::MiniMergeFinishedAnalyticMessage;

// The game's side of a run's end: the presentation queue, the directory of
// the kind and the ended card, each made again for an app start.
struct EndWorld : TravelerWorld {
    EndWorld() {
        // A report is flattened to one line, such as "mm_voyage stage 1 level 0 unclaimed", so a
        // test compares the whole message at once. Subscribing here and not in Start keeps a
        // single subscription over restarts; otherwise one report would be recorded several times.
        broker.Receive<Finished>()
            .Subscribe([this](const Finished& m) {
                finished.push_back(m.eventId().value_or("") + " stage " + std::to_string(m.stage()) + " level " + std::to_string(m.mainLevel()) +
                                   (m.hasUnclaimed() ? " unclaimed" : ""));
            })
            .AddTo(subscriptions);
    }
    // The handler writes to finished through this, so it is cut off before the members go. The
    // broker sits in the base and is destroyed after them.
    ~EndWorld() { subscriptions.Dispose(); }

    // One app start over the record (a new install without one).
    void Start(const MiniMergeTravelerEvent::SaveData* record = nullptr) {
        // Teardown goes from user to used: the card was given the directory and the queue, the
        // directory the event. On the first call the pointers are null and there is nothing to
        // dispose. A pointer or reference a test took from the old event refers to a disposed one
        // afterwards, so take it again from world.event.
        card.reset();
        directory.reset();
        if (event) event->Dispose();
        queue = std::make_shared<Orchardy::Scripts::Flow::Events::GameEventsOrchestrator>(&time.loop);
        // The queue is brought up before the directory and the card receive it, so the card's
        // Initialize meets a running queue.
        queue->Initialize();
        queue->Enable();
        queue->HandlePreInitEvents();
        event = Make(record);
        directory = std::make_shared<MM::MiniMergeEventDirectory>(MM::MiniMergeEventDirectory::Events{event}, queue);
        MM::MiniMergeTravelerEndedCard::Dependencies d{directory, queue, windows, offer, rewards, saves, &broker};
        card = std::make_shared<MM::MiniMergeTravelerEndedCard>(d);
        card->Initialize();
    }
    // The player closes the ended card, and its turn settles.
    void CloseCard() {
        // A false result means no ended card was open. ASSERT_TRUE leaves just this helper, so
        // callers wrap the call in ASSERT_NO_FATAL_FAILURE to stop the test too.
        ASSERT_TRUE(windows->CloseFor(Core::WindowKey<MM::MiniMergeTravelerEventWindowData>(), "close")) << "the ended card is open";
        // Payment follows the closing and not the call itself, so frames have to pass before
        // Paid() is worth reading.
        time.Frames(4);
    }
    // Gives id and type per registered reward. A container counts as one line here; ContentsOf
    // opens it up.
    std::vector<std::string> Paid() const {
        std::vector<std::string> paid;
        for (const auto& reward : rewards->registered) paid.push_back(reward.id() + " " + reward.type());
        return paid;
    }

    // Reverse destruction takes card, directory, event and queue in that order, the same as Start
    // does. Start leaves offer and windows alone, so what they record adds up over restarts.
    std::shared_ptr<FakeOffer> offer = std::make_shared<FakeOffer>();
    std::shared_ptr<CardWindows> windows = std::make_shared<CardWindows>();
    std::shared_ptr<Orchardy::Scripts::Flow::Events::GameEventsOrchestrator> queue;
    std::shared_ptr<MiniMergeTravelerEvent> event;
    std::shared_ptr<MM::MiniMergeEventDirectory> directory;
    std::shared_ptr<MM::MiniMergeTravelerEndedCard> card;
    std::vector<std::string> finished;
    rx::CompositeDisposable subscriptions;
};

TEST(MiniMergeTravelerEndedCard, ARunEndingInTheAppIsReportedShownAndPaidOnceAfterItsCard) {
    EndWorld world;
    world.Start();
    world.Activate(*world.event, world.Run(-1, 1));
    world.event->SetStash({{"CoinCurrency", "CoinCurrency", 5}, {"GemCurrency", "GemCurrency", 1}});
    // Mind the field order: a leftover is id, amount, type, while a stash entry above is id, type,
    // amount.
    world.offer->leftovers = {{"CoinCurrency", 3, "CoinCurrency"}};
    // Run(-1, 1) ends one hour from now, so 3601 seconds land one second past the end.
    world.time.Seconds(3601);
    ASSERT_FALSE(world.event->isActivated());
    // The report goes out with the end itself, before the frames that the card still needs.
    EXPECT_THAT(world.finished, ElementsAre("mm_voyage stage 1 level 0 unclaimed"));
    world.time.Frames(4);
    EXPECT_THAT(world.windows->kinds, ElementsAre(MM::MiniMergeTravelerEventWindowKind::Ended));
    EXPECT_THAT(world.windows->sources, ElementsAre("auto"));
    EXPECT_THAT(world.Paid(), IsEmpty()) << "the card is still up";
    ASSERT_NO_FATAL_FAILURE(world.CloseCard());
    EXPECT_THAT(world.Paid(), ElementsAre("MiniMergeStash_voyage_1:r0 Container"));
    // Entries of the same id and type are summed over both sources: 5 coins from the stash and 3
    // from the offer give x8, and the lone gem stays x1.
    EXPECT_THAT(world.rewards->ContentsOf(world.rewards->registered.at(0)),
                ElementsAre("CoinCurrency x8 CoinCurrency", "GemCurrency x1 GemCurrency"));
    // A payment leaves three traces: the key is handed, the stash is empty and one save is
    // requested. The first of them is what a later pass checks.
    EXPECT_TRUE(world.event->IsStashHanded("voyage_1:r0"));
    EXPECT_TRUE(world.event->stash().empty());
    EXPECT_THAT(world.saves->saves, ElementsAre(Core::ESaveLoadReason::GrantReward));

    // The next app start's settled pass finds the run handled.
    const auto record = world.event->saveData();
    world.Start(&record);
    world.event->TryActivate(nullptr);
    world.time.Frames(4);
    // These are totals over both starts, so 1 means that the second start added nothing.
    EXPECT_EQ(world.rewards->registered.size(), 1u);
    EXPECT_EQ(world.finished.size(), 1u);
    EXPECT_EQ(world.windows->kinds.size(), 1u);
}

TEST(MiniMergeTravelerEndedCard, ANewEventIdPaysTheUnpaidRunAtOnceWithoutACard) {
    EndWorld world;
    world.Start();
    world.Activate(*world.event, world.Run(-1, 1, "voyage_1"));
    world.event->SetStash({{"GemCurrency", "GemCurrency", 2}});
    // The run's end is reported while the event still counts as active: its payout waits.
    world.event->TryMarkEndedCardShown();
    world.time.Seconds(3601);
    EXPECT_THAT(world.Paid(), IsEmpty()) << "the deferral: paid later, once";
    // The new id takes over the event's record, so the old run has to be settled during this
    // activation. Container and offer request still carry voyage_1:r0, although savedEventId()
    // reads voyage_2 afterwards.
    world.Activate(*world.event, world.Run(-1, 5, "voyage_2"));
    EXPECT_THAT(world.Paid(), ElementsAre("MiniMergeStash_voyage_1:r0 Container"));
    EXPECT_EQ(world.offer->asked, (std::vector<std::string>{"voyage_1:r0"}));
    EXPECT_EQ(world.event->savedEventId(), "voyage_2");
    // Gives a delayed second payment time to show up.
    world.time.Frames(8);
    EXPECT_EQ(world.rewards->registered.size(), 1u);
}

TEST(MiniMergeTravelerEndedCard, ARunWhoseActivationFailedBeforeItsEndIsKeptWholeAndResumesAtTheNextActivation) {
    EndWorld world;
    world.Start();
    // The three windows in this test, -1 to 48, -2 to 47 and -3 to 46, are the same 49 hours seen
    // one hour later each time.
    world.Activate(*world.event, world.Run(-1, 48));
    world.event->SetStash({{"CoinCurrency", "CoinCurrency", 7}});
    const auto record = world.event->saveData();
    // The next start finds the balance broken: the run, still scheduled, cannot activate.
    const std::string balance = world.remote->texts["mini_merge_traveler_balance"];
    world.remote->texts["mini_merge_traveler_balance"] = "{}";
    world.Start(&record);
    world.Activate(*world.event, world.Run(-2, 47));
    ASSERT_FALSE(world.event->isActivated());
    // The directory settles even though the activation failed. The checks below therefore show a
    // decision not to pay, and not a card that is still waiting for the directory.
    ASSERT_TRUE(world.directory->isSettledRx().Value());
    world.time.Frames(4);
    EXPECT_THAT(world.Paid(), IsEmpty()) << "its end lies ahead";
    EXPECT_THAT(world.finished, IsEmpty());
    EXPECT_THAT(world.windows->kinds, IsEmpty());
    EXPECT_FALSE(world.event->IsStashHanded("voyage_1:r0"));

    // Restored, the same run goes on: no new generation, its stash intact.
    const auto kept = world.event->saveData();
    world.remote->texts["mini_merge_traveler_balance"] = balance;
    world.Start(&kept);
    world.Activate(*world.event, world.Run(-3, 46));
    ASSERT_TRUE(world.event->isActivated());
    // A generation moves on once the run before it was handed out. Nothing was paid here, so the
    // run keeps r0, and with it the key its stash will be paid under.
    EXPECT_EQ(world.event->runGeneration(), 0);
    EXPECT_EQ(world.event->stash(), (std::vector<Entry>{{"CoinCurrency", "CoinCurrency", 7}}));
    world.time.Frames(4);
    EXPECT_THAT(world.Paid(), IsEmpty());

    // Once its end has passed, the next start settles it.
    auto ended = world.event->saveData();
    // The end is moved in the saved copy instead of advancing the clock, so the next start meets a
    // run that ended an hour ago while the app was closed.
    ended.endDate = Core::ServerTime::UtcNow() - std::chrono::hours(1);
    world.Start(&ended);
    world.event->TryActivate(nullptr);
    world.time.Frames(4);
    EXPECT_THAT(world.finished, ElementsAre("mm_voyage stage 1 level 0 unclaimed"));
    ASSERT_NO_FATAL_FAILURE(world.CloseCard());
    EXPECT_THAT(world.Paid(), ElementsAre("MiniMergeStash_voyage_1:r0 Container"));
    EXPECT_THAT(world.rewards->ContentsOf(world.rewards->registered.at(0)), ElementsAre("CoinCurrency x7 CoinCurrency"));
}

TEST(MiniMergeTravelerEndedCard, PayoutsOutsideTheirLifetimeStaleOrFailedStillCountAsPaid) {
    EndWorld world;
    world.Start();
    world.Activate(*world.event, world.Run(-1, 1));
    MiniMergeTravelerEvent& event = *world.event;
    world.time.Seconds(3600);
    ASSERT_FALSE(event.isActivated());
    world.time.Frames(4);
    ASSERT_NO_FATAL_FAILURE(world.CloseCard());
    EXPECT_THAT(world.Paid(), IsEmpty()) << "an empty stash defines no container";
    // The key is recorded even when there was nothing to pay; otherwise later starts would take
    // the run up again.
    EXPECT_TRUE(event.IsStashHanded("voyage_1:r0"));
    EXPECT_EQ(world.saves->saves.size(), 1u);

    using Card = MM::MiniMergeTravelerEndedCard;
    const DateTime end = Utc(2027, 3, 1, 12);
    // The payout lifetime covers five days after the end and is over at six. A default DateTime as
    // the end counts as outside, so a record without an end date pays nothing.
    EXPECT_TRUE(Card::IsWithinLifetime(end, end + std::chrono::hours(24 * 5)));
    EXPECT_FALSE(Card::IsWithinLifetime(end, end + std::chrono::hours(24 * 6)));
    EXPECT_FALSE(Card::IsWithinLifetime(DateTime{}, end));
    // Past the lifetime both sources are dropped, the offer's gem as well as the stash.
    EXPECT_THAT(Card::BuildPayout({{"c", "CoinCurrency", 5}}, false, end, end + std::chrono::hours(24 * 6), {{"g", 1, "GemCurrency"}}), IsEmpty());
    // The second argument is the stale flag. It removes the 5 coins but keeps the leftover, which
    // changes from id, amount, type to an Entry of id, type, amount.
    EXPECT_EQ(Card::BuildPayout({{"c", "CoinCurrency", 5}}, true, end, end, {{"g", 1, "GemCurrency"}}),
              (std::vector<Entry>{{"g", "GemCurrency", 1}}))
        << "a stale stash is dropped whole, the offer still pays";

    // Recording another key displaces voyage_1:r0, which was handed above. Without this the Pay
    // below would be refused as a repeat.
    event.RecordHandedPayout("other:r0", {});
    event.SetStash({{"CoinCurrency", "CoinCurrency", 5}});
    event.MarkStashStale();
    world.offer->leftovers = {{"GemCurrency", 2, "GemCurrency"}};
    // Pay is called directly, so neither a window nor the queue takes part from here on.
    world.card->Pay(event, "voyage_1", 0, false);
    EXPECT_EQ(LogLinesWith("[MiniMergeTravelerEndedCard] 'voyage_1' ended with a STALE stash — it is dropped instead of risking a double grant."), 1);
    EXPECT_THAT(world.rewards->ContentsOf(world.rewards->registered.back()), ElementsAre("GemCurrency x2 GemCurrency"));

    event.RecordHandedPayout("other:r0", {});
    event.SetStash({{"CoinCurrency", "CoinCurrency", 5}});
    // From here the fake refuses grants. Pay logs the failure and marks the key as handed all the
    // same, which means that a failed payout is not tried again.
    world.rewards->failing = true;
    world.card->Pay(event, "voyage_1", 0, false);
    EXPECT_EQ(LogLinesWith("[MiniMergeTravelerEndedCard] Failed to grant the end-of-run payout 'MiniMergeStash_voyage_1:r0': the reward table is "
                           "unavailable. Check the event's reward types — is a controller registered?"),
              1);
    EXPECT_TRUE(event.IsStashHanded("voyage_1:r0")) << "a failed grant still counts as paid";
    // Neither a handed key nor an empty event id reaches the grant, so the failure line stays at
    // one.
    world.card->Pay(event, "voyage_1", 0, false);
    world.card->Pay(event, "", 0, false);
    EXPECT_EQ(LogLinesWith("Failed to grant the end-of-run payout"), 1);
    EXPECT_FALSE(Card::CanPay("voyage_1", false, true));
}

// A whole voyage: the calendar's run, orders delivering items, three stages
// played on the real board, an end with unclaimed book rewards, a consumable
// and an offer reward, paid once as one container, across a restart.
TEST(MiniMergeTravelerScenario, AVoyageAcrossThreeStagesEndsPaidExactlyOnceAlsoAcrossARestart) {
    EndWorld world;
    world.Start();
    world.Activate(*world.event, world.Run(-1, 24));
    MiniMergeTravelerEvent* event = world.event.get();
    ASSERT_EQ(world.directory->active(), event);

    // Orders carry traveler items; collecting them pushes the items through the real reward service.
    di::Container container;
    auto factory = std::make_shared<Rewards::RewardControllerFactory>(container);
    auto directory = world.directory;
    // The controller finds the event's queue through the directory captured here, which belongs to
    // the first start. The orders are therefore collected before the restart further down.
    factory->Register("MiniMergeGeneral", [directory](di::Resolver&, Rewards::IRewardService& s, std::shared_ptr<Rewards::RewardPromise> p) {
        auto controller = std::make_shared<MM::MiniMergeQueueRewardController>(directory);
        controller->Construct(s, std::move(p));
        return std::shared_ptr<Rewards::IRewardController>(controller);
    });
    Rewards::RewardService orderRewards(factory, std::make_shared<Rewards::PredefinedRewardContainers>(world.broker));
    auto screen = world.Screen({12, 60, 3});
    for (int32_t id : {1, 2, 3})
        for (const auto& reward : At(*screen, id)->extraRewards()) orderRewards.Register(reward)->Grant(false).ApplyGrant().Complete();
    // Five items from three orders, waiting in the order in which they were granted.
    EXPECT_THAT(event->queue().pendingItemIds(), ElementsAre("mm_shell_1", "mm_shell_1", "mm_shell_1", "mm_shell_1", "mm_shell_2"));

    // Stage 1: the stack's items dropped onto the board, merged up to the key.
    auto board = StageBoard(*event);
    // Recomputer and link are built over this one board and its queue, so a new stage needs a new
    // set of them in the same order: board, recomputer, link, Initialize.
    auto recomputer = std::make_shared<MM::MiniMergeTravelerStashRecomputer>(*event, board->state, world.data->shared.get(), board->queue);
    auto link = std::make_unique<MM::MiniMergeTravelerBoardLink>(*event, board->service, board->state, board->queue, recomputer);
    link->Initialize();
    MM::MiniMergeTravelerBoardFeeder feeder(event->queue(), [&](const std::string& id) { return board->service->TrySpawnItem(id); });
    // Runs until a drop is refused.
    while (feeder.TryDropOne()) {
    }
    // Puts two equal items one above the other and drops the first on the second. Two mm_shell_3
    // become mm_shell_4, two mm_shell_5 the mm_shell_6 that stage 2 asks for. The board is
    // captured by reference, so the helper works on whichever board is current.
    const auto merge = [&](const std::string& id, int column, int row) {
        board->Put(column, row, id);
        board->Put(column, row + 1, id);
        board->Drop(column, row, column, row + 1);
    };
    merge("mm_shell_3", 3, 0);
    ASSERT_TRUE(event->hasKeyRx().Value());
    board->Frame();
    MM::MiniMergeTravelerStageAdvancer(*event, board->state, recomputer.get(), board->queue).TryCommitAdvance();
    ASSERT_EQ(event->currentStage(), 2);
    // The link goes before the board it is attached to is replaced.
    link.reset();

    // Stage 2: the carried items come back; the key of this stage opens the last door.
    board = StageBoard(*event);
    recomputer = std::make_shared<MM::MiniMergeTravelerStashRecomputer>(*event, board->state, world.data->shared.get(), board->queue);
    link = std::make_unique<MM::MiniMergeTravelerBoardLink>(*event, board->service, board->state, board->queue, recomputer);
    link->Initialize();
    EXPECT_EQ(event->currentStageKeyItemId(), std::optional<std::string>("mm_shell_6"));
    MM::MiniMergeTravelerBoardFeeder secondFeeder(event->queue(), [&](const std::string& id) { return board->service->TrySpawnItem(id); });
    // Has to be checked before the loop below takes items off the stack.
    EXPECT_THAT(event->queue().pendingItemIds(), testing::Contains("mm_shell_4")) << "the first board's items are on the stack";
    while (secondFeeder.TryDropOne()) {
    }
    merge("mm_shell_5", 4, 0);
    ASSERT_TRUE(event->hasKeyRx().Value());
    board->Frame();
    MM::MiniMergeTravelerStageAdvancer(*event, board->state, recomputer.get(), board->queue).TryCommitAdvance();
    ASSERT_EQ(event->currentStage(), 3);
    link.reset();

    // Stage 3: a coin on the board, one book slot claimed, the rest left for the end.
    board = StageBoard(*event);
    recomputer = std::make_shared<MM::MiniMergeTravelerStashRecomputer>(*event, board->state, world.data->shared.get(), board->queue);
    link = std::make_unique<MM::MiniMergeTravelerBoardLink>(*event, board->service, board->state, board->queue, recomputer);
    link->Initialize();
    board->Put(0, 0, "mm_coin_3");
    ASSERT_TRUE(event->ClaimSlot("mm_shell_1"));
    // Must run while the board still stands, since the coin on it is part of what is written to
    // the stash.
    recomputer->Recompute();   // the scene's teardown
    link.reset();
    EXPECT_FALSE(event->isStashStale());
    const std::vector<std::string>& discovered = event->saveData().discoveredItems;
    int owedSlots = 0;
    // rfind with position 0 tests for a prefix, so just shells and pearls count. mm_shell_1 was
    // claimed and adds nothing. The shells 2 to 6 alone give 5 owed slots.
    for (const auto& id : discovered)
        if (id.rfind("mm_shell_", 0) == 0 || id.rfind("mm_pearl_", 0) == 0) owedSlots += id == "mm_shell_1" ? 0 : 1;
    ASSERT_GE(owedSlots, 5);
    // A slot is worth one coin and mm_coin_3 eight, so 5 owed slots would make 5 + 8 = 13 coins,
    // in a single entry.
    std::vector<Entry> expected{{"CoinCurrency", "CoinCurrency", owedSlots + 8}};
    EXPECT_EQ(event->stash(), expected) << "the unclaimed slots and the board's coin";

    // The app closes before the end; the run ends while it is closed.
    world.offer->leftovers = {{"GemCurrency", 3, "GemCurrency"}};
    const auto record = event->saveData();
    // Thirty hours outlast the 24 that the run had left.
    world.time.Suspend(std::chrono::hours(30));
    world.Start(&record);
    // Start replaced the event, so the raw pointer is fetched again.
    event = world.event.get();
    world.event->TryActivate(nullptr);
    world.time.Frames(4);
    ASSERT_NO_FATAL_FAILURE(world.CloseCard());
    ASSERT_THAT(world.Paid(), ElementsAre("MiniMergeStash_voyage_1:r0 Container"));
    EXPECT_THAT(world.rewards->ContentsOf(world.rewards->registered.at(0)),
                ElementsAre("CoinCurrency x" + std::to_string(owedSlots + 8) + " CoinCurrency", "GemCurrency x3 GemCurrency"));
    // Level 6 comes from mm_shell_6, the highest shell made; the runs without any merging report
    // level 0.
    EXPECT_THAT(world.finished, ElementsAre("mm_voyage stage 3 level 6 unclaimed"));

    // Another start, and the calendar's next run of the same id: nothing is paid twice.
    const auto paid = world.event->saveData();
    world.Start(&paid);
    world.event->TryActivate(nullptr);
    world.time.Frames(4);
    // The id is the same as before, but its r0 is already handed, so the activation opens r1 with
    // a key of its own.
    world.Activate(*world.event, world.Run(-1, 24));
    EXPECT_EQ(world.event->runGeneration(), 1) << "the paid run's id starts a new generation";
    world.time.Seconds(24 * 3600 + 1);
    world.time.Frames(4);
    // Cards and reports go by event id, payments by id and generation. The second run gets no card
    // to close, so its key waits for the next start.
    EXPECT_FALSE(world.event->IsStashHanded("voyage_1:r1")) << "its card was shown for the id: paid at the next settled pass";
    const auto ended = world.event->saveData();
    world.Start(&ended);
    world.event->TryActivate(nullptr);
    world.time.Frames(4);
    EXPECT_TRUE(world.event->IsStashHanded("voyage_1:r1"));
    ASSERT_EQ(world.rewards->registered.size(), 1u) << "the new generation ended with nothing owed";
    EXPECT_EQ(world.finished.size(), 1u) << "one finished report per event id";
}

} // namespace
