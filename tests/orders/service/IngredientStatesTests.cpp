/*
 * Checks how the items on the field, in storage and in the shop are matched against the
 * ingredients of open orders, and which order is then put forward. Field and order changes only
 * mark the states as outdated; the next frame resolves them once, so tests change the board, call
 * `Frame` and then read. Ingredients and items go from Default over Matched to Completed, the last
 * one when the whole order can be filled. From the same data come the most potential order, the
 * order prepared on the pots and the status telling the player where the items are. Shop flags are
 * the exception, as they are set when an order is created and again on shop events, without a
 * frame.
 */
#include "orders/OrdersWorld.h"

#include "orders/OrderMessages.h"
#include "orders/analytics/OrderAnalyticMessages.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using namespace orderstest;
using MergeField::ECellState;
using testing::ElementsAre;
using S = EIngredientMatchState;

class IngredientStatesTest : public testing::Test {
protected:
    void SetUp() override {
        // With automatic creation on, extra orders could want the same items and change the
        // states, so only the tests' own orders are allowed.
        world.facade->isOrdersAutocreationEnabled(false);
        world.Make();
    }
    std::shared_ptr<OrderData> Order(const std::vector<std::string>& items, bool isSpecial = false) {
        return world.service->CreateCustomOrder(items, "fox", "", -1, isSpecial);
    }
    // One state per ingredient, in the order in which the ingredients were asked for, so results
    // can be compared by position.
    static std::vector<S> States(const OrderData& order) {
        std::vector<S> states;
        for (const auto& ingredient : order.requirements) states.push_back(ingredient.stateRx().Value());
        return states;
    }
    int32_t Index(int c, int r) { return world.Cell(c, r).index(); }

    OrdersWorld world;
};

TEST_F(IngredientStatesTest, StatesAreResolvedInTheFrameAfterAChange) {
    int resolutions = 0;
    auto watch = world.broker.Receive<OrderIngredientsStateChangedMessage>().Subscribe([&](auto) { ++resolutions; });
    auto order = Order({"Leaf2"});
    auto item = world.Put(3, 1, "Leaf2");
    EXPECT_EQ(States(*order), (std::vector<S>{S::Default})) << "nothing is resolved before the frame";
    world.Frame();
    EXPECT_EQ(States(*order), (std::vector<S>{S::Completed}));
    EXPECT_TRUE(order->ingredientsReadyRx().Value());
    EXPECT_TRUE(order->requirements[0].isOnFieldRx().Value());
    EXPECT_EQ(item->stateRx().Value(), S::Completed);
    // Creating the order and placing the item are two changes, but they share one resolution in
    // the frame.
    EXPECT_EQ(resolutions, 1);
    world.Frame();
    EXPECT_EQ(resolutions, 1) << "an unchanged board is not resolved again";
    // An empty id takes the item off the cell.
    world.Put(3, 1, "");
    world.Frame();
    EXPECT_EQ(States(*order), (std::vector<S>{S::Default}));
    EXPECT_FALSE(order->ingredientsReadyRx().Value());
}

// A field item is used up by one ingredient of an order, while storage is only asked whether the
// item is there. With one Leaf2 on the field the second Leaf2 ingredient stays Default; with Leaf2
// in storage both are served and, as Berry1 is still on the field, the order is complete.
TEST_F(IngredientStatesTest, EqualIngredientsNeedAFieldItemEachButOneStoredItemServesThemAll) {
    auto order = Order({"Leaf2", "Leaf2", "Berry1"});
    world.Put(3, 1, "Leaf2");
    world.Put(3, 2, "Berry1");
    world.Frame();
    EXPECT_EQ(States(*order), (std::vector<S>{S::Matched, S::Default, S::Matched}));
    EXPECT_FALSE(order->ingredientsReadyRx().Value());

    world.Put(3, 1, "");
    world.storage->stored = {"Leaf2"};
    world.Put(2, 2, "Leaf4");  // any change marks the states for the next frame
    world.Frame();
    EXPECT_EQ(States(*order), (std::vector<S>{S::Completed, S::Completed, S::Completed}));
    EXPECT_TRUE(order->requirements[0].isInStorageRx().Value());
    EXPECT_TRUE(order->requirements[1].isInStorageRx().Value());
    EXPECT_FALSE(order->requirements[1].isOnFieldRx().Value());
    EXPECT_TRUE(order->ingredientsReadyRx().Value());
}

