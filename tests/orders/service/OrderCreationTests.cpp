/*
 * Checks which orders the service puts on the board by itself, and how random ones are composed. A
 * pass first offers the static orders of the player's level within limits per difficulty, and tops
 * the board up with random orders once those are used up and nothing holds them back. Passes run
 * when the service is made, when an order is removed or starts brewing, and when static data has
 * loaded. Because `Make` already runs a pass, tests set level, rows and progress before calling
 * it. The second fixture leaves the service out and drives the generator with fixed seeds.
 */
#include "orders/OrdersWorld.h"

#include "orders/RandomOrderGenerator.h"
#include "support/LogLines.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using namespace orderstest;
using testing::ElementsAre;

// SetUp makes no service, unlike in a fixture with a fixed starting board: each test arranges the
// world and calls Make itself, often once per seed or case.
class OrderCreationTest : public testing::Test {
protected:
    void SetUp() override { platform::Log::ClearRecent(); }

    // Level 1 lists Easy 10, 11, 12, Medium 20, 21 and Hard 30; level 2 lists Easy 40.
    void SixStaticOrders() {
        world.SetStaticOrders({StaticRow(10, 1, "Easy", {"Leaf1"}, "fox"), StaticRow(20, 1, "Medium", {"Leaf2", "Berry2"}, "owl"),
                               StaticRow(11, 1, "Easy", {"Berry1"}, "owl"), StaticRow(30, 1, "Hard", {"Leaf4"}, "hare", "Feast"),
                               StaticRow(12, 1, "Easy", {"Leaf2"}, "fox"), StaticRow(21, 1, "Medium", {"Berry3"}, "fox"),
                               StaticRow(40, 2, "Easy", {"Leaf3"}, "fox")});
    }
    // Builds a saved record whose `created` ids are treated as already offered. Listing all rows
    // of a level, as in UsedUp({10}), brings the service straight to the point where only random
    // orders are left.
    OrdersService::SaveData UsedUp(std::vector<int32_t> created, std::vector<OrdersService::SaveData::Order> orders = {}) {
        OrdersService::SaveData record;
        record.orderCount = 50;
        record.completedOrders = std::move(created);
        record.orders = std::move(orders);
        return record;
    }
    // Random orders are recognised by the static id -1; `from` skips the static ones at the front
    // of the board. Special orders have -1 too, so this only fits boards without them.
    void ExpectRandomOrders(size_t from) {
        auto board = world.Board();
        for (size_t i = from; i < board.size(); ++i) EXPECT_EQ(board[i]->staticOrderId(), -1) << board[i]->ToString();
    }

    OrdersWorld world;
};

TEST_F(OrderCreationTest, AFreshPlayerGetsTheLevelsStaticOrdersByDifficultyUpToTheLimitsAndNoRandomOne) {
    SixStaticOrders();
    auto& service = world.Make();
    // The limits are two Easy, one Medium and one Hard, so 12 and 21 have to wait. The result is
    // grouped by difficulty, although the rows are listed as 10, 20, 11, 30.
    EXPECT_THAT(world.StaticIdsOnBoard(), ElementsAre(10, 11, 20, 30));
    EXPECT_THAT(service.createdStaticOrders(), ElementsAre(10, 11, 20, 30));
    EXPECT_FALSE(service.isOutOfOrdersEnabledRx().Value());
    auto hard = world.Board()[3];
    EXPECT_EQ(hard->name(), "Feast");
    EXPECT_EQ(hard->clientId(), "hare");
    EXPECT_EQ(hard->difficulty(), EStaticOrderDifficulty::Hard);

    // Claiming the first Easy order frees a place for the next Easy one, in its slot;
    // a created static order is never offered again.
    service.RemoveOrder(world.Board()[0]->id());
    // Order 12 takes slot 0, where 10 was, and is not appended. 21 still waits, as 20 holds the
    // only Medium place.
    EXPECT_THAT(world.StaticIdsOnBoard(), ElementsAre(12, 11, 20, 30));
    world.player->level.SetValue(2);
    // The new level is used by the next pass: removing 12 brings in 40, the Easy order of level 2,
    // while the level 1 orders stay.
    service.RemoveOrder(world.Board()[0]->id());
    EXPECT_THAT(world.StaticIdsOnBoard(), ElementsAre(40, 11, 20, 30));
    // Ids are kept in the order of creation and are not dropped on removal; this is what stops 10
    // from coming back.
    EXPECT_THAT(service.createdStaticOrders(), ElementsAre(10, 11, 20, 30, 12, 40));
}

