/*
 * Parses hat trick balances from JSON and compares the list of problems reported for each with the
 * expected texts. Most cases start from one sound variant and change a single value, so a reported
 * problem can be traced to that change. The static checks work on parsed data alone, while the
 * test of a single read builds a HatTrickBalance over a fake remote configuration and moves its
 * loading state by hand. The last test reads the real asset from disk and needs an environment
 * variable that points at the source tree.
 */
#include "shop/ShopTestFakes.h"
#include "support/LogLines.h"

#include "events/hat_trick/HatTrickBalance.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace {

using namespace Orchardy::Scripts::Events::HatTrick;

// The defaults form a stage that passes every check, so an argument that differs is the only
// fault: Stage(0) breaks the duration and nothing else.
nlohmann::json Stage(int minutes = 10, nlohmann::json items = {"PlantItem3"}, int energy = 5) {
    return {{"durationMinutes", minutes}, {"items", items}, {"energy", energy}};
}

// A sound variant has exactly five stages and one grand prize with an id; the cases below depend
// on it having no problem of its own.
nlohmann::json Variant(std::string id = "ht_a") {
    return {{"configId", id},
            {"coinFactor", 0.7},
            {"grandPrize", nlohmann::json::array({{{"id", "GemCurrency1"}, {"type", "GemCurrency"}, {"amount", 25}}})},
            {"stages", nlohmann::json::array({Stage(), Stage(), Stage(), Stage(), Stage()})}};
}

// Goes through the JSON conversion first, so null variants and null stages must survive parsing
// and come out as problems instead of exceptions.
std::vector<std::string> ProblemsOf(const nlohmann::json& balance) {
    const auto data = balance.get<HatTrickBalanceData>();
    return HatTrickBalance::Problems(&data);
}

// Only the front entry is returned, which makes the order in which Problems reports its findings
// part of what the table checks.
std::string First(const nlohmann::json& balance) {
    const auto problems = ProblemsOf(balance);
    return problems.empty() ? "" : problems.front();
}

// Each broken balance and the first problem it is refused for.
TEST(HatTrickBalance, EveryBrokenBalanceIsRefusedWithItsFirstProblem) {
    struct Case {
        const char* what;
        nlohmann::json balance;
        std::string first;
    };
    // Each change gets a fresh variant, so faults do not add up between cases. The variant is
    // alone in its list, hence the "variant 1" in the expected texts.
    auto with = [](auto change) {
        nlohmann::json v = Variant();
        change(v);
        return nlohmann::json{{"configs", {v}}};
    };
    // Problem texts count variants and stages from one while the JSON is indexed from zero: the
    // null put at stages[2] is reported as stage 3.
    const Case cases[] = {
        {"no variants", {{"configs", nlohmann::json::array()}}, "No variants"},
        {"a null variant", {{"configs", {nullptr}}}, "variant 1: empty"},
        {"no id", with([](auto& v) { v["configId"] = "  "; }), "variant 1: no configId"},
        {"zero factor", with([](auto& v) { v["coinFactor"] = 0; }), "variant 1: coinFactor must be above 0"},
        {"two prizes", with([](auto& v) { v["grandPrize"].push_back({{"type", "General"}}); }),
         "variant 1: exactly one grand prize, the window shows nothing else"},
        {"a prize without id", with([](auto& v) { v["grandPrize"] = {{{"type", "General"}}}; }),
         "variant 1: exactly one grand prize, the window shows nothing else"},
        {"six stages", with([](auto& v) { v["stages"].push_back(Stage(0)); }), "variant 1: 6 stages, must be 5"},
        {"a null stage", with([](auto& v) { v["stages"][2] = nullptr; }), "variant 1, stage 3: empty row"},
        {"no time", with([](auto& v) { v["stages"][0]["durationMinutes"] = 0; }), "variant 1, stage 1: durationMinutes must be above 0"},
        {"negative energy", with([](auto& v) { v["stages"][0]["energy"] = -1; }), "variant 1, stage 1: energy cannot be negative"},
        {"four items", with([](auto& v) { v["stages"][0]["items"] = {"A", "B", "C", "D"}; }), "variant 1, stage 1: 4 items, must be 1 to 3"},
        {"a blank item", with([](auto& v) { v["stages"][1]["items"] = {"A", ""}; }), "variant 1, stage 2: an item without an id"},
    };
    for (const auto& c : cases) EXPECT_EQ(First(c.balance), c.first) << c.what;

    // The added stage is wrong twice, as a sixth one and with zero minutes. The table sees just
    // the first problem; here the wrong count must not stop the check of the stages themselves.
    const auto sixth = ProblemsOf(with([](auto& v) { v["stages"].push_back(Stage(0)); }));
    ASSERT_EQ(sixth.size(), 2u);
    EXPECT_EQ(sixth[1], "variant 1, stage 6: durationMinutes must be above 0") << "the sixth stage's problems follow";
    // Both variants are otherwise sound, so the list holds one entry, and the second user of the
    // id is blamed, not the first.
    EXPECT_EQ(ProblemsOf({{"configs", {Variant("x"), Variant("x")}}}),
              (std::vector<std::string>{"variant 2: configId 'x' is used twice"}));
    EXPECT_EQ(HatTrickBalance::Problems(nullptr), (std::vector<std::string>{"No config"}));
}