TEST_F(IngredientStatesTest, BubbledItemsAndBlockedCellsMatchNothing) {
    auto order = Order({"Leaf3", "Berry2"});
    // The item is the right one and on a usable cell; the bubble alone keeps it from matching.
    world.Put(3, 1, "Leaf3")->CreateBubble(60);
    world.Put(3, 2, "Berry2");
    // Blocking the cell shuts out the Berry2 lying on it, though that item is not bubbled.
    world.Cell(3, 2).stateReactive(ECellState::Blocked);
    world.Frame();
    EXPECT_EQ(States(*order), (std::vector<S>{S::Default, S::Default}));
}

TEST_F(IngredientStatesTest, OnlyTheSameChainAtTheSameLevelMatchesAndTheFirstCellServesFirst) {
    // Leaf4 tests the right chain at the wrong level, and Berry3 the right level in the wrong
    // chain, both against the Leaf3 ingredient.
    auto order = Order({"Leaf3", "Leaf2"});
    auto wrongLevel = world.Put(3, 1, "Leaf4");
    auto otherChain = world.Put(3, 2, "Berry3");
    auto later = world.Put(2, 2, "Leaf2");
    // Placed after the other Leaf2 but on an earlier row; the order needs only one of the two, yet
    // both items are marked.
    auto earlier = world.Put(2, 1, "Leaf2");
    world.Frame();
    EXPECT_EQ(States(*order), (std::vector<S>{S::Default, S::Matched}));
    EXPECT_EQ(wrongLevel->stateRx().Value(), S::Default);
    EXPECT_EQ(otherChain->stateRx().Value(), S::Default);
    EXPECT_EQ(earlier->stateRx().Value(), S::Matched);
    EXPECT_EQ(later->stateRx().Value(), S::Matched) << "every item an order wants is marked, claimed or not";

    // Leaf3 replaces the Leaf4 on this cell, which fills the last gap, so both ingredients move on
    // to Completed together.
    world.Put(3, 1, "Leaf3");
    world.Frame();
    EXPECT_EQ(States(*order), (std::vector<S>{S::Completed, S::Completed}));
    EXPECT_EQ(otherChain->stateRx().Value(), S::Default);
}

// Items are not shared out between orders: the same Leaf2 counts for both. The item shows the
// highest state that any order gives it, so it falls from Completed to Matched and then to Default
// as the orders leave one by one.
TEST_F(IngredientStatesTest, AFieldItemServesEveryOrderAndShowsCompletedOnceOneOfThemIsComplete) {
    auto complete = Order({"Leaf2"});
    auto partial = Order({"Leaf2", "Berry5"});
    auto item = world.Put(3, 1, "Leaf2");
    world.Frame();
    // The ingredient itself stays at Matched in this order, although the item serving it shows
    // Completed for the sake of the other order.
    EXPECT_EQ(States(*partial), (std::vector<S>{S::Matched, S::Default}));
    EXPECT_EQ(item->stateRx().Value(), S::Completed);
    world.service->RemoveOrder(complete->id());
    world.Frame();
    EXPECT_EQ(item->stateRx().Value(), S::Matched);
    world.service->RemoveOrder(partial->id());
    world.Frame();
    EXPECT_EQ(item->stateRx().Value(), S::Default) << "an item no order wants goes back to Default";
}

TEST_F(IngredientStatesTest, ExternalOrdersMarkItemsButAreNeverTheMostPotentialOrder) {
    auto external = world.service->CreateExternalOrder({"Berry3"}, "HatTrick");
    auto item = world.Put(3, 1, "Berry3");
    world.Frame();
    EXPECT_EQ(States(*external), (std::vector<S>{S::Completed}));
    EXPECT_TRUE(external->ingredientsReadyRx().Value());
    EXPECT_EQ(item->stateRx().Value(), S::Completed);
    // -1 means that no order is chosen; the external one is complete and still does not count.
    EXPECT_EQ(world.service->mostPotentialOrderRx().Value(), -1);
    world.service->RemoveExternalOrder(external);
    world.Frame();
    EXPECT_EQ(item->stateRx().Value(), S::Default);
}

// Both orders are complete, so the earlier one wins at first. Moving Berry1 from (3, 2) to the pot
// at (1, 0) makes the second order win, because items on the pots weigh more than the place in the
// list.
TEST_F(IngredientStatesTest, TheFirstCompleteOrderIsTheMostPotentialUnlessALaterOneHasItemsOnThePots) {
    std::vector<int32_t> ready;
    auto watch = world.broker.Receive<OrderIngredientsReadyAnalyticMessage>().Subscribe([&](const auto& m) { ready.push_back(m.orderData->id()); });
    auto first = Order({"Leaf1"});
    auto second = Order({"Berry1"});
    world.Put(3, 1, "Leaf1");
    world.Put(3, 2, "Berry1");
    world.Frame();
    EXPECT_EQ(world.service->mostPotentialOrderRx().Value(), first->id());
    // The ready message is sent for each order that becomes complete, not only for the chosen one,
    // and follows the board order.
    EXPECT_THAT(ready, ElementsAre(first->id(), second->id()));

    world.Put(3, 2, "");
    world.Put(1, 0, "Berry1");  // a pot cell
    world.Frame();
    EXPECT_EQ(world.service->mostPotentialOrderRx().Value(), second->id());
}