// Fox and owl already have orders, which leaves hare as the only regular client. Running 19 seeds
// shows that this does not depend on the draw.
TEST_F(OrderCreationTest, AStaticOrderWithoutClientGoesToARegularClientNotOnTheBoard) {
    world.SetStaticOrders({StaticRow(10, 1, "Easy", {"Leaf1"}, "fox"), StaticRow(11, 1, "Easy", {"Leaf1"}, "owl"),
                           StaticRow(20, 1, "Medium", {"Leaf1"})});
    for (uint64_t seed = 1; seed < 20; ++seed) {
        world.Make(std::nullopt, seed);
        ASSERT_EQ(world.Board().size(), 3u);
        EXPECT_EQ(world.Board()[2]->clientId(), "hare") << "seed " << seed;
    }
}

TEST_F(OrderCreationTest, OnlyMediumAndHardStaticOrdersMayCarryAStickerPack) {
    SixStaticOrders();
    for (bool active : {true, false}) {
        // Set before Make, because the pack is given when the order is created.
        world.stickers->active.SetValue(active);
        world.Make();
        for (const auto& order : world.Board()) {
            const bool packed = active && order->difficulty() != EStaticOrderDifficulty::Easy;
            ASSERT_EQ(order->extraRewards().size(), packed ? 1u : 0u) << order->ToString();
            if (packed) {
                EXPECT_EQ(order->extraRewards()[0].id(), "uncommon_pack");
            }
        }
    }
}

// The static order counts toward the target: with a target of 4, order 10 is joined by three
// random ones. The 39 seeds are there to meet each target at least once.
TEST_F(OrderCreationTest, OnceTheLevelsStaticOrdersAreCreatedRandomOrdersTopTheBoardUpToThreeToFive) {
    world.SetStaticOrders({StaticRow(10, 1, "Easy", {"Leaf1"}, "fox")});
    std::set<int> counts;
    for (uint64_t seed = 1; seed < 40; ++seed) {
        auto& service = world.Make(std::nullopt, seed);
        EXPECT_EQ(world.StaticIdsOnBoard()[0], 10);
        ExpectRandomOrders(1);
        const int open = world.OpenOrdinaryOrders();
        EXPECT_GE(open, 3);
        EXPECT_LE(open, 5);
        counts.insert(open);
        EXPECT_FALSE(service.isOutOfOrdersEnabledRx().Value());
    }
    EXPECT_EQ(counts, (std::set<int>{3, 4, 5})) << "the target is drawn from 3, 4 and 5";
}

TEST_F(OrderCreationTest, TheOutOfOrdersNoticeHoldsUntilRandomOrdersAreMade) {
    world.SetStaticOrders({StaticRow(10, 1, "Easy", {"Leaf1"}, "fox")});
    world.player->chore.SetValue(true);
    // Order 10 is already used up, so only random orders could fill the board, and the fulfilled
    // chore holds them back.
    auto& service = world.Make(UsedUp({10}));
    EXPECT_TRUE(service.isOutOfOrdersEnabledRx().Value());
    EXPECT_EQ(world.Board().size(), 0u) << "a fulfilled chore stops the random top-up";

    world.player->chore.SetValue(false);
    // No order has the id -5. The call removes nothing but still runs a creation pass, which now
    // finds the chore unfulfilled.
    service.RemoveOrder(-5);
    EXPECT_FALSE(service.isOutOfOrdersEnabledRx().Value());
    EXPECT_GE(world.OpenOrdinaryOrders(), 3);
}

TEST_F(OrderCreationTest, OnTheLastStoryDayCoinsAboveItsPriceDoNotStopTheRandomOrders) {
    // The last story day's chore is never offered (the coming-soon window shows
    // instead), so its met price is no chore waiting to be paid.
    world.SetStaticOrders({StaticRow(10, 1, "Easy", {"Leaf1"}, "fox")});
    world.player->chore.SetValue(true);
    struct Case {
        bool comingSoon;
        bool randomMade;
    };
    // Both cases have the chore's price met; only the coming-soon flag differs, and with it the
    // random orders are made and the notice stays off.
    for (const Case& c : std::vector<Case>{{false, false}, {true, true}}) {
        world.player->comingSoon = c.comingSoon;
        auto& service = world.Make(UsedUp({10}));
        EXPECT_EQ(world.OpenOrdinaryOrders() >= 3, c.randomMade) << "coming soon " << c.comingSoon;
        EXPECT_EQ(service.isOutOfOrdersEnabledRx().Value(), !c.randomMade) << "coming soon " << c.comingSoon;
        // Every claimed order is followed by another while the coins stay above the price.
        if (c.randomMade) {
            // Removes the first order ten times, more than the board ever holds, so the orders
            // left at the end were made by these passes.
            for (int claim = 0; claim < 10; ++claim) service.RemoveOrder(world.Board()[0]->id());
            EXPECT_GE(world.OpenOrdinaryOrders(), 3);
            ExpectRandomOrders(0);
        }
    }
}

