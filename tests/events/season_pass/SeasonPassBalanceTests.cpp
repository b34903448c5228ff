/*
 * Feeds small JSON balances to the Season Pass config code and checks what comes out. Text is
 * parsed to JSON, converted to SeasonPassBalanceData and then either checked by
 * SeasonPassBalance::Problems or laid out by SeasonPassConfigRepository as levels and day groups.
 * One test runs the whole chain through a fake remote config that goes from Loading to Loaded. The
 * tests start from the same valid JSON and change a fresh copy, so an expected result depends on
 * the edit made beside it and on nothing left by another case.
 */
#include "events/season_pass/SeasonPassBalance.h"
#include "shop/ShopTestFakes.h"
#include "support/LogLines.h"

#include "core/time/TimerTestFixture.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using namespace Orchardy::Scripts::Events::SeasonPass;
using Orchardy::Scripts::Core::DateTime;

namespace {

// A small balance that breaks no rule: three offers with one reward each, a first level at 0
// points, a second above 0, and a repeatable task. Daily tasks and endless levels are left out,
// which is allowed. The cases below count on this text staying valid, since an extra problem here
// would show up in every expected list.
const char* kValid = R"({
  "vipOffer": {"skuBase": "v", "rewards": [{"id": "GemCurrency1", "type": "GemCurrency"}]},
  "deluxeOffer": {"skuBase": "d", "rewards": [{"id": "GemCurrency1", "type": "GemCurrency"}]},
  "vipToDeluxeOffer": {"skuBase": "vd", "rewards": [{"id": "GemCurrency1", "type": "GemCurrency"}]},
  "levels": [{"points": 0}, {"points": 100, "freeRewards": [{"id": "A", "type": "General"}]}],
  "repeatableTask": {"goal": 10, "rewardPoints": 5}
})";

// Parses again on each call, so the caller may edit the result freely.
nlohmann::json Valid() { return nlohmann::json::parse(kValid); }

// Goes through the same typed conversion as a real balance. A null row or a missing member must
// therefore survive the conversion and be reported as a problem, not thrown as an exception.
std::vector<std::string> ProblemsOf(const nlohmann::json& j) {
    const auto data = j.get<SeasonPassBalanceData>();
    return SeasonPassBalance::Problems(&data);
}

} // namespace

