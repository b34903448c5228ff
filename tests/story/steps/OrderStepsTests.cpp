/*
 * Runs chapters with order, switch, delay, action, reward and end-of-story steps and checks their
 * effect on the game and on the saved story. Each test loads JSON into a StepsWorld, runs it and
 * reads what the world's services recorded. Seconds moves time past a wait, a HOLD step pauses a
 * chapter so its middle can be inspected, and Restart resumes from the saved record. The restart
 * tests matter most: a step that has given something away must not run again.
 */
#include "StepsWorld.h"

#include "story/steps/orders/OrderStepsData.h"

#include "flow/events/GameEventRequest.h"
#include "platform/task/CompletedTasks.h"

#include <gtest/gtest.h>

using namespace stepstest;
using Orchardy::Scripts::Core::ESaveLoadReason;
using Orchardy::Scripts::Rewards::ERewardType;
using Orchardy::Scripts::Rewards::PendingRewardData;
using Orchardy::Scripts::Story::StepControllers::Data::CreateOrderStepData;
using Orchardy::Scripts::Story::StepControllers::Data::GrantRewardStepData;

namespace {

// Adds a base step so that the step under test is never the last one, which would bring in what
// happens at a chapter's end. Its own end can then be read by its index.
std::string Then(const std::string& step) { return step + R"(, {"type": "BaseStep"})"; }
// Holds the chapter until the test completes the chore "hold_0".
const char* const HOLD = R"({"type": "ChoreStep", "expectedDayId": "hold"})";

// An order name that the step treats specially: it is created after a wait, while other names in
// these tests are created at once.
const char* const MEMORY_ORDER = R"({"type": "CreateOrderStep", "orderName": "MemoryPotion2", "ingredients": ["herb_1", "dew_2"], "clientId": "wren"})";

TEST(OrderStepsRecords, FieldsAndDefaultsAsChapterFilesWriteThem) {
    StepsWorld world;
    // Covers both ways to write a reward type, by name and by number, along with keys in capitals
    // and entries that leave out count or type.
    world.LoadSteps(std::string(MEMORY_ORDER) + R"(,
        {"type": "CreateOrderStep"},
        {"type": "GrantRewardStep", "rewards": [{"id": "coin", "count": 5, "type": "CoinCurrency"}, {"ID": "gem", "TYPE": 4}, {"id": "x"}]},
        {"type": "GrantRewardStep", "rewards": []},
        {"type": "GrantRewardStep"})");
    const auto& steps = world.chapters->chapters.at("c").steps;
    auto order = std::dynamic_pointer_cast<const CreateOrderStepData>(steps[0]);
    ASSERT_NE(order, nullptr);
    EXPECT_EQ(order->ingredients, (std::vector<std::string>{"herb_1", "dew_2"}));
    EXPECT_EQ(order->clientId, "wren");
    EXPECT_FALSE(order->isWaitForView);
    EXPECT_TRUE(std::dynamic_pointer_cast<const CreateOrderStepData>(steps[1])->ingredients.empty());

    auto grant = std::dynamic_pointer_cast<const GrantRewardStepData>(steps[2]);
    ASSERT_TRUE(grant && grant->rewards);
    // A missing count becomes 1 and a missing type General; the number 4 reads as GemCurrency.
    EXPECT_EQ(*grant->rewards, (std::vector<PendingRewardData>{{"coin", 5, ERewardType::CoinCurrency},
                                                               {"gem", 1, ERewardType::GemCurrency},
                                                               {"x", 1, ERewardType::General}}));
    EXPECT_TRUE(std::dynamic_pointer_cast<const GrantRewardStepData>(steps[3])->rewards->empty());
    EXPECT_FALSE(std::dynamic_pointer_cast<const GrantRewardStepData>(steps[4])->rewards.has_value())
        << "left out is not the same as empty";
}

TEST(OrderStepsRecords, ARewardThatCannotBeReadFailsTheLoad) {
    // In turn: an unknown type name, a number that is no accepted type, a missing id, an object
    // where the list belongs, and an entry that is not an object. Each must throw while loading,
    // before the chapter can run and grant something wrong.
    for (const char* rewards : {R"([{"id": "coin", "type": "Coins"}])", R"([{"id": "coin", "type": 1}])", R"([{"count": 2}])",
                                R"({"id": "coin"})", R"([5])"}) {
        SCOPED_TRACE(rewards);
        StepsWorld world;
        EXPECT_THROW(world.LoadSteps(std::string(R"({"type": "GrantRewardStep", "rewards": )") + rewards + "}"),
                     std::runtime_error);
    }
}

TEST(CreateOrderStep, CreatesTheScriptedOrderAtOnceAndEndsWithoutWaitingForItsCard) {
    StepsWorld world;
    world.LoadSteps(Then(R"({"type": "CreateOrderStep", "orderName": "Tea", "ingredients": ["leaf_1"], "clientId": "owl"})"));
    world.Run();
    // No time has passed since Run, so the order is created and the step over within the call.
    ASSERT_EQ(world.orders->created.size(), 1u);
    const auto& created = world.orders->created[0];
    EXPECT_EQ(created.requirements, (std::vector<std::string>{"leaf_1"}));
    EXPECT_EQ(created.clientId, "owl");
    EXPECT_EQ(created.name, "Tea");
    // The chapter sets neither a craft time nor a special flag; these are the values the step
    // passes in that case.
    EXPECT_EQ(created.craftTime, -1);
    EXPECT_FALSE(created.isSpecial);
    EXPECT_TRUE(world.Completed("c_0"));
}

TEST(CreateOrderStep, TheMemoryPotionIsCreatedOnlyAfterASecond) {
    StepsWorld world;
    world.LoadSteps(Then(MEMORY_ORDER));
    world.Run();
    // The wait is one second: nothing at 0.9, the order at 0.9 + 0.15 = 1.05.
    world.Seconds(0.9);
    EXPECT_TRUE(world.orders->created.empty());
    world.Seconds(0.15);
    ASSERT_EQ(world.orders->created.size(), 1u);
    EXPECT_TRUE(world.Completed("c_0"));
}

// As when the step runs again after a restart: the order from the first run is there.
TEST(CreateOrderStep, AHeldNameCreatesNothingAndEndsAfterOneSecond) {
    // The second variant also asks to wait for a card. It still ends after one second, because no
    // order is created and so no new card is to be expected; the time-out for a card would take
    // two.
    for (const char* step : {MEMORY_ORDER, R"({"type": "CreateOrderStep", "orderName": "MemoryPotion2", "isWaitForView": true})"}) {
        SCOPED_TRACE(step);
        StepsWorld world;
        // The order must exist before Run, as the step looks for its name when it starts.
        world.orders->Add("MemoryPotion2");
        world.LoadSteps(Then(step));
        world.Run();
        world.Seconds(0.9);
        EXPECT_FALSE(world.Completed("c_0"));
        world.Seconds(0.15);
        EXPECT_TRUE(world.Completed("c_0"));
        EXPECT_TRUE(world.orders->created.empty());
    }
}

TEST(CreateOrderStep, WaitingForTheCardOtherCardsRestartTheTimeOut) {
    StepsWorld world;
    world.LoadSteps(Then(R"({"type": "CreateOrderStep", "orderName": "Tea", "isWaitForView": true})"));
    world.Run();
    ASSERT_EQ(world.orders->created.size(), 1u);
    auto other = world.orders->Add("Soup");
    world.Seconds(1.5);
    // The time-out is 2 s and starts anew with each card. This one comes at 1.5 s and moves the
    // end from 2 to 3.5, so the step is still waiting at 3. A card of another order does not end
    // it.
    world.panel->CardFor(other);
    world.Seconds(1.5);
    EXPECT_FALSE(world.Completed("c_0")) << "3 s after the start, 1.5 s after the other card";
    // The first entry is the step's own order, made before Soup was added. Its card ends the step
    // without another frame.
    world.panel->CardFor(world.orders->orders.begin()->second);
    EXPECT_TRUE(world.Completed("c_0"));
}

TEST(CreateOrderStep, ACardThatNeverComesIsReportedAndTheStepEndsAtTheTimeOut) {
    LogLines log;
    StepsWorld world;
    world.LoadSteps(Then(R"({"type": "CreateOrderStep", "orderName": "Tea", "isWaitForView": true})"));
    world.Run();
    // With no card at all the time-out stands at 2 s: waiting at 1.9, over at 2.05.
    world.Seconds(1.9);
    EXPECT_FALSE(world.Completed("c_0"));
    world.Seconds(0.15);
    EXPECT_TRUE(world.Completed("c_0"));
    // The missing card is only logged. The step still completes, so the chapter goes on and the
    // order is not taken back.
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "no card of order 'Tea'"));
    EXPECT_EQ(world.orders->created.size(), 1u) << "the order stays on the board";
}