// Level 1 has a static row, though it is used up, so the waiting Completed order holds random ones
// back. Level 4 has no row and the same order does not matter there.
TEST_F(OrderCreationTest, ACompletedOrderBlocksRandomOrdersOnlyAtALevelWithStaticOrders) {
    world.SetStaticOrders({StaticRow(10, 1, "Easy", {"Leaf1"}, "fox")});
    OrdersService::SaveData::Order waiting;
    waiting.orderId = 3;
    waiting.items = {"Leaf2"};
    waiting.status = static_cast<int32_t>(EOrderStatus::Completed);
    struct Case {
        int level;
        bool randomMade;
    };
    for (const Case& c : std::vector<Case>{{1, false}, {4, true}}) {
        world.player->level.SetValue(c.level);
        world.Make(UsedUp({10}, {waiting}));
        EXPECT_EQ(world.OpenOrdinaryOrders() >= 3, c.randomMade) << "level " << c.level;
        // The loaded order keeps its Completed status and its place at the front in both cases.
        EXPECT_EQ(world.Board()[0]->status(), EOrderStatus::Completed);
    }
}

TEST_F(OrderCreationTest, TheFacadeSwitchStopsAutomaticCreationButNotOtherFeaturesOrders) {
    SixStaticOrders();
    world.facade->isOrdersAutocreationEnabled(false);
    auto& service = world.Make();
    EXPECT_EQ(world.Board().size(), 0u);
    // Made directly by another feature, so the switch does not apply to it.
    service.CreateCustomOrder({"Leaf1"}, "queen", "event", -1, true);
    EXPECT_EQ(world.Board().size(), 1u);
    world.facade->isOrdersAutocreationEnabled(true);
    service.RemoveOrder(-1);
    // The first -1 is the special order. All four static places are still filled beside it, as it
    // takes up none of the limits.
    EXPECT_THAT(world.StaticIdsOnBoard(), ElementsAre(-1, 10, 11, 20, 30)) << "special orders do not count";
}

TEST_F(OrderCreationTest, CreationWaitsForStaticDataAndRunsAgainWhenAnOrderStartsBrewing) {
    world.player->level.SetValue(4);
    world.data->state.SetValue(Core::ELoadingState::Loading);
    auto& service = world.Make();
    // A removal would normally start a pass; while data is loading it must not create anything.
    service.RemoveOrder(0);
    EXPECT_EQ(world.Board().size(), 0u);
    // The change to Loaded runs the pass by itself, with no further call to the service.
    world.data->state.SetValue(Core::ELoadingState::Loaded);
    const size_t first = world.Board().size();
    EXPECT_GE(first, 3u);

    // Brewing every open order makes room each time, until the board holds five open ones again.
    for (int round = 0; round < 5; ++round)
        for (const auto& order : world.Board())
            if (order->status() == EOrderStatus::Open) {
                // The status change runs a pass that may add orders, so the loop stops right after
                // it and the next round reads the board anew.
                order->SetStatus(EOrderStatus::InProgress);
                break;
            }
    EXPECT_GE(world.OpenOrdinaryOrders(), 3);
    EXPECT_GT(world.Board().size(), first);
}