// A table of edits, each with the full list of messages it must cause. Rows and tasks are numbered
// from 1 in the messages, so the entry at index 1 of the levels is reported as level 2. A first
// level may stand at 0 points, while a later level or an endless step at 0 is a problem.
TEST(SeasonPassBalance, EachBrokenRuleNamesItsProblem) {
    struct Case {
        const char* name;
        // Changes the valid JSON in place. An empty body stands for the balance as it is.
        std::function<void(nlohmann::json&)> edit;
        // Compared as a whole, so the order and the number of messages count too. Empty means that
        // the edit is allowed, as for an endless list with no steps.
        std::vector<std::string> problems;
    };
    // Captured by reference in several edits, so it has to be declared before the table and live
    // until the loop has run them.
    const nlohmann::json reward = {{"id", "A"}, {"type", "General"}};
    const std::vector<Case> cases = {
        {"valid", [](nlohmann::json&) {}, {}},
        {"negative hours", [](nlohmann::json& j) { j["minHoursToJoin"] = -1; }, {"minHoursToJoin cannot be negative"}},
        {"negative deluxe points", [](nlohmann::json& j) { j["deluxePurchasePoints"] = -5; },
         {"deluxePurchasePoints cannot be negative"}},
        {"multiplier below 1", [](nlohmann::json& j) { j["deluxePointsMultiplier"] = 0.5; }, {"deluxePointsMultiplier must be 1 or more"}},
        {"offer missing", [](nlohmann::json& j) { j.erase("vipOffer"); }, {"vipOffer: no skuBase"}},
        {"offer null", [](nlohmann::json& j) { j["deluxeOffer"] = nullptr; }, {"deluxeOffer: no skuBase"}},
        {"offer blank sku", [](nlohmann::json& j) { j["vipToDeluxeOffer"]["skuBase"] = "  "; }, {"vipToDeluxeOffer: no skuBase"}},
        {"offer two rewards", [&](nlohmann::json& j) { j["vipOffer"]["rewards"].push_back(reward); },
         {"vipOffer: exactly one reward, the offer window shows nothing else"}},
        {"offer blank reward id", [](nlohmann::json& j) { j["vipOffer"]["rewards"][0]["id"] = " "; },
         {"vipOffer: exactly one reward, the offer window shows nothing else"}},
        {"no levels", [](nlohmann::json& j) { j["levels"] = nlohmann::json::array(); }, {"No levels"}},
        {"levels missing", [](nlohmann::json& j) { j.erase("levels"); }, {"No levels"}},
        {"empty level row", [](nlohmann::json& j) { j["levels"][1] = nullptr; }, {"level 2: empty row"}},
        {"second level at 0", [](nlohmann::json& j) { j["levels"][1]["points"] = 0; }, {"level 2: points must be above 0"}},
        {"first level negative", [](nlohmann::json& j) { j["levels"][0]["points"] = -1; }, {"level 1: points must be above 0"}},
        {"three free rewards", [&](nlohmann::json& j) { j["levels"][1]["freeRewards"] = {reward, reward, reward}; },
         {"level 2: free rewards: 3, must be 0 to 2"}},
        {"blank premium id", [](nlohmann::json& j) { j["levels"][0]["premiumRewards"] = {{{"id", ""}, {"type", "General"}}}; },
         {"level 1: premium rewards: a reward without an id"}},
        {"three rewards, one blank", [&](nlohmann::json& j) {
             // Three entries break the limit of two, and the last one has a blank id. Both
             // problems are listed, the count first, so one does not hide the other. The missing
             // type in the last entry adds no message.
             j["levels"][0]["freeRewards"] = {reward, reward, {{"id", ""}}};
         },
         {"level 1: free rewards: 3, must be 0 to 2", "level 1: free rewards: a reward without an id"}},
        {"endless step without rewards", [](nlohmann::json& j) { j["endlessLevels"] = {{{"points", 10}}}; },
         {"endless step 1: rewards: 0, must be 1 to 2"}},
        {"endless step at 0", [&](nlohmann::json& j) { j["endlessLevels"] = {{{"points", 0}, {"rewards", {reward}}}}; },
         {"endless step 1: points must be above 0"}},
        {"endless step null", [](nlohmann::json& j) { j["endlessLevels"] = {nullptr}; }, {"endless step 1: empty row"}},
        {"empty endless list", [](nlohmann::json& j) { j["endlessLevels"] = nlohmann::json::array(); }, {}},
        {"repeatable missing", [](nlohmann::json& j) { j.erase("repeatableTask"); },
         {"repeatableTask: goal must be above 0, rewardPoints cannot be negative"}},
        {"repeatable goal 0", [](nlohmann::json& j) { j["repeatableTask"]["goal"] = 0; },
         {"repeatableTask: goal must be above 0, rewardPoints cannot be negative"}},
        {"daily group null", [](nlohmann::json& j) { j["dailyTasks"] = {nullptr}; }, {"dailyTasks: empty group"}},
        {"two coin groups", [](nlohmann::json& j) {
             // The name EarnCoins and the number 0 are the same type, so these two groups collide
             // although their JSON differs. Duplicates have to be looked for after the conversion.
             j["dailyTasks"] = {{{"type", "EarnCoins"}, {"tasks", {{{"goal", 1}}}}}, {{"type", 0}, {"tasks", {{{"goal", 1}}}}}};
         },
         {"dailyTasks: more than one group of EarnCoins"}},
        {"merge group", [](nlohmann::json& j) {
             // MakeMerges and 2 are the same type again. Each group is refused by itself, which
             // gives two equal messages, and the pair is then reported once more as a duplicate:
             // three problems in all.
             j["dailyTasks"] = {{{"type", "MakeMerges"}, {"tasks", {{{"goal", 1}}}}}, {{"type", 2}, {"tasks", {{{"goal", 1}}}}}};
         },
         {"dailyTasks: MakeMerges is the repeatable task, it cannot be a daily group",
          "dailyTasks: MakeMerges is the repeatable task, it cannot be a daily group",
          "dailyTasks: more than one group of MakeMerges"}},
        {"group without tasks", [](nlohmann::json& j) { j["dailyTasks"] = {{{"type", "CompleteOrders"}}}; },
         {"dailyTasks: CompleteOrders has no tasks"}},
        {"bad daily task", [](nlohmann::json& j) {
             // Type 1 is CompleteOrders, and messages use the name whichever way the type was
             // written. Task 1 passes with a goal of 3 and no rewardPoints, task 2 is null, and
             // task 3 has a good goal but -1 points. The numbers 2 and 3 show that a good task
             // still counts in the numbering.
             j["dailyTasks"] = {{{"type", 1}, {"tasks", {{{"goal", 3}}, nullptr, {{"goal", 2}, {"rewardPoints", -1}}}}}};
         },
         {"dailyTasks: CompleteOrders task 2: goal must be above 0, rewardPoints cannot be negative",
          "dailyTasks: CompleteOrders task 3: goal must be above 0, rewardPoints cannot be negative"}},
    };
    for (const auto& c : cases) {
        auto j = Valid();
        c.edit(j);
        // The case name is printed on failure, since the message lists alone may look alike: two
        // cases expect the same vipOffer text.
        EXPECT_EQ(ProblemsOf(j), c.problems) << c.name;
    }
    // A null pointer is a legal argument and gives exactly one problem, with no further rules
    // tried on it.
    EXPECT_EQ(SeasonPassBalance::Problems(nullptr), std::vector<std::string>{"No config"});
}

