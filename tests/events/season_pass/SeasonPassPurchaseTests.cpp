/*
 * Buys the pass tiers through the real purchase service and follows each order into the pass
 * state, points, rewards and analytics. The fixture joins two worlds: the shop with its store,
 * loop and save, and the season world with its clock, windows and rewards. StartBoth brings them
 * up in the order they need, and Buy runs one purchase to its end. The tests differ in when the
 * store delivers: during the season, after it has ended, in the last chance, or in a new process
 * before the season is resumed.
 */
#include "events/season_pass/SeasonPassWorld.h"
#include "shop/purchases/PurchaseWorld.h"
#include "support/LogLines.h"

#include <gtest/gtest.h>

using namespace seasonpasstest;

namespace {

// The pass bought through the real purchase service over the local store.
class SeasonPassPurchaseTest : public ::testing::Test, public SeasonPassWorld {
protected:
    // Has its own loop and its own save, apart from those of the season world. A test that stops
    // the process has to reset both sides.
    purchasetest::PurchaseWorld shop;

    // Products and the list of sellable SKUs have to be in place before StartBoth, since the shop
    // is started there.
    SeasonPassPurchaseTest() {
        shop.settings.products.push_back({"sp.vip", platform::store::ProductType::Consumable, 4.99, "Vip", ""});
        shop.settings.products.push_back({"sp.deluxe", platform::store::ProductType::Consumable, 9.99, "Deluxe", ""});
        shop.settings.products.push_back({"sp.vip2deluxe", platform::store::ProductType::Consumable, 5.99, "Upgrade", ""});
        shop.remote->texts["real_money_skus"] = R"(["gems.small", "sp.vip", "sp.deluxe", "sp.vip2deluxe"])";
    }
    // A new process of both: the store and the purchase service first, the
    // pass registering its SKUs before the store hands anything over.
    void StartBoth(bool withSeason = true) {
        shop.Start();
        // Handed over before Start, so that the pass is created with this service.
        purchases = shop.service;
        Start();
        shop.Advance(1.0);
        if (withSeason) {
            Season(t0 + 7 * 24h);
            // The presentation window opens by itself with a new season and would keep its place
            // in the queue, so it is closed before a test begins.
            windows->Close<SeasonPassPresentationWindowData>();
            Frames();
        }
    }
    // Returns whether the purchase went through. With expireMeanwhile the clock jumps eight days
    // between the request and the answer of the store, which is past the end of the seven-day
    // season.
    bool Buy(ESeasonPassState target, bool expireMeanwhile = false) {
        auto bought = pass->TryPurchase(target, "main_window", "SeasonPassMainWindow", "badge");
        if (expireMeanwhile) {
            time.Suspend(8 * 24h);
            Frames(8);
        }
        shop.Advance(1.0);
        // A refused purchase must still complete, with false as its result. A task left open is a
        // failure of its own.
        EXPECT_TRUE(bought.IsCompletedSuccessfully());
        return bought.IsCompletedSuccessfully() && bought.Result();
    }
};

} // namespace

TEST_F(SeasonPassPurchaseTest, OffersPriceTheirSkuAndVipUpgradesThroughItsOwnSku) {
    StartBoth();
    const std::string vip = pass->GetOfferPrice(ESeasonPassState::Vip);
    const std::string deluxe = pass->GetOfferPrice(ESeasonPassState::Deluxe);
    EXPECT_EQ(vip, shop.service->GetPrice("sp.vip"));
    EXPECT_EQ(deluxe, shop.service->GetPrice("sp.deluxe"));
    EXPECT_FALSE(vip.empty());
    EXPECT_NE(vip, deluxe);
    ASSERT_TRUE(Buy(ESeasonPassState::Vip));
    EXPECT_EQ(pass->stateRx().Value(), ESeasonPassState::Vip);
    EXPECT_FALSE(pass->canBuyVip());
    // The same target tier now sells through another SKU: a Vip owner is offered the upgrade and
    // its own price, with a reward of 20 where the full Deluxe gives 30.
    EXPECT_EQ(pass->GetOfferPrice(ESeasonPassState::Deluxe), shop.service->GetPrice("sp.vip2deluxe"));
    EXPECT_EQ(pass->GetOfferRewards(ESeasonPassState::Deluxe).front().count(), 20);
    ASSERT_TRUE(Buy(ESeasonPassState::Deluxe));
    EXPECT_EQ(shop.successes, (std::vector<std::string>{"sp.vip SeasonPassSpecialEvent SeasonPassMainWindow badge",
                                                        "sp.vip2deluxe SeasonPassSpecialEvent SeasonPassMainWindow badge"}));
    EXPECT_FALSE(pass->canBuyDeluxe());
}

