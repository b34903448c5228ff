/*
 * Checks the welcome-back rules as plain functions, with no services or clock. JSON text goes
 * through Parse into balance data, which is then validated, searched by tier number and matched
 * against days away and level. The extra-order tests build their own orders and hand Pick two
 * lookups, one for the orders of a level and one for the price of an order, so the choice depends
 * on nothing outside the test.
 */
#include "events/welcome_back/WelcomeBackBalance.h"
#include "events/welcome_back/WelcomeBackExtraOrders.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <map>

using namespace Orchardy::Scripts::SpecialEvents::WelcomeBack;
using Orchardy::Scripts::Data::EStaticOrderDifficulty;
using Orchardy::Scripts::Data::StaticOrderV2;

namespace {

// Text that is not valid JSON throws here and fails the test, so even the broken balances below
// must be well-formed JSON.
WelcomeBackBalanceData Parse(const std::string& text) { return nlohmann::json::parse(text).get<WelcomeBackBalanceData>(); }

// Leaves out extraOrders and the gem amount. The first test reads the defaults through those gaps,
// so filling them in would empty its checks.
const char* kValid = R"({"minLevel": 8, "tiers": [
    {"minDays": 2, "rewards": [{"id": "CoinCurrency1", "type": "CoinCurrency", "amount": 100}]},
    {"minDays": 4, "rewards": [{"id": "CoinCurrency1", "type": "CoinCurrency", "amount": 200}, {"id": "GemCurrency1", "type": "GemCurrency"}]},
    {"minDays": 7, "rewards": [{"id": "CoinCurrency1", "type": "CoinCurrency", "amount": 400}]}]})";

TEST(WelcomeBackBalance, ABalanceWithoutAProblemKeepsItsDefaultsAndRewards) {
    const auto data = Parse(kValid);
    EXPECT_TRUE(WelcomeBackBalance::Problems(&data).empty());
    // Has to stop the test when it fails, because the next lines dereference extraOrders.
    ASSERT_TRUE(data.extraOrders);
    EXPECT_EQ(data.extraOrders->maxPanelOrders, 6);
    EXPECT_EQ(data.extraOrders->cheapOrderPrice, 100);
    EXPECT_EQ(data.extraOrders->count, 2);
    const auto rewards = WelcomeBackBalance::Find(&data, 2)->GetRewards();
    ASSERT_EQ(rewards.size(), 2u);
    EXPECT_EQ(rewards[1].id(), "GemCurrency1");
    EXPECT_EQ(rewards[1].count(), 1) << "a missing amount is 1";
}

TEST(WelcomeBackBalance, ProblemsNameTheFirstFaultOfEachRule) {
    const std::string one = R"({"id": "CoinCurrency1", "type": "CoinCurrency"})";
    // Only the first problem is compared, so a row must not also break a rule that is reported
    // earlier. Tiers are numbered from 1 in the messages. An extraOrders that is absent takes its
    // defaults and is no problem, while an explicit null is one.
    const struct {
        std::string json;
        std::string first;
    } cases[] = {
        {R"({"minLevel": 0, "tiers": [{"minDays": 2, "rewards": [)" + one + "]}]}", "minLevel must be 1 or above"},
        {R"({"tiers": []})", "No tiers"},
        {R"({})", "No tiers"},
        {R"({"tiers": [{"minDays": 2, "rewards": [)" + one + R"(]}], "extraOrders": null})", "No extraOrders"},
        {R"({"tiers": [{"minDays": 2, "rewards": [)" + one + R"(]}], "extraOrders": {"count": -1}})",
         "extraOrders: maxPanelOrders and count cannot be negative, cheapOrderPrice must be 1 or above"},
        {R"({"tiers": [null]})", "tier 1: empty row"},
        {R"({"tiers": [{"minDays": 1, "rewards": [)" + one + "]}]}", "tier 1: minDays must be 2 or above"},
        {R"({"tiers": [{"minDays": 2, "rewards": [)" + one + R"(]}, {"minDays": 2, "rewards": [)" + one + "]}]}",
         "tier 2: minDays must be above the previous tier's"},
        {R"({"tiers": [{"minDays": 2}]})", "tier 1: 0 rewards, must be 1 to 4"},
        {R"({"tiers": [{"minDays": 2, "rewards": [)" + one + "," + one + "," + one + "," + one + "," + one + "]}]}",
         "tier 1: 5 rewards, must be 1 to 4"},
        {R"({"tiers": [{"minDays": 2, "rewards": [{"id": " ", "type": "CoinCurrency"}]}]})", "tier 1: a reward without an id"},
        {R"({"tiers": [{"minDays": 2, "rewards": [{"id": "CoinCurrency1", "type": "CoinCurrency", "amount": 0}]}]})",
         "tier 1: a reward amount must be above 0"},
    };
    for (const auto& c : cases) {
        const auto data = Parse(c.json);
        const auto problems = WelcomeBackBalance::Problems(&data);
        // Stops before front() is called on an empty list, which would be undefined.
        ASSERT_FALSE(problems.empty()) << c.json;
        EXPECT_EQ(problems.front(), c.first) << c.json;
    }
    EXPECT_EQ(WelcomeBackBalance::Problems(nullptr), std::vector<std::string>{"No config"});
}