TEST(SwitchSteps, SetTheOrderCreationAndHintSwitches) {
    StepsWorld world;
    // The chore step in the middle stops the chapter after both switches are off, so that state
    // can be checked before the last two steps change it.
    world.LoadSteps(R"({"type": "SetAutomaticOrderCreationStep", "isActive": false},
                       {"type": "SetHintServiceActiveStep", "isActive": false},
                       )" + std::string(HOLD) + R"(,
                       {"type": "SetAutomaticOrderCreationStep", "isActive": true},
                       {"type": "SetHintServiceActiveStep"})");
    // Both have to be on beforehand, or switching them off would prove nothing.
    ASSERT_TRUE(world.ordersFacade->isOrdersAutocreationEnabled());
    ASSERT_TRUE(world.hints->isActive());
    world.Run();
    EXPECT_FALSE(world.ordersFacade->isOrdersAutocreationEnabled());
    EXPECT_FALSE(world.hints->isActive());
    // Switched on again by hand, so that the false at the end can only come from the last step,
    // which leaves isActive out.
    world.hints->SetActive(true);
    world.progress->Complete("hold_0");
    EXPECT_TRUE(world.Completed("c_4"));
    EXPECT_TRUE(world.ordersFacade->isOrdersAutocreationEnabled());
    EXPECT_FALSE(world.hints->isActive()) << "a missing isActive is false";
}

