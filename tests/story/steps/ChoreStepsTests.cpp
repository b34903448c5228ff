/*
 * Runs small chapters made of chore, coin, flask and unlock steps and checks when each step ends.
 * A test writes the chapter as JSON, sets the state it needs in StepsWorld before Run, and then
 * changes progress, coins or flask, or lets time pass with Frame and Seconds. The chapter is named
 * c and its steps are c_0, c_1 and so on, the names that Started and Completed take. Where a check
 * follows a change without a frame, the step has to react within that call.
 */
#include "StepsWorld.h"

#include "story/steps/chores/ChoreStepsData.h"

#include <gtest/gtest.h>

using namespace stepstest;
using Orchardy::Scripts::Story::StepControllers::Data::ChoreStepData;
using Orchardy::Scripts::Story::StepControllers::Data::PotUnlockStepData;

namespace {

// Each chapter ends on a held base step so the step under test is the one that decides.
std::string Then(const std::string& step) { return step + R"(, {"type": "BaseStep"})"; }

TEST(ChoreStepsRecords, FieldsAndDefaultsAsChapterFilesWriteThem) {
    StepsWorld world;
    // Keys match whatever their case, so POTSKIN fills potSkin. The second and fourth records
    // leave fields out to show the defaults.
    world.LoadSteps(R"({"type": "ChoreStep", "expectedDayId": "day_3", "expectedChoreIndex": 12},
                       {"type": "ChoreStep"},
                       {"type": "PotUnlockStep", "potIndex": 2, "POTSKIN": "copper", "delay": 1},
                       {"type": "PotUnlockStep", "delay": 0.25})");
    const auto& steps = world.chapters->chapters.at("c").steps;
    auto chore = std::dynamic_pointer_cast<const ChoreStepData>(steps[0]);
    ASSERT_NE(chore, nullptr);
    EXPECT_EQ(chore->fullChoreId(), "day_3_12") << "day id, an underscore, the index in decimal";
    // With no day and no index the id is an empty string, the underscore and 0.
    EXPECT_EQ(std::dynamic_pointer_cast<const ChoreStepData>(steps[1])->fullChoreId(), "_0");
    auto pot = std::dynamic_pointer_cast<const PotUnlockStepData>(steps[2]);
    ASSERT_NE(pot, nullptr);
    EXPECT_EQ(pot->potIndex, 2);
    EXPECT_EQ(pot->potSkin, "copper");
    EXPECT_FLOAT_EQ(pot->delay, 1.0f) << "whole seconds are written without a point";
    EXPECT_FLOAT_EQ(std::dynamic_pointer_cast<const PotUnlockStepData>(steps[3])->delay, 0.25f);
}

TEST(ChoreStep, AChoreAlreadyDoneEndsAtOnceWithAnInformationLine) {
    LogLines log;
    StepsWorld world;
    // Putting the id into the set records the chore as done without announcing it, so the step has
    // to look at the set when it starts; waiting for an announcement would never end.
    world.progress->completed.insert("day_1_2");
    world.LoadSteps(Then(R"({"type": "ChoreStep", "expectedDayId": "day_1", "expectedChoreIndex": 2})"));
    world.Run();
    EXPECT_TRUE(world.Completed("c_0"));
    EXPECT_TRUE(log.Contains(platform::LogLevel::Info, "DayChoreStepController: Chore already completed: day_1_2"));
}

TEST(ChoreStep, WaitsForItsOwnChoreAndIgnoresOthers) {
    StepsWorld world;
    world.LoadSteps(Then(R"({"type": "ChoreStep", "expectedDayId": "day_1", "expectedChoreIndex": 1})"));
    world.Run();
    // Three near misses: another index, another day, and an id that begins with day_1_1 but goes
    // on. The last one fails a step that compares prefixes instead of whole ids.
    world.progress->Complete("day_1_0");
    world.progress->Complete("day_2_1");
    world.progress->Complete("day_1_10");
    world.Frame(5);
    EXPECT_FALSE(world.Completed("c_0"));
    world.progress->Complete("day_1_1");
    EXPECT_TRUE(world.Completed("c_0"));
    EXPECT_TRUE(world.Started("c_1"));
}

TEST(ChoreStep, ABrokenWaitStillEndsTheStep) {
    LogLines log;
    StepsWorld world;
    world.LoadSteps(Then(R"({"type": "ChoreStep", "expectedDayId": "day_1"})"));
    world.Run();
    // An error ends the stream, so no completion can follow it. The step logs it and counts as
    // completed, since waiting on would block the chapter for good.
    world.progress->choreCompleted.OnError(std::make_exception_ptr(std::runtime_error("progress broke")));
    EXPECT_TRUE(world.Completed("c_0"));
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "DayChoreStepController: Error while waiting for completion: day_1_0"));
}

