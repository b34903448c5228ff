/*
 * Runs the player's progress service through whole chores: paying, completing, granting rewards,
 * switching days and opening windows. ProgressWorld supplies the service with a wallet, a flask, a
 * story and recorders for grants, windows and messages, and Start puts it at a saved position.
 * Completing a chore has two halves: the position and the grants change at once, while the
 * completion message waits until the rewards, and at the end of a day its window, are done. Tests
 * therefore check the first half straight away, then call FinishAll or CloseFor and step a few
 * frames for the second.
 */
#include "progress/level/ProgressWorld.h"

#include "progress/days/ComingSoonWindowData.h"
#include "progress/days/DayCompletedWindowData.h"
#include "progress/days/IntroComicsWindowData.h"
#include "rewards/currency/CoinsSpentAnalyticMessage.h"
#include "support/LogLines.h"

#include <gtest/gtest.h>

#include <limits>

namespace progresstest {
namespace {

using Analytics::AnalyticMessages::Global::CoinsSpentAnalyticMessage;
using Progress::ChoresWindowData;
using Progress::ComingSoonWindowData;
using Progress::DayCompletedWindowData;

// Pays the current coin chore and completes it.
task::Task<void> PayAndComplete(ProgressWorld& world) {
    // Adds exactly the price, so after tryPass none of these coins are left over.
    world.wallet->coins.Add(world.progress->currentChorePrice(), "test");
    EXPECT_TRUE(world.progress->dayChoreRequirementData()->tryPass());
    return world.progress->CompleteChore();
}

// Builds a save with no completed chores. An override of 0 stands for none, and the chore then
// keeps the price from its data.
PlayerProgressService::SaveData At(const char* dayId, int day, int choreIndex, int priceOverride = 0) {
    PlayerProgressService::SaveData save;
    save.currentDayId = dayId;
    save.currentDay = day;
    save.currentChoreIndex = choreIndex;
    save.currentChorePriceOverride = priceOverride;
    return save;
}

TEST(Chores, CompletingAChoreMovesToTheNextAndAnnouncesItAfterItsRewards) {
    ProgressWorld world;
    // Kept in a variable so that its end can be checked after the rewards are finished.
    auto completion = PayAndComplete(world);

    EXPECT_EQ(world.position().currentChoreIndex(), 1);
    EXPECT_EQ(world.position().currentDay(), 1);
    // A chore's id is its day id and its index from 0, so this is the first chore of day_1.
    EXPECT_TRUE(world.progress->IsChoreCompleted("day_1_0"));
    ASSERT_EQ(world.completed.size(), 1u);
    EXPECT_EQ(world.completed[0].missionIndex, 0);
    ASSERT_EQ(world.started.size(), 1u);
    EXPECT_EQ(world.started[0].missionIndex, 1);
    // Every chore ends with its experience.
    ASSERT_EQ(world.grants->granted.size(), 1u);
    EXPECT_EQ(world.grants->granted[0], (std::vector<PendingRewardData>{{"GemCurrency1", 3, ERewardType::GemCurrency},
                                                                        {"xp", 10, ERewardType::Xp}}));
    EXPECT_EQ(world.grants->enqueued, std::vector<bool>{true});
    EXPECT_TRUE(world.choresCompleted.empty()) << "announced before the rewards were presented";

    world.grants->FinishAll();
    // The waiting task resumes on the loop, so frames must pass before the announcement is made.
    world.Frame(2);
    EXPECT_TRUE(completion.IsCompleted());
    EXPECT_EQ(world.choresCompleted, std::vector<std::string>{"day_1_0"});
    EXPECT_TRUE(world.windows->Opened<DayCompletedWindowData>().empty());
}

TEST(Chores, TheLastChoreOfADaySwitchesTheDayAndPresentsTheDayCompleted) {
    ProgressWorld world;
    // day_1 has three chores, so index 2 is the last one.
    world.Start(At("day_1", 1, 2));
    std::vector<std::string> dayIdSeenAtDaySwitch;
    auto watch = world.position().currentDayRx().AsObservable().Subscribe(
        [&](const int32_t&) { dayIdSeenAtDaySwitch.push_back(world.position().currentDayId()); });

    auto completion = PayAndComplete(world);
    EXPECT_EQ(world.position().currentDay(), 2);
    EXPECT_EQ(world.position().currentDayId(), "day_2");
    EXPECT_EQ(world.position().currentChoreIndex(), 0);
    // The first entry comes from subscribing, which delivers the current value. The second comes
    // from the switch and still reads day_1, so code that listens to the day number can't yet rely
    // on the new day's id.
    EXPECT_EQ(dayIdSeenAtDaySwitch, (std::vector<std::string>{"day_1", "day_1"})) << "the day number changes first";
    // The completed chore is reported under the old day and the next one under the new day,
    // although both messages belong to one call.
    EXPECT_EQ(world.completed.at(0).day, 1);
    EXPECT_EQ(world.started.at(0).day, 2);
    EXPECT_EQ(world.story->chapters, std::vector<std::string>{"ch_a"});
    ASSERT_EQ(world.grants->granted.size(), 1u);
    EXPECT_EQ(world.grants->granted[0], (std::vector<PendingRewardData>{{"Room_2", 1, ERewardType::RoomUnlock},
                                                                        {"xp", 10, ERewardType::Xp}}));
    world.grants->FinishAll();

    world.Frame(2);
    auto dayWindows = world.windows->Opened<DayCompletedWindowData>();
    ASSERT_EQ(dayWindows.size(), 1u);
    EXPECT_EQ(dayWindows[0]->dayNumber, 1);
    // The window is open but not closed, and the completion message has to wait for that too.
    EXPECT_TRUE(world.choresCompleted.empty());

    world.windows->CloseFor<DayCompletedWindowData>();
    world.Frame(2);
    EXPECT_EQ(world.choresCompleted, std::vector<std::string>{"day_1_2"});
    watch.Dispose();
}

// A damaged save may leave the chore index outside its day, where no chore
// could ever be paid: it goes on at the day's first chore not yet done.
TEST(Chores, AChoreIndexOutsideItsDayGoesOnAtTheFirstOpenChoreWithALine) {
    struct Case {
        int32_t saved;
        std::vector<std::string> completed;
        int32_t repaired;
    };
    // Index 3 is the first one past the end. With chores 0 and 1 done the position becomes 2. When
    // all three are done there is no open chore left, and it settles on the last, also 2.
    const Case cases[] = {
        {std::numeric_limits<int32_t>::max(), {}, 0},
        {-5, {}, 0},
        {3, {"day_1_0", "day_1_1"}, 2},
        {99, {"day_1_0", "day_1_1", "day_1_2"}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.saved);
        // The recent log lines outlive a world, so they are cleared to let each case count its own
        // single line.
        platform::Log::ClearRecent();
        ProgressWorld world;
        auto save = At("day_1", 1, c.saved);
        save.completedChores = c.completed;
        world.Start(save);
        EXPECT_EQ(world.position().currentChoreIndex(), c.repaired);
        EXPECT_EQ(testsupport::LogLinesWith("is outside the 3 chores of day 'day_1'; it goes on at chore"), 1);
        EXPECT_GT(world.progress->currentChorePrice(), 0) << "the chore can be paid";
    }
}

TEST(Chores, TheLargestDayNumberStaysWhenTheDaySwitches) {
    ProgressWorld world;
    // The day's last chore with the day number already at its limit: one more would overflow a
    // signed integer. The day id still moves on, so the story continues while the number stands.
    world.Start(At("day_1", std::numeric_limits<int32_t>::max(), 2));
    auto completion = PayAndComplete(world);
    EXPECT_EQ(world.position().currentDayId(), "day_2");
    EXPECT_EQ(world.position().currentDay(), std::numeric_limits<int32_t>::max());
    EXPECT_EQ(testsupport::LogLinesWith("cannot go further; it stays"), 1);
    world.grants->FinishAll();
    world.Frame(2);
}

TEST(Chores, ACompletedChoreIsNotCompletedAgain) {
    auto record = At("day_1", 1, 0);
    record.completedChores = std::vector<std::string>{"day_1_0"};
    ProgressWorld world;
    world.Start(record);
    // Earlier tests may have logged the same line, so the count before the call is the base and
    // one more is expected.
    const int before = testsupport::LogLinesWith("Attempt co complete a completed Chore. day_1_0");

    (void)world.progress->CompleteChore();
    world.Frame(2);
    EXPECT_EQ(testsupport::LogLinesWith("Attempt co complete a completed Chore. day_1_0"), before + 1);
    // Index 0 lies inside its day, so loading leaves it alone even though the chore is done. The
    // repair of the position is for indices outside the day.
    EXPECT_EQ(world.position().currentChoreIndex(), 0);
    EXPECT_TRUE(world.completed.empty());
    EXPECT_TRUE(world.grants->granted.empty());
    EXPECT_TRUE(world.choresCompleted.empty());
}

TEST(Chores, CoinChoreIsFulfilledByThePromisedCoinsAndPaidOnPass) {
    ProgressWorld world;
    std::vector<CoinsSpentAnalyticMessage> spent;
    auto watch = world.broker.Receive<CoinsSpentAnalyticMessage>().Subscribe([&](const auto& m) { spent.push_back(m); });

    // The first chore costs 500. One coin less must not fulfil it, and promised coins count
    // towards it in full.
    world.wallet->coins.AddPromised(499, "test");
    EXPECT_FALSE(world.progress->isChoreFulfilledRx().Value());
    EXPECT_EQ(world.progress->dayChoreRequirementData()->progressRx().Value(), 499);
    EXPECT_EQ(world.progress->dayChoreRequirementData()->goal(), 500);
    world.wallet->coins.AddPromised(1, "test");
    EXPECT_TRUE(world.progress->isChoreFulfilledRx().Value());

    EXPECT_TRUE(world.progress->dayChoreRequirementData()->tryPass());
    ASSERT_EQ(spent.size(), 1u);
    EXPECT_EQ(spent[0].count(), 500);
    EXPECT_EQ(spent[0].source(), "ChoreCompletion");
    // Passing spent all 500 coins, so the same chore is open again until it is completed or more
    // coins come in.
    EXPECT_FALSE(world.progress->isChoreFulfilledRx().Value());
    EXPECT_FALSE(world.progress->dayChoreRequirementData()->tryPass()) << "nothing left to pay with";
    watch.Dispose();
}

TEST(Chores, FlaskChoreIsFulfilledFromItsStageOrByABrokenFlask) {
    struct Case {
        uint8_t stage;
        int breaks;
        bool fulfilled;
    };
    // The chore asks for stage 2. Higher stages pass as well, and one broken flask is enough even
    // at stage 0.
    const Case cases[] = {{0, 0, false}, {1, 0, false}, {2, 0, true}, {3, 0, true}, {0, 1, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "stage " << int(c.stage) << " breaks " << c.breaks);
        ProgressWorld world;
        // The flask is set before Start, so the chore has to read its state on loading and can't
        // depend on a change that comes later.
        world.flask->breaks = c.breaks;
        world.flask->stage.SetValue(c.stage);
        world.Start(At("day_1", 1, 1));
        EXPECT_EQ(world.progress->isChoreFulfilledRx().Value(), c.fulfilled);
        // Progress is the raw stage and isn't cut at the goal: stage 3 shows 3 against a price of
        // 2.
        EXPECT_EQ(world.progress->dayChoreRequirementData()->progressRx().Value(), c.stage);
        EXPECT_EQ(world.progress->currentChorePrice(), 2);
    }
}

TEST(Chores, WithoutAFlaskTheFlaskChoreIsNeverMet) {
    ProgressWorld world;
    // Built by hand because the world's own service has a flask. The other parts are shared with
    // the world, and LoadSave comes before Initialize.
    auto progress = std::make_shared<PlayerProgressService>(world.staticData, world.windows, world.grants, world.wallet,
                                                            nullptr, world.story, world.queue, &world.broker);
    progress->LoadSave(At("day_1", 1, 1), 1);
    progress->Initialize();
    EXPECT_FALSE(progress->isChoreFulfilledRx().Value());
    EXPECT_FALSE(progress->dayChoreRequirementData()->tryPass());
}

TEST(Chores, PriceRuleAppliesFromTheNextSwitch) {
    struct Case {
        const char* name;
        // The position before the chore that is checked, since a rule reaches the price when the
        // next chore begins. Starting at index 1 therefore tests the coin chore at index 2, whose
        // price of 300 is doubled to 600.
        PlayerProgressService::SaveData from;
        std::function<int(int)> rule;
        int price;
        int priceOverride;
        float multiplier;
        bool multiplierAsked;
    };
    const Case cases[] = {
        {"a doubled coin chore", At("day_1", 1, 1), [](int p) { return p * 2; }, 600, 600, 2.0f, true},
        {"a flask chore keeps its stage", At("day_1", 1, 0), [](int p) { return p * 2; }, 2, 0, 1.0f, false},
        {"a rule that changes nothing", At("day_1", 1, 1), [](int p) { return p; }, 300, 0, 1.0f, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ProgressWorld world;
        // Stage 3 meets the flask chore, so the cases that start there can complete it.
        world.flask->stage.SetValue(3);
        world.Start(c.from);
        bool asked = false;
        // Registered after Start, so the chore in progress keeps its price. The multiplier
        // callback records whether it ran: it should be asked just when the rule really changed a
        // price.
        world.progress->RegisterChorePrice(c.rule, [&asked] {
            asked = true;
            return 2.0f;
        });
        // Tells the two kinds of chore apart by price: the flask chore has 2, its stage, while the
        // coin chore starts at 500. Paying coins for a flask chore would make no sense, so that
        // one is completed directly.
        if (world.progress->currentChorePrice() > 3)
            (void)PayAndComplete(world);
        else
            (void)world.progress->CompleteChore();

        EXPECT_EQ(world.progress->currentChorePrice(), c.price);
        // 0 means that no override is stored, which is also what a rule that returns the same
        // price must leave behind.
        EXPECT_EQ(world.progress->GetSave()->currentChorePriceOverride, c.priceOverride);
        EXPECT_EQ(world.progress->GetSave()->currentChorePriceMultiplier, c.multiplier);
        EXPECT_EQ(world.started.back().priceMultiplier, c.multiplier);
        EXPECT_EQ(asked, c.multiplierAsked);
    }
}

TEST(Chores, ASavedPriceOverrideOutlivesTheRuleAcrossARestart) {
    ProgressWorld world;
    // No rule is registered in this world. The chore's own price is 300, so the 600 can come from
    // the save alone.
    world.Start(At("day_1", 1, 2, 600));
    EXPECT_EQ(world.progress->currentChorePrice(), 600);
    EXPECT_EQ(world.progress->dayChoreRequirementData()->goal(), 600);

    struct Case {
        int coins;
        bool enough;
    };
    for (const auto& c : {Case{600, true}, Case{601, true}, Case{599, false}}) {
        int price = 0;
        EXPECT_EQ(world.progress->IsEnoughCoins(c.coins), c.enough) << c.coins;
        // The second form also reports the price, and does so when the coins fall short: with 599
        // it answers false and still writes 600.
        EXPECT_EQ(world.progress->IsEnoughCoins(c.coins, price), c.enough) << c.coins;
        EXPECT_EQ(price, 600);
    }
}

TEST(Chores, TheLastStoryDayOffersTheComingSoonWindow) {
    ProgressWorld world;
    world.progress->ShowDayProgress();
    auto chores = world.windows->Opened<ChoresWindowData>();
    ASSERT_EQ(chores.size(), 1u);
    EXPECT_EQ(chores[0]->dayProgressData.id, "day_1");
    // The window gets the service's own requirement object, so it shows live progress and not a
    // copy.
    EXPECT_EQ(chores[0]->choreRequirementData, world.progress->dayChoreRequirementData());
    EXPECT_FALSE(world.progress->isComingSoonActive());

    // Completing this chore ends day_2 and leads to day_3, where the coming-soon state begins.
    world.Start(At("day_2", 2, 0));
    (void)PayAndComplete(world);
    EXPECT_EQ(world.position().currentDayId(), "day_3");
    EXPECT_TRUE(world.progress->isComingSoonActive());
    // The same call that opened the chores window on day_1 now opens the other one.
    world.progress->ShowDayProgress();
    EXPECT_EQ(world.windows->Opened<ComingSoonWindowData>().size(), 1u);
}

TEST(Chores, TheIntroCompletesWhenItsWindowCloses) {
    ProgressWorld world;
    int completions = 0;
    auto watch = world.progress->onIntroCompleted().Subscribe([&](const rx::Unit&) { ++completions; });
    (void)world.progress->ShowIntro();
    EXPECT_TRUE(world.windows->IsOpen<Progress::IntroComicsWindowData>());
    EXPECT_EQ(completions, 0);
    world.windows->CloseFor<Progress::IntroComicsWindowData>();
    // No frame is stepped after closing, so the completion has to arrive within the close itself,
    // and once.
    EXPECT_EQ(completions, 1);
    watch.Dispose();
}

} // namespace
} // namespace progresstest
