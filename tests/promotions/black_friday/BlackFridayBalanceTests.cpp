/*
 * Checks how the Black Friday balance is parsed, validated and served, from raw JSON up to the
 * shipped configuration. Parsing gives data or nothing, and validation turns either into an
 * ordered list of problems, where an empty list means valid. The balance object puts both behind a
 * remote configuration, waits for it to load, and answers product ownership and late deliveries
 * from the result. The tests start from a shared valid balance and break or change parts of it, so
 * an unexpected problem points to the edit and not to the fixture.
 */
#include "promotions/black_friday/BlackFridayBalance.h"

#include "BlackFridayTestBalance.h"
#include "shop/ShopTestFakes.h"
#include "support/LogLines.h"
#include "support/TempDir.h"
#include "core/reporting/RepeatedReports.h"

#include <gtest/gtest.h>
#include <fstream>
#include <algorithm>
#include <functional>

using namespace Orchardy::Scripts;
using Promotions::BlackFridayBalance;
using Promotions::BlackFridayBalanceData;
using blackfridaytest::Reward;
using blackfridaytest::ValidBalance;

namespace {

// Parsing may yield nothing, and that result is passed on unchecked because Problems reports it as
// "No config".
std::vector<std::string> ProblemsOf(const nlohmann::json& value) {
    return BlackFridayBalance::Problems(BlackFridayBalanceData::FromJson(value));
}

} // namespace

// Each case edits its own copy of a valid balance and lists the complete expected output. An extra
// message, a missing one or a different order fails the case.
TEST(BlackFridayBalance, ProblemsNameWhatIsBrokenInReadingOrder) {
    using Edit = std::function<void(nlohmann::json&)>;
    struct Case {
        const char* name;
        Edit edit;
        std::vector<std::string> problems;
    };
    // Null and absent differ: a null general section is a problem and ends the checks, so the null
    // market beside it goes unreported, while an erased one falls back to valid defaults. A null
    // market on its own is reported as a wrong slot count.
    const std::vector<Case> cases = {
        {"valid", [](nlohmann::json&) {}, {}},
        {"not an object", [](nlohmann::json& b) { b = nlohmann::json::array(); }, {"No config"}},
        {"wrong type", [](nlohmann::json& b) { b["general"]["minPlayerLevel"] = "eight"; }, {"No config"}},
        {"null general stops", [](nlohmann::json& b) { b["general"] = nullptr; b["market"] = nullptr; }, {"No general section"}},
        {"absent sections keep their defaults",
         [](nlohmann::json& b) { b.erase("general"); },
         {}},
        {"negative offset and a low multiplier and negative payers",
         [](nlohmann::json& b) {
             // The assignment replaces the whole section, so fields not listed here take their
             // defaults and add no problems. The 0.9 fails because a multiplier below 1 would
             // lower the price.
             b["general"] = {{"saleStartDayOffset", -1}, {"chorePriceMultiplierSalePayers", 0.9}, {"payerMinPurchases", -1}};
         },
         {"saleStartDayOffset cannot be negative", "Chore price multipliers must be 1 or more",
          "payerMinPurchases cannot be negative"}},
        {"null stamp card", [](nlohmann::json& b) { b["stampCard"] = nullptr; }, {"No stamp card section"}},
        {"one card only",
         [](nlohmann::json& b) { b["stampCard"]["cards"].erase(1); },
         {"Stamp card: exactly 2 cards, of 3 and 6 stamps", "Stamp card: no card of 6 stamps"}},
        {"a blank prize id fails its card",
         [](nlohmann::json& b) { b["stampCard"]["cards"][1]["grandPrize"].push_back(Reward(" ", "GemCurrency", 5)); },
         {"Stamp card of 6: 1 to 4 grand prize rewards, each with an id"}},
        {"five prizes",
         [](nlohmann::json& b) {
             // The card starts with one prize, so four more make five, one above the limit of 4.
             for (int i = 0; i < 4; ++i) b["stampCard"]["cards"][0]["grandPrize"].push_back(Reward("GemCurrency1", "GemCurrency", 1));
         },
         {"Stamp card of 3: 1 to 4 grand prize rewards, each with an id"}},
        {"eight market slots", [](nlohmann::json& b) { b["market"]["slots"].erase(8); }, {"Market: exactly 9 slots"}},
        {"null market", [](nlohmann::json& b) { b["market"] = nullptr; }, {"Market: exactly 9 slots"}},
        {"slot problems, each its own",
         [](nlohmann::json& b) {
             // Indexes here count from 0 and the messages from 1, so slots[0] is reported as
             // "Market slot 1".
             b["market"]["slots"][0]["reward"] = nullptr;
             // The currency is compared with its case, so "Coins" is refused although "coins" is
             // valid.
             b["market"]["slots"][1]["currency"] = "Coins";
             // Four faults in one slot give four messages, which shows that a slot's checks go on
             // after the first failure. A missing reward or a null slot gives one message instead.
             b["market"]["slots"][2] = {{"reward", Reward("c", "Container", 1)}, {"currency", "gold"}, {"price", 0}, {"dailyLimit", 0}};
             b["market"]["slots"][3] = nullptr;
         },
         {"Market slot 1: no reward", "Market slot 2: currency must be coins or gems",
          "Market slot 3: a single reward, not a container", "Market slot 3: currency must be coins or gems",
          "Market slot 3: price must be above 0", "Market slot 3: dailyLimit must be above 0", "Market slot 4: no reward"}},
        {"null same price", [](nlohmann::json& b) { b["samePrice"] = nullptr; }, {"No same price section"}},
        {"zero hours, no sku, no activations",
         [](nlohmann::json& b) { b["samePrice"] = {{"durationHours", 0}, {"sku", "  "}, {"activations", nullptr}}; },
         {"Same price: durationHours must be 1 or more", "Same price: no SKU", "Same price: no activations"}},
        {"a negative day offset is accepted", [](nlohmann::json& b) { b["samePrice"]["activations"][0]["dayOffset"] = -1; }, {}},
        {"two steps and a step without rewards",
         [](nlohmann::json& b) {
             auto& activations = b["samePrice"]["activations"];
             // The copy is made while the first activation still has its three steps. Erasing a
             // step first would leave both activations short and change the expected messages.
             activations.push_back(activations[0]);
             activations[0]["steps"].erase(2);
             activations[1]["steps"][1]["rewards"] = nullptr;
         },
         {"Same price activation 1: exactly 3 steps", "Same price activation 2, step 2: 1 to 4 rewards, each with an id"}},
    };
    for (const Case& c : cases) {
        nlohmann::json balance = ValidBalance();
        c.edit(balance);
        EXPECT_EQ(ProblemsOf(balance), c.problems) << c.name;
    }
}

