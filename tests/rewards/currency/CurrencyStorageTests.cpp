/*
 * Checks the wallet's storages for coins, gems, energy and event currencies, as CurrencyService
 * holds them. A storage keeps two numbers: the promised amount, which changes at once and limits
 * spending, and the shown amount, which AddToBalance raises toward it in portions. SyncBalance
 * closes the gap between them, and scene messages can trigger the same. The tests move one amount
 * ahead of the other and check what is shown, refused, signalled to subscribers and reported to
 * analytics.
 */
#include "core/scenes/ScenePreloadMessage.h"
#include "core/scenes/SceneUnloadMessage.h"
#include "platform/core/FrameLoop.h"
#include "platform/core/Log.h"
#include "platform/rx/MessageBroker.h"
#include "rewards/currency/CoinsGainedAnalyticMessage.h"
#include "rewards/currency/CoinsSpentAnalyticMessage.h"
#include "rewards/currency/CurrencyService.h"
#include "rewards/currency/CurrencyStorage.h"
#include "rewards/currency/GemsGainedAnalyticMessage.h"
#include "rewards/currency/GemsSpentAnalyticMessage.h"
#include "rewards/currency/IEnergyStorage.h"
#include "support/LogLines.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <vector>

namespace {

using namespace Orchardy::Scripts::Rewards;
using namespace Orchardy::Scripts::Analytics::AnalyticMessages::Global;

// Every analytics record the storages publish, in order, as text.
class AnalyticsRecord {
public:
    // One list for four message types keeps the order across types as well, so a test can compare
    // a whole sequence of gains and spends.
    explicit AnalyticsRecord(rx::MessageBroker& broker) {
        Collect<CoinsGainedAnalyticMessage>(broker);
        Collect<CoinsSpentAnalyticMessage>(broker);
        Collect<GemsGainedAnalyticMessage>(broker);
        Collect<GemsSpentAnalyticMessage>(broker);
    }
    std::vector<std::string> lines;

private:
    template <class T>
    void Collect(rx::MessageBroker& broker) {
        broker.Receive<T>().Subscribe([this](const T& m) { lines.push_back(m.ToString()); }).AddTo(subs_);
    }
    // The handlers capture `this`, so the object has to stay where it was built. Declared after
    // `lines`, the subscriptions end before the list is destroyed.
    rx::CompositeDisposable subs_;
};

class CurrencyStorageTest : public testing::Test {
protected:
    // The order of these members matters: the service points to the loop and the broker, and the
    // record subscribes to the broker, so both are built later and destroyed earlier.
    platform::FrameLoop loop;
    rx::MessageBroker broker;
    CurrencyService service{&loop, &broker};
    AnalyticsRecord analytics{broker};
};

TEST_F(CurrencyStorageTest, ANewWalletHoldsNoCoinsNoGemsAndFullEnergy) {
    EXPECT_EQ(service.coinStorage().id(), "CoinCurrency");
    EXPECT_EQ(service.gemsStorage().id(), "GemCurrency");
    EXPECT_EQ(service.energyStorage().id(), "EnergyCurrency");
    EXPECT_EQ(service.coinStorage().promisedAmount(), 0);
    EXPECT_EQ(service.gemsStorage().amount(), 0);
    EXPECT_EQ(service.energyStorage().amount(), 100);
    EXPECT_EQ(service.energyStorage().promisedAmount(), 100);
    EXPECT_TRUE(service.energyStorage().isFull());
}

TEST_F(CurrencyStorageTest, PromisedAmountLeadsAndTheShownOneFollowsTheFlightWithoutOvertaking) {
    ICurrencyStorage& coins = service.coinStorage();
    std::vector<int> shown;
    // Subscribing delivers the current value at once, which is the 0 at the head of the expected
    // list.
    auto subscription = coins.amountRx().Subscribe([&shown](int32_t v) { shown.push_back(v); });

    coins.AddPromised(50, "RewardGranted");
    EXPECT_EQ(coins.promisedAmount(), 50);
    EXPECT_EQ(coins.amount(), 0);
    EXPECT_TRUE(coins.IsEnough(50)) << "spends are measured against the promised amount";
    // Two portions of 30 against 50 promised: the first shows 30, the second would make 60 and is
    // cut to 50. The third finds nothing left to bring.
    coins.AddToBalance(30);
    EXPECT_EQ(coins.amount(), 30);
    coins.AddToBalance(30);
    EXPECT_EQ(coins.amount(), 50) << "the second portion only brings the rest";
    coins.AddToBalance(30);
    EXPECT_EQ(shown, (std::vector<int>{0, 30, 50})) << "an unchanged amount notifies nobody";

    coins.AddPromised(7, "RewardGranted");
    // Syncing lifts the shown amount from 50 to the promised 57 in one step, without any portion
    // arriving.
    service.SyncBalance();
    EXPECT_EQ(coins.amount(), 57);
}

TEST_F(CurrencyStorageTest, SpendsTakeFromBothAmountsAndAreRefusedWhenShort) {
    ICurrencyStorage& gems = service.gemsStorage();
    int refusals = 0;
    auto subscription = gems.notEnoughCurrencyRx().Subscribe([&refusals](const rx::Unit&) { ++refusals; });
    gems.AddPromised(10, "RewardGranted");
    // Leaves 10 promised and 4 shown, so that a spend of 6 hits the two differently: 10 - 6 = 4,
    // while 4 - 6 stops at 0.
    gems.AddToBalance(4);

    EXPECT_TRUE(gems.TrySpend(6, "SkipCooldown"));
    EXPECT_EQ(gems.promisedAmount(), 4);
    EXPECT_EQ(gems.amount(), 0) << "the shown amount never goes below zero";

    // 5 is more than the 4 still promised, so nothing is taken and one refusal is signalled.
    // Exactly 4 is allowed and empties the storage.
    EXPECT_FALSE(gems.TrySpend(5, "SkipCooldown"));
    EXPECT_EQ(refusals, 1);
    EXPECT_EQ(gems.promisedAmount(), 4);
    EXPECT_TRUE(gems.TrySpend(4, "SkipCooldown"));
    EXPECT_FALSE(gems.TrySpend(1, "SkipCooldown"));
    EXPECT_EQ(refusals, 2);
}

TEST_F(CurrencyStorageTest, CoinsAndGemsReportGainsAndSpendsToAnalytics) {
    service.coinStorage().AddPromised(50, "RewardGranted");
    service.coinStorage().Add(5, "Order");
    // A spend of 0 succeeds for coins and gems alike, but only the coins report it; the gems' one
    // below leaves no line.
    EXPECT_TRUE(service.coinStorage().TrySpend(0, "Shop"));
    EXPECT_TRUE(service.coinStorage().TrySpend(20, "Shop"));
    // 50 + 5 - 20 leaves 35 promised coins, so this is refused, and a refused spend adds no line.
    EXPECT_FALSE(service.coinStorage().TrySpend(999, "Shop"));
    service.gemsStorage().Add(3, "Level");
    EXPECT_TRUE(service.gemsStorage().TrySpend(0, "Skip"));
    EXPECT_TRUE(service.gemsStorage().TrySpend(2, "Skip"));
    // The energy calls add nothing to the list: only coins and gems are reported.
    service.energyStorage().TrySpend(10, "Produce");
    service.energyStorage().Add(10, "RewardGranted");

    // Gains carry the promised total, so the first line says 50 while 0 is shown. Spends carry the
    // shown one: 5 after spending 0, then 5 - 20 stopped at 0, although 35 coins are still
    // promised.
    EXPECT_EQ(analytics.lines,
              (std::vector<std::string>{
                  "CoinsGainedAnalyticMessage { count = 50, coins = 50, source = RewardGranted }",
                  "CoinsGainedAnalyticMessage { count = 5, coins = 55, source = Order }",
                  // The shown amount after the spend: it had only the 5 added directly.
                  "CoinsSpentAnalyticMessage { count = 0, coins = 5, source = Shop }",
                  "CoinsSpentAnalyticMessage { count = 20, coins = 0, source = Shop }",
                  "GemsGainedAnalyticMessage { count = 3, gems = 3, source = Level }",
                  "GemsSpentAnalyticMessage { count = 2, gems = 1, source = Skip }",
              }));
}

TEST_F(CurrencyStorageTest, AmountsStopAtTheLimitsOfTheirRangeInsteadOfWrapping) {
    ICurrencyStorage& coins = service.coinStorage();
    coins.Add(std::numeric_limits<int32_t>::max(), "Cheat");
    // The storage is already full, and a plain int32_t addition would overflow here, so the sum
    // has to be limited for both amounts.
    coins.Add(10, "Cheat");
    EXPECT_EQ(coins.promisedAmount(), std::numeric_limits<int32_t>::max());
    EXPECT_EQ(coins.amount(), std::numeric_limits<int32_t>::max());
}

TEST_F(CurrencyStorageTest, EnergyAboveTheMaximumStaysAndNeedsNoRefill) {
    IEnergyStorage& energy = service.energyStorage();
    // Add may go past the maximum of 100, AddWithMaxCheck may not. At 150 a refill of 5 is
    // dropped, and the surplus is not cut back to 100 either.
    energy.Add(50, "RewardGranted");
    EXPECT_TRUE(energy.isFull());
    EXPECT_EQ(energy.GetSecBeforeFull(), 0);
    energy.AddWithMaxCheck(5);
    EXPECT_EQ(energy.amount(), 150);

    EXPECT_TRUE(energy.TrySpend(140, "Produce"));
    // 150 - 140 leaves 10, so 90 units are missing at 120 seconds each, 10800 in all.
    EXPECT_EQ(energy.GetSecBeforeFull(), 90 * 120);
    energy.AddWithMaxCheck(200);
    EXPECT_EQ(energy.amount(), 100) << "refills stop at the maximum";
}

TEST_F(CurrencyStorageTest, LookupsAnswerTheFixedNamesFirstThenRegisteredEventCurrencies) {
    // Emptied first, so the count below covers only the line this test's own lookup writes.
    platform::Log::ClearRecent();
    EXPECT_EQ(service.GetStorageByCurrencyName("CupCurrency"), nullptr);
    EXPECT_EQ(testsupport::LogLinesWith("CurrencyService doesn't have storage with id: CupCurrency"), 1);
    EXPECT_EQ(service.TryGetStorageByCurrencyName("coincurrency"), nullptr) << "names are exact";

    auto cups = std::make_shared<CurrencyStorage>(3, "CupCurrency");
    // Registering a storage under a fixed name is accepted but has no effect on lookups, which go
    // on returning the wallet's own coins.
    auto shadow = std::make_shared<CurrencyStorage>(999, "CoinCurrency");
    service.RegisterGenericCurrencyStorage("CupCurrency", cups);
    service.RegisterGenericCurrencyStorage("CoinCurrency", shadow);
    EXPECT_EQ(service.GetStorageByCurrencyName("CupCurrency"), cups);
    EXPECT_EQ(service.TryGetStorageByCurrencyName("CoinCurrency").get(), &service.coinStorage());
    // The cast to the common base makes both sides the same pointer type, so the comparison asks
    // whether they are one object.
    EXPECT_EQ(service.TryGetStorageByCurrencyName("EnergyCurrency").get(),
              static_cast<ICurrencyStorage*>(&service.energyStorage()));

    auto newCups = std::make_shared<CurrencyStorage>(0, "CupCurrency");
    // Registering a name again replaces its storage, and lookups return the new one from then on.
    service.RegisterGenericCurrencyStorage("CupCurrency", newCups);
    EXPECT_EQ(service.TryGetStorageByCurrencyName("CupCurrency"), newCups);

    newCups->AddPromised(4, "RewardGranted");
    service.SyncBalance();
    EXPECT_EQ(newCups->amount(), 4) << "registered storages are synchronised too";
}

TEST_F(CurrencyStorageTest, ShownAmountsCatchUpWhenTheFieldOrTowerUnloadsOrASceneLoadsAlone) {
    using namespace Orchardy::Scripts::Core::Scenes;
    // Sets the service to follow the scene messages published below, until Dispose ends it.
    service.Initialize();
    ICurrencyStorage& coins = service.coinStorage();
    struct Case {
        std::function<void()> publish;
        bool syncs;
    };
    // Unloading the merge or tower scene closes the gap, unloading the main scene does not. A
    // preload does so when its flag is false, but not when it is true.
    const Case cases[] = {
        {[this] { broker.Publish(SceneUnloadMessage(SceneName::MainScene)); }, false},
        {[this] { broker.Publish(ScenePreloadMessage(SceneName::MergeScreenScene, true)); }, false},
        {[this] { broker.Publish(SceneUnloadMessage(SceneName::MergeScreenScene)); }, true},
        {[this] { broker.Publish(SceneUnloadMessage(SceneName::TowerScene)); }, true},
        {[this] { broker.Publish(ScenePreloadMessage(SceneName::MainScene, false)); }, true},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(i);
        coins.AddPromised(10, "RewardGranted");
        cases[i].publish();
        EXPECT_EQ(coins.amount() == coins.promisedAmount(), cases[i].syncs);
        // Closes the gap that the cases without a sync leave open, so each case starts level and
        // is judged on its own 10 coins.
        service.SyncBalance();
    }
    service.Dispose();
    coins.AddPromised(10, "RewardGranted");
    // The same message closed the gap in the table above; after Dispose the 10 coins stay
    // outstanding.
    broker.Publish(SceneUnloadMessage(SceneName::TowerScene));
    EXPECT_NE(coins.amount(), coins.promisedAmount()) << "a disposed service follows no scene";
}

} // namespace