// Each case spoils one thing the pass needs. The pass must end with a log line and an empty board,
// and no exception may leave Make.
TEST_F(OrderCreationTest, FaultsEndThePassWithTheirErrorInsteadOfOrders) {
    struct Case {
        const char* what;
        std::function<void(OrdersWorld&)> arrange;
        const char* error;
    };
    const std::vector<Case> cases = {
        {"no player progress", [](OrdersWorld& w) { w.player.reset(); }, "Tried to create new orders when player level is not set."},
        {"a level beyond the level table", [](OrdersWorld& w) {
             // The static row for level 12 exists, so it is the missing entry in the level table
             // that ends the pass.
             w.SetStaticOrders({StaticRow(10, 12, "Easy", {"Leaf1"})});
             w.player->level.SetValue(12);
         }, "Player level 12 is out of bounds for levels list."},
        {"no item can be an ingredient", [](OrdersWorld& w) {
             // At 5000 every item is far above 600, the highest target value, so no chain has an
             // item left to pick.
             for (const auto& chain : w.config->categoryConfigs)
                 for (const auto& item : chain->itemConfigs) item->data->valuability = 5000;
             w.player->level.SetValue(4);
         }, "no item of the unlocked chains can be an ingredient"},
    };
    for (const auto& c : cases) {
        OrdersWorld fresh;
        c.arrange(fresh);
        // Cleared after arranging and before Make, so a line found below was written by this case.
        platform::Log::ClearRecent();
        fresh.Make();
        EXPECT_EQ(fresh.Board().size(), 0u) << c.what;
        EXPECT_GE(testsupport::LogLinesWith(c.error), 1) << c.what;
    }
}

// Unlike the faults above, this is an ordinary state early in the game: Leaf and Berry are at 0,
// and PlantItem does not count because random orders do not use it. The pass makes nothing and
// logs nothing.
TEST_F(OrderCreationTest, NoUnlockedChainMeansNoRandomOrderAndNoError) {
    world.player->level.SetValue(4);
    world.progress->maxUnlocked = {{"Leaf", 0}, {"Berry", 0}, {"PlantItem", 4}};
    world.Make();
    EXPECT_EQ(world.Board().size(), 0u);
    EXPECT_EQ(testsupport::LogLinesWith("[OrdersService]"), 0);
}

// ---- random orders

class RandomOrderTest : public OrderCreationTest {
protected:
    // A new generator and random source for each call, so the result depends only on the seed, the
    // config, the progress and the open orders. The id 7 and the client are fixed to let tests
    // check that they are passed through.
    std::shared_ptr<OrderData> Generate(uint64_t seed, const std::vector<std::shared_ptr<const OrderData>>& open = {}) {
        RandomOrderGenerator generator(world.config, world.data, world.progress, std::make_shared<platform::Random>(seed));
        return generator.CreateRandomOrderData(7, "fox", open);
    }
    // An order with one ingredient, so its worth is that of the item. It serves only as an open
    // order from which the generator keeps its distance.
    std::shared_ptr<const OrderData> OpenOrderWorth(const std::string& itemId) {
        auto order = std::make_shared<OrderData>(1, -1, EStaticOrderDifficulty::Undefined, nullptr, "", -1, false);
        const auto& descriptor = world.config->GetItemConfig(itemId).descriptor;
        order->requirements.emplace_back(ChainOf(*world.config, descriptor.categoryId), descriptor.lvl);
        return order;
    }
};

TEST_F(RandomOrderTest, IngredientsComeFromUnlockedRandomChainsWithinTheTargetValue) {
    // Leaf is unlocked up to 3, which allows levels up to 5. Berry at 0 is locked, and PlantItem
    // is there to show that being unlocked is not enough.
    world.progress->maxUnlocked = {{"Leaf", 3}, {"Berry", 0}, {"PlantItem", 4}};
    std::set<std::string> seen;
    for (uint64_t seed = 1; seed < 200; ++seed) {
        auto order = Generate(seed);
        ASSERT_NE(order, nullptr);
        EXPECT_EQ(order->id(), 7);
        EXPECT_EQ(order->clientId(), "fox");
        EXPECT_EQ(order->staticOrderId(), -1);
        ASSERT_GE(order->requirements.size(), 1u);
        ASSERT_LE(order->requirements.size(), 3u);
        // 600 is the target value at complexity 1, so no order may be worth more.
        EXPECT_LE(order->EvaluateValuability(), 600);
        for (const auto& ingredient : order->requirements) {
            EXPECT_EQ(ingredient.categoryId(), "Leaf") << "Berry is locked, PlantItem not for random orders";
            EXPECT_GE(ingredient.lvl(), 3);
            EXPECT_LE(ingredient.lvl(), 5) << "at most two levels above the highest unlocked";
            seen.insert(ingredient.ToString());
        }
    }
    // The pick's position is truncated toward the cheap end, so the dearest of
    // several candidates would need a draw of exactly 1.
    EXPECT_EQ(seen, (std::set<std::string>{"Leaf3", "Leaf4"}));
}