// Covers the three ways a field can arrive: present, missing and null. Missing and null both keep
// the default, as payerMinPurchases shows by staying at 5.
TEST(BlackFridayBalance, FieldsReadFromTheServerOrKeepTheirDefaults) {
    nlohmann::json value = ValidBalance();
    value["general"] = {{"chorePriceMultiplierSale", 1.3}, {"payerMinPurchases", nullptr}};
    // The slot leaves out currency, dailyLimit and the reward's count, and its type is null. They
    // read as "gems", 1, 1 and an empty string.
    value["market"]["slots"][4] = {{"reward", {{"id", "pack_2"}, {"type", nullptr}}}, {"price", 7}};
    const auto data = BlackFridayBalanceData::FromJson(value);
    ASSERT_TRUE(data);
    EXPECT_EQ(data->general->saleStartDayOffset, 3);
    EXPECT_EQ(data->general->minPlayerLevel, 8);
    EXPECT_FLOAT_EQ(data->general->chorePriceMultiplierSale, 1.3f);
    EXPECT_EQ(data->general->payerMinPurchases, 5);
    const auto& slot = *(*data->market->slots)[4];
    EXPECT_EQ(slot.currency, "gems");
    EXPECT_EQ(slot.dailyLimit, 1);
    EXPECT_EQ(slot.GetReward().id(), "pack_2");
    EXPECT_EQ(slot.GetReward().count(), 1);
    EXPECT_EQ(slot.GetReward().type(), "");

    const auto* big = data->stampCard->Find(6);
    ASSERT_TRUE(big);
    const auto prize = big->GetGrandPrize();
    ASSERT_EQ(prize.size(), 2u);
    EXPECT_EQ(prize[1].id(), "pack_2");
    EXPECT_EQ(prize[1].type(), "StickerPack");
    // The valid balance has cards of 3 and 6 stamps, and a size between them gives null rather
    // than the nearest card.
    EXPECT_EQ(data->stampCard->Find(4), nullptr);
    EXPECT_EQ((*(*data->samePrice->activations)[0]->steps)[2]->GetRewards()[0].count(), 50);
}