// Drives the balance through loading with three bad inputs: no text, text that is no JSON, and
// JSON that breaks two rules. All three must end the same way, with no data, an empty but usable
// config and one new log line.
TEST(SeasonPassBalance, ABrokenBalanceReportsItsFirstProblemOnceAndKeepsThePassOff) {
    const std::string prefix = "RemoteConfig key 'season_pass_special_event_balance' is missing or broken: no Season Pass. ";
    struct Case {
        // Without a value the key is never set in the fake, which is a different input from a key
        // holding broken text.
        std::optional<std::string> text;
        std::string first;
    };
    // Breaks two rules at once. The negative hours are reported ahead of the empty levels, so the
    // log line must carry the hours message.
    auto twoProblems = Valid();
    twoProblems["minHoursToJoin"] = -1;
    twoProblems["levels"] = nlohmann::json::array();
    const std::vector<Case> cases = {{std::nullopt, "No config"},
                                     {std::string("{not json"), "No config"},
                                     {twoProblems.dump(), "minHoursToJoin cannot be negative"}};
    for (const auto& c : cases) {
        auto remote = std::make_shared<shoptest::RemoteConfigFake>();
        if (c.text) remote->texts[SeasonPassBalance::REMOTE_KEY] = *c.text;
        // Set before the balance is built, so that the constructor meets a config that is still
        // loading. The report has to come from the later change to Loaded.
        remote->state.SetValue(Orchardy::Scripts::Core::ELoadingState::Loading);
        SeasonPassBalance balance(remote, nullptr);
        EXPECT_EQ(balance.data(), nullptr);
        // Taken as a starting count because the first two cases expect the same line. An absolute
        // count would depend on the order of the cases.
        const int before = testsupport::LogLinesWith(prefix + c.first);
        remote->state.SetValue(Orchardy::Scripts::Core::ELoadingState::Loaded);
        EXPECT_EQ(balance.data(), nullptr);
        // The config can be asked even with no data behind it. Levels come back empty and the
        // repeatable goal is 0, so callers need no null check of their own.
        EXPECT_TRUE(balance.config().levels().empty());
        EXPECT_EQ(balance.config().repeatableTask().goal, 0);
        // In the third case the vipOffer with this SKU is itself in order. A problem anywhere in
        // the balance still gives up the SKU.
        EXPECT_FALSE(balance.OwnsSku("v"));
        EXPECT_EQ(testsupport::LogLinesWith(prefix + c.first), before + 1) << c.first;
    }
}

