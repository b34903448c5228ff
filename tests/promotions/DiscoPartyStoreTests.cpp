// Disco spins bought through the real purchase service over the local store
// stand-in: an approved spin is held, a declined one leaves the price, and a
// deferred one that the store approves later arrives as the held spin.
#include "promotions/PromotionsWorld.h"
#include "shop/purchases/PurchaseWorld.h"

#include "promotions/disco_party/DiscoPartyService.h"

#include <gtest/gtest.h>

namespace promotest {
namespace {

namespace store = platform::store;
using namespace std::chrono_literals;

struct DiscoStoreWorld : purchasetest::PurchaseWorld {
    DiscoStoreWorld() {
        // Server time is global and now points at this world's clock, so the destructor has to
        // reset it before that clock is gone.
        Core::ServerTime::SetClocks(&clock, &clock);
        nlohmann::json slots = nlohmann::json::array();
        slots.push_back({{"sku", ""}, {"weight", 0}, {"rewards", {{{"id", "Coins"}, {"type", "Instant"}, {"amount", 10}}}}});
        std::string skus = R"(["gems.small")";
        // Each spin has to appear in three places to be bought: the store's products, a row of the
        // board and the list of real money SKUs.
        for (int i = 1; i <= 11; ++i) {
            const std::string sku = "spin." + std::to_string(i);
            settings.products.push_back({sku, store::ProductType::Consumable, 0.99 * i, "Spin", ""});
            slots.push_back({{"sku", sku}, {"weight", 1}, {"rewards", {{{"id", "Gems"}, {"type", "Instant"}, {"amount", i}}}}});
            skus += ", \"" + sku + "\"";
        }
        remote->texts["real_money_skus"] = skus + "]";
        remote->texts[DiscoPartyBalance::REMOTE_KEY] =
            nlohmann::json{{"boards", {{{"configId", "disco_a"}, {"slots", slots}}}}}.dump();
        remote->switches[DiscoPartyService::ENABLED_KEY] = true;
        remote->numbers[DiscoPartyService::MIN_LEVEL_KEY] = 1;
        // Products and remote values are set before this call, so they are in place when the
        // purchase service starts.
        StartLoaded();
        DiscoPartyService::Dependencies d;
        d.purchases = service;
        d.remoteConfig = remote;
        d.staticData = staticData;
        d.rewards = rig.service;
        d.loop = &loop;
        d.broker = &rig.broker;
        disco = std::make_shared<DiscoPartyService>(std::move(d));
        // Loads an empty record in place of a saved one; until a record is loaded, the service
        // leaves late deliveries pending.
        disco->LoadDefaults();
    }
    // The disco service goes before the purchase service it uses, and the clocks are reset once
    // both are released.
    ~DiscoStoreWorld() {
        disco.reset();
        service.reset();
        Core::ServerTime::ResetForTests();
    }
    // Two seconds make 120 frames. Each moves the clock by 16 ms and the loop by a sixtieth of a
    // second, so the clock gains 1.92 seconds.
    void Settle(double seconds = 2.0) {
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
            clock.Advance(std::chrono::milliseconds(16));
            loop.RunFrame(1.0 / 60);
        }
    }

    // Declared before rig, which takes a reference to it, so that it is built first and destroyed
    // last.
    rewardtest::Ledger ledger;
    rewardtest::ServiceRig rig{ledger};
    std::shared_ptr<DiscoPartyService> disco;
};

TEST(DiscoPartyOverTheLocalStore, SpinsApprovedDeclinedOrDeferredEndAsTheStoreDecides) {
    const struct {
        const char* name;
        store::StoreFault fault;
        bool heldAtOnce;
        bool heldAtLast;
        int cursorAtLast;
    } cases[] = {
        {"approved", store::StoreFault::None, true, true, 1},
        {"declined", store::StoreFault::UserCancelled, false, false, 0},
        {"deferred, approved later", store::StoreFault::Deferred, false, true, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DiscoStoreWorld world;
        Calendar::CalendarEventData run;
        run.eventId = "DiscoPartyPromotion_test";
        run.featureName = DiscoPartyService::FEATURE_NAME;
        run.configId = "disco_a";
        run.startDate = run.comingSoonStart = Core::ServerTime::UtcNow() - 1h;
        run.endDate = Core::ServerTime::UtcNow() + 72h;
        world.disco->TryActivate(&run);
        world.Settle(0.5);
        ASSERT_TRUE(world.disco->isActiveRx().Value());
        int slot = -1;
        std::shared_ptr<Rewards::RewardPromise> reward;
        // The free spin is taken first, so a spin held later can come only from the purchase.
        ASSERT_TRUE(world.disco->TryGetRandomReward(slot, reward, false));
        EXPECT_FALSE(world.disco->GetCurrentPrice().empty()) << "the store prices spin 1";

        world.store->SetFault(c.fault);
        auto bought = world.disco->BuySpin("badge_click");
        world.Settle();
        // The call completes in the deferred case too, without a spin; the spin comes later
        // through the late delivery path.
        ASSERT_TRUE(bought.IsCompleted());
        EXPECT_EQ(world.disco->hasSpinRx().Value(), c.heldAtOnce);
        world.store->SetFault(store::StoreFault::None);
        for (const auto& order : world.store->deferredOrders()) world.store->ApproveDeferred(order.transactionId);
        world.Settle();
        EXPECT_EQ(world.disco->hasSpinRx().Value(), c.heldAtLast);
        // The cursor counts delivered spins: one delivery moves it from 0 to 1 and the price from
        // spin.1 to spin.2, while a declined purchase leaves both.
        EXPECT_EQ(world.disco->saveData().priceCursor, c.cursorAtLast) << "each spin counted once";
        EXPECT_EQ(world.disco->GetCurrentSku(), c.cursorAtLast ? "spin.2" : "spin.1");
        // No order may stay pending, or the store would deliver it again.
        EXPECT_TRUE(world.store->pendingOrders().empty());
    }
}

} // namespace
} // namespace promotest