TEST(BlackFridayBalance, ReadsOnceAfterLoadingAndOwnsOnlyTheSamePriceSku) {
    Core::RepeatedReports::Reset();
    auto remote = std::make_shared<shoptest::RemoteConfigFake>();
    // Loading is set before the balance is built, so its first calls meet a configuration that is
    // not ready.
    remote->state.SetValue(Core::ELoadingState::Loading);
    remote->texts[BlackFridayBalance::REMOTE_KEY] = ValidBalance().dump();
    std::vector<std::string> granted;
    BlackFridayBalance balance(remote, [&granted](const std::string& sku) {
        granted.push_back(sku);
        return true;
    });
    const std::string sku = "fennwick.black_friday.same_price";

    EXPECT_FALSE(balance.data());
    EXPECT_FALSE(balance.OwnsSku(sku)) << "nothing is owned before remote configuration loads";
    // The calls above came too early to count as the one read. Had they been recorded as such, the
    // balance would stay empty after loading.
    EXPECT_FALSE(balance.isRead());
    remote->state.SetValue(Core::ELoadingState::Loaded);
    EXPECT_TRUE(balance.OwnsSku(sku));
    // Ownership needs an exact match: an empty product and one that differs in case are both
    // refused.
    EXPECT_FALSE(balance.OwnsSku(""));
    EXPECT_FALSE(balance.OwnsSku("FENNWICK.black_friday.same_price"));
    // A foreign product is refused without reaching the grant callback, which is why the list
    // below holds a single entry.
    EXPECT_FALSE(balance.GrantLateDelivery("fennwick.other"));
    EXPECT_TRUE(balance.GrantLateDelivery(sku));
    EXPECT_EQ(granted, std::vector<std::string>{sku});

    // Changing the text after the first read must not affect the running sale, whose data stays as
    // it was loaded.
    remote->texts[BlackFridayBalance::REMOTE_KEY] = "{}";
    EXPECT_TRUE(balance.data()) << "read once per launch";
}

TEST(BlackFridayBalance, ABrokenValueIsReportedOnceWithItsFirstProblemAndTheSaleOwnsNothing) {
    Core::RepeatedReports::Reset();
    auto remote = std::make_shared<shoptest::RemoteConfigFake>();
    nlohmann::json value = ValidBalance();
    // Two problems are planted, and the log must carry the market's, since the market is checked
    // before the same price. Removing one slot leaves 8 of the required 9.
    value["market"]["slots"].erase(0);
    value["samePrice"]["durationHours"] = 0;
    remote->texts[BlackFridayBalance::REMOTE_KEY] = value.dump();
    BlackFridayBalance balance(remote, [](const std::string&) { return true; });

    EXPECT_FALSE(balance.data());
    // The second call repeats the question on purpose: the count of 1 below would become 2 if each
    // access reported again.
    EXPECT_FALSE(balance.data());
    EXPECT_FALSE(balance.GrantLateDelivery("fennwick.black_friday.same_price"));
    EXPECT_EQ(testsupport::LogLinesWith("RemoteConfig key 'black_friday_balance' is missing or broken: no Black Friday. "
                                        "Market: exactly 9 slots"),
              1);

    // A key with no value at all is reported as "No config". There is no reset in between, so the
    // earlier report must not hold this one back.
    auto absent = std::make_shared<shoptest::RemoteConfigFake>();
    BlackFridayBalance none(absent, [](const std::string&) { return true; });
    EXPECT_FALSE(none.data());
    EXPECT_EQ(testsupport::LogLinesWith("no Black Friday. No config"), 1);
}

TEST(BlackFridayBalance, TheShippedBalanceIsValidAndItsMarketSellsNoContainers) {
    std::ifstream file(testsupport::SourceDir() / "assets/platform/remote_config.json");
    // Reading with at() makes a missing key throw, so a renamed or dropped entry fails the test
    // instead of passing as a default.
    const auto values = nlohmann::json::parse(file)["values"];
    EXPECT_TRUE(values.at("black_friday_enabled").get<bool>());
    const auto data = BlackFridayBalanceData::FromJson(values.at(BlackFridayBalance::REMOTE_KEY));
    // Containers need no check of their own here, because Problems already lists a market slot
    // that sells one.
    EXPECT_EQ(BlackFridayBalance::Problems(data), std::vector<std::string>{});
    ASSERT_TRUE(data);
    int coinSlots = 0;
    for (const auto& slot : *data->market->slots) coinSlots += slot->currency == "coins";
    EXPECT_GT(coinSlots, 0) << "a slot for coins, as the sale's chores pay them";
    // The schedule is stored as a string that itself holds JSON, so it is parsed a second time,
    // unlike the balance, which is read as a nested value.
    const auto schedule = nlohmann::json::parse(values.at("event_calendar_schedule").get<std::string>());
    const auto run = std::find_if(schedule.begin(), schedule.end(),
                                  [](const nlohmann::json& r) { return r.at("featureName") == "BlackFridayPromotion"; });
    // Stops the test when no run is scheduled for the feature, as the end iterator must not be
    // dereferenced below.
    ASSERT_NE(run, schedule.end());
    EXPECT_EQ(run->at("configId"), "black_friday_config_base");
}
