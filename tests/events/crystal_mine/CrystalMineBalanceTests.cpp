/*
 * Checks how the Crystal Mine balance is parsed, validated and read from remote configuration.
 * Balances are built as JSON and turned into CrystalMineBalanceData, and Problems then lists what
 * is wrong as exact messages. A CrystalMineBalance object does this once for the remote text after
 * loading and afterwards serves the kept result, or null with one log line if the balance was
 * refused. The last test puts the shipped configuration file through the same validation.
 */
#include "shop/ShopTestFakes.h"
#include "support/LogLines.h"

#include "events/crystal_mine/CrystalMineBalance.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace {

using namespace Orchardy::Scripts::Events::CrystalMine;

// Built as JSON and not as a struct, so each test also goes through the parser. The defaults make
// a valid mission.
nlohmann::json Mission(int target, std::string id = "CoinCurrency1", std::string type = "CoinCurrency", int amount = 10) {
    return {{"target", target}, {"reward", {{"id", id}, {"type", type}, {"amount", amount}}}};
}

// A variant without problems, so a case that changes one field should report that field alone.
nlohmann::json Variant(std::string id = "mine_a") {
    return {{"configId", id},
            {"mergeLevelOffset", 4},
            {"ordersFactor", 0.35},
            {"bubbleFactor", 1.0},
            {"missions", nlohmann::json::array({Mission(10), Mission(20), Mission(30, "GemCurrency1", "GemCurrency", 5)})}};
}

// Parsing has to accept null rows and missing fields without throwing, because Problems can name
// them only after the conversion has succeeded.
std::vector<std::string> ProblemsOf(const nlohmann::json& balance) {
    const auto data = balance.get<CrystalMineBalanceData>();
    return CrystalMineBalance::Problems(&data);
}

// Each broken balance with every problem it has, in the order they are found.
TEST(CrystalMineBalance, BrokenBalancesListTheirProblemsInOrder) {
    struct Case {
        const char* what;
        nlohmann::json balance;
        std::vector<std::string> problems;
    };
    // Applies one change to a fresh valid variant and wraps it as the only entry of configs, so
    // the messages speak of variant 1.
    auto with = [](auto change) {
        nlohmann::json v = Variant();
        change(v);
        // nlohmann::json reads a braced list as an object only when every element is a pair
        // starting with a string; {v} is therefore an array holding one variant.
        return nlohmann::json{{"configs", {v}}};
    };
    // Messages count from 1 while the JSON is indexed from 0, so a change to missions[1] is
    // reported as mission 2. A reward that is null, empty or without a type gives the same "no
    // reward". A repeated id is blamed on the later variant: of x, y, x it is the third.
    const Case cases[] = {
        {"no variants", {{"configs", nlohmann::json::array()}}, {"No variants"}},
        {"null variants", {{"configs", nullptr}}, {"No variants"}},
        {"an empty variant", {{"configs", {nullptr}}}, {"variant 1: empty"}},
        {"a blank id", with([](auto& v) { v["configId"] = " "; }), {"variant 1: no configId"}},
        {"a negative offset", with([](auto& v) { v["mergeLevelOffset"] = -1; }), {"variant 1: mergeLevelOffset cannot be negative"}},
        {"a negative bubble factor", with([](auto& v) { v["bubbleFactor"] = -0.5; }), {"variant 1: bubbleFactor cannot be negative"}},
        {"no missions", with([](auto& v) { v["missions"] = nlohmann::json::array(); }), {"variant 1: no missions"}},
        {"an empty mission", with([](auto& v) { v["missions"][1] = nullptr; }), {"variant 1, mission 2: empty row"}},
        {"a reward without type", with([](auto& v) { v["missions"][2]["reward"].erase("type"); }), {"variant 1, mission 3: no reward"}},
        {"a null reward", with([](auto& v) { v["missions"][0]["reward"] = nullptr; }), {"variant 1, mission 1: no reward"}},
        {"a zero amount", with([](auto& v) { v["missions"][0]["reward"]["amount"] = 0; }),
         {"variant 1, mission 1: reward amount must be above 0"}},
        {"zero factor, zero target, empty reward",
         with([](auto& v) {
             // Three faults at once fix the order of the list: the variant's own fields come
             // before its missions, and a mission's target before its reward.
             v["ordersFactor"] = 0;
             v["missions"][0] = {{"target", 0}, {"reward", nlohmann::json::object()}};
         }),
         {"variant 1: ordersFactor must be above 0", "variant 1, mission 1: target must be above 0", "variant 1, mission 1: no reward"}},
        {"one id twice", {{"configs", {Variant("x"), Variant("y"), Variant("x")}}}, {"variant 3: configId 'x' is used twice"}},
    };
    for (const auto& c : cases) EXPECT_EQ(ProblemsOf(c.balance), c.problems) << c.what;
    // Null is a valid argument and yields a single problem.
    EXPECT_EQ(CrystalMineBalance::Problems(nullptr), (std::vector<std::string>{"No config"}));
}

