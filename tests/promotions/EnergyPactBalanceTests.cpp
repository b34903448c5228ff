/*
 * Checks how the Energy Pact balance is turned from a remote JSON text into data, judged and used.
 * The first two tests work on the parsed data: the list of problems, the variant picked for a
 * player and the config built from it. The next two go through an EnergyPactBalance over a fake
 * remote config: when the text is read, what a bad one logs and which SKUs it answers for. The
 * last runs the same checks over the JSON in the source tree, so an edit of that asset can fail
 * here.
 */
#include "promotions/energy_pact/EnergyPactBalance.h"

#include "shop/ShopTestFakes.h"
#include "support/LogLines.h"
#include "support/TempDir.h"
#include "core/reporting/RepeatedReports.h"

#include <gtest/gtest.h>
#include <fstream>
#include <nlohmann/json.hpp>

using namespace Orchardy::Scripts;
using Promotions::EnergyPactBalance;
using Promotions::EnergyPactBalanceData;

namespace {

// Derives the SKU from the id, so variant "s" sells "pact_s"; the SKU expectations below rest on
// that.
nlohmann::json Variant(const std::string& id, nlohmann::json missions) {
    return {{"id", id}, {"skuBase", "pact_" + id}, {"missions", std::move(missions)}};
}

// Two missions that pass the checks: the targets climb and both rewards are above 0. The rewards
// add up to 15.
nlohmann::json Rising() { return {{{"targetCoins", 100}, {"energy", 5}}, {{"targetCoins", 300}, {"energy", 10}}}; }

std::vector<std::string> ProblemsOf(const nlohmann::json& value) {
    return EnergyPactBalance::Problems(EnergyPactBalanceData::FromJson(value));
}

} // namespace

// Whole lists are compared, so the order and the number of repeated messages count as much as
// their text.
TEST(EnergyPactBalance, ProblemsComeVariantsFirstThenSegmentsInOrder) {
    // All four segments point at "a", so a case that also lists variant a adds no segment problems
    // to the ones it is about.
    const std::string seg = R"("segments": {"nonPayer": "a", "standardPayer": "a", "standardPayerAfterPurchase": "a", "highValuePayer": "a"})";
    const std::string rising = R"([{"targetCoins": 100, "energy": 5}, {"targetCoins": 300, "energy": 10}])";
    const std::string a = R"({"id": "a", "skuBase": "pact_a", "missions": )" + rising + "}";
    struct Case {
        const char* name;
        std::string value;
        std::vector<std::string> problems;
    };
    // Three equal ids give two messages, one for each repeat. Targets 0, 50, 50 fail at missions 1
    // and 3: the first must exceed 0, and 50 is not above 50. In 50, null, 10 the last target
    // passes, because the comparison starts afresh after the null mission, which is itself
    // reported for its energy alone. A null variant yields just the missing id, while an object
    // with a blank id is also checked for its SKU and missions. A blank segment stays unmatched
    // even when a variant has the same blank id.
    const std::vector<Case> cases = {
        {"valid", "{" + seg + R"(, "variants": [)" + a + "]}", {}},
        {"not an object", "[]", {"No config"}},
        {"wrong type", R"({"variants": "a"})", {"No config"}},
        {"no variants",
         "{" + seg + "}",
         {"No variants", "segments.nonPayer: 'a' is not a variant id", "segments.standardPayer: 'a' is not a variant id",
          "segments.standardPayerAfterPurchase: 'a' is not a variant id", "segments.highValuePayer: 'a' is not a variant id"}},
        {"mission before segment",
         R"({"segments": {"nonPayer": "a", "standardPayer": "a", "standardPayerAfterPurchase": "a", "highValuePayer": "zz"},
             "variants": [{"id": "a", "skuBase": "pact_a", "missions": [{"targetCoins": 100, "energy": 0}]}]})",
         {"a: mission 1: energy must be above 0", "segments.highValuePayer: 'zz' is not a variant id"}},
        {"three equal ids",
         "{" + seg + R"(, "variants": [)" + a + "," + a + "," + a + "]}",
         {"More than one variant with the id 'a'", "More than one variant with the id 'a'"}},
        {"first target zero and equal targets",
         "{" + seg + R"(, "variants": [{"id": "a", "skuBase": "pact_a", "missions": [
             {"targetCoins": 0, "energy": 1}, {"targetCoins": 50, "energy": 1}, {"targetCoins": 50, "energy": 1}]}]})",
         {"a: mission 1: targetCoins must be above the previous mission's",
          "a: mission 3: targetCoins must be above the previous mission's"}},
        {"null mission restarts the targets",
         "{" + seg + R"(, "variants": [{"id": "a", "skuBase": "pact_a", "missions": [
             {"targetCoins": 50, "energy": 1}, null, {"targetCoins": 10, "energy": 1}]}]})",
         {"a: mission 2: energy must be above 0"}},
        {"null variant, blank id, no sku, no missions",
         "{" + seg + R"(, "variants": [null, {"id": " ", "skuBase": ""}, )" + a + "]}",
         {"A variant has no id", "A variant has no id", "(variant without an id): no skuBase",
          "(variant without an id): no missions"}},
        {"blank segment matching a blank id",
         R"({"segments": {"nonPayer": " ", "standardPayer": "a", "standardPayerAfterPurchase": "a", "highValuePayer": "a"},
             "variants": [{"id": " ", "skuBase": "pact_x", "missions": )" + rising + "}, " + a + "]}",
         {"A variant has no id", "segments.nonPayer: ' ' is not a variant id"}},
    };
    // A typo in one of the literals throws in parse, so it cannot pass for a "No config" case.
    for (const Case& c : cases) EXPECT_EQ(ProblemsOf(nlohmann::json::parse(c.value)), c.problems) << c.name;
}