// Checks the two conversions that the repository makes: level steps into running totals, and each
// daily group into a regular and a bonus list.
TEST(SeasonPassBalance, TheTrackAddsUpThresholdsAndSplitsTheDayGroups) {
    auto j = Valid();
    // The points of a level are the distance from the level before it. The totals become 0, 0 +
    // 100 = 100 and 100 + 150 = 250.
    j["levels"] = {{{"points", 0}}, {{"points", 100}}, {{"points", 150}}};
    j["dailyTasks"] = {{{"type", "EarnCoins"},
                        {"tasks", {{{"goal", 5}}, {{"goal", 6}, {"isBonus", true}}, {{"goal", 7}, {"rewardPoints", 3}}}}},
                       {{"type", "CompleteOrders"}, {"tasks", {{{"goal", 2}}}}}};
    j["repeatableTask"]["isBonus"] = true;
    // The repository is built from the address of this object, so it is a named local that
    // outlives it.
    const auto data = j.get<SeasonPassBalanceData>();
    const SeasonPassConfigRepository config(&data);
    ASSERT_EQ(config.levels().size(), 3u);
    EXPECT_EQ(config.levels()[0].cumulativePoints, 0);
    EXPECT_EQ(config.levels()[1].cumulativePoints, 100);
    EXPECT_EQ(config.levels()[2].cumulativePoints, 250);
    EXPECT_EQ(config.levels()[2].level, 3);
    // The values are the position in the list, the goal, the type, the reward points and the bonus
    // flag.
    EXPECT_EQ(config.repeatableTask(), (SeasonPassTaskConfig{0, 10, ESeasonPassTaskType::MakeMerges, 5, true}));
    ASSERT_EQ(config.dailyGroups().size(), 2u);
    // The first number is the position in the group as written, before the split. Goals 5 and 7
    // keep positions 0 and 2, and the bonus task with goal 6 keeps position 1 in the other list.
    // An omitted rewardPoints reads as 0.
    EXPECT_EQ(config.dailyGroups()[0],
              (std::vector<SeasonPassTaskConfig>{{0, 5, ESeasonPassTaskType::EarnCoins, 0, false},
                                                 {2, 7, ESeasonPassTaskType::EarnCoins, 3, false}}));
    EXPECT_EQ(config.dailyBonusGroups()[0],
              (std::vector<SeasonPassTaskConfig>{{1, 6, ESeasonPassTaskType::EarnCoins, 0, true}}));
    // The bonus lists run parallel to the daily groups. A group without bonus tasks still has an
    // empty entry, so one index fits both lists.
    EXPECT_TRUE(config.dailyBonusGroups()[1].empty());
}