// The chore is paid while the chapter holds the queue: its presentation (and
// with it the completion the step waits for) is queued behind the chapter.
TEST(ChoreStep, AChorePaidBehindTheRunningChapterFailsTheStepFreesTheQueueAndResumesThere) {
    LogLines log;
    StepsWorld world;
    world.LoadSteps(Then(R"({"type": "BaseStep"}, {"type": "ChoreStep", "expectedDayId": "day_1", "expectedChoreIndex": 1})"));
    world.Run();
    ASSERT_TRUE(world.story->isChapterRunning());
    bool presented = false;
    // The chapter holds the queue, so this event cannot run before the chapter's own event ends.
    // It is also what announces the chore, so step and presentation would wait for each other
    // forever.
    auto presentation = world.queue->EnqueueEvent(Flow::Events::EGameEventType::GrantRewards, [&]() -> task::Task<void> {
        presented = true;
        world.progress->choreCompleted.OnNext("day_1_1");
        return task::CompletedTask();
    });
    // The chore is now done but not announced, which is the state the step has to detect by
    // itself.
    world.progress->completed.insert("day_1_1");
    world.Frame(4);
    EXPECT_FALSE(world.story->isChapterRunning()) << "the chapter's event ended";
    EXPECT_TRUE(presented) << "the queue moved on to the chore's presentation";
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "ChoreStep c_1: chore 'day_1_1' was completed"));
    // Giving up is not completing: the saved index stays at 1, so the chapter comes back to this
    // step and does not skip it.
    EXPECT_FALSE(world.Completed("c_1"));
    ASSERT_TRUE(world.saves->last) << "the failure is saved at once";
    EXPECT_EQ(world.saves->last->stepIndex, 1);
    EXPECT_FALSE(world.saves->last->isFinished);

    // Takes up the story from the saved record. The chore is still in the completed set, so this
    // time the step ends at once and the next one starts.
    world.Restart();
    EXPECT_TRUE(world.Completed("c_1")) << "resumed at the chore step, which finds its chore done";
    EXPECT_TRUE(world.Started("c_2"));
}

// A chore without a presentation completes in the same call: no failure.
TEST(ChoreStep, AChoreCompletedAtOnceEndsTheStepWithoutAFailure) {
    LogLines log;
    StepsWorld world;
    world.LoadSteps(Then(R"({"type": "ChoreStep", "expectedDayId": "day_1"})"));
    world.Run();
    // Complete announces the chore in the same call, so the step ends before it can see a chore
    // that is done but unannounced.
    world.progress->Complete("day_1_0");
    // The same four frames in which the test above sees the failure.
    world.Frame(4);
    EXPECT_TRUE(world.Completed("c_0"));
    EXPECT_FALSE(log.Contains(platform::LogLevel::Error, "ChoreStep c_0"));
}

TEST(ChoreEnoughCoinsWaiter, ADoneChoreEndsAtOnceWithoutLookingAtCoins) {
    StepsWorld world;
    // Done before the start, so the step ends before asking for any price; coinChecks notes each
    // amount asked about and must stay empty.
    world.progress->completed.insert("day_1_0");
    world.LoadSteps(Then(R"({"type": "ChoreEnoughCoinsWaiter", "expectedDayId": "day_1"})"));
    world.Run();
    EXPECT_TRUE(world.Completed("c_0"));
    EXPECT_TRUE(world.progress->coinChecks.empty());
}

TEST(ChoreEnoughCoinsWaiter, CoinsAlreadyEnoughAtTheStartEndIt) {
    StepsWorld world;
    // 150 covers the price of 100, so the first check, made at the start, is also the only one.
    world.currency->coinStorage().Add(150, "test");
    world.LoadSteps(Then(R"({"type": "ChoreEnoughCoinsWaiter", "expectedDayId": "day_1"})"));
    world.Run();
    EXPECT_TRUE(world.Completed("c_0"));
    EXPECT_EQ(world.progress->coinChecks, (std::vector<int>{150}));
}

// The price asked is that of the current chore (100 here), not one looked up
// by the day and index the step names; and only coins that have landed count.
TEST(ChoreEnoughCoinsWaiter, EndsOnTheFirstShownAmountThatPaysTheCurrentChore) {
    StepsWorld world;
    // 60 short of the price, so the check at the start fails and the step begins to wait.
    world.currency->coinStorage().Add(40, "test");
    world.LoadSteps(Then(R"({"type": "ChoreEnoughCoinsWaiter", "expectedDayId": "day_9", "expectedChoreIndex": 4})"));
    world.Run();
    auto& coins = world.currency->coinStorage();
    // 40 + 80 would be enough, but promised coins are not in the shown amount yet, and they cause
    // no check either.
    coins.AddPromised(80, "order");
    world.Frame(3);
    EXPECT_FALSE(world.Completed("c_0")) << "promised coins still flying do not count";
    coins.AddToBalance(50);
    EXPECT_FALSE(world.Completed("c_0")) << "90 shown";
    coins.AddToBalance(30);
    EXPECT_TRUE(world.Completed("c_0")) << "120 shown";
    // One check at the start and one per landing: 40, 40 + 50 = 90, 90 + 30 = 120. A check on the
    // promise would add a fourth entry.
    EXPECT_EQ(world.progress->coinChecks, (std::vector<int>{40, 90, 120}));
    EXPECT_FALSE(world.progress->completed.count("day_9_4")) << "the step neither spends nor completes";
    EXPECT_EQ(coins.amount(), 120);
}

