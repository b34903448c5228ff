/*
 * Exercises a registry that writes objects of a polymorphic base with a "$type" member and uses
 * that name to create the right derived type when reading. MakeRegistry pairs each name with a
 * read and a write function, and the tests start from a registry it has filled. Reading goes
 * through a Reader, so unknown names and bad fields end up in its problem list while the caller
 * receives a null pointer.
 */
#include "platform/json/TypeRegistry.h"

#include "platform/json/JsonText.h"

#include <gtest/gtest.h>

using nlohmann::json;
using nlohmann::ordered_json;
using platform::json::Reader;
using platform::json::TypeRegistry;
using ::testing::ElementsAre;

namespace {

// The virtual destructor makes the type polymorphic, which dynamic_cast below requires, and lets a
// unique_ptr to the base destroy the derived object correctly.
struct Reward {
    virtual ~Reward() = default;
};
struct CoinReward : Reward {
    int amount = 0;
};
struct ItemReward : Reward {
    std::string id;
    int count = 1;
};
// Left out of MakeRegistry on purpose: the tests use it as the type the registry does not know.
struct SecretReward : Reward {};

// The read and write functions of a type must agree on member names, or the round trip fails.
// Neither deals with "$type", which the registry handles itself.
TypeRegistry<Reward> MakeRegistry() {
    TypeRegistry<Reward> registry;
    registry.Register<CoinReward>(
        "CoinReward", [](Reader& r, CoinReward& c) { r.Required("amount", c.amount); },
        [](const CoinReward& c, ordered_json& j) { j["amount"] = c.amount; });
    registry.Register<ItemReward>(
        "ItemReward",
        [](Reader& r, ItemReward& i) {
            r.Required("id", i.id);
            r.Optional("count", i.count, 1);
        },
        [](const ItemReward& i, ordered_json& j) {
            j["id"] = i.id;
            j["count"] = i.count;
        });
    return registry;
}

// Going through text turns ordered_json into plain json and makes the round trip cover what would
// really be stored, not just the in-memory value.
json ReadBack(const ordered_json& written) { return *platform::json::ParseJson(platform::json::DumpJson(written)); }

TEST(TypeRegistry, WritesTheTypeNameFirstAndReadsTheSameTypeBack) {
    auto registry = MakeRegistry();
    ItemReward item;
    item.id = "pear_3";
    item.count = 4;
    auto written = registry.Write(item);
    ASSERT_TRUE(written.has_value());
    // Order can be checked here because ordered_json keeps insertion order, while plain json sorts
    // its keys.
    EXPECT_EQ(written->begin().key(), "$type");
    EXPECT_EQ(written->front(), "ItemReward");

    json text = ReadBack(*written);
    Reader r(text, "reward");
    auto read = registry.Read(r);
    ASSERT_TRUE(r.ok()) << r.FirstProblem();
    auto* asItem = dynamic_cast<ItemReward*>(read.get());
    ASSERT_NE(asItem, nullptr);
    EXPECT_EQ(asItem->id, "pear_3");
    EXPECT_EQ(asItem->count, 4);
}

TEST(TypeRegistry, ReadsAMixedArrayAndRejectsUnknownNames) {
    auto registry = MakeRegistry();
    json j = json::parse(R"({"rewards": [
        {"amount": 20, "$type": "CoinReward"},
        {"$type": "ShellCommand", "run": "rm -rf /"},
        {"id": "apple_1"},
        {"$type": 7},
        {"$type": "ItemReward", "id": "apple_2"}
    ]})");
    Reader root(j, "chest");
    std::vector<std::unique_ptr<Reward>> rewards;
    // Null results are pushed too, so positions in the vector match those in the JSON array and
    // the checks below can use the same index.
    root.Array("rewards", [&](Reader& item) { rewards.push_back(registry.Read(item)); });
    ASSERT_EQ(rewards.size(), 5u);
    EXPECT_NE(dynamic_cast<CoinReward*>(rewards[0].get()), nullptr);
    EXPECT_EQ(rewards[1], nullptr);
    EXPECT_EQ(rewards[2], nullptr);
    EXPECT_EQ(rewards[3], nullptr);
    EXPECT_NE(dynamic_cast<ItemReward*>(rewards[4].get()), nullptr);
    EXPECT_THAT(root.problems(), ElementsAre("rewards[1].$type: unknown type 'ShellCommand'", "rewards[2].$type: missing",
                                             "rewards[3].$type: expected string, got integer"));
}

TEST(TypeRegistry, ObjectWithBrokenFieldsIsNotHandedOut) {
    auto registry = MakeRegistry();
    json j = json::parse(R"({"$type": "CoinReward", "amount": "lots"})");
    Reader r(j, "reward");
    // The name is known and only the amount is wrong, yet the result is null: a partly filled
    // object does not reach the caller.
    EXPECT_EQ(registry.Read(r), nullptr);
    EXPECT_THAT(r.problems(), ElementsAre("amount: expected integer, got string"));
}

TEST(TypeRegistry, WritingAnUnregisteredTypeFails) {
    auto registry = MakeRegistry();
    std::string error;
    EXPECT_FALSE(registry.Write(SecretReward{}, &error).has_value());
    EXPECT_NE(error.find("not registered"), std::string::npos) << error;
}

TEST(TypeRegistry, RegisteringANameOrTypeTwiceIsAWiringError) {
    auto registry = MakeRegistry();
    auto read = [](Reader&, SecretReward&) {};
    auto write = [](const SecretReward&, ordered_json&) {};
    // First a new type under a taken name, then a known type under a new name; both are refused.
    // Knows then confirms that the refused name was not left behind in the registry.
    EXPECT_THROW(registry.Register<SecretReward>("CoinReward", read, write), std::logic_error);
    auto coinRead = [](Reader&, CoinReward&) {};
    auto coinWrite = [](const CoinReward&, ordered_json&) {};
    EXPECT_THROW(registry.Register<CoinReward>("OtherCoins", coinRead, coinWrite), std::logic_error);
    EXPECT_FALSE(registry.Knows("OtherCoins"));
}

} // namespace