// Deluxe adds 120 points to the 110 already earned, which makes 230. The next threshold is 250, so
// the level stays at 2 while the premium rows of levels 1 and 2 become claimable.
TEST_F(SeasonPassPurchaseTest, DeluxeInTheSeasonAddsItsPointsAndLeavesAStatePayout) {
    StartBoth();
    pass->AddPoints(110); // level 2
    // Drops the messages of the level reached above, so that the last entry belongs to the
    // purchase.
    analytics.clear();
    ASSERT_TRUE(Buy(ESeasonPassState::Deluxe));
    EXPECT_EQ(pass->stateRx().Value(), ESeasonPassState::Deluxe);
    EXPECT_EQ(pass->pointsRx().Value(), 230);
    EXPECT_EQ(pass->levelRx().Value(), 2);
    EXPECT_TRUE(pass->isStatePayoutPending());
    EXPECT_EQ(pass->statePayoutState(), ESeasonPassState::Deluxe);
    EXPECT_EQ(pass->statePayoutDeluxePoints(), 120);
    // The premium rows of the reached levels join the count: F1 F2 P1 P2.
    EXPECT_EQ(pass->unclaimedRewardsCountRx().Value(), 4);
    EXPECT_EQ(analytics.back(), "purchased sp.deluxe main_window SeasonPassMainWindow badge Free 2 season 6"); // whole days left, truncated
    const auto payout = pass->TakeStatePayoutRewards();
    ASSERT_EQ(payout.size(), 1u);
    EXPECT_EQ(payout[0]->data(), Orchardy::Scripts::Rewards::RewardData("GemCurrency1", 30, "GemCurrency"));
    // The payout can be taken once. A second call returns nothing, so a window that asks twice
    // cannot pay twice.
    EXPECT_TRUE(pass->TakeStatePayoutRewards().empty());
    pass->ConsumeStatePayout();
    EXPECT_FALSE(pass->isStatePayoutPending());
    EXPECT_EQ(saves->Record().state, ESeasonPassState::Deluxe);
}

TEST_F(SeasonPassPurchaseTest, ARefusedOrExpiredPurchaseChangesNoState) {
    StartBoth();
    shop.store->SetFault(platform::store::StoreFault::UserCancelled);
    EXPECT_FALSE(Buy(ESeasonPassState::Vip));
    EXPECT_EQ(pass->stateRx().Value(), ESeasonPassState::Free);
    // The fault stays set until it is cleared, and the next purchase has to succeed at the store.
    shop.store->SetFault(platform::store::StoreFault::None);

    // The season ends while the store dialog is open: the offer's reward alone.
    const int reports = testsupport::LogLinesWith("SeasonPass: purchase of 'sp.deluxe' completed, but the tier is no longer sellable");
    const size_t registered = rewards->registered.size();
    // The money is taken but the tier can no longer be given. Buy returns false, the state stays
    // Free and the reward of the offer is still paid.
    EXPECT_FALSE(Buy(ESeasonPassState::Deluxe, true));
    EXPECT_EQ(pass->stateRx().Value(), ESeasonPassState::Free);
    EXPECT_EQ(testsupport::LogLinesWith("SeasonPass: purchase of 'sp.deluxe' completed, but the tier is no longer sellable"),
              reports + 1);
    ASSERT_EQ(rewards->registered.size(), registered + 1);
    EXPECT_EQ(rewards->registered.back()->data().count(), 30);
    // With no payout window to show it, the reward goes through the queue.
    EXPECT_TRUE(rewards->registered.back()->isToEnqueue());
    EXPECT_FALSE(pass->isStatePayoutPending());
}