TEST(DelayStep, WaitsItsSecondsOfFrameTime) {
    struct Case {
        const char* seconds;
        double before;
        bool endsAtOnce;
    };
    // A wait of 0 ends without a single frame.
    for (const Case& c : {Case{"0", 0, true}, Case{"0.5", 0.45, false}, Case{"2", 1.95, false}}) {
        SCOPED_TRACE(c.seconds);
        StepsWorld world;
        world.LoadSteps(Then(std::string(R"({"type": "DelayStep", "seconds": )") + c.seconds + "}"));
        world.Run();
        EXPECT_EQ(world.Completed("c_0"), c.endsAtOnce);
        if (c.endsAtOnce) continue;
        // Stops one frame short of the given time. For 0.5 that is 0.45 - 0.017 = 0.433 s, still
        // waiting; 0.1 more makes 0.533, past the end.
        world.Seconds(c.before - 1.0 / 60.0);
        EXPECT_FALSE(world.Completed("c_0"));
        world.Seconds(0.1);
        EXPECT_TRUE(world.Completed("c_0"));
    }
}

TEST(HardcodedActionStep, RunsTheActionItsExactIdNamesAndAlwaysEnds) {
    LogLines log;
    StepsWorld world;
    // SwitchProgressRewards flips the switch, so the steps are placed to show one run before the
    // pause and a second after it.
    world.LoadSteps(R"({"type": "HardcodedActionStep", "customActionId": "FamiliarQuestActivation"},
                       {"type": "HardcodedActionStep", "customActionId": "SwitchProgressRewards"},
                       )" + std::string(HOLD) + R"(,
                       {"type": "HardcodedActionStep", "customActionId": "SwitchProgressRewards"},
                       {"type": "HardcodedActionStep", "customActionId": "switchProgressRewards"},
                       {"type": "BaseStep"})");
    world.Run();
    EXPECT_EQ(world.familiar->activations, 1);
    EXPECT_FALSE(world.rewardsSwitch->enabled) << "switched off after one run";
    world.progress->Complete("hold_0");
    EXPECT_TRUE(world.Completed("c_4"));
    // Had the miswritten id matched, the third flip would have left the switch off. An unknown id
    // is logged and its step still completes, which c_4 shows.
    EXPECT_TRUE(world.rewardsSwitch->enabled) << "two runs leave it as it was; the id in another case does nothing";
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "Custom Action with id switchProgressRewards don't exist"));
}