TEST(EnergyPactBalance, TheVariantFollowsTheSegmentAndThePreviousRunsPurchase) {
    // The variants are listed in another order than the segments, so the expected indexes hold
    // only if the lookup goes by id: "n" comes last and gives 3.
    const auto data = EnergyPactBalanceData::FromJson(
        {{"segments", {{"nonPayer", "n"}, {"standardPayer", "s"}, {"standardPayerAfterPurchase", "sp"}, {"highValuePayer", "h"}}},
         {"variants", {Variant("h", Rising()), Variant("s", Rising()), Variant("sp", Rising()), Variant("n", Rising())}}});
    ASSERT_TRUE(EnergyPactBalance::IsValid(data));
    using Shop::EMonetizationSegment;
    struct Case {
        EMonetizationSegment segment;
        bool previousBought;
        int index;
    };
    // The earlier purchase matters for the standard payer alone, moving it from index 1 to 2. The
    // cast value 7 is expected to get the non-payer's variant.
    for (const Case& c : std::vector<Case>{{EMonetizationSegment::NonPayer, false, 3},
                                           {EMonetizationSegment::NonPayer, true, 3},
                                           {EMonetizationSegment::StandardPayer, false, 1},
                                           {EMonetizationSegment::StandardPayer, true, 2},
                                           {EMonetizationSegment::HighValuePayer, false, 0},
                                           {EMonetizationSegment::HighValuePayer, true, 0},
                                           {static_cast<EMonetizationSegment>(7), false, 3}})
        EXPECT_EQ(EnergyPactBalance::ChooseVariant(*data, c.segment, c.previousBought), c.index)
            << static_cast<int>(c.segment) << " " << c.previousBought;

    const auto config = data->variants[1]->ToConfig(1);
    EXPECT_EQ(config.sku, "pact_s");
    ASSERT_EQ(config.missions.size(), 2u);
    EXPECT_EQ(config.missions[1].targetCoins, 300);
    EXPECT_EQ(config.missions[1].reward.id(), "EnergyCurrency1");
    EXPECT_EQ(config.missions[1].reward.type(), "EnergyCurrency");
    EXPECT_EQ(config.GetTotalEnergyReward(), 15);
}

