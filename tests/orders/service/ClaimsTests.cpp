/*
 * Follows an order from completion to payment: what the wallet promises, what the panel is told,
 * when extra rewards are granted, what is announced and what is saved. `CompleteOrder` emits a
 * claim, and a subscriber standing in for the panel may land the flights and remove the order
 * while that emission is still running. The fixture records completions, analytics counts and
 * claims in separate lists, so each test can tell which of these steps took place. External orders
 * go through `CompleteExternalOrder`, which pays them without a claim, a save or a removal.
 */
#include "orders/OrdersWorld.h"

#include "orders/analytics/OrderAnalyticMessages.h"
#include "support/LogLines.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using namespace orderstest;
using Rewards::EPromiseState;
using testing::ElementsAre;

class ClaimsTest : public testing::Test {
protected:
    void SetUp() override {
        platform::Log::ClearRecent();
        // Automatic creation is switched off before the service is made, so the board holds only
        // the orders a test creates. The claims remove orders, which would otherwise bring in new
        // ones and change the counts.
        world.facade->isOrdersAutocreationEnabled(false);
        world.Make();
        // The subscriptions are made after Make because they need the service it creates. They are
        // kept in members so that they last as long as the test.
        completedWatch = world.service->onOrderCompletedRx().Subscribe([this](int32_t id) { completed.push_back(id); });
        analyticsWatch = world.broker.Receive<OrderCompletedAnalyticMessage>().Subscribe(
            [this](const OrderCompletedAnalyticMessage& m) { counted.push_back(m.totalOrders); });
    }
    // Sets the status to Completed directly, so the order can be claimed without any brewing. A
    // special order made this way carries no coin reward to collect.
    std::shared_ptr<OrderData> Brewed(const std::vector<std::string>& items, bool isSpecial = false) {
        auto order = world.service->CreateCustomOrder(items, "fox", "", -1, isSpecial);
        order->SetStatus(EOrderStatus::Completed);
        return order;
    }
    // Stands in for the orders panel: every flight lands at once and the card goes.
    void PanelRemovesInTheEmission() {
        panelWatch = world.service->onCollectRewardRx().Subscribe([this](const CollectOrderRewardHelperData& claim) {
            claims.push_back(claim);
            // Passing the whole amount as progress stands for a flight that has fully landed; the
            // amount shown in the wallet catches up with the promised one here.
            for (const auto& reward : claim.rewards) reward->ApplyAnimationProgress(reward->amount());
            world.service->RemoveOrder(claim.orderData->id());
        });
    }
    // Reads the current state of each promise in the order of registration, so a test can compare
    // them all at once.
    static std::vector<EPromiseState> States(const std::vector<std::shared_ptr<Rewards::RewardPromise>>& promises) {
        std::vector<EPromiseState> states;
        for (const auto& p : promises) states.push_back(p->stateRx().Value());
        return states;
    }

    OrdersWorld world;
    std::vector<int32_t> completed;
    std::vector<int32_t> counted;
    std::vector<CollectOrderRewardHelperData> claims;
    rx::Disposable completedWatch, analyticsWatch, panelWatch;
};

TEST_F(ClaimsTest, AClaimPromisesTheCoinsAtOnceAndTheFlightsShowThem) {
    PanelRemovesInTheEmission();
    auto order = Brewed({"Leaf2", "Berry3"});
    const int32_t coins = order->reward().Get<CoinsOrderReward>();
    std::vector<int32_t> shownDuringClaim;
    // Skip(1) drops the value replayed on subscription, leaving only the changes made during the
    // claim.
    auto shown = world.wallet->coins.amountRx().AsObservable().Skip(1).Subscribe([&](int32_t a) { shownDuringClaim.push_back(a); });

    world.service->CompleteOrder(order->id());
    ASSERT_EQ(claims.size(), 1u);
    EXPECT_EQ(claims[0].orderData, order);
    ASSERT_EQ(claims[0].rewards.size(), 1u);
    EXPECT_TRUE(claims[0].extraPromises.empty());
    // Promised and shown amounts agree here only because the flights landed inside the claim.
    EXPECT_EQ(world.wallet->coins.promisedAmount(), coins);
    EXPECT_EQ(world.wallet->coins.amount(), coins);
    // A single element: the coins were shown once, by the flight, and not a second time when the
    // promise was made.
    EXPECT_THAT(shownDuringClaim, ElementsAre(coins));
    EXPECT_FALSE(world.service->ordersRx().Contains(order->id()));
    EXPECT_THAT(completed, ElementsAre(order->id()));
    // The count is taken after the claim has been emitted, so it sees the board without the order:
    // 0 here, but 2 in the next test, where nothing removes the card.
    EXPECT_THAT(counted, ElementsAre(0)) << "the panel took the order off inside the claim";
    EXPECT_THAT(world.save->reasons, ElementsAre(Core::ESaveLoadReason::GrantReward));
    EXPECT_TRUE(world.save->records.back().orders.empty());
}