TEST(FeatureSteps, WithoutTheirFeatureTheStepsOnlyLogAndEnd) {
    // The familiar quest is always bound, so its step is not among them.
    StepsWorld world(false);
    // The world is built without the optional features, so both steps find nothing to call. Steps
    // run in order, so c_1 being completed shows that the first one ended too.
    world.LoadSteps(R"({"type": "HardcodedActionStep", "customActionId": "SwitchProgressRewards"},
                       {"type": "ActivateRuvaraSpecialEvent"},
                       {"type": "BaseStep"})");
    world.Run();
    EXPECT_TRUE(world.Completed("c_1"));
    EXPECT_EQ(world.ruvara->activations, 0);
}

TEST(RuvaraStep, ActivatesTheEventAndEnds) {
    StepsWorld world;
    world.LoadSteps(Then(R"({"type": "ActivateRuvaraSpecialEvent"})"));
    world.Run();
    EXPECT_EQ(world.ruvara->activations, 1);
    EXPECT_TRUE(world.Completed("c_0"));
}

TEST(GrantRewardStep, GrantsUnqueuedWithoutSummaryAndEndsBeforeTheGrantIsOver) {
    StepsWorld world;
    // The number 2 reads as CoinCurrency. The second step has an empty list, which is still a
    // list, so it must reach the service as well.
    world.LoadSteps(Then(R"({"type": "GrantRewardStep", "rewards": [{"id": "coin", "count": 30, "type": 2}]},
                           {"type": "GrantRewardStep", "rewards": []})"));
    world.Run();
    ASSERT_EQ(world.grants->calls.size(), 2u);
    const Grants::Call& call = world.grants->calls[0];
    EXPECT_EQ(call.rewards, (std::vector<PendingRewardData>{{"coin", 30, ERewardType::CoinCurrency}}));
    EXPECT_FALSE(call.withSummaryView);
    EXPECT_EQ(call.sourceId, "Story Reward");
    // The running chapter holds the event queue, so a grant put into it would have to wait for the
    // chapter to let go.
    EXPECT_FALSE(call.withEnqueue);
    EXPECT_TRUE(world.grants->calls[1].rewards.empty()) << "an empty list still lets the service grant what it has promised";
    EXPECT_TRUE(world.Completed("c_1"));
    // The grant is deliberately left open here. Completed steps with this task still pending prove
    // that the story does not wait for the rewards to be shown.
    EXPECT_FALSE(world.grants->presented.task().IsCompleted());
}

TEST(GrantRewardStep, WithoutRewardsItReportsAndEndsGrantingNothing) {
    LogLines log;
    StepsWorld world;
    world.LoadSteps(Then(R"({"type": "GrantRewardStep"})"));
    world.Run();
    // A list that was left out is an error in the chapter and never reaches the service, unlike
    // the empty list in the test above.
    EXPECT_TRUE(world.grants->calls.empty());
    EXPECT_TRUE(world.Completed("c_0"));
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "Step c_0 has no rewards"));
}

// The grant promises (and saves) the rewards at once; a restart that found the
// story still on the grant step would promise them again.
TEST(GrantRewardStep, TheStorySavesInTheSameFrameSoARestartNeverGrantsAgain) {
    // The delay behind the grant keeps the chapter in the middle, so the restart meets a story
    // that has just granted and not yet finished.
    StepsWorld world;
    world.LoadSteps(R"({"type": "BaseStep"},
                       {"type": "GrantRewardStep", "rewards": [{"id": "gem", "count": 3, "type": 4}]},
                       {"type": "DelayStep", "seconds": 5},
                       {"type": "BaseStep"})");
    world.Run();
    ASSERT_EQ(world.grants->calls.size(), 1u);
    ASSERT_FALSE(world.saves->reasons.empty());
    // The last save has to be the one made for the grant, and it must already point past the
    // grant: index 2, the delay.
    EXPECT_EQ(world.saves->reasons.back(), ESaveLoadReason::GrantReward);
    ASSERT_TRUE(world.saves->last);
    EXPECT_EQ(world.saves->last->chapterId, "c");
    EXPECT_EQ(world.saves->last->stepIndex, 2) << "the step after the grant";
    EXPECT_FALSE(world.saves->last->isFinished);

    world.Restart(); // killed during the delay
    // Still one call in total. A record that named step 1 would have run the grant a second time
    // and given the gems twice.
    EXPECT_EQ(world.grants->calls.size(), 1u);
    EXPECT_EQ(world.story->state().stepIndex(), 2);
}

