/*
 * Checks four small pieces of the shop by value: price text, rewards read from JSON, the container
 * that carries a bundle, and the purchase record's trip through JSON. The price, JSON and record
 * tests call their subject directly. The two bundle tests build a ledger and a service rig first,
 * and the broker they hand to the grant decides whether a container can be defined.
 */
#include "shop/purchases/PriceFormat.h"
#include "shop/purchases/PurchaseServiceSaveData.h"
#include "shop/purchases/RealMoneyBundle.h"
#include "shop/purchases/RewardJson.h"

#include "rewards/service/RewardTestSupport.h"
#include "support/LogLines.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

namespace purchasetest {
namespace {

using namespace Orchardy::Scripts::Shop;
using Orchardy::Scripts::Rewards::RewardData;

// ISO text needs an amount above zero and a code that is not blank after trimming; otherwise the
// fallback comes back unchanged, even when empty. So 4.99 with " usd " gives "USD 4.99", while 0
// with "USD" keeps "$0.00".
TEST(PriceFormatTest, IsoTextOrTheStoresOwn) {
    struct Case {
        double amount;
        const char* code;
        const char* fallback;
        const char* text;
    };
    const Case cases[] = {
        {4.99, " usd ", "$4.99", "USD 4.99"}, {100, "JPY", "¥100", "JPY 100"}, {5.5, "EUR", "", "EUR 5.50"},
        {0, "USD", "$0.00", "$0.00"},         {1.99, "  ", "1,99 €", "1,99 €"}, {-1, "USD", "", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(PriceFormat::Iso(c.amount, c.code, c.fallback), c.text) << c.amount << c.code;
}

TEST(RewardJsonTest, ArrayBecomesRewardsInOrderWithoutBlankIds) {
    const auto json = nlohmann::json::parse(R"([
        null,
        {"id": "  ", "type": "General", "amount": 3},
        {"id": "GemCurrency", "type": "GemCurrency", "amount": 50},
        {"id": "Crate1"},
        {"id": "EnergyCurrency1", "type": "EnergyCurrency", "amount": 0},
        "text"
    ])");
    // Null, plain text and blank ids are dropped, so six entries give three rewards. A missing
    // amount counts as 1 and a missing type as empty, but an explicit 0 stays 0.
    const auto rewards = RewardJson::ToRewards(json);
    EXPECT_EQ(rewards, (std::vector<RewardData>{{"GemCurrency", 50, "GemCurrency"}, {"Crate1", 1, ""},
                                                {"EnergyCurrency1", 0, "EnergyCurrency"}}));
    EXPECT_TRUE(RewardJson::ToRewards(nlohmann::json::object()).empty());
}

TEST(RealMoneyBundleTest, GrantsItsContainerAsOnePromise) {
    rewardtest::Ledger ledger;
    rewardtest::ServiceRig rig(ledger);
    const std::vector<RewardData> rewards = {{"Gems", 40, "Instant"}, {"Energy", 10, "Instant"}};
    const auto container = RealMoneyBundle::DefineContainer("gems.small", rewards, &rig.broker);
    ASSERT_TRUE(container);
    EXPECT_EQ(container->id(), "PurchaseRedelivery_gems.small");
    EXPECT_EQ(container->type(), "Container");

    std::vector<std::shared_ptr<Orchardy::Scripts::Rewards::IRewardPromise>> registered;
    // Subscribed before the grant, since a promise registered earlier would not be collected.
    auto sub = rig.service->onRewardRegistered().Subscribe(
        [&](const std::shared_ptr<Orchardy::Scripts::Rewards::IRewardPromise>& p) { registered.push_back(p); });
    EXPECT_TRUE(RealMoneyBundle::Grant(*rig.service, "gems.small", rewards, false, &rig.broker));
    ASSERT_EQ(registered.size(), 1u) << "one promise for the whole bundle";
    EXPECT_EQ(registered[0]->data(), *container);
    EXPECT_EQ(registered[0]->stateRx().Value(), Orchardy::Scripts::Rewards::EPromiseState::Granting);
    EXPECT_FALSE(registered[0]->isToEnqueue());
    // The promise names only the container; the two rewards inside are found through the container
    // table.
    EXPECT_EQ(rig.containers->GetRewardsFromContainer(*container), rewards);
    sub.Dispose();
}

TEST(RealMoneyBundleTest, WithoutAContainerTableNothingIsGranted) {
    platform::Log::ClearRecent();
    rewardtest::Ledger ledger;
    rewardtest::ServiceRig rig(ledger);
    // Nobody subscribes to this broker, so the container cannot be defined and the grant must
    // return false without touching the ledger.
    rx::MessageBroker silent;
    EXPECT_FALSE(RealMoneyBundle::Grant(*rig.service, "gems.big", {{"Gems", 1, "Instant"}}, true, &silent));
    EXPECT_TRUE(ledger.applied.empty());
    EXPECT_EQ(testsupport::LogLinesWith("[Purchases] gems.big: reward container not defined, nothing granted"), 1);
}

TEST(PurchaseServiceSaveDataTest, RoundTripsAndReadsMissingListsAsEmpty) {
    PurchaseServiceSaveData data;
    data.purchasedOffers = {"a", "b"};
    data.purchaseDates = {Orchardy::Scripts::Core::DateTime::FromUnixMilliseconds(1'700'000'000'000),
                          Orchardy::Scripts::Core::DateTime::FromUnixMilliseconds(1'700'000'500'000)};
    data.grantedTransactions = {"T1"};
    const nlohmann::json json = data;
    const auto back = json.get<PurchaseServiceSaveData>();
    EXPECT_EQ(back.purchasedOffers, data.purchasedOffers);
    EXPECT_EQ(back.purchaseDates, data.purchaseDates);
    EXPECT_EQ(back.grantedTransactions, data.grantedTransactions);
    // One list is null and two keys are absent; both cases must read as empty lists instead of
    // throwing.
    const auto empty = nlohmann::json::parse(R"({"purchasedOffers": null})").get<PurchaseServiceSaveData>();
    EXPECT_TRUE(empty.purchasedOffers.empty() && empty.purchaseDates.empty() && empty.grantedTransactions.empty());
}

} // namespace
} // namespace purchasetest
