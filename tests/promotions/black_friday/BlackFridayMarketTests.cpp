/*
 * Runs the daily market on its own, without the sale service around it, over a simulated wallet,
 * reward service, window service and clock. A fixture holds the balance and the record fields, and
 * the market reaches them through callbacks, so a test can prepare stored state before opening and
 * read it back afterwards. Opening activates the market and then refreshes its day; purchases and
 * midnight refreshes after that show up in the fixture's lists of changes, writes and analytics
 * messages. The tests cover daily limits, reward delivery, refusals, repair of stored counters and
 * the window's opening rules.
 */
#include "promotions/black_friday/market/BlackFridayMarket.h"

#include "../PromotionsWorld.h"
#include "BlackFridayTestBalance.h"
#include "analytics/messages/special_event/BlackFridayMarketPurchaseAnalyticMessage.h"
#include "promotions/black_friday/BlackFridayBalance.h"
#include "platform/task/Forget.h"
#include "rewards/service/RewardPromise.h"

#include <gtest/gtest.h>

using namespace Orchardy::Scripts;
using Promotions::BlackFridayBalanceData;
using Promotions::BlackFridayMarket;
using Promotions::BlackFridayMarketWindowData;
using blackfridaytest::Reward;
using blackfridaytest::ValidBalance;

namespace {

using Purchase = Analytics::AnalyticMessages::SpecialEvent::BlackFridayMarketPurchaseAnalyticMessage;

// The market over the world's wallet, reward service and grant flow, with
// its three record fields held here as the sale's record would hold them.
struct MarketWorld : promotest::PromotionsWorld {
    // Starts with 1000 coins and 1000 gems, so the balances expected below are 1000 less the
    // prices paid. The market is built here but stays closed until Open, which leaves a test room
    // to change the record fields first.
    explicit MarketWorld(nlohmann::json balanceJson = ValidBalance())
        : balance(BlackFridayBalanceData::FromJson(balanceJson)) {
        BlackFridayMarket::Dependencies d;
        d.currency = wallet;
        d.rewards = rig.service;
        d.grant = grants;
        d.windows = windows;
        d.loop = &loop;
        d.broker = &rig.broker;
        // These callbacks hand out a reference and pointers into this object, so the world must
        // stay at its address and its fields must live as long as the market does.
        d.balance = [this]() -> const std::optional<BlackFridayBalanceData>& { return balance; };
        d.record = [this] { return BlackFridayMarket::Record{&marketDay, &marketBought, &lastAutoOpen}; };
        d.write = [this](Core::ESaveLoadReason reason) { writes.push_back(reason); };
        d.analyticsDay = [this] { return day; };
        market = std::make_unique<BlackFridayMarket>(std::move(d));
        // As the sale does: every midnight of the timer refreshes the day.
        market->marketResetTimer().onTimerEndRx().Subscribe([this](const rx::Unit&) { market->RefreshMarketDay(); }).AddTo(subscriptions);
        // Subscribed before Open, so the first refresh is recorded too. A value of -1 means the
        // whole market changed; any other value is the zero-based slot that was bought.
        market->onMarketChangedRx().Subscribe([this](int slot) { changed.push_back(slot); }).AddTo(subscriptions);
        rig.broker.Receive<Purchase>().Subscribe([this](const Purchase& m) { purchases.push_back(m); }).AddTo(subscriptions);
        wallet->coins.Add(1000, "test");
        wallet->gems.Add(1000, "test");
    }
    ~MarketWorld() {
        // The record fields are declared after the market and would be destroyed before it, so the
        // market is released here while they still exist. The subscriptions go first because their
        // handlers use the market and the lists.
        subscriptions.Clear();
        market.reset();
    }

    void Open() {
        market->SetActive(true);
        market->RefreshMarketDay();
    }
    bool Buy(int slot) {
        // A fresh promise for each call: after a refusal lastPromise is null even if an earlier
        // purchase had set it.
        std::shared_ptr<Rewards::RewardPromise> promise;
        const bool bought = market->TryBuyMarketSlot(slot, promise);
        lastPromise = promise;
        return bought;
    }

