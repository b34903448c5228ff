/*
 * Checks how the quest offer's balance is read from remote configuration, validated, turned into
 * configs and used to route store products to variants. Rewards and Variant build a valid balance,
 * and each test spoils just the part it is about. A balance with any problem counts as absent: it
 * is logged once and owns no product. The last test applies the same validation to the shipped
 * configuration and compares it with the store's product list.
 */
#include "promotions/quest_offer/QuestOfferBalance.h"

#include "shop/ShopTestFakes.h"
#include "support/LogLines.h"
#include "support/TempDir.h"
#include "core/reporting/RepeatedReports.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <fstream>
#include <set>

namespace {

using namespace Orchardy::Scripts::Promotions;
namespace Core = Orchardy::Scripts::Core;
using json = nlohmann::json;

// Amounts grow by ten: three entries give 10, 20 and 30.
json Rewards(int n, const char* id = "Gems") {
    json list = json::array();
    for (int i = 0; i < n; ++i) list.push_back({{"id", id}, {"type", "Instant"}, {"amount", 10 * (i + 1)}});
    return list;
}

// Passes every check with a non-blank sku and the default hours: three paid rewards and three free
// ones.
json Variant(const char* sku, int hours = 2) {
    return {{"skuBase", sku}, {"durationHours", hours}, {"paidRewards", Rewards(3)}, {"freeRewards", Rewards(3, "Coins")}};
}

// An absent value skips parsing; anything else goes through FromJson first, so unparsable shapes
// and absence can be compared by the same "No config" text.
std::vector<std::string> ProblemsOf(const std::optional<json>& value) {
    if (!value) return QuestOfferBalance::Problems(std::nullopt);
    return QuestOfferBalance::Problems(QuestOfferBalanceData::FromJson(*value));
}

TEST(QuestOfferBalance, ProblemsNameTheVariantAndTheRuleInOrder) {
    // Spaces only, to show that a blank id is treated like a missing one although the list still
    // has three entries.
    json blankId = Variant("b");
    blankId["paidRewards"][1]["id"] = "  ";
    // Breaks two rules at once to fix their order: the duration is named before the reward rows.
    json zeroHoursTwoFree = Variant("a", 0);
    zeroHoursTwoFree["freeRewards"].erase(2);
    json noSku = Variant(" ");
    noSku.erase("paidRewards");
    const struct {
        const char* name;
        std::optional<json> value;
        std::vector<std::string> problems;
    } cases[] = {
        {"absent", std::nullopt, {"No config"}},
        {"not an object", json::array(), {"No config"}},
        {"a wrong type", json{{"variants", "many"}}, {"No config"}},
        {"no variants list", json::object(), {"No variants"}},
        {"empty variants", json{{"variants", json::array()}}, {"No variants"}},
        {"a null row", json{{"variants", {nullptr}}}, {"variant 1: empty row"}},
        {"hours and a short free row", json{{"variants", {zeroHoursTwoFree}}},
         {"variant 1: durationHours must be 1 or more", "variant 1: free rewards: 2, must be exactly 3 with an id each"}},
        {"a blank id counts as missing, the text keeps the entry count", json{{"variants", {Variant("a"), blankId}}},
         {"variant 2: paid rewards: 3, must be exactly 3 with an id each"}},
        {"no sku and no paid list", json{{"variants", {noSku}}},
         {"variant 1: no skuBase", "variant 1: paid rewards: 0, must be exactly 3 with an id each"}},
        {"valid", json{{"variants", {Variant("a"), Variant("b")}}}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ProblemsOf(c.value), c.problems);
    }
}

TEST(QuestOfferBalance, ARejectedBalanceIsReportedOnceWithItsFirstProblemAndOwnsNothing) {
    // Reports are remembered across tests in the same process, so without the reset an earlier
    // identical report could swallow the line counted below.
    Core::RepeatedReports::Reset();
    auto remote = std::make_shared<shoptest::RemoteConfigFake>();
    // Two faults in one variant, zero hours and a free row of two, of which only the first may
    // reach the log.
    json broken = Variant("qo.a", 0);
    broken["freeRewards"].erase(0);
    remote->texts[QuestOfferBalance::REMOTE_KEY] = json{{"variants", {broken}}}.dump();
    int calls = 0;
    QuestOfferBalance balance(remote, nullptr, nullptr, [&calls](int) { return ++calls > 0; });
    EXPECT_FALSE(balance.data());
    // Asked a second time on purpose: the rejection must not be logged again.
    EXPECT_FALSE(balance.data());
    EXPECT_FALSE(balance.OwnsSku("qo.a"));
    // The sku is present in the rejected text, yet the delivery is refused and the grant callback
    // stays at zero calls.
    EXPECT_FALSE(balance.GrantLateDelivery("qo.a"));
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(testsupport::LogLinesWith("RemoteConfig key 'quest_offer_balance' is missing or broken: no Quest Offer. "
                                        "variant 1: durationHours must be 1 or more"),
              1);
    EXPECT_EQ(testsupport::LogLinesWith("free rewards: 2, must be exactly 3"), 0) << "only the first problem";

    // A second balance with no text at all gives a different problem, which is logged although the
    // first one was already reported.
    auto absent = std::make_shared<shoptest::RemoteConfigFake>();
    QuestOfferBalance none(absent, nullptr, nullptr, nullptr);
    EXPECT_FALSE(none.data());
    EXPECT_EQ(testsupport::LogLinesWith("no Quest Offer. No config"), 1);
}

TEST(QuestOfferBalance, ReadsOnceAfterLoadingAndRoutesItsSkusToTheFirstVariantSellingThem) {
    Core::RepeatedReports::Reset();
    auto remote = std::make_shared<shoptest::RemoteConfigFake>();
    remote->state.SetValue(Core::ELoadingState::Loading);
    // qo.a stands at index 0 and again at index 2, so routing has to choose between them.
    remote->texts[QuestOfferBalance::REMOTE_KEY] = json{{"variants", {Variant("qo.a"), Variant("qo.b"), Variant("qo.a")}}}.dump();
    std::vector<int> delivered;
    QuestOfferBalance balance(remote, nullptr, nullptr, [&delivered](int i) {
        delivered.push_back(i);
        return true;
    });
    // This early question must not use up the single read; otherwise the balance would stay empty
    // after loading finishes.
    EXPECT_FALSE(balance.OwnsSku("qo.a")) << "not before remote configuration loaded";
    remote->state.SetValue(Core::ELoadingState::Loaded);
    ASSERT_TRUE(balance.data());
    EXPECT_TRUE(balance.OwnsSku("qo.b"));
    EXPECT_FALSE(balance.OwnsSku(""));
    EXPECT_FALSE(balance.OwnsSku("QO.A")) << "case-sensitive";
    EXPECT_TRUE(balance.GrantLateDelivery("qo.a"));
    EXPECT_TRUE(balance.GrantLateDelivery("qo.b"));
    // An unknown sku is refused without reaching the callback, which is why only two deliveries
    // are recorded below.
    EXPECT_FALSE(balance.GrantLateDelivery("other"));
    EXPECT_EQ(delivered, (std::vector<int>{0, 1})) << "a repeated sku goes to its first variant";
    // An empty object would be rejected with "No variants" if it were read now, so data that is
    // still there proves that the first result is kept.
    remote->texts[QuestOfferBalance::REMOTE_KEY] = "{}";
    EXPECT_TRUE(balance.data()) << "read once per launch";
}

TEST(QuestOfferBalance, ConfigsDropBlankEntriesAndCountAMissingAmountOnce) {
    json variant = Variant("qo.a", 5);
    // Four entries of which two survive: the null and the blank id are dropped, Gems without an
    // amount counts as 1, and Energy keeps its 7.
    variant["paidRewards"] = json::array({{{"id", "Gems"}, {"type", "Instant"}}, nullptr, {{"id", " "}, {"amount", 4}},
                                          {{"id", "Energy"}, {"type", "Instant"}, {"amount", 7}}});
    // Parsing alone does not apply the rules of Problems, so a variant with a wrong number of paid
    // rewards can still be converted here.
    auto data = QuestOfferBalanceData::FromJson(json{{"variants", {variant}}});
    ASSERT_TRUE(data);
    const QuestOfferConfig config = data->variants[0]->ToConfig();
    ASSERT_EQ(config.paidRewards.size(), 2u);
    EXPECT_EQ(config.paidRewards[0].id(), "Gems");
    EXPECT_EQ(config.paidRewards[0].count(), 1);
    EXPECT_EQ(config.paidRewards[1].count(), 7);
    EXPECT_EQ(config.freeRewards.size(), 3u);
    EXPECT_EQ(config.duration, std::chrono::hours(5));
    EXPECT_EQ(config.sku, "qo.a");
    const auto all = QuestOfferBalance::AllRewards(*data->variants[0]);
    // Two usable paid rewards and three free ones; blank entries are left out here as well.
    ASSERT_EQ(all.size(), 5u);
    EXPECT_EQ(all.back().id(), "Coins") << "paid first, then free";
}

// Every shipped variant is sold by the store and listed as a real-money product.
TEST(QuestOfferBalance, TheShippedBalanceIsValidAndItsProductsAreInTheStore) {
    // Read from the source tree, so the test sees the configuration as it is checked in.
    std::ifstream remoteFile(testsupport::SourceDir() / "assets/platform/remote_config.json");
    const auto values = json::parse(remoteFile)["values"];
    EXPECT_TRUE(values.at("quest_offer_enabled").get<bool>());
    const auto data = QuestOfferBalanceData::FromJson(values.at(QuestOfferBalance::REMOTE_KEY));
    EXPECT_EQ(QuestOfferBalance::Problems(data), std::vector<std::string>{});
    ASSERT_TRUE(data);
    // Fixes the number of shipped variants; adding or removing one means changing this line too.
    EXPECT_EQ(data->variants.size(), 3u);
    std::ifstream storeFile(testsupport::SourceDir() / "assets/platform/store.json");
    std::set<std::string> products;
    const json store = json::parse(storeFile);
    for (const auto& product : store.at("products")) products.insert(product.at("id").get<std::string>());
    // A variant's sku must appear in two places, the store's products and this list, and the loop
    // below names the sku that is missing from either.
    const auto listed = values.at("real_money_skus").get<std::set<std::string>>();
    for (const auto& variant : data->variants) {
        EXPECT_TRUE(products.count(variant->skuBase)) << variant->skuBase;
        EXPECT_TRUE(listed.count(variant->skuBase)) << variant->skuBase;
    }
}

} // namespace