TEST(GrantRewardStep, AsTheLastStepTheSavedRecordNoLongerPromisesTheChapter) {
    StepsWorld world;
    world.LoadSteps(R"({"type": "GrantRewardStep", "rewards": [{"id": "gem", "type": 4}]})");
    world.Run();
    ASSERT_TRUE(world.saves->last);
    // After the last step there is no later step to save, so the record has to drop the chapter
    // itself. If it were still promised, the restart would run it again and grant twice.
    EXPECT_TRUE(world.saves->last->promisedChapters.empty());
    world.Restart();
    EXPECT_EQ(world.grants->calls.size(), 1u);
}

// The end of the story rests: the chapter stays where it is, but stops
// holding the queue, so everything else the game shows goes on.
TEST(EndOfStoryStep, ARestingChapterLetsTheQueueGoOnAndNoChapterStartsOverIt) {
    StepsWorld world;
    // The first chapter comes to rest at step 1, the second is promised behind it, and the third
    // is for the attempt to run a chapter inline.
    world.Load(R"({"name": "c", "text": [{"type": "BaseStep"}, {"type": "EndOfStoryStep"}]},
                  {"name": "later", "text": [{"type": "DelayStep", "seconds": 1}]},
                  {"name": "inline", "text": [{"type": "BaseStep"}]})");
    world.Run({"c", "later"});
    EXPECT_EQ(world.story->state().stepIndex(), 1);
    EXPECT_FALSE(world.story->isChapterRunning());
    // The event of the second chapter does take its turn in the queue, but it must not start over
    // the resting one and ends without running a step.
    EXPECT_FALSE(world.Started("later_0")) << "promised behind the resting chapter, its event ended unrun";

    bool windowShown = false;
    // An ordinary event queued after the chapters. It runs only if the resting chapter has let go
    // of the queue.
    auto window = world.queue->EnqueueEvent(Flow::Events::EGameEventType::Window, [&]() -> task::Task<void> {
        windowShown = true;
        return task::CompletedTask();
    });
    world.Frame(3);
    EXPECT_TRUE(windowShown);
    EXPECT_TRUE(window->task().IsCompleted());

    // Both ways to start a chapter must return a task that ends, or their callers would wait on a
    // story that never moves.
    task::Task<void> queued = world.story->EnqueueChapter("queued_meanwhile");
    task::Task<void> inlined = world.story->RunChapterInline("inline");
    world.Frame(3);
    EXPECT_TRUE(queued.IsCompleted());
    EXPECT_TRUE(inlined.IsCompleted());
    EXPECT_FALSE(world.Started("inline_0"));
    EXPECT_EQ(world.story->state().chapterId(), "c");
    EXPECT_EQ(world.story->state().stepIndex(), 1) << "the step never completes";
    // Chapters that were queued stay promised in their order, including the one whose event has
    // already ended. The inline one was never queued and is not in the list.
    EXPECT_EQ(world.story->promisedChapters(), (std::vector<std::string>{"c", "later", "queued_meanwhile"}));
    ASSERT_TRUE(world.saves->last);
    EXPECT_EQ(world.saves->last->stepIndex, 1);
    // The chapter counts as unfinished on purpose: that is what brings the restart back to the
    // same resting step instead of on to the next chapter.
    EXPECT_FALSE(world.saves->last->isFinished);

    world.Restart();
    EXPECT_EQ(world.story->state().stepIndex(), 1) << "it rests on the same step after a restart";
    EXPECT_FALSE(world.story->isChapterRunning());
    EXPECT_FALSE(world.Started("later_0"));
    EXPECT_FALSE(world.Completed("c_1"));
}

} // namespace
