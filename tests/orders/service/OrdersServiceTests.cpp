/*
 * Runs an order service inside a test world and checks how orders are made, removed, matched,
 * saved and loaded, and which messages go out on the way. The fixture gives each test a fresh
 * OrdersWorld; Make on that world starts a service, empty or from a save record, and a further
 * Make puts the new service's orders on the board that Board and BoardIds read. Subscriptions come
 * before the call that should publish. Saved records pass through JSON text, so loading is tested
 * together with parsing.
 */
#include "orders/OrdersWorld.h"

#include "orders/OrderMessages.h"
#include "orders/analytics/OrderAnalyticMessages.h"
#include "support/LogLines.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

namespace {

using namespace orderstest;
using testing::ElementsAre;

class OrdersServiceTest : public testing::Test {
protected:
    void SetUp() override {
        // The recent log is static and outlives the fixture, so lines left by an earlier test in
        // the same process would be counted by LogLinesWith.
        platform::Log::ClearRecent();
        // Creation rules are tested on their own; here the board holds only what a test makes.
        world.facade->isOrdersAutocreationEnabled(false);
    }
    OrdersWorld world;
};

TEST_F(OrdersServiceTest, ACustomOrderJoinsTheBoardDiscoversItsItemsAndPromisesItsCoinsOnlyAtTheCommit) {
    std::vector<OrderCreatedAnalyticMessage> created;
    auto watch = world.broker.Receive<OrderCreatedAnalyticMessage>().Subscribe([&](const auto& m) { created.push_back(m); });
    auto& service = world.Make();
    // The arguments are items, client, name, craft time and the special flag. An empty name is
    // replaced by one made from the id, so order 0 becomes Order_0.
    auto order = service.CreateCustomOrder({"Leaf2", "Berry3", "Leaf2"}, "fox", "", 30, false);

    EXPECT_EQ(order->id(), 0);
    EXPECT_EQ(service.orderCounter(), 1);
    EXPECT_EQ(order->name(), "Order_0");
    EXPECT_EQ(order->clientId(), "fox");
    EXPECT_EQ(order->overrideCraftTime(), 30);
    EXPECT_EQ(order->ToString(), "id: 0, sId: -1, name: Order_0, status: Open, items: [Leaf2, Berry3, Leaf2]");
    EXPECT_EQ(world.progress->discovered, (std::set<std::string>{"Leaf2", "Berry3"}));
    ASSERT_EQ(created.size(), 1u);
    EXPECT_EQ(created[0].orderData, order);
    EXPECT_EQ(created[0].totalOrders, 1);

    auto coins = order->reward().Find<CoinsOrderReward>();
    ASSERT_NE(coins, nullptr);
    // A repeated item is paid each time it is asked for: Leaf2 twice and Berry3 once.
    EXPECT_EQ(coins->amount(), 2 * PriceOf(2) + PriceOf(3));
    EXPECT_EQ(world.wallet->coins.promisedAmount(), 0);
    coins->Commit();
    EXPECT_EQ(world.wallet->coins.promisedAmount(), coins->amount());
    EXPECT_EQ(world.wallet->coins.amount(), 0) << "the shown balance waits for the flights";
    coins->ApplyAnimationProgress(10);
    EXPECT_EQ(world.wallet->coins.amount(), 10);
    // Progress past the end of the reward is cut off, so 1000 brings the shown balance to the
    // reward's amount and no further.
    coins->ApplyAnimationProgress(1000);
    EXPECT_EQ(world.wallet->coins.amount(), coins->amount());
}

TEST_F(OrdersServiceTest, SpecialAndExternalOrdersGetNoCoinsAndExternalOnesStayOffTheBoardAndOutOfTheRecord) {
    auto& service = world.Make();
    auto special = service.CreateCustomOrder({"Leaf1"}, "queen", "ruvara_choice_1", -1, true);
    int32_t amount = 0;
    EXPECT_FALSE(special->reward().TryGet<CoinsOrderReward>(amount));

    // An external order draws its id from the same counter as the board's orders, so it gets 1 and
    // the next order made would get 2.
    auto external = service.CreateExternalOrder({"Berry4"}, "HatTrick");
    EXPECT_TRUE(external->isSpecial());
    EXPECT_EQ(external->id(), 1);
    EXPECT_EQ(service.orderCounter(), 2);
    EXPECT_FALSE(external->reward().TryGet<CoinsOrderReward>(amount));
    EXPECT_FALSE(service.ordersRx().Contains(1));
    EXPECT_EQ(service.externalOrdersRx().Count(), 1u);
    EXPECT_TRUE(world.progress->discovered.count("Berry4"));

    auto save = service.GetSave();
    ASSERT_EQ(save->orders.size(), 1u);
    EXPECT_EQ(save->orders[0].orderId, 0);
    // The count is saved as 2 although one order is written: id 1 went to the external order and
    // is not to be given out again after a load.
    EXPECT_EQ(save->orderCount, 2);

    service.RemoveExternalOrder(special);  // not external: nothing happens
    EXPECT_EQ(service.externalOrdersRx().Count(), 1u);
    service.RemoveExternalOrder(external);
    EXPECT_EQ(service.externalOrdersRx().Count(), 0u);
}

TEST_F(OrdersServiceTest, AnUnknownItemMakesNoOrder) {
    auto& service = world.Make();
    // Leaf1 is known and Nope9 is not. The throw must leave nothing behind: no half-made order on
    // the board and no id used up, so the counter stays at 0.
    EXPECT_THROW(service.CreateCustomOrder({"Leaf1", "Nope9"}, "fox", "", -1, false), std::out_of_range);
    EXPECT_EQ(service.ordersRx().Count(), 0u);
    EXPECT_EQ(service.orderCounter(), 0);
}

TEST_F(OrdersServiceTest, ANewOrderTakesTheSlotOfTheLastRemovedOne) {
    auto& service = world.Make();
    for (int i = 0; i < 4; ++i) service.CreateCustomOrder({"Leaf1"}, "fox", "", -1, false);
    service.RemoveOrder(1);
    service.RemoveOrder(3);
    service.RemoveOrder(42);
    // Freed slots are reused last in, first out. The board starts as 0, 1, 2, 3; removing 1 and
    // then 3 leaves two gaps, and 42 frees none. Order 4 therefore fills the place of 3 and order
    // 5 the place of 1, giving 0, 5, 2, 4.
    service.CreateCustomOrder({"Leaf1"}, "fox", "", -1, false);
    service.CreateCustomOrder({"Leaf1"}, "fox", "", -1, false);
    EXPECT_THAT(world.BoardIds(), ElementsAre(0, 5, 2, 4));
    auto save = service.GetSave();
    std::vector<int32_t> saved;
    for (const auto& order : save->orders) saved.push_back(order.orderId);
    EXPECT_THAT(saved, ElementsAre(0, 5, 2, 4)) << "the record keeps the board's order";
}

TEST_F(OrdersServiceTest, ReadyIngredientsArePublishedEachTimeTheyBecomeReady) {
    std::vector<int32_t> ready;
    // Packs the order's id and the message's total into one number: order 0 with two orders on the
    // board gives 0 * 10 + 2 = 2.
    auto watch = world.broker.Receive<OrderIngredientsReadyAnalyticMessage>().Subscribe(
        [&](const auto& m) { ready.push_back(m.orderData->id() * 10 + m.totalOrders); });
    auto& service = world.Make();
    auto order = service.CreateCustomOrder({"Leaf1"}, "fox", "", -1, false);
    service.CreateCustomOrder({"Leaf2"}, "owl", "", -1, false);
    order->ingredientsReadyRx().SetValue(true);
    // Going back to false publishes nothing; it only makes the next true a new change, hence two
    // entries and not three.
    order->ingredientsReadyRx().SetValue(false);
    order->ingredientsReadyRx().SetValue(true);
    EXPECT_THAT(ready, ElementsAre(2, 2));
}

TEST_F(OrdersServiceTest, TheServiceAnnouncesItselfWhileItLives) {
    std::vector<bool> present;
    auto watch = world.broker.Receive<OrderServiceLifecycleMessage>().Subscribe(
        [&](const OrderServiceLifecycleMessage& m) { present.push_back(m.orderService != nullptr); });
    auto& service = world.Make();
    service.Dispose();
    EXPECT_THAT(present, ElementsAre(true, false));
}

// ---- the record

TEST_F(OrdersServiceTest, SavingAndLoadingKeepsEveryOrderAndTheNextIdFollowsTheCounter) {
    auto& first = world.Make();
    auto a = first.CreateCustomOrder({"Leaf2", "Berry1"}, "fox", "Picnic", 25, false);
    auto b = first.CreateCustomOrder({"Berry3"}, "owl", "", -1, true);
    auto c = first.CreateCustomOrder({"Leaf4"}, "hare", "", -1, false);
    a->SetStatus(EOrderStatus::InProgress, Core::DateTime::Utc(7'000'000'000));
    c->SetStatus(EOrderStatus::Completed, Core::DateTime::Utc(8'000'000'000));
    a->AddExtraReward(Rewards::RewardData("GemCurrency", 3, "General"));
    auto saved = *first.GetSave();
    // Through the stored text, as the save service keeps it.
    const auto text = nlohmann::json(saved).dump();
    EXPECT_EQ(nlohmann::json::parse(text)["orders"][0]["stickerPackReward"], nullptr);
    const auto record = nlohmann::json::parse(text).get<OrdersService::SaveData>();

    // Made in the same world, so Board now returns the loaded orders; a, b and c are still the
    // ones of the first service and serve as the expected values.
    auto& second = world.Make(record);
    auto board = world.Board();
    ASSERT_EQ(board.size(), 3u);
    EXPECT_EQ(board[0]->ToString(), a->ToString());
    EXPECT_EQ(board[0]->name(), "Picnic");
    EXPECT_EQ(board[0]->overrideCraftTime(), 25);
    EXPECT_EQ(board[0]->clientId(), "fox");
    EXPECT_EQ(board[0]->statusUpdateTimestamp(), Core::DateTime::Utc(7'000'000'000));
    EXPECT_EQ(board[0]->extraRewards(), a->extraRewards());
    EXPECT_TRUE(board[1]->isSpecial());
    EXPECT_TRUE(board[1]->statusUpdateTimestamp().IsZero()) << "an open order keeps the initial stamp";
    EXPECT_EQ(board[2]->status(), EOrderStatus::Completed);
    EXPECT_EQ(board[2]->statusUpdateTimestamp(), Core::DateTime::Utc(8'000'000'000));
    int32_t amount = 0;
    EXPECT_TRUE(board[0]->reward().TryGet<CoinsOrderReward>(amount));
    EXPECT_FALSE(board[1]->reward().TryGet<CoinsOrderReward>(amount));
    EXPECT_EQ(*second.GetSave(), saved) << "a reloaded board saves the same record";
    EXPECT_EQ(second.CreateCustomOrder({"Leaf1"}, "fox", "", -1, false)->id(), 3);
}

TEST_F(OrdersServiceTest, AnOlderRecordsStickerPackBecomesTheExtraReward) {
    const auto record = nlohmann::json::parse(R"({"orderCount":4,"completedOrders":[2],"orders":[
        {"orderId":3,"staticOrderId":2,"difficulty":2,"stickerPackReward":{"id":"common_pack","count":1,"type":13},
         "orderName":"","overrideCraftTime":-1,"clientId":"fox","items":["Leaf3"],"status":0,"isSpecial":false,"extraRewards":[]}]})")
                            .get<OrdersService::SaveData>();
    auto& service = world.Make(record);
    auto board = world.Board();
    ASSERT_EQ(board.size(), 1u);
    // The record's own extraRewards list is empty, so the single entry can only have come from
    // stickerPackReward.
    ASSERT_EQ(board[0]->extraRewards().size(), 1u);
    EXPECT_EQ(board[0]->extraRewards()[0].id(), "common_pack");
    const auto resaved = nlohmann::json(*service.GetSave());
    // The pack has moved: the new record names it in extraRewards and reads null for
    // stickerPackReward, so another load does not add it again.
    EXPECT_EQ(resaved["orders"][0]["stickerPackReward"], nullptr);
    EXPECT_EQ(resaved["orders"][0]["extraRewards"][0]["id"], "common_pack");
    EXPECT_THAT(service.createdStaticOrders(), ElementsAre(2));
}

TEST_F(OrdersServiceTest, ABadSavedOrderIsDroppedAloneAndTheCounterPassesEveryLoadedId) {
    // Every row is loaded with orderCount 2. The expected counter is the larger of that count and
    // the highest kept id plus one: ids 1 and 3 give max(2, 4) = 4, id 0 alone gives max(2, 1) =
    // 2.
    struct Case {
        const char* what;
        const char* orders;
        std::vector<int32_t> kept;
        int32_t counter;
        int logged;
    };
    const std::vector<Case> cases = {
        {"unknown item", R"([{"orderId":1,"items":["Leaf1"]},{"orderId":2,"items":["Gone7"]},{"orderId":3,"items":["Berry1"]}])", {1, 3}, 4, 1},
        {"repeated id", R"([{"orderId":5,"items":["Leaf1"],"clientId":"fox"},{"orderId":5,"items":["Leaf2"],"clientId":"owl"}])", {5}, 6, 1},
        {"unknown status", R"([{"orderId":1,"items":["Leaf1"],"status":9},{"orderId":2,"items":["Leaf1"],"status":2}])", {2}, 3, 1},
        {"unknown difficulty", R"([{"orderId":1,"items":["Leaf1"],"difficulty":-1},{"orderId":0,"items":["Leaf1"]}])", {0}, 2, 1},
        {"ids past the count", R"([{"orderId":9,"items":["Leaf1"]}])", {9}, 10, 0},
    };
    for (const auto& c : cases) {
        // Log lines are counted per row, one for each dropped order, so the log starts empty for
        // each.
        platform::Log::ClearRecent();
        const auto record =
            nlohmann::json::parse(std::string(R"({"orderCount":2,"orders":)") + c.orders + "}").get<OrdersService::SaveData>();
        auto& service = world.Make(record);
        EXPECT_EQ(world.BoardIds(), c.kept) << c.what;
        EXPECT_EQ(service.orderCounter(), c.counter) << c.what;
        EXPECT_EQ(testsupport::LogLinesWith("[OrdersService] saved order"), c.logged) << c.what;
        EXPECT_NO_THROW(service.CreateCustomOrder({"Leaf1"}, "fox", "", -1, false)) << c.what;
    }
}

// No game hands out that many orders: a counter at the largest id is damage,
// and the board would never get another order.
TEST_F(OrdersServiceTest, ACounterAtTheLargestIdGoesOnAfterTheHighestSavedOrder) {
    platform::Log::ClearRecent();
    const auto record = nlohmann::json::parse(R"({"orderCount":2147483647,"orders":[{"orderId":4,"items":["Leaf1"]}]})")
                            .get<OrdersService::SaveData>();
    auto& service = world.Make(record);
    // The saved count is set aside and the counter follows the highest saved id: 4 + 1 = 5.
    EXPECT_EQ(service.orderCounter(), 5);
    EXPECT_EQ(testsupport::LogLinesWith("saved orderCount 2147483647 leaves no order id"), 1);
    service.CreateCustomOrder({"Leaf1"}, "fox", "", -1, false);
    EXPECT_EQ(world.BoardIds(), (std::vector<int32_t>{4, 5}));
}

TEST_F(OrdersServiceTest, DefaultsOnALiveServiceAddCoinsOnlyWhereNoneAreHeld) {
    auto& service = world.Make();
    auto order = service.CreateCustomOrder({"Leaf2"}, "fox", "", -1, false);
    auto special = service.CreateCustomOrder({"Leaf3"}, "queen", "", -1, true);
    auto coins = order->reward().Find<CoinsOrderReward>();
    // Emptied so that whatever is found in it below was put there by LoadDefaults.
    world.progress->discovered.clear();
    service.LoadDefaults();
    // The pointer is compared, not the amount: the coins already held must be the same object,
    // neither replaced nor joined by a second reward.
    EXPECT_EQ(order->reward().Find<CoinsOrderReward>(), coins);
    EXPECT_EQ(order->reward().rewardsRx().Count(), 1u);
    int32_t amount = 0;
    EXPECT_FALSE(special->reward().TryGet<CoinsOrderReward>(amount));
    EXPECT_EQ(world.progress->discovered, (std::set<std::string>{"Leaf2", "Leaf3"}));
}

TEST_F(OrdersServiceTest, TheFacadeKeepsItsSwitchUnlessTheRecordIsABool) {
    OrderServiceFacade facade;
    facade.LoadDefaults();
    EXPECT_TRUE(facade.isOrdersAutocreationEnabled());
    struct Case {
        const char* text;
        bool expected;
    };
    // The rows share one facade, so their order matters. The first sets false, the text and the
    // number leave that as it is, true switches it on, and the empty object leaves it on.
    for (const Case& c : std::vector<Case>{{"false", false}, {"\"no\"", false}, {"7", false}, {"true", true}, {"{}", true}}) {
        facade.LoadSave(nlohmann::json::parse(c.text).get<OrderServiceFacade::SaveData>(), 1);
        EXPECT_EQ(facade.isOrdersAutocreationEnabled(), c.expected) << c.text;
        EXPECT_EQ(nlohmann::json(*facade.GetSave()), nlohmann::json(c.expected));
    }
}

} // namespace

namespace {

TEST_F(OrdersServiceTest, TheClosestMatchIsTheBestScoringOrderAndTheLastOfEqualOnes) {
    world.facade->isOrdersAutocreationEnabled(false);
    auto& service = world.Make();
    OrderData probe(900, -1, EStaticOrderDifficulty::Easy, nullptr, "", -1, false);
    probe.requirements.emplace_back(ChainOf(*world.config, "Leaf"), 3);
    // Starts at a value no order has, so the reset to -1 on a failed search shows.
    int32_t matched = 42;
    EXPECT_FALSE(service.ClosestMatch(probe, matched));
    EXPECT_EQ(matched, -1) << "an empty board";

    auto far = service.CreateCustomOrder({"Berry1"}, "fox", "", -1, false);
    EXPECT_TRUE(service.ClosestMatch(probe, matched)) << "any order on the board matches";
    EXPECT_EQ(matched, far->id());
    auto same = service.CreateCustomOrder({"Leaf3"}, "fox", "", -1, false);
    // A poorer match added later must not win: only a score at least as high replaces the best so
    // far.
    service.CreateCustomOrder({"Berry1"}, "owl", "", -1, false);
    EXPECT_TRUE(service.ClosestMatch(probe, matched));
    EXPECT_EQ(matched, same->id()) << "an equivalent order scores highest";
    // Equal to the earlier Leaf3 order in items but with another client, so the tie is settled by
    // board order.
    auto twin = service.CreateCustomOrder({"Leaf3"}, "owl", "", -1, false);
    EXPECT_TRUE(service.ClosestMatch(probe, matched));
    EXPECT_EQ(matched, twin->id()) << "the last of equal scores";
}

} // namespace