TEST(ChoreFlaskWaiter, EndsOnceTheFlaskReachesTheStage) {
    struct Case {
        int wanted;
        uint8_t before;
        bool endsAtOnce;
    };
    // Reached means at or above the wanted stage: 3 passes for 2, as does 2 itself, while 1 has to
    // wait. Stage 255 is never reached here, so the case only shows that the step keeps waiting.
    for (const Case& c : {Case{0, 0, true}, Case{2, 3, true}, Case{2, 2, true}, Case{2, 1, false}, Case{255, 3, false}}) {
        SCOPED_TRACE("stage " + std::to_string(c.wanted) + " with the flask at " + std::to_string(c.before));
        StepsWorld world;
        world.flask->stage.SetValue(c.before);
        world.LoadSteps(Then(R"({"type": "ChoreFlaskWaiter", "stage": )" + std::to_string(c.wanted) + "}"));
        world.Run();
        EXPECT_EQ(world.Completed("c_0"), c.endsAtOnce);
        // Goes on only with cases that are still waiting for a stage the test then sets.
        if (c.endsAtOnce || c.wanted > 3) continue;
        world.flask->stage.SetValue(static_cast<uint8_t>(c.wanted));
        EXPECT_TRUE(world.Completed("c_0"));
    }
}

TEST(ToolUnlockSteps, ReadyTheToolAndGiveItsAnimationOneAndAHalfSeconds) {
    struct Case {
        const char* type;
        const char* logged;
        bool alreadyReady;
    };
    for (const Case& c : {Case{"FlaskToolUnlockStep", "flask", false}, Case{"FlaskToolUnlockStep", "flask", true},
                          Case{"MortarToolUnlockStep", "mortar", false}}) {
        SCOPED_TRACE(std::string(c.type) + (c.alreadyReady ? " already ready" : ""));
        StepsWorld world;
        // Set directly, which leaves no entry in the log; the single entry expected below
        // therefore comes from the step.
        if (c.alreadyReady) world.inventory->flask.SetValue(EToolLockState::ReadyToUnlock);
        world.LoadSteps(Then(std::string(R"({"type": ")") + c.type + R"("})"));
        world.Run();
        EXPECT_EQ(world.inventory->log, (std::vector<std::string>{c.logged})) << "set again even when already so";
        // The name is wrapped in a std::string because comparing two char pointers would compare
        // addresses, not text.
        EXPECT_EQ(std::string(c.logged) == "flask" ? world.inventory->flask.Value() : world.inventory->mortar.Value(),
                  EToolLockState::ReadyToUnlock);
        // The bounds sit around 1.5 s: still running at 1.4, over at 1.4 + 0.15 = 1.55.
        world.Seconds(1.4);
        EXPECT_FALSE(world.Completed("c_0"));
        world.Seconds(0.15);
        EXPECT_TRUE(world.Completed("c_0"));
    }
}

TEST(PotUnlockStep, SelectsDressesAndReadiesThePotAfterItsDelayThenWaitsForTheAnimation) {
    // The order is part of the check: the pot is selected, then gets its skin, then its lock
    // state, which is logged as the enum's number.
    const std::vector<std::string> touched{"select 3", "skin 3 copper",
                                           "lock 3 " + std::to_string(static_cast<int>(EToolLockState::ReadyToUnlock))};
    {
        SCOPED_TRACE("no delay");
        StepsWorld world;
        world.LoadSteps(Then(R"({"type": "PotUnlockStep", "potIndex": 3, "potSkin": "copper"})"));
        world.Run();
        EXPECT_EQ(world.inventory->log, touched) << "in this order, without waiting";
        world.Seconds(1.4);
        EXPECT_FALSE(world.Completed("c_0"));
        world.Seconds(0.15);
        EXPECT_TRUE(world.Completed("c_0"));
    }
    {
        SCOPED_TRACE("half a second of delay");
        StepsWorld world;
        world.LoadSteps(Then(R"({"type": "PotUnlockStep", "potIndex": 3, "potSkin": "copper", "delay": 0.5})"));
        world.Run();
        world.Seconds(0.4);
        EXPECT_TRUE(world.inventory->log.empty());
        world.Seconds(0.15);
        EXPECT_EQ(world.inventory->log, touched);
        // The animation time starts after the delay, so the step ends at 0.5 + 1.5 = 2 s. So far
        // 0.55 s have passed; 1.4 more make 1.95, still short, and the last 0.15 make 2.1.
        world.Seconds(1.4);
        EXPECT_FALSE(world.Completed("c_0"));
        world.Seconds(0.15);
        EXPECT_TRUE(world.Completed("c_0"));
    }
}

} // namespace