TEST_F(ClaimsTest, APaidOrderWaitingForItsFlightsIsNeverInTheRecord) {
    auto order = Brewed({"Leaf2"});
    auto other = Brewed({"Berry1"});
    // No panel is subscribed, so the order stays on the board as it does while flights are under
    // way.
    world.service->CompleteOrder(order->id());
    EXPECT_TRUE(world.service->ordersRx().Contains(order->id())) << "the panel removes it after its flights";
    EXPECT_THAT(counted, ElementsAre(2)) << "still counted while its card is shown";
    ASSERT_EQ(world.save->records.size(), 1u);
    // Two orders are on the board but only one is written. Saving the paid one as well would let a
    // reload pay it twice, since its coins are already promised in the wallet.
    ASSERT_EQ(world.save->records[0].orders.size(), 1u);
    EXPECT_EQ(world.save->records[0].orders[0].orderId, other->id());
    EXPECT_EQ(world.wallet->coins.promisedAmount(), PriceOf(2)) << "the coins are in the wallet's record instead";

    // A quit now and a reload: the paid order is not there to be claimed again.
    const auto record = *world.service->GetSave();
    world.Make(record);
    EXPECT_THAT(world.BoardIds(), ElementsAre(other->id()));
}

TEST_F(ClaimsTest, AnOrderWithoutCollectableRewardsLeavesAtOnceAndStillAnnouncesAndSaves) {
    // Creation is turned back on to show that the removal inside the claim also refills the board
    // before the count is taken.
    world.facade->isOrdersAutocreationEnabled(true);
    world.player->level.SetValue(4);
    auto special = world.service->CreateCustomOrder({"Leaf1"}, "queen", "event", -1, true);
    const size_t before = world.service->ordersRx().Count();
    world.service->CompleteOrder(special->id());
    EXPECT_FALSE(world.service->ordersRx().Contains(special->id()));
    EXPECT_THAT(completed, ElementsAre(special->id()));
    ASSERT_EQ(counted.size(), 1u);
    // The exact number depends on how many orders the refill makes, so only a lower bound is
    // checked: everything that was there, less the special order.
    EXPECT_GE(static_cast<size_t>(counted[0]), before - 1) << "counted without it; the removal made new orders";
    EXPECT_GE(world.OpenOrdinaryOrders(), 3);
    EXPECT_THAT(world.save->reasons, ElementsAre(Core::ESaveLoadReason::GrantReward));
    EXPECT_TRUE(claims.empty());
}

TEST_F(ClaimsTest, ExtraRewardsAreGrantedInStepWithTheirFlights) {
    // The extras come after the coins and the energy and so take ranks 2 and 3, with delays of 1 s
    // and 2 s from this list.
    world.panel->_rewardGroupDelays = {0.0f, 0.25f, 1.0f, 2.0f};
    auto order = Brewed({"Leaf2"});
    auto energy = std::make_shared<EnergyOrderReward>(5, nullptr, nullptr);
    energy->group(1);
    order->reward().Add<EnergyOrderReward>(energy);
    order->AddExtraReward(Rewards::RewardData("uncommon_pack", 1, "StickerPack"));
    order->AddExtraReward(Rewards::RewardData("GemCurrency", 3, "General"));
    PanelRemovesInTheEmission();
    world.service->CompleteOrder(order->id());

    ASSERT_EQ(claims.size(), 1u);
    EXPECT_EQ(claims[0].rewards.size(), 2u);
    ASSERT_EQ(claims[0].extraPromises.size(), 2u);
    EXPECT_EQ(claims[0].extraPromises[0]->data().id(), "uncommon_pack");
    // Both promises exist right after the claim but are still only registered; granting them is
    // what waits for the delays.
    EXPECT_EQ(States(world.rewards->registered), (std::vector<EPromiseState>{EPromiseState::Registered, EPromiseState::Registered}));
    // The waits add up to 0.9, 1.1 and 2.1 s, so the checks fall just before and just after 1 s
    // and then just after 2 s.
    world.Wait(0.9);
    EXPECT_EQ(world.rewards->registered[0]->stateRx().Value(), EPromiseState::Registered);
    world.Wait(0.2);
    EXPECT_NE(world.rewards->registered[0]->stateRx().Value(), EPromiseState::Registered) << "rank 2 waits 1 s";
    EXPECT_EQ(world.rewards->registered[1]->stateRx().Value(), EPromiseState::Registered);
    world.Wait(1.0);
    EXPECT_NE(world.rewards->registered[1]->stateRx().Value(), EPromiseState::Registered) << "rank 3 waits 2 s";
    EXPECT_FALSE(world.rewards->registered[1]->isToEnqueue());

    world.panel->_rewardGroupDelays.clear();
    auto quick = Brewed({"Leaf1"});
    quick->AddExtraReward(Rewards::RewardData("GemCurrency", 1, "General"));
    quick->AddExtraReward(Rewards::RewardData("GemCurrency", 2, "General"));
    world.service->CompleteOrder(quick->id());
    // The list still holds the two promises of the first claim, so the new ones are at 2 and 3.
    EXPECT_NE(world.rewards->registered[2]->stateRx().Value(), EPromiseState::Registered) << "no delays: granted at once";
    EXPECT_NE(world.rewards->registered[3]->stateRx().Value(), EPromiseState::Registered);
}

