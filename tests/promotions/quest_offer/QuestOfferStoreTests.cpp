// The quest offer bought through the real purchase service over the local
// store stand-in: approved, declined, and deferred then delivered late.
#include "promotions/quest_offer/FamiliarQuestFake.h"
#include "promotions/quest_offer/QuestOfferService.h"
#include "core/time/ServerTime.h"
#include "rewards/service/RewardTestSupport.h"
#include "shop/purchases/PurchaseWorld.h"

#include <gtest/gtest.h>

namespace {

using namespace Orchardy::Scripts::Promotions;
namespace Core = Orchardy::Scripts::Core;
namespace Rewards = Orchardy::Scripts::Rewards;
namespace store = platform::store;

// Each variant's amounts add up to totals no other variant gives, so the ledger shows which one
// was paid: the first gives 10 + 11 + 12 = 33 gems and 100 + 101 + 102 = 303 coins, the second 63
// and 603.
const char* kBalance = R"({"variants": [
  {"skuBase": "quest.one", "durationHours": 2,
   "paidRewards": [{"id": "Gems", "type": "Instant", "amount": 10}, {"id": "Gems", "type": "Instant", "amount": 11}, {"id": "Gems", "type": "Instant", "amount": 12}],
   "freeRewards": [{"id": "Coins", "type": "Instant", "amount": 100}, {"id": "Coins", "type": "Instant", "amount": 101}, {"id": "Coins", "type": "Instant", "amount": 102}]},
  {"skuBase": "quest.two", "durationHours": 3,
   "paidRewards": [{"id": "Gems", "type": "Instant", "amount": 20}, {"id": "Gems", "type": "Instant", "amount": 21}, {"id": "Gems", "type": "Instant", "amount": 22}],
   "freeRewards": [{"id": "Coins", "type": "Instant", "amount": 200}, {"id": "Coins", "type": "Instant", "amount": 201}, {"id": "Coins", "type": "Instant", "amount": 202}]}]})";

// Adds the reward rig and the quest offer to the purchase world. The fields declared below have
// their initializers run before the constructor body, so the rig and the quest fake are ready when
// it wires them.
struct StoreWorld : purchasetest::PurchaseWorld {
    StoreWorld() {
        Core::ServerTime::SetClocks(&clock, &clock);
        settings.products.push_back({"quest.one", store::ProductType::Consumable, 2.99, "Quest offer", ""});
        settings.products.push_back({"quest.two", store::ProductType::Consumable, 4.99, "Quest offer", ""});
        remote->texts["real_money_skus"] = R"(["gems.small", "quest.one", "quest.two"])";
        remote->texts[QuestOfferBalance::REMOTE_KEY] = kBalance;
        remote->switches[QuestOfferService::ENABLED_KEY] = true;
        // Both subscriptions only queue the promises. They are applied later, from Settle, and not
        // inside the service's own notification.
        rig.service->onRewardToGrant()
            .Subscribe([this](const std::shared_ptr<Rewards::IRewardPromise>& p) { toApply.push_back(p); })
            .AddTo(subscriptions);
        rig.service->onInnerRewardsToGrant()
            .Subscribe([this](const Rewards::PromiseList& inner) { toApply.insert(toApply.end(), inner.begin(), inner.end()); })
            .AddTo(subscriptions);
        // The products, the remote texts and the switch are all set above, so they are already
        // there when the world loads.
        StartLoaded();
        quest->active.SetValue(true);
        QuestOfferService::Dependencies d;
        d.familiarQuest = quest;
        d.purchases = service;
        d.remoteConfig = remote;
        d.staticData = staticData;
        d.rewards = rig.service;
        d.loop = &loop;
        d.broker = &rig.broker;
        offer = std::make_shared<QuestOfferService>(std::move(d));
        offer->LoadDefaults();
        offer->Initialize();
    }
    // The offer goes first because it was handed the purchase service, and the global clocks are
    // reset last because they point at this object's own clock, which is about to be destroyed.
    ~StoreWorld() {
        offer.reset();
        service.reset();
        Core::ServerTime::ResetForTests();
    }
    // Runs frames and plays the part of whatever applies granted rewards. The default 3 seconds
    // gives 180 frames, in which the clock moves 180 * 16 ms = 2.88 s.
    void Settle(double seconds = 3.0) {
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
            clock.Advance(std::chrono::milliseconds(16));
            loop.RunFrame(1.0 / 60);
            while (!toApply.empty()) {
                // The promise is copied out and removed before it is applied, since applying it or
                // granting its children may append to this vector. The loop checks the queue
                // again, so such additions are handled in the same frame.
                auto p = toApply.front();
                toApply.erase(toApply.begin());
                p->ApplyGrant();
                std::vector<std::shared_ptr<Rewards::RewardPromise>> inner;
                if (rig.service->TryGetInnerPromises(*p, inner))
                    for (const auto& child : inner) child->Grant(p->isToEnqueue());
            }
        }
    }

    rewardtest::Ledger ledger;
    rewardtest::ServiceRig rig{ledger};
    std::shared_ptr<questoffertest::FamiliarQuestFake> quest = std::make_shared<questoffertest::FamiliarQuestFake>();
    std::shared_ptr<QuestOfferService> offer;
    std::vector<std::shared_ptr<Rewards::IRewardPromise>> toApply;
};

TEST(QuestOfferOverTheLocalStore, ApprovedDeclinedAndDeferredPurchasesPayTheVariantOnceAndMoveOnOnce) {
    // The deferred purchase answers false like the declined one, yet must end with the same cursor
    // and totals as the approved one once the store approves it.
    const struct {
        const char* name;
        store::StoreFault fault;
        bool answer;
        int cursorAfter;
        int gems;
        int coins;
    } cases[] = {
        {"approved", store::StoreFault::None, true, 1, 33, 303},
        {"declined", store::StoreFault::UserCancelled, false, 0, 0, 0},
        {"deferred, approved later", store::StoreFault::Deferred, false, 1, 33, 303},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StoreWorld world;
        world.Settle();
        ASSERT_TRUE(world.offer->isActiveRx().Value());
        EXPECT_EQ(world.offer->GetCurrentPrice().empty(), false);
        // Set after the world has settled and the offer is active, so that the fault meets the
        // purchase and not the start-up.
        world.store->SetFault(c.fault);
        auto buy = world.offer->BuyCurrent("auto");
        world.Settle();
        ASSERT_TRUE(buy.IsCompleted());
        ASSERT_EQ(buy.Result().isSuccess, c.answer);
        // As the window does when both rows are claimed.
        for (const auto& p : buy.Result().paidPromises) std::static_pointer_cast<Rewards::RewardPromise>(p)->Grant(false);
        for (const auto& p : buy.Result().freePromises) std::static_pointer_cast<Rewards::RewardPromise>(p)->Grant(false);
        world.Settle();
        // The fault is lifted before the late approval, which then runs against a store that
        // behaves normally.
        world.store->SetFault(store::StoreFault::None);
        for (const auto& order : world.store->deferredOrders()) world.store->ApproveDeferred(order.transactionId);
        world.Settle();
        // A cursor of 1 means a single step from the first variant. A second delivery of the same
        // order would show up here or as doubled totals, such as 66 gems.
        EXPECT_EQ(world.offer->saveData().variantCursor, c.cursorAfter);
        EXPECT_EQ(world.ledger.applied["Gems"], c.gems);
        EXPECT_EQ(world.ledger.applied["Coins"], c.coins);
        EXPECT_TRUE(world.store->pendingOrders().empty());
    }
}

} // namespace