// Sound balances: the defaults, a repeated item, no energy.
TEST(HatTrickBalance, SoundVariantsAreAcceptedWithTheirDefaults) {
    nlohmann::json v = Variant();
    // Variant() writes 0.7 itself, so the factor has to be erased for the check below to prove
    // that the default is also 0.7.
    v.erase("coinFactor");
    // The same item twice is a valid request for two of them, and zero energy passes because just
    // a negative amount is refused.
    v["stages"][0] = Stage(10, {"PlantItem3", "PlantItem3"}, 0);
    const auto data = nlohmann::json{{"configs", {v}}}.get<HatTrickBalanceData>();
    EXPECT_TRUE(HatTrickBalance::Problems(&data).empty());
    const auto* found = HatTrickBalance::Find(&data, "ht_a");
    ASSERT_NE(found, nullptr);
    EXPECT_DOUBLE_EQ(found->coinFactor, 0.7);
    EXPECT_EQ(HatTrickBalance::Find(&data, ""), nullptr);
    EXPECT_EQ(HatTrickBalance::Find(&data, "other"), nullptr);
}

TEST(HatTrickBalance, RewardRowsKeepTheirOrderAndAMissingAmountCountsOne) {
    EXPECT_TRUE(HatTrickBalanceRewards::ToRewards(nullptr).empty());
    // Four rows go in and two come out: the null row and the one with a blank id are dropped, and
    // the others close up in their original order.
    const auto rewards = HatTrickBalanceRewards::ToRewards(nlohmann::json::array(
        {{{"id", "CoinCurrency1"}, {"type", "CoinCurrency"}, {"amount", 40}}, nullptr, {{"id", " "}, {"type", "General"}},
         {{"id", "PlantItem3"}, {"type", "General"}}}));
    ASSERT_EQ(rewards.size(), 2u);
    EXPECT_EQ(rewards[0].id(), "CoinCurrency1");
    EXPECT_EQ(rewards[0].count(), 40);
    EXPECT_EQ(rewards[1].id(), "PlantItem3");
    EXPECT_EQ(rewards[1].count(), 1);
}

// Read once, after remote configuration has loaded; a broken value is reported once and stays refused.
TEST(HatTrickBalance, TheBalanceIsReadOnceRemoteConfigurationHasLoaded) {
    auto remote = std::make_shared<shoptest::RemoteConfigFake>();
    remote->state.SetValue(Orchardy::Scripts::Core::ELoadingState::Loading);
    remote->texts[HatTrickBalance::REMOTE_KEY] = nlohmann::json{{"configs", {Variant()}}}.dump();
    HatTrickBalance balance(remote);
    // Asking too early must not use up the one read. If this null were kept, the Find after
    // loading would fail on the same object.
    EXPECT_EQ(balance.data(), nullptr);
    EXPECT_FALSE(balance.isRead()) << "not before remote configuration has loaded";
    remote->state.SetValue(Orchardy::Scripts::Core::ELoadingState::Loaded);
    ASSERT_NE(balance.Find("ht_a"), nullptr);

    // The loading state is left alone here, so this half relies on the fake starting out as
    // loaded.
    auto broken = std::make_shared<shoptest::RemoteConfigFake>();
    broken->texts[HatTrickBalance::REMOTE_KEY] = nlohmann::json{{"configs", nlohmann::json::array()}}.dump();
    HatTrickBalance refused(broken);
    // Lines logged earlier in the process may match too, so the difference is compared. Two calls
    // to data() must add one line between them.
    const int before = testsupport::LogLinesWith("no Hat Trick. No variants");
    EXPECT_EQ(refused.data(), nullptr);
    EXPECT_EQ(refused.data(), nullptr);
    EXPECT_EQ(testsupport::LogLinesWith("no Hat Trick. No variants") - before, 1) << "reported once";
}

// The shipped balance: two sound variants.
TEST(HatTrickBalance, TheShippedBalanceHasTwoSoundVariants) {
    const char* source = std::getenv("FENNWICK_SOURCE_DIR");
    ASSERT_NE(source, nullptr);
    std::ifstream file(std::filesystem::path(source) / "assets" / "platform" / "remote_config.json");
    ASSERT_TRUE(file.good());
    const auto root = nlohmann::json::parse(file);
    // The settings may sit under "values" or directly at the root of the file; both layouts are
    // accepted.
    const auto& values = root.contains("values") ? root.at("values") : root;
    ASSERT_TRUE(values.contains(HatTrickBalance::REMOTE_KEY));
    const auto& value = values.at(HatTrickBalance::REMOTE_KEY);
    // The balance may be stored as text that itself holds JSON, which needs a second parse, or as
    // a plain object.
    const auto data = (value.is_string() ? nlohmann::json::parse(value.get<std::string>()) : value).get<HatTrickBalanceData>();
    EXPECT_TRUE(HatTrickBalance::Problems(&data).empty());
    ASSERT_TRUE(data.configs.has_value());
    // The number of variants is fixed here, so adding or removing one in the asset means changing
    // this line as well.
    EXPECT_EQ(data.configs->size(), 2u);
}

} // namespace