TEST(WelcomeBackBalance, TheTierIsTheHighestReachedByTheDaysAwayAndLevel) {
    const auto data = Parse(kValid);
    // With tiers from 2, 4 and 7 days and a minimum level of 8, five days reach the first two
    // tiers and give 2. Thirty days at level 7 give 0, because the level gate comes before any
    // number of days.
    const struct {
        int days, level, tier;
    } cases[] = {{1, 8, 0}, {2, 8, 1}, {5, 8, 2}, {7, 9, 3}, {30, 8, 3}, {30, 7, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(WelcomeBackBalance::TierFor(&data, c.days, c.level), c.tier) << c.days << " days, level " << c.level;
    EXPECT_EQ(WelcomeBackBalance::TierFor(nullptr, 30, 30), 0);
    EXPECT_EQ(WelcomeBackBalance::Find(&data, 3)->minDays, 7);
    // Tier numbers run from 1 to the number of tiers. Both 4 and 0 lie outside and give null,
    // which fits 0 being TierFor's answer for no tier.
    EXPECT_EQ(WelcomeBackBalance::Find(&data, 4), nullptr);
    EXPECT_EQ(WelcomeBackBalance::Find(&data, 0), nullptr);
}

StaticOrderV2 Order(int id, int level, std::vector<std::string> items,
                    EStaticOrderDifficulty difficulty = EStaticOrderDifficulty::Easy) {
    StaticOrderV2 order;
    order.staticOrderId = id;
    order.level = level;
    order.items = std::make_shared<const std::vector<std::string>>(std::move(items));
    order.difficulty = difficulty;
    return order;
}

TEST(WelcomeBackExtraOrders, HowManyOrdersThePanelGets) {
    const WelcomeBackExtraOrdersBalanceData config{6, 100, 2};
    // Orders priced below 100 count towards the two wanted: 80 leaves one to add, 80 and 99 leave
    // none, and exactly 100 is not cheap. The limit of six looks at the orders already there, so
    // six still get two more and seven get none.
    const struct {
        std::vector<int> prices;
        int count;
    } cases[] = {{{}, 2}, {{80}, 1}, {{80, 99}, 0}, {{100, 250}, 2}, {{200, 200, 200, 200, 200, 200}, 2},
                 {{200, 200, 200, 200, 200, 200, 200}, 0}};
    for (const auto& c : cases) EXPECT_EQ(WelcomeBackExtraOrders::CountToAdd(&config, c.prices), c.count) << c.prices.size();
    EXPECT_EQ(WelcomeBackExtraOrders::CountToAdd(nullptr, {}), 0);
}

TEST(WelcomeBackExtraOrders, TheCheapestEasyOrdersFromTwoLevelsBelowDownOnePerItemSet) {
    const std::map<int, std::vector<StaticOrderV2>> table{
        {1, {Order(1, 1, {"B"}), Order(2, 1, {"A", "C"}), Order(3, 1, {"D"})}},
        {2, {Order(4, 2, {"C", "A"}), Order(5, 2, {"E"}, EStaticOrderDifficulty::Medium), Order(6, 2, {"X"}), Order(7, 2, {})}},
        {3, {Order(8, 3, {"F"})}},
    };
    // X has no price here, which makes order 6 the one with an unknown item.
    const std::map<std::string, int> prices{{"A", 10}, {"B", 30}, {"C", 10}, {"D", 5}, {"E", 1}, {"F", 1}};
    const auto ordersOf = [&](int level) {
        const auto it = table.find(level);
        return it == table.end() ? std::vector<StaticOrderV2>{} : it->second;
    };
    // Returns -1 as soon as one item has no price, so a partly known order never passes for a
    // cheap one. An order with no items sums to 0.
    const auto priceOf = [&](const StaticOrderV2& order) {
        int sum = 0;
        for (const auto& id : *order.items) {
            const auto it = prices.find(id);
            if (it == prices.end()) return -1;
            sum += it->second;
        }
        return sum;
    };
    const auto ids = [&](int level, int count) {
        std::vector<int> out;
        for (const auto& o : WelcomeBackExtraOrders::Pick(level, count, ordersOf, priceOf)) out.push_back(o.staticOrderId);
        return out;
    };
    // Level 4 reads level 2 first: the medium order, the one with an unknown item and the empty one are
    // passed over; A+C at level 1 shares its items with the one taken at level 2.
    EXPECT_EQ(ids(4, 2), (std::vector<int>{4, 3}));
    // Level 2 gives order 4 at 20. Level 1 then offers order 3 at 5, order 2 at 20 and order 1 at
    // 30, but order 2 repeats the item set A and C. Three remain, fewer than the five asked for.
    EXPECT_EQ(ids(4, 5), (std::vector<int>{4, 3, 1}));
    EXPECT_EQ(ids(5, 1), (std::vector<int>{8}));
    EXPECT_EQ(ids(3, 3), (std::vector<int>{3, 2, 1})) << "cheapest first within a level";
    EXPECT_TRUE(ids(2, 2).empty()) << "no level below 1";
    // The items are sorted before joining, so orders listing the same items in another sequence
    // get equal keys.
    EXPECT_EQ(WelcomeBackExtraOrders::ItemsKey(Order(0, 1, {"C", "A", "B"})), "A|B|C");
}

} // namespace