TEST(CrystalMineBalance, OmittedFactorsAndAmountsTakeTheirDefaults) {
    nlohmann::json v = {{"configId", "bare"}, {"missions", {{{"target", 5}, {"reward", {{"id", "PlantItem3"}, {"type", "General"}}}}}}};
    // The second variant has an empty id on purpose. It is the only problem reported, and it gives
    // the search for "" below an entry that it could wrongly match.
    const auto data = nlohmann::json{{"configs", {v, {{"configId", ""}, {"missions", {Mission(1)}}}}}}.get<CrystalMineBalanceData>();
    EXPECT_EQ(CrystalMineBalance::Problems(&data), (std::vector<std::string>{"variant 2: no configId"}));
    const auto* found = CrystalMineBalance::Find(&data, "bare");
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->mergeLevelOffset, 4);
    EXPECT_DOUBLE_EQ(found->ordersFactor, 0.35);
    EXPECT_DOUBLE_EQ(found->bubbleFactor, 1.0);
    // MissionAt counts from 0, unlike the numbers in the problem messages.
    const auto reward = found->MissionAt(0)->GetReward();
    EXPECT_EQ(reward.id(), "PlantItem3");
    EXPECT_EQ(reward.count(), 1) << "a reward without an amount counts one";
    EXPECT_EQ(reward.type(), "General");
    EXPECT_EQ(CrystalMineBalance::Find(&data, ""), nullptr) << "an empty id never matches, not even a variant with the id \"\"";
    // Ids are compared with regard to case.
    EXPECT_EQ(CrystalMineBalance::Find(&data, "Bare"), nullptr);
}

// Read once, after remote configuration has loaded; a missing or broken value is reported once.
TEST(CrystalMineBalance, TheBalanceIsReadOnceAfterLoadingAndReportedWithItsFirstProblem) {
    auto remote = std::make_shared<shoptest::RemoteConfigFake>();
    // Holds the configuration in loading, so the first data() call must return null without
    // reading the text or reporting anything.
    remote->state.SetValue(Orchardy::Scripts::Core::ELoadingState::Loading);
    remote->texts[CrystalMineBalance::REMOTE_KEY] = nlohmann::json{{"configs", {Variant()}}}.dump();
    CrystalMineBalance balance(remote);
    // The log is shared with whatever ran before, so the test compares counts and does not expect
    // zero.
    const int reportsBefore = testsupport::LogLinesWith("no Crystal Mine");
    EXPECT_EQ(balance.data(), nullptr);
    EXPECT_EQ(testsupport::LogLinesWith("no Crystal Mine"), reportsBefore) << "nothing is reported before loading";
    remote->state.SetValue(Orchardy::Scripts::Core::ELoadingState::Loaded);
    // This is the first read after loading, and it must come before the text is replaced: the
    // balance found here is the one kept.
    ASSERT_NE(balance.Find("mine_a"), nullptr);
    remote->texts[CrystalMineBalance::REMOTE_KEY] = "{}";
    EXPECT_NE(balance.data(), nullptr) << "a later change is not seen in this launch";

    struct Case {
        // An empty optional leaves the key out of the fake, which ends as "No config"; an empty
        // list does parse and ends as "No variants".
        std::optional<std::string> text;
        const char* report;
    };
    const Case cases[] = {
        {std::nullopt, "RemoteConfig key 'crystal_mine_balance' is missing or broken: no Crystal Mine. No config"},
        {R"({"configs": []})", "RemoteConfig key 'crystal_mine_balance' is missing or broken: no Crystal Mine. No variants"},
    };
    for (const auto& c : cases) {
        auto broken = std::make_shared<shoptest::RemoteConfigFake>();
        if (c.text) broken->texts[CrystalMineBalance::REMOTE_KEY] = *c.text;
        CrystalMineBalance refused(broken);
        const int before = testsupport::LogLinesWith(c.report);
        EXPECT_EQ(refused.data(), nullptr);
        // A second request after the refused one. The count below must still be 1, so a refusal is
        // remembered just as a good balance is.
        EXPECT_EQ(refused.Find("mine_a"), nullptr);
        EXPECT_EQ(testsupport::LogLinesWith(c.report) - before, 1) << c.report;
    }
}

} // namespace

namespace {

// The shipped balance: two sound variants of 8 to 12 missions.
TEST(CrystalMineBalance, TheShippedBalanceHasTwoSoundVariants) {
    // The path to the source tree comes from the environment. Without the variable the test fails
    // here, before a path is built from a null pointer.
    const char* source = std::getenv("FENNWICK_SOURCE_DIR");
    ASSERT_NE(source, nullptr);
    std::ifstream file(std::filesystem::path(source) / "assets" / "platform" / "remote_config.json");
    ASSERT_TRUE(file.good());
    const auto root = nlohmann::json::parse(file);
    // The settings may lie under "values" or at the top level of the file.
    const auto& values = root.contains("values") ? root.at("values") : root;
    ASSERT_TRUE(values.contains(CrystalMineBalance::REMOTE_KEY));
    const auto data = values.at(CrystalMineBalance::REMOTE_KEY).get<CrystalMineBalanceData>();
    EXPECT_EQ(CrystalMineBalance::Problems(&data), std::vector<std::string>{});
    ASSERT_TRUE(data.configs.has_value());
    ASSERT_EQ(data.configs->size(), 2u);
    // Both bounds are inclusive.
    for (const auto& config : *data.configs) {
        EXPECT_GE(config->missionCount(), 8) << *config->configId;
        EXPECT_LE(config->missionCount(), 12) << *config->configId;
    }
    // The fallback of 99 makes a missing key fail the check instead of passing unnoticed.
    EXPECT_LE(values.value("crystal_mine_min_level", 99), 5) << "a level the players reach";
}

} // namespace