// Walks the end flow to the last chance: the end window closes, the free rows are granted, and the
// offer of the locked premium rows opens. Only there is Vip bought.
TEST_F(SeasonPassPurchaseTest, VipInTheLastChanceIsPaidByTheEndFlowWithThePremiumRows) {
    StartBoth();
    pass->AddPoints(110);
    time.Suspend(7 * 24h);
    Frames(8);
    windows->Close<SeasonPassEndWindowData>();
    Frames();
    rewards->FinishGrants();
    Frames();
    ASSERT_TRUE(windows->IsOpen<SeasonPassLastChanceWindowData>());
    // Deluxe is off sale once the season is over, while Vip can still be bought.
    EXPECT_FALSE(pass->canBuyDeluxe());
    analytics.clear();
    ASSERT_TRUE(Buy(ESeasonPassState::Vip));
    // During the end flow the reward of the offer joins the rewards of that flow and makes no
    // separate payout, so it is paid once.
    EXPECT_FALSE(pass->isStatePayoutPending());
    EXPECT_EQ(pass->endFlowRewards().size(), 1u);
    EXPECT_EQ(analytics.back(), "purchased sp.vip main_window SeasonPassMainWindow badge Free 2 last_chance 0");
    windows->Close<SeasonPassLastChanceWindowData>();
    Frames();
    rewards->FinishGrants();
    Frames();
    auto granted = rewards->Granted();
    // Sorted because the test is about which rewards are paid, not about their order. F1 and F2
    // come from the first grant, the rest from the purchase.
    std::sort(granted.begin(), granted.end());
    EXPECT_EQ(granted, (std::vector<std::string>{"F1x1", "F2x1", "GemCurrency1x10", "P1x1", "P2x1"}));
    EXPECT_TRUE(pass->saveData().isSettled);
    EXPECT_FALSE(pass->canBuyVip());
}

TEST_F(SeasonPassPurchaseTest, ADeluxeDeliveredBeforeTheRunResumesRaisesTheResumedLevel) {
    StartBoth();
    pass->AddPoints(110);
    auto bought = pass->TryPurchase(ESeasonPassState::Deluxe, "main_window", "SeasonPassMainWindow", "badge");
    // Charged, and the process stops before anything is committed.
    for (int i = 0; i < 600 && shop.store->pendingOrders().empty(); ++i) shop.loop.Step(1);
    ASSERT_FALSE(shop.store->pendingOrders().empty());
    pass.reset();
    // Forgets what the shop had saved. The store object is kept, and with it the pending order
    // that the next start must deliver.
    shop.save->disk.reset();

    NewQueue();
    StartBoth(false); // the store hands the order over before the calendar resumes the season
    EXPECT_EQ(pass->stateRx().Value(), ESeasonPassState::Deluxe);
    // 110 points from the saved season and 120 from Deluxe. The points are added although the
    // season is not active yet, and the level is checked after the run resumes below.
    EXPECT_EQ(pass->saveData().points, 230);
    EXPECT_FALSE(pass->isEventActiveRx().Value());
    // No window is there to show a payout, so none is left pending.
    EXPECT_FALSE(pass->isStatePayoutPending());
    const auto run = RunOf("s1", t0 + 7 * 24h);
    Activate(&run);
    EXPECT_EQ(pass->levelRx().Value(), 2);
    EXPECT_EQ(pass->pointsRx().Value(), 230);
    // The delivery paid the offer's reward on its own.
    EXPECT_EQ(rewards->registered.back()->data(), Orchardy::Scripts::Rewards::RewardData("GemCurrency1", 30, "GemCurrency"));

    // A Vip delivered after the run settled pays its reward and unlocks nothing.
    time.Suspend(8 * 24h);
    Frames(8);
    windows->Close<SeasonPassEndWindowData>();
    Frames();
    rewards->FinishGrants();
    Frames();
    rewards->FinishGrants();
    Frames();
    ASSERT_TRUE(pass->saveData().isSettled);
    auto record = pass->saveData();
    // Puts the settled record back to Free. Otherwise the pass would own Deluxe already, and a Vip
    // delivery would prove nothing.
    record.state = ESeasonPassState::Free;
    saves->disk = nlohmann::json(record).dump();
    Start();
    // True means that the delivery was handled and the order can be closed, not that the tier was
    // unlocked.
    EXPECT_TRUE(pass->balance().GrantLateDelivery("sp.vip"));
    EXPECT_EQ(pass->stateRx().Value(), ESeasonPassState::Free);
}