TEST_F(ClaimsTest, AFailingClaimStillGrantsItsExtrasButAnnouncesAndSavesNothing) {
    auto order = Brewed({"Leaf2"});
    order->AddExtraReward(Rewards::RewardData("GemCurrency", 3, "General"));
    // The exception is thrown inside the emission and travels out through CompleteOrder.
    auto failing = world.service->onCollectRewardRx().Subscribe([](const CollectOrderRewardHelperData&) {
        throw std::runtime_error("the panel broke");
    });
    EXPECT_THROW(world.service->CompleteOrder(order->id()), std::runtime_error);
    ASSERT_EQ(world.rewards->registered.size(), 1u);
    // No time passes between the throw and this check: the extra reward has been granted by the
    // time the exception reaches the caller.
    EXPECT_NE(world.rewards->registered[0]->stateRx().Value(), EPromiseState::Registered);
    // The announcement, the analytics message and the save come after the emission, so a claim
    // that throws reaches none of them.
    EXPECT_TRUE(completed.empty());
    EXPECT_TRUE(counted.empty());
    EXPECT_TRUE(world.save->reasons.empty());
}

TEST_F(ClaimsTest, AnUnknownOrderIsNotClaimed) {
    // An id that is not on the board is logged and then ignored: nothing is announced and nothing
    // is saved.
    world.service->CompleteOrder(77);
    EXPECT_EQ(testsupport::LogLinesWith("[OrdersService] there is no order 77 to complete"), 1);
    EXPECT_TRUE(completed.empty());
    EXPECT_TRUE(world.save->reasons.empty());
}

TEST_F(ClaimsTest, AnExternalOrderIsPaidButStaysForItsEventToRemove) {
    auto external = world.service->CreateExternalOrder({"Berry2"}, "HatTrick");
    std::vector<int32_t> paid;
    // The first callback of the reward receives the amount when it is paid, which lets the test
    // see the payment without a wallet for energy.
    external->reward().Add<EnergyOrderReward>(std::make_shared<EnergyOrderReward>(4, [&](int32_t a) { paid.push_back(a); }, nullptr));
    external->AddExtraReward(Rewards::RewardData("GemCurrency", 2, "General"));
    PanelRemovesInTheEmission();
    world.service->CompleteExternalOrder(external);
    EXPECT_THAT(paid, ElementsAre(4));
    ASSERT_EQ(world.rewards->registered.size(), 1u);
    EXPECT_NE(world.rewards->registered[0]->stateRx().Value(), EPromiseState::Registered);
    EXPECT_THAT(completed, ElementsAre(external->id()));
    // Completing does not take the order off the external list; RemoveExternalOrder is a separate
    // step.
    EXPECT_EQ(world.service->externalOrdersRx().Count(), 1u);
    EXPECT_TRUE(claims.empty());
    EXPECT_TRUE(counted.empty());
    EXPECT_TRUE(world.save->reasons.empty());

    auto ordinary = Brewed({"Leaf1"});
    // An ordinary order passed to the external path is refused with a log line before anything is
    // paid, so the promised coins remain 0.
    world.service->CompleteExternalOrder(ordinary);
    EXPECT_EQ(testsupport::LogLinesWith("OrdersService: not an external order: id: " + std::to_string(ordinary->id())), 1);
    EXPECT_EQ(world.wallet->coins.promisedAmount(), 0);
}

} // namespace