    std::optional<BlackFridayBalanceData> balance;
    std::unique_ptr<BlackFridayMarket> market;
    Core::DateTime marketDay{}, lastAutoOpen{};
    std::optional<std::vector<int32_t>> marketBought;
    std::vector<Core::ESaveLoadReason> writes;
    std::vector<int> changed;
    // Hides the inherited purchases member, which is the store; here the name means the analytics
    // messages received.
    std::vector<Purchase> purchases;
    std::shared_ptr<Rewards::RewardPromise> lastPromise;
    int day = 2;
};

nlohmann::json BalanceWithSlot(int index, nlohmann::json slot) {
    nlohmann::json b = ValidBalance();
    b["market"]["slots"][index] = std::move(slot);
    return b;
}

} // namespace

TEST(BlackFridayMarket, DailyLimitHoldsUntilUtcMidnightThenTheCountersStartOver) {
    // Two sales at 100 coins use up the limit and take 1000 down to 800; the third attempt must
    // neither charge nor announce a change.
    MarketWorld w(BalanceWithSlot(0, {{"reward", Reward("EnergyCurrency1", "EnergyCurrency", 20)},
                                      {"currency", "coins"}, {"price", 100}, {"dailyLimit", 2}}));
    w.Open();
    EXPECT_EQ(w.changed, (std::vector<int>{-1}));
    ASSERT_EQ(w.marketBought->size(), 9u);

    EXPECT_TRUE(w.Buy(0));
    EXPECT_TRUE(w.Buy(0));
    EXPECT_FALSE(w.Buy(0)) << "sold out for the rest of the day";
    EXPECT_EQ(w.market->GetMarketBought(0), 2);
    EXPECT_EQ(w.wallet->coins.amount(), 800);
    EXPECT_EQ(w.changed, (std::vector<int>{-1, 0, 0}));

    // 10:00 now: the reset timer counts to 00:00 of the next UTC day.
    EXPECT_NEAR(std::chrono::duration<double>(w.market->marketResetTimer().leftTimeRx().Value()).count(), 14 * 3600, 2);
    // Stops ten seconds short of midnight; the next step of twenty seconds crosses it, so the
    // reset is pinned to the day's end and not merely to time passing.
    w.Step(14 * 3600 - 10, 30);
    EXPECT_EQ(w.market->GetMarketBought(0), 2) << "not yet midnight";
    w.Step(20, 1);
    EXPECT_EQ(w.market->GetMarketBought(0), 0);
    EXPECT_EQ(w.changed.back(), -1);
    EXPECT_TRUE(w.Buy(0));
    EXPECT_TRUE(w.market->marketResetTimer().isRunningRx().Value()) << "counts to the following midnight again";
}

TEST(BlackFridayMarket, BarRewardsComeBackAsPromisesOthersGoThroughTheGrantFlowOnce) {
    struct Case {
        const char* type;
        bool promised;
    };
    // The first four types come back to the caller as a promise and must not reach the grant flow
    // as well, or the reward would be paid twice. The last two give a null promise and are granted
    // at once, recorded as id and amount.
    for (const Case& c : {Case{"GemCurrency", true}, Case{"CoinCurrency", true}, Case{"EnergyCurrency", true},
                          Case{"General", true}, Case{"StickerPack", false}, Case{"Pot", false}}) {
        SCOPED_TRACE(c.type);
        MarketWorld w(BalanceWithSlot(4, {{"reward", Reward("thing", c.type, 3)}, {"currency", "gems"},
                                          {"price", 40}, {"dailyLimit", 1}}));
        w.Open();
        ASSERT_TRUE(w.Buy(4));
        EXPECT_EQ(w.lastPromise != nullptr, c.promised);
        if (c.promised) {
            EXPECT_EQ(w.lastPromise->data().id(), "thing");
            EXPECT_TRUE(w.grants->granted.empty());
        } else {
            EXPECT_EQ(w.grants->granted, (promotest::Strings{"thing 3"}));
        }
        // 1000 gems less the price of 40. Slot index 4 is reported as 5, and the day comes from
        // the analyticsDay callback, not from the clock.
        EXPECT_EQ(w.wallet->gems.amount(), 960);
        ASSERT_EQ(w.purchases.size(), 1u);
        EXPECT_EQ(w.purchases[0].slot(), 5) << "analytics count slots from 1";
        EXPECT_EQ(w.purchases[0].currency(), std::optional<std::string>("gems"));
        EXPECT_EQ(w.purchases[0].price(), 40);
        EXPECT_EQ(w.purchases[0].day(), 2);
        EXPECT_EQ(w.writes.back(), Core::ESaveLoadReason::GrantReward);
    }
}