TEST(EnergyPactBalance, ReadsOnceAfterLoadingAndOwnsEveryVariantsSku) {
    Core::RepeatedReports::Reset();
    auto remote = std::make_shared<shoptest::RemoteConfigFake>();
    remote->state.SetValue(Core::ELoadingState::Loading);
    remote->texts[EnergyPactBalance::REMOTE_KEY] =
        nlohmann::json{{"segments", {{"nonPayer", "a"}, {"standardPayer", "a"}, {"standardPayerAfterPurchase", "a"}, {"highValuePayer", "b"}}},
                       {"variants", {Variant("a", Rising()), Variant("b", Rising())}}}
            .dump();
    int deliveries = 0;
    // Counts its calls and reports success from the first one on.
    EnergyPactBalance balance(remote, [&deliveries] { return ++deliveries > 0; });

    EXPECT_FALSE(balance.data());
    EXPECT_FALSE(balance.OwnsSku("pact_a"));
    // The null answer above was not kept: the same object reads the text once loading is done.
    remote->state.SetValue(Core::ELoadingState::Loaded);
    ASSERT_TRUE(balance.data());
    EXPECT_TRUE(balance.OwnsSku("pact_b"));
    EXPECT_FALSE(balance.OwnsSku(""));
    // A SKU that is not owned is refused without running the callback, hence one delivery after
    // two attempts.
    EXPECT_FALSE(balance.GrantLateDelivery("other"));
    EXPECT_TRUE(balance.GrantLateDelivery("pact_a"));
    EXPECT_EQ(deliveries, 1);

    // An empty object names no variants and would fail the checks, so data that is still there
    // comes from the first reading.
    remote->texts[EnergyPactBalance::REMOTE_KEY] = "{}";
    EXPECT_TRUE(balance.data()) << "read once per launch";
}

TEST(EnergyPactBalance, ABrokenValueIsReportedOnceWithItsFirstProblemAndOwnsNothing) {
    Core::RepeatedReports::Reset();
    auto remote = std::make_shared<shoptest::RemoteConfigFake>();
    // There is a variant but no segments, so the segment ids are empty; nonPayer is checked first
    // and its message is the one logged.
    remote->texts[EnergyPactBalance::REMOTE_KEY] = nlohmann::json{{"variants", {Variant("a", Rising())}}}.dump();
    EnergyPactBalance balance(remote, [] { return true; });

    EXPECT_FALSE(balance.data());
    EXPECT_FALSE(balance.data());
    EXPECT_FALSE(balance.GrantLateDelivery("pact_a"));
    EXPECT_EQ(testsupport::LogLinesWith("RemoteConfig key 'energy_pact_promotion_balance' is missing or broken: no Energy Pact. "
                                        "segments.nonPayer: '' is not a variant id"),
              1);

    // RepeatedReports is not reset in between: a different problem still gets its own line.
    auto absent = std::make_shared<shoptest::RemoteConfigFake>();
    EnergyPactBalance none(absent, [] { return true; });
    EXPECT_FALSE(none.data());
    EXPECT_EQ(testsupport::LogLinesWith("no Energy Pact. No config"), 1);
}

TEST(EnergyPactBalance, TheShippedBalanceIsValidWithRisingTracksOfFiveToEightMissions) {
    std::ifstream file(testsupport::SourceDir() / "assets/platform/remote_config.json");
    const auto values = nlohmann::json::parse(file)["values"];
    const auto data = EnergyPactBalanceData::FromJson(values.at(EnergyPactBalance::REMOTE_KEY));
    // Comparing with an empty list, instead of asking IsValid, makes a failure print the problems
    // found.
    EXPECT_EQ(EnergyPactBalance::Problems(data), std::vector<std::string>{});
    ASSERT_TRUE(data);
    EXPECT_EQ(data->variants.size(), 3u);
    for (const auto& variant : data->variants) {
        EXPECT_GE(variant->missions.size(), 5u) << variant->id;
        EXPECT_LE(variant->missions.size(), 8u) << variant->id;
    }
}