// The pots are the cells (0, 0), (1, 0) and (2, 0). Their items are compared with an order's
// ingredients without regard to position, but the counts must agree: Leaf1 and Berry2 fit `first`
// and `twin`, not `other`, which wants two Leaf1.
TEST_F(IngredientStatesTest, ThePotCellsPrepareTheFirstOpenOrderAskingForExactlyTheirItems) {
    auto other = Order({"Leaf1", "Berry2", "Leaf1"});
    auto first = Order({"Berry2", "Leaf1"});
    auto twin = Order({"Leaf1", "Berry2"});
    world.Frame();
    EXPECT_EQ(world.service->preparedMatchedOrderRx().Value(), -1);
    world.Put(0, 0, "Leaf1");
    world.Put(2, 0, "Berry2");
    EXPECT_EQ(world.service->preparedMatchedOrderRx().Value(), -1) << "looked up in the next frame";
    world.Frame();
    EXPECT_EQ(world.service->preparedMatchedOrderRx().Value(), first->id());

    // Taking `first` out of the open orders leaves `twin` as the next one with the same
    // ingredients.
    first->SetStatus(EOrderStatus::InProgress);
    world.Put(1, 0, "Leaf4");
    world.Frame();
    EXPECT_EQ(world.service->preparedMatchedOrderRx().Value(), -1) << "a foreign item prepares nothing";
    world.Put(1, 0, "");
    world.Frame();
    EXPECT_EQ(world.service->preparedMatchedOrderRx().Value(), twin->id()) << "an order in progress is not prepared";
    // The pots now hold Leaf1 twice and Berry2 once, which is exactly what `other` asks for and
    // one item too many for `twin`.
    world.Put(1, 0, "Leaf1");
    world.Frame();
    EXPECT_EQ(world.service->preparedMatchedOrderRx().Value(), other->id());
    world.Cell(1, 0).itemReactive()->CreateBubble(30);
    // Puts the same item on its cell again: the contents stay equal, but it is a change of the
    // board, so the next frame looks at the pots once more.
    world.Put(2, 0, "Berry2");
    world.Frame();
    EXPECT_EQ(world.service->preparedMatchedOrderRx().Value(), twin->id()) << "a bubbled item is not on the pot";
}

// The order wants Leaf2 and Berry1 in each case. Cells are filled in only for
// WrongIngredientsPlacement, when all items are on the field but the pots do not hold exactly
// them; with Ready or a missing item the optional stays empty.
TEST_F(IngredientStatesTest, TheMostPotentialStatusTellsWhereTheItemsAre) {
    struct Case {
        const char* what;
        // Column, row and item id, in the argument order of `Put`.
        std::vector<std::tuple<int, int, std::string>> items;
        std::set<std::string> stored;
        EMostPotentialOrderStatus status;
        std::optional<std::vector<std::pair<int, int>>> cells;
    };
    const std::vector<Case> cases = {
        {"both on pots", {{0, 0, "Leaf2"}, {1, 0, "Berry1"}}, {}, EMostPotentialOrderStatus::Ready, std::nullopt},
        {"a foreign item on the third pot", {{0, 0, "Leaf2"}, {2, 0, "Berry1"}, {1, 0, "Leaf5"}}, {}, EMostPotentialOrderStatus::WrongIngredientsPlacement,
         std::vector<std::pair<int, int>>{{0, 0}, {2, 0}}},
        {"on ordinary cells", {{3, 2, "Berry1"}, {2, 1, "Leaf2"}}, {}, EMostPotentialOrderStatus::WrongIngredientsPlacement,
         std::vector<std::pair<int, int>>{{2, 1}, {3, 2}}},
        {"one on a pot, one on the field", {{3, 1, "Berry1"}, {1, 0, "Leaf2"}}, {}, EMostPotentialOrderStatus::WrongIngredientsPlacement,
         std::vector<std::pair<int, int>>{{1, 0}, {3, 1}}},
        {"one only in storage", {{3, 1, "Berry1"}}, {"Leaf2"}, EMostPotentialOrderStatus::NotAllIngredientsFound, std::nullopt},
    };
    for (const auto& c : cases) {
        // Each case gets a new world, so no item, stored id or order is left over from the case
        // before.
        OrdersWorld fresh;
        fresh.facade->isOrdersAutocreationEnabled(false);
        auto& service = fresh.Make();
        service.CreateCustomOrder({"Leaf2", "Berry1"}, "fox", "", -1, false);
        fresh.storage->stored = c.stored;
        for (const auto& [col, row, id] : c.items) fresh.Put(col, row, id);
        fresh.Frame();
        std::optional<std::vector<int32_t>> cells;
        EXPECT_EQ(service.GetMostPotentialOrderStatus(cells), c.status) << c.what;
        std::optional<std::vector<int32_t>> expected;
        if (c.cells) {
            expected.emplace();
            // Cases are written as column and row but the service answers with cell indices. The
            // comparison is sensitive to order: Leaf2's cell comes before Berry1's, even where
            // Berry1 was placed first.
            for (const auto& [col, row] : *c.cells) expected->push_back(fresh.Cell(col, row).index());
        }
        EXPECT_EQ(cells, expected) << c.what;
    }
}