// The group is picked by the day of the month less one, modulo the number of groups. Month and
// year play no part.
TEST(SeasonPassBalance, TheDayGroupFollowsTheDayOfTheMonth) {
    using timetest::Utc;
    struct Case {
        DateTime date;
        size_t groups;
        size_t position;
    };
    // The 31st with two groups gives 30 % 2 = 0 and the 1st of the next month gives 0 again, so a
    // group can come up two days running. With three groups, the 29th gives 28 % 3 = 1, and the
    // 3rd gives 2 even at 23:00.
    const std::vector<Case> cases = {{Utc(2027, 1, 1), 2, 0},  {Utc(2027, 1, 2), 2, 1},  {Utc(2027, 1, 31), 2, 0},
                                     {Utc(2027, 2, 1), 2, 0},  {Utc(2027, 1, 31), 3, 0}, {Utc(2027, 3, 3, 23), 3, 2},
                                     {Utc(2028, 2, 29), 3, 1}, {Utc(2027, 12, 31), 1, 0}};
    for (const auto& c : cases) {
        std::vector<std::vector<SeasonPassTaskConfig>> groups;
        // Each group holds a single task whose goal is its index plus one, so the goal of the
        // picked task tells which group was chosen.
        for (size_t g = 0; g < c.groups; ++g) groups.push_back({{0, static_cast<int32_t>(g + 1), ESeasonPassTaskType::EarnCoins, 0, false}});
        const auto picked = SeasonPassConfigRepository::GetRotatedGroup(groups, c.date);
        ASSERT_EQ(picked.size(), 1u);
        EXPECT_EQ(picked[0].goal, static_cast<int32_t>(c.position + 1)) << c.date.ToIso8601() << " of " << c.groups;
    }
    // With no groups the result is an empty list, so the modulo must not be reached with a count
    // of zero.
    EXPECT_TRUE(SeasonPassConfigRepository::GetRotatedGroup({}, Utc(2027, 1, 5)).empty());
    const SeasonPassConfigRepository none(nullptr);
    EXPECT_TRUE(none.GetDailyTasks(Utc(2027, 1, 5)).empty());
    EXPECT_TRUE(none.GetDailyBonusTasks(Utc(2027, 1, 5)).empty());
}

TEST(SeasonPassBalance, TaskTypesReadAsNumbersOrNamesAndOffersFindTheirSku) {
    auto j = Valid();
    // One type written as a name and one as a number, in an order that differs from the enum, so a
    // type taken from the position would be noticed.
    j["dailyTasks"] = {{{"type", "CompleteOrders"}, {"tasks", {{{"goal", 1}}}}}, {{"type", 0}, {"tasks", {{{"goal", 1}}}}}};
    const auto data = j.get<SeasonPassBalanceData>();
    EXPECT_EQ((*data.dailyTasks)[0]->type, ESeasonPassTaskType::CompleteOrders);
    EXPECT_EQ((*data.dailyTasks)[1]->type, ESeasonPassTaskType::EarnCoins);
    // An unknown name and a number outside the enum both stop the conversion with an exception.
    // Such a balance never gets as far as the list of problems.
    for (const nlohmann::json& bad : {nlohmann::json("Sleep"), nlohmann::json(7)}) {
        auto broken = Valid();
        broken["dailyTasks"] = {{{"type", bad}, {"tasks", {{{"goal", 1}}}}}};
        EXPECT_THROW(broken.get<SeasonPassBalanceData>(), nlohmann::json::exception) << bad.dump();
    }
    // Compares addresses: the result points into the data passed in and is valid only as long as
    // that data is.
    EXPECT_EQ(SeasonPassBalance::Find(&data, "d"), &*data.deluxeOffer);
    EXPECT_EQ(SeasonPassBalance::Find(&data, "vd"), &*data.vipToDeluxeOffer);
    // An empty SKU matches no offer, and null data is answered with null.
    EXPECT_EQ(SeasonPassBalance::Find(&data, ""), nullptr);
    EXPECT_EQ(SeasonPassBalance::Find(nullptr, "v"), nullptr);
    // A null row and a row whose id is only a space are dropped, so three rows give one reward.
    // The row that remains keeps its amount of 3.
    const RawRewardList rewards = std::vector<nlohmann::json>{nullptr, {{"id", " "}}, {{"id", "A"}, {"type", "General"}, {"amount", 3}}};
    const auto converted = SeasonPassBalanceRewards::ToRewards(rewards);
    ASSERT_EQ(converted.size(), 1u);
    EXPECT_EQ(converted[0], Orchardy::Scripts::Rewards::RewardData("A", 3, "General"));
}