TEST(BlackFridayMarket, RefusedPurchasesChangeNothing) {
    struct Case {
        const char* name;
        int slot;
        std::function<void(MarketWorld&)> arrange;
    };
    // Valid slots are 0 to 8, so 9 and -1 are the nearest indices outside. Spending 995 of 1000
    // coins leaves 5, too few for the price of 10. The sold-out case uses up its limit of 1 first.
    const std::vector<Case> cases = {
        {"slot 9", 9, [](MarketWorld&) {}},
        {"slot -1", -1, [](MarketWorld&) {}},
        {"market closed", 0, [](MarketWorld& w) { w.market->Stop(); }},
        {"coins short", 0, [](MarketWorld& w) { w.wallet->coins.TrySpend(995, "test"); }},
        {"sold out", 0, [](MarketWorld& w) { ASSERT_TRUE(w.Buy(0)); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MarketWorld w(BalanceWithSlot(0, {{"reward", Reward("GemCurrency1", "GemCurrency", 5)}, {"currency", "coins"},
                                          {"price", 10}, {"dailyLimit", 1}}));
        w.Open();
        c.arrange(w);
        // The snapshot is taken after arrange, because arranging may itself spend coins or buy a
        // slot; only the refused attempt is measured.
        const auto coins = w.wallet->coins.amount();
        const auto bought = *w.marketBought;
        const auto changes = w.changed.size();
        const auto analytics = w.purchases.size();
        EXPECT_FALSE(w.Buy(c.slot));
        EXPECT_EQ(w.lastPromise, nullptr);
        EXPECT_EQ(w.wallet->coins.amount(), coins);
        EXPECT_EQ(*w.marketBought, bought);
        EXPECT_EQ(w.changed.size(), changes);
        EXPECT_EQ(w.purchases.size(), analytics);
    }
}

TEST(BlackFridayMarket, AStoredListOfAnotherLengthBecomesNineZeros) {
    for (const std::optional<std::vector<int32_t>>& stored :
         {std::optional<std::vector<int32_t>>{}, std::optional<std::vector<int32_t>>{{1, 1, 1}},
          std::optional<std::vector<int32_t>>{std::vector<int32_t>(10, 1)}}) {
        MarketWorld w;
        // Cuts the time of day off the tick count, which has 10,000,000 ticks a second: at 10:00
        // the remainder is 360,000,000,000 ticks. With the stored day already today's, only the
        // list's length can cause the reset.
        w.marketDay = Core::DateTime::Utc(promotest::At(promotest::Morning()).ticks -
                                          promotest::At(promotest::Morning()).ticks % (24LL * 3600 * 10'000'000));
        w.marketBought = stored;
        w.Open();
        EXPECT_EQ(w.marketBought, std::vector<int32_t>(9, 0));
        EXPECT_EQ(w.changed, (std::vector<int>{-1}));
    }
    MarketWorld kept;
    kept.marketDay = Core::DateTime::Utc(promotest::At(promotest::Morning()).ticks -
                                         promotest::At(promotest::Morning()).ticks % (24LL * 3600 * 10'000'000));
    kept.marketBought = std::vector<int32_t>{1, 0, 0, 0, 0, 0, 0, 0, 2};
    kept.Open();
    EXPECT_EQ(kept.market->GetMarketBought(8), 2) << "a whole list of today stays";
    EXPECT_TRUE(kept.changed.empty());
}

TEST(BlackFridayMarket, OpensByItselfOncePerUtcDayAndFromTheBadgeAlways) {
    MarketWorld w;
    w.Open();
    // The first "auto" opens the window, the second is refused for that day, and the badge click
    // opens it regardless, which makes two entries.
    for (const char* source : {"auto", "auto", "badge_click"}) {
        task::Forget(w.market->OpenMarketWindow(source));
        // Closed after each request, so the next one is not judged against a window that is still
        // open.
        w.windows->CloseFor(Core::WindowKey<BlackFridayMarketWindowData>(), "test");
    }
    EXPECT_EQ(w.windows->journal.size(), 2u);
    w.Away(std::chrono::hours(24));
    task::Forget(w.market->OpenMarketWindow("auto"));
    EXPECT_EQ(w.windows->journal.size(), 3u) << "the next UTC day opens it again";
    w.market->Stop();
    w.windows->CloseFor(Core::WindowKey<BlackFridayMarketWindowData>(), "test");
    task::Forget(w.market->OpenMarketWindow("badge_click"));
    EXPECT_EQ(w.windows->journal.size(), 3u) << "a closed market opens nothing";
}