TEST_F(IngredientStatesTest, AMostPotentialOrderThatLeftTheBoardGivesNoOrder) {
    auto order = Order({"Leaf2"});
    world.Put(0, 0, "Leaf2");
    world.Frame();
    ASSERT_EQ(world.service->mostPotentialOrderRx().Value(), order->id());
    world.facade->isOrdersAutocreationEnabled(false);
    world.service->RemoveOrder(order->id());
    // Starts with a value on purpose, to show that the call empties the optional instead of
    // leaving old cells in it.
    std::optional<std::vector<int32_t>> cells{std::vector<int32_t>{7}};
    // Asked before the next frame, so the order had been chosen but is already gone; the service
    // must look it up and not rely on the stored id.
    EXPECT_EQ(world.service->GetMostPotentialOrderStatus(cells), EMostPotentialOrderStatus::NoOrder);
    EXPECT_FALSE(cells.has_value());
    world.Frame();
    // The stored id itself is cleared by the next frame.
    EXPECT_EQ(world.service->mostPotentialOrderRx().Value(), -1);
}

TEST_F(IngredientStatesTest, OnlyOffersWithPurchasesLeftForAdvertsOrGemsPutAnIngredientInTheShop) {
    using Shop::EPurchaseType;
    struct Case {
        EPurchaseType type;
        int32_t countLeft;
        const char* item;
        bool inShop;
    };
    const std::vector<Case> cases = {{EPurchaseType::Gems, 1, "Leaf3", true},     {EPurchaseType::Advertisement, 2, "Leaf3", true},
                                     {EPurchaseType::Gems, 0, "Leaf3", false},    {EPurchaseType::RealMoney, 5, "Leaf3", false},
                                     {EPurchaseType::Free, 5, "Leaf3", false},    {EPurchaseType::Gems, 3, "Leaf4", false}};
    for (const auto& c : cases) {
        // Offers are set before the order is created, since creation is when its ingredients are
        // first checked against the shop; no frame is needed.
        world.shop->offers = std::make_shared<std::vector<Shop::SupplyOfferData>>(
            std::vector<Shop::SupplyOfferData>{{c.type, 10, c.countLeft, Rewards::RewardData(c.item, 1, "General")}});
        auto order = Order({"Leaf3"});
        EXPECT_EQ(order->requirements[0].isInShopRx().Value(), c.inShop) << static_cast<int>(c.type) << " " << c.countLeft << " " << c.item;
    }
    // The last case left an offer of Leaf4 for gems with 3 purchases remaining, so an order for
    // Leaf4 starts out as being in the shop.
    auto order = Order({"Leaf4"});
    EXPECT_TRUE(order->requirements[0].isInShopRx().Value());
    world.shop->offers.reset();
    // Replacing the offers is not noticed by the order; the reset event triggers the new check,
    // which treats missing offers as nothing for sale.
    world.shop->reset.OnNext(rx::Unit{});
    EXPECT_FALSE(order->requirements[0].isInShopRx().Value()) << "a reset of the flash sales checks every open order again";
    world.shop->offers = std::make_shared<std::vector<Shop::SupplyOfferData>>(
        std::vector<Shop::SupplyOfferData>{{EPurchaseType::Gems, 10, 1, Rewards::RewardData("Leaf4", 1, "General")}});
    // A purchase is the second event that triggers the check, here turning the flag back on.
    world.shop->purchased.OnNext(world.shop->offers->front());
    EXPECT_TRUE(order->requirements[0].isInShopRx().Value());
}

} // namespace
