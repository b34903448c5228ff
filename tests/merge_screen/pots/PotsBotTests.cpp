/*
 * Plays whole runs of the order and pot loop with seeded random choices and keeps its own count of
 * coins owed and gems spent beside the real storages. Each step claims what is completed, prepares
 * and brews one open order, may shorten it, and lets time pass. The storages are compared with the
 * counts at the end of each run.
 */
#include "merge_screen/pots/PotsWorld.h"

#include "orders/CollectOrderRewardHelperData.h"
#include "orders/rewards/OrderRewards.h"

#include <gtest/gtest.h>

#include <set>

using namespace potstest;

namespace {

// A seeded player brews and claims orders as they come, shortening brewings by
// every means; whatever the order of events, each claimed order paid its coins
// once, every gem spent bought a skip, and no pot holds an order off the board.
TEST(PotsBot, ManyOrdersBrewedAndClaimedKeepTheLedgersBalanced) {
    for (uint64_t seed : {1u, 2u, 3u}) {
        PotsWorld world;
        // Long enough that a skip costs gems.
        for (const auto& chain : world.orders.config->categoryConfigs)
            for (const auto& item : chain->itemConfigs) item->data->craftTime = 150 * item->descriptor.lvl;
        world.orders.facade->isOrdersAutocreationEnabled(true);
        world.orders.SetStaticOrders({StaticRow(10, 1, "Easy", {"Leaf1"}, "fox")});
        world.orders.Make(std::nullopt, seed);
        world.Unlock({0, 1, 2, 3, 4});
        // The table takes orders.service when it is built, so it is made only after the orders
        // have been made again with the seed.
        world.Make();
        auto& orders = *world.orders.service;
        auto& table = *world.table;
        // Coins are paid into the orders world's own wallet, while skips are charged to the pots
        // world's wallet, so the two ledgers live in different objects.
        auto& coins = world.orders.wallet->coins;
        auto& gems = world.wallet->gems;
        gems.Add(100000, "test");
        platform::Random random(seed);

        int64_t coinsOwed = 0, gemsSpent = 0;
        std::set<int32_t> claimed;
        // Stands in for the orders panel: the flights land, then the order leaves the board.
        auto panel = orders.onCollectRewardRx().Subscribe([&](const Orders::CollectOrderRewardHelperData& claim) {
            for (const auto& reward : claim.rewards) reward->ApplyAnimationProgress(reward->amount());
            orders.RemoveOrder(claim.orderData->id());
        });
        for (int step = 0; step < 600 && claimed.size() < 40; ++step) {
            // Loops over a copy: CompleteOrder reaches the panel above, which removes the order,
            // and that takes the brewing out of the table's list during the loop.
            for (const auto& brewing : std::vector(table.potionCraftEventsRx().Items())) {
                if (!brewing->isCompleted()) continue;
                const auto order = brewing->orderData();
                ASSERT_TRUE(claimed.insert(order->id()).second) << "order " << order->id() << " claimed twice";
                coinsOwed += order->reward().Get<Orders::CoinsOrderReward>();
                orders.CompleteOrder(order->id());
                ASSERT_FALSE(orders.ordersRx().Contains(order->id()));
            }
            std::vector<std::shared_ptr<OrderData>> open;
            for (const auto& [id, order] : orders.ordersRx())
                if (order->status() == EOrderStatus::Open) open.push_back(order);
            if (!open.empty()) {
                const auto& order = open[static_cast<size_t>(random.Range(0, static_cast<int>(open.size())))];
                std::vector<std::string> items;
                for (const auto& ingredient : order->requirements) items.push_back(ingredient.itemConfig().descriptor.id);
                // Cleared first, so a request seen below can only come from this preparation.
                world.requests.clear();
                world.Prepare(items);
                // The turntable view turns and reports the pot in front.
                if (!world.requests.empty()) table.SetActivePot(world.requests.back());
                // The tap may be refused, for instance when all five pots are busy; the step then
                // only passes time, and the next Prepare lays new items over these.
                if (table.TriggerActivePot() == EPotInteractionStatus::TriggerCraft) {
                    const auto brewing = table.activePotRx().Value()->potionCraftEventRx().Value();
                    ASSERT_TRUE(brewing);
                    // The upper bound is exclusive, as the index into `open` also needs, so the
                    // values are 0 to 3, and 3 lets the brewing run its full time.
                    switch (random.Range(0, 4)) {
                    case 0: {
                        // The price is read before the skip, which ends the brewing it depends on.
                        const int32_t price = brewing->EvaluateSkipPrice();
                        ASSERT_TRUE(brewing->TrySkipWithGem());
                        gemsSpent += price;
                        break;
                    }
                    case 1: brewing->TryBoost(); break;
                    case 2: table.activePotRx().Value()->SkipTime(random.Range(1, 200)); break;
                    default: break;
                    }
                }
            }
            world.Pass(random.Range(0, 90));
            ASSERT_LE(table.potionCraftEventsRx().Count(), 5u);
            for (const auto& brewing : table.potionCraftEventsRx().Items())
                ASSERT_TRUE(orders.ordersRx().Contains(brewing->orderData()->id())) << "a pot holds an order off the board";
        }
        // The 600 steps are a cap against a run that stalls, which fails here. One step can claim
        // several orders, so the count may pass 40.
        EXPECT_GE(claimed.size(), 40u) << "seed " << seed;
        EXPECT_EQ(coins.promisedAmount(), coinsOwed) << "seed " << seed;
        EXPECT_EQ(coins.amount(), coins.promisedAmount()) << "every flight landed";
        EXPECT_EQ(gems.promisedAmount(), 100000 - gemsSpent) << "seed " << seed;
        EXPECT_GT(gemsSpent, 0);
    }
}

} // namespace
