// The starter pack and the diamond pack bought through the real purchase
// service over the local store stand-in: an approved purchase, a declined
// one, and a deferred one that the store delivers late after its approval.
#include "promotions/PromotionsWorld.h"
#include "shop/purchases/PurchaseWorld.h"

#include <gtest/gtest.h>

namespace promotest {
namespace {

namespace store = platform::store;

// Sets both promotions on top of the purchase world without giving them windows or a presentation
// queue, so the test itself makes the calls a window would make.
struct StoreWorld : purchasetest::PurchaseWorld {
    StoreWorld() {
        // Server time is read from this world's clock, which Settle moves; it is installed before
        // the promotions are built.
        Core::ServerTime::SetClocks(&clock, &clock);
        // "starter.last" gets no product, so the starter pack is sold here through its full offer.
        settings.products.push_back({"starter.full", store::ProductType::Consumable, 2.99, "Starter", ""});
        settings.products.push_back({"diamond.one", store::ProductType::Consumable, 4.99, "Diamonds", ""});
        settings.products.push_back({"diamond.two", store::ProductType::Consumable, 9.99, "More diamonds", ""});
        remote->texts["real_money_skus"] = R"(["gems.small", "starter.full", "diamond.one", "diamond.two"])";
        remote->texts[StarterPackBalanceData::REMOTE_KEY] = kStarterBalance;
        remote->texts[DiamondPackBalanceData::REMOTE_KEY] = kDiamondBalance;
        remote->switches[DiamondPackOfferService::ENABLED_KEY] = true;
        remote->numbers[DiamondPackOfferService::MIN_LEVEL_KEY] = 3;
        // Promises are collected here and applied by Settle after each frame.
        rig.service->onRewardToGrant()
            .Subscribe([this](const std::shared_ptr<Rewards::IRewardPromise>& p) { toApply.push_back(p); })
            .AddTo(subscriptions);
        rig.service->onInnerRewardsToGrant()
            .Subscribe([this](const Rewards::PromiseList& inner) { toApply.insert(toApply.end(), inner.begin(), inner.end()); })
            .AddTo(subscriptions);
        // The products, the SKU list and the balances are in place before this call, and the
        // promotions are built after it on the purchase service.
        StartLoaded();
        StarterPackService::Dependencies s;
        s.playerProgress = player;
        s.purchases = service;
        s.remoteConfig = remote;
        s.staticData = staticData;
        s.rewards = rig.service;
        s.loop = &loop;
        s.broker = &rig.broker;
        starter = std::make_shared<StarterPackService>(std::move(s));
        // A first launch: the record is filled with defaults before Initialize works on it.
        starter->LoadDefaults();
        starter->Initialize();
        DiamondPackOfferService::Dependencies d;
        d.playerProgress = player;
        d.purchases = service;
        d.remoteConfig = remote;
        d.staticData = staticData;
        d.rewards = rig.service;
        d.loop = &loop;
        d.broker = &rig.broker;
        diamond = std::make_shared<DiamondPackOfferService>(std::move(d));
        diamond->LoadDefaults();
    }
    ~StoreWorld() {
        // The promotions go before the purchase service they use. The static server time is reset
        // as well, because it points at this world's clock.
        starter.reset();
        diamond.reset();
        service.reset();
        Core::ServerTime::ResetForTests();
    }
    // The default of 2 seconds makes 120 frames. The clock gains 16 ms in each, 1.92 s in total,
    // so it runs slightly behind the loop's 2 s.
    void Settle(double seconds = 2.0) {
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
            clock.Advance(std::chrono::milliseconds(16));
            loop.RunFrame(1.0 / 60);
            while (!toApply.empty()) {
                // Taken off the list before ApplyGrant, since applying may add further promises;
                // the loop goes on until none is left.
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
    std::shared_ptr<PlayerFake> player = std::make_shared<PlayerFake>();
    std::shared_ptr<StarterPackService> starter;
    std::shared_ptr<DiamondPackOfferService> diamond;
    std::vector<std::shared_ptr<Rewards::IRewardPromise>> toApply;
};

TEST(PromotionsOverTheLocalStore, PurchasesThatAreApprovedDeclinedOrDeferredEndAsTheStoreDecides) {
    // `answer` is what the purchase call returns, `boughtAtLast` what the records say after the
    // deferred orders were approved. The two differ in the deferred case: false at first, true in
    // the end.
    const struct {
        const char* name;
        store::StoreFault fault;
        bool answer;
        bool boughtAtLast;
    } cases[] = {
        {"approved", store::StoreFault::None, true, true},
        {"declined", store::StoreFault::UserCancelled, false, false},
        {"deferred, approved later", store::StoreFault::Deferred, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new world for each case keeps the records apart; its destructor resets the static
        // server time before the next world installs its own clock.
        StoreWorld world;
        // Level 5 clears both minimums, 4 for the starter pack and 3 for the diamond pack.
        world.player->LevelUp(5);
        world.Settle();
        ASSERT_TRUE(world.starter->isStarterPackActive().Value());
        auto run = PromotionsWorld::Run(Core::ServerTime::UtcNow(), std::chrono::hours(72));
        world.diamond->TryActivate(&run);
        ASSERT_TRUE(world.diamond->isDiamondPackActiveRx().Value());

        world.store->SetFault(c.fault);
        const auto offer = *world.starter->GetFullOffer();
        auto starterBought = world.starter->TryPurchaseStarterPack(offer.skuBase, {"StarterPackWindow", "StarterPackWindow", "auto"});
        world.Settle();
        ASSERT_TRUE(starterBought.IsCompleted());
        EXPECT_EQ(starterBought.Result(), c.answer);
        // A true result leaves the granting to the caller. A deferred purchase answers false, so
        // nothing is granted here and the later approval has to pay through the promotion's own
        // delivery.
        if (starterBought.Result()) world.starter->GrantStarterPack(offer, true); // as the window does after its close
        auto diamondBought = world.diamond->TryPurchase(*world.diamond->GetCurrentOffer(), "DiamondPackOfferWindow", "auto");
        world.Settle();
        ASSERT_TRUE(diamondBought.IsCompleted());
        EXPECT_EQ(diamondBought.Result(), c.answer);
        if (diamondBought.Result()) world.diamond->GrantOffer(*world.diamond->GetCurrentOffer(), true);
        world.Settle();
        // Cleared first, so that the approvals do not run under the case's fault.
        world.store->SetFault(store::StoreFault::None);
        for (const auto& order : world.store->deferredOrders()) world.store->ApproveDeferred(order.transactionId);
        world.Settle();

        EXPECT_EQ(world.starter->saveData().isStarterPackPurchased, c.boughtAtLast);
        EXPECT_EQ(world.starter->isStarterPackActive().Value(), !c.boughtAtLast);
        EXPECT_EQ(world.diamond->saveData().isCurrentRunPurchased, c.boughtAtLast);
        // 150 from the starter pack and 400 from "diamond.one" make 550. A bundle paid by the
        // caller and again by a delivery would push the sum higher.
        EXPECT_EQ(world.ledger.applied["Gems"], c.boughtAtLast ? 150 + 400 : 0) << "each bundle paid once";
        EXPECT_TRUE(world.store->pendingOrders().empty());
    }
}

} // namespace
} // namespace promotest