TEST_F(RandomOrderTest, ComplexityKeepsItsDistanceFromTheOpenOrders) {
    world.config->complexityMean = 0.3f;
    world.config->complexityStdDev = 0.3f;
    // Open orders of worth 480 (complexity 0.8): the new one is at most 0.5 complex, so worth at most 350.
    const std::vector<std::shared_ptr<const OrderData>> dear = {OpenOrderWorth("Leaf6"), OpenOrderWorth("Berry6"),
                                                                OpenOrderWorth("Leaf5")};
    // 350 is the target for complexity 0.5: 100 + 0.5 * 500.
    for (uint64_t seed = 1; seed < 100; ++seed) EXPECT_LE(Generate(seed, dear)->EvaluateValuability(), 350) << seed;
    // Open orders of worth 10 (complexity 1/60): the new one is at least 0.72 complex, so its target
    // is at least 460 and the cheapest chain items rarely fill it alone.
    world.config->nextIngredientChancePower = 0.0f;
    const std::vector<std::shared_ptr<const OrderData>> cheap = {OpenOrderWorth("Leaf1")};
    // The bound is 140 and not 460, because an order may fall short of its target when the
    // remaining value fits no further item.
    for (uint64_t seed = 1; seed < 100; ++seed) EXPECT_GE(Generate(seed, cheap)->EvaluateValuability(), 460 - 320) << seed;
}

// Unlocking Leaf 1 allows levels up to 3, and 3 is also the lowest level used, so Leaf3 is the
// only candidate. With no chance to stop and a target of 600, the order takes it until it reaches
// the maximum of three ingredients.
TEST_F(RandomOrderTest, WithoutAStopChanceOrdersTakeThreeIngredientsAndASingleCandidateIsAlwaysPicked) {
    world.config->nextIngredientChancePower = 0.0f;
    world.config->initialComplexityMean = 1.0f;  // a target of 600: room for three
    // No spread around the mean, so the complexity is 1 for each seed. The initial values apply
    // because no open orders are passed.
    world.config->initialComplexityStdDev = 0.0f;
    world.progress->maxUnlocked = {{"Leaf", 1}, {"Berry", 0}, {"PlantItem", 4}};
    for (uint64_t seed = 1; seed < 50; ++seed) {
        auto order = Generate(seed);
        EXPECT_EQ(order->ToString(), "id: 7, sId: -1, name: Order_7, status: Open, items: [Leaf3, Leaf3, Leaf3]") << seed;
    }
}

// The value grows in a straight line, 100 + 500 * complexity, so 0.5 gives 350. A negative
// complexity counts as 0: -0.4 gives 100, not -100.
TEST_F(RandomOrderTest, TheTargetValueRunsFromOneHundredToSixHundred) {
    EXPECT_FLOAT_EQ(RandomOrderGenerator::TargetValueOf(0.0f), 100.0f);
    EXPECT_FLOAT_EQ(RandomOrderGenerator::TargetValueOf(1.0f), 600.0f);
    EXPECT_FLOAT_EQ(RandomOrderGenerator::TargetValueOf(-0.4f), 100.0f);
    EXPECT_FLOAT_EQ(RandomOrderGenerator::TargetValueOf(0.5f), 350.0f);
}

TEST_F(RandomOrderTest, TheSimplestOrderAsksForLevelOnePlantsAndOverridesTakeTheClient) {
    // Keeps automatic orders off the board, so ids start at 0 and positions match the calls below.
    world.facade->isOrdersAutocreationEnabled(false);
    auto& service = world.Make();
    // The first argument is the number of ingredients. An empty client id lets the service choose
    // a client, and the checks below expect one that is set and is not "queen".
    service.CreateSimplestOrder(2, "");
    service.CreateSimplestOrder(1, "queen");
    // Makes two random orders, both for the given client, instead of choosing one for each.
    service.GenerateRandomOrders(2, false, "owl");
    auto board = world.Board();
    ASSERT_EQ(board.size(), 4u);
    EXPECT_EQ(board[0]->ToString(), "id: 0, sId: -1, name: Order_0, status: Open, items: [PlantItem1, PlantItem1]");
    EXPECT_NE(board[0]->clientId(), "queen");
    EXPECT_FALSE(board[0]->clientId().empty());
    EXPECT_EQ(board[1]->clientId(), "queen");
    EXPECT_EQ(board[2]->clientId(), "owl");
    EXPECT_EQ(board[3]->clientId(), "owl");
    EXPECT_EQ(board[3]->staticOrderId(), -1);
}

} // namespace
