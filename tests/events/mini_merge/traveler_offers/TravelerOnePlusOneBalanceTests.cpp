/*
 * Feeds hand-built and shipped JSON through the parsing and checking of the one-plus-one offer
 * balance and pins the exact problem texts. Small builders give a valid offer, which the tests
 * then spoil field by field. Parse yields nothing for text that isn't JSON, while the check takes
 * a pointer, so a failed parse travels on as null. The last test reads the shipped assets and ties
 * the balance to the two product lists.
 */
#include "events/mini_merge/traveler/offers/MiniMergeTraveler1Plus1OfferBalance.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <string>

namespace {

namespace MM = Orchardy::Scripts::SpecialEvents::MiniMerge;
using MM::MiniMergeTraveler1Plus1OfferBalance;

// Three entries with an id each is exactly what one side of an offer must hold, so the same list
// serves as the paid and the free side.
nlohmann::json Rewards3() {
    return nlohmann::json::array({{{"id", "GemCurrency1"}, {"type", "GemCurrency"}, {"amount", 50}},
                                  {{"id", "CoinCurrency1"}, {"type", "CoinCurrency"}, {"amount", 500}},
                                  {{"id", "EnergyCurrency1"}, {"type", "EnergyCurrency"}, {"amount", 40}}});
}

// An empty id or sku is still written as an empty string; a test that needs the key absent erases
// it afterwards.
nlohmann::json Offer(const std::string& id, int stage, const std::string& sku) {
    return {{"id", id}, {"triggerStage", stage}, {"durationHours", 4}, {"skuBase", sku}, {"paidRewards", Rewards3()}, {"freeRewards", Rewards3()}};
}

// The first problem of a balance, or "" when it passes.
std::string FirstProblem(const nlohmann::json& balance) {
    // Parse takes text, so the JSON is dumped first. A failed parse becomes null here and would
    // show up as "No config".
    const auto data = MiniMergeTraveler1Plus1OfferBalance::Parse(balance.dump());
    const auto problems = MiniMergeTraveler1Plus1OfferBalance::Problems(data ? &*data : nullptr);
    return problems.empty() ? "" : problems.front();
}

TEST(MiniMergeTraveler1Plus1OfferBalance, NamesTheFirstProblemOfABrokenBalance) {
    nlohmann::json twoPaid = Offer("sea", 2, "mm_1p1_sea");
    // The replacement has no id but keeps the array at three entries. The expected text therefore
    // still counts 3: the number is the array's size, and the missing id alone fails the check.
    twoPaid["paidRewards"][2] = {{"type", "GemCurrency"}, {"amount", 5}};
    nlohmann::json fourFree = Offer("sea", 2, "mm_1p1_sea");
    fourFree["freeRewards"].push_back({{"id", "GemCurrency1"}, {"type", "GemCurrency"}, {"amount", 1}});
    nlohmann::json noId = Offer("", 2, "mm_1p1_a");
    noId.erase("id");
    // Leaves out triggerStage and durationHours. Wrapped in "offers" it must pass, so the defaults
    // have to satisfy the minimums of 2 and 1; passed bare it has no "offers" key and counts as no
    // offers.
    nlohmann::json defaults = {{"id", "d"}, {"skuBase", "mm_1p1_d"}, {"paidRewards", Rewards3()}, {"freeRewards", Rewards3()}};
    nlohmann::json noPaid = Offer("sea", 3, "mm_1p1_sea");
    noPaid.erase("paidRewards");

    // Problems with the entry or its id name it by one-based position, later ones by its id. A
    // duplicate is reported on the later entry: "isle" on stage 2 after "sea" is the one named. A
    // sku of a single blank counts as missing.
    const std::pair<nlohmann::json, std::string> cases[] = {
        {{{"offers", {Offer("sea", 2, "mm_1p1_sea")}}}, ""},
        {{{"offers", {Offer("sea", 2, "a"), Offer("isle", 3, "b")}}}, ""},
        {defaults, "No offers"},
        {{{"offers", {defaults}}}, ""},
        {nlohmann::json::object(), "No offers"},
        {{{"offers", nlohmann::json::array()}}, "No offers"},
        {{{"offers", {nullptr}}}, "offer 1: empty"},
        {{{"offers", {noId}}}, "offer 1: no id"},
        {{{"offers", {Offer("sea", 2, "a"), Offer("sea", 3, "b")}}}, "offer 2: id 'sea' is used twice"},
        {{{"offers", {Offer("sea", 1, "a")}}}, "sea: triggerStage must be 2 or more"},
        {{{"offers", {Offer("sea", 2, "a"), Offer("isle", 2, "b")}}}, "isle: triggerStage 2 is used twice"},
        {{{"offers", {Offer("sea", 2, " ")}}}, "sea: no skuBase"},
        {{{"offers", {twoPaid}}}, "sea: paid rewards: 3, must be exactly 3 with an id each"},
        {{{"offers", {fourFree}}}, "sea: free rewards: 4, must be exactly 3 with an id each"},
        {{{"offers", {noPaid}}}, "sea: paid rewards: 0, must be exactly 3 with an id each"},
    };
    for (const auto& [balance, problem] : cases) EXPECT_EQ(FirstProblem(balance), problem) << balance.dump();
    EXPECT_EQ(MiniMergeTraveler1Plus1OfferBalance::Problems(nullptr), (std::vector<std::string>{"No config"}));
}

TEST(MiniMergeTraveler1Plus1OfferBalance, LabelsAnEntryWithoutAnIdByItsPositionInEveryLaterProblem) {
    // The entry breaks everything but its paid rewards, and the whole list is compared, so the
    // order of the checks is fixed too: id, stage, duration, sku, rewards. The valid offer in
    // front makes it number 2.
    nlohmann::json broken = Offer("", 0, "");
    broken["durationHours"] = 0;
    broken["freeRewards"] = nlohmann::json::array();
    const auto data = MiniMergeTraveler1Plus1OfferBalance::Parse(nlohmann::json{{"offers", {Offer("sea", 2, "a"), broken}}}.dump());
    ASSERT_TRUE(data);
    EXPECT_EQ(MiniMergeTraveler1Plus1OfferBalance::Problems(&*data),
              (std::vector<std::string>{"offer 2: no id", "offer 2: triggerStage must be 2 or more", "offer 2: durationHours must be 1 or more",
                                        "offer 2: no skuBase", "offer 2: free rewards: 0, must be exactly 3 with an id each"}));
}

TEST(MiniMergeTraveler1Plus1OfferBalance, AnEntrySellsItsSkuAndListsThePaidThenTheFreeRewards) {
    nlohmann::json offer = Offer("sea", 2, "mm_1p1_sea");
    // Both sides start with the same id by default, so index 3 could not show which side it came
    // from without this change.
    offer["freeRewards"][0]["id"] = "CoinCurrency1";
    // Differs from the builder's 4 hours, so the duration checked below must come from the JSON.
    offer["durationHours"] = 6;
    const auto data = MiniMergeTraveler1Plus1OfferBalance::Parse(nlohmann::json{{"offers", {offer}}}.dump());
    ASSERT_TRUE(data);
    const auto* entry = data->Find("sea");
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(data->Find("isle"), nullptr);
    EXPECT_EQ(data->Find(""), nullptr);
    EXPECT_TRUE(entry->Sells("mm_1p1_sea"));
    // An empty sku matches no offer, and the comparison is case-sensitive.
    EXPECT_FALSE(entry->Sells(""));
    EXPECT_FALSE(entry->Sells("MM_1P1_SEA"));
    const auto all = entry->AllRewards();
    ASSERT_EQ(all.size(), 6u);
    EXPECT_EQ(all[0].id(), "GemCurrency1");
    EXPECT_EQ(all[0].count(), 50);
    EXPECT_EQ(all[3].id(), "CoinCurrency1");
    const auto config = entry->ToConfig();
    EXPECT_EQ(config.duration, std::chrono::hours(6));
    EXPECT_EQ(config.sku, "mm_1p1_sea");
    EXPECT_EQ(config.paidRewards.size(), 3u);
    EXPECT_EQ(config.freeRewards.size(), 3u);
    EXPECT_FALSE(MiniMergeTraveler1Plus1OfferBalance::Parse("not json"));
}

// The shipped balance offers a chest at the voyage's second stage whose
// product the local store sells and the purchase service knows as real money.
TEST(MiniMergeTraveler1Plus1OfferBalance, TheShippedBalancePassesAndItsProductIsOnSale) {
    const auto platform = testsupport::SourceDir() / "assets" / "platform";
    const nlohmann::json remote = nlohmann::json::parse(std::ifstream(platform / "remote_config.json")).at("values");
    // The balance is a JSON object inside the remote values, so it goes back to text for Parse. A
    // missing key makes at() throw, which fails the test.
    const auto data = MiniMergeTraveler1Plus1OfferBalance::Parse(remote.at(MiniMergeTraveler1Plus1OfferBalance::REMOTE_KEY).dump());
    ASSERT_TRUE(data);
    EXPECT_TRUE(MiniMergeTraveler1Plus1OfferBalance::Problems(&*data).empty());
    // Stops the test before front() is read from an absent or empty list. Only this first offer is
    // looked up in the two lists below.
    ASSERT_TRUE(data->offers && !data->offers->empty());
    const auto& offer = *data->offers->front();
    EXPECT_EQ(offer.triggerStage, 2);
    const auto skus = remote.at("real_money_skus").get<std::vector<std::string>>();
    EXPECT_NE(std::find(skus.begin(), skus.end(), offer.skuBase), skus.end());
    const nlohmann::json store = nlohmann::json::parse(std::ifstream(platform / "store.json"));
    EXPECT_TRUE(std::any_of(store.at("products").begin(), store.at("products").end(),
                            [&](const nlohmann::json& product) { return product.at("id") == offer.skuBase; }));
}

} // namespace
