#include "MergeScreenApp.h"

#include "events/ruvara/RuvaraSpecialEvent.h"
#include "orders/IOrdersService.h"
#include "orders/OrderData.h"
#include "orders/panel/CompleteOrderButtonView.h"
#include "orders/panel/OrderView.h"
#include "orders/panel/OrdersPanelView.h"
#include "orders/rewards/OrderRewards.h"
#include "rewards/service/IPendingRewardService.h"
#include "story/service/IStoryService.h"

#include <gtest/gtest.h>

namespace {

namespace Orders = Orchardy::Scripts::Orders;
namespace Ruvara = Orchardy::Scripts::Events::Ruvara;

struct RuvaraApp : appscreens::MergeScreenApp {
    explicit RuvaraApp(platform::Vector2 screen) : MergeScreenApp(screen) { size = screen; }
    Orders::IOrdersService& orders() { return *sceneContainer().Resolve<Orders::IOrdersService>(); }
    Ruvara::RuvaraSpecialEvent& ruvara() { return *sceneContainer().Resolve<Ruvara::RuvaraSpecialEvent>(); }
    std::shared_ptr<Orders::OrderData> QueenOrder() {
        for (const auto& [id, order] : orders().ordersRx())
            if (order && order->clientId() == "RuvaraQueen") return order;
        return nullptr;
    }
    Orders::OrderView* Card(int32_t id) {
        Orders::IOrderView* view = nullptr;
        return sceneContainer().Resolve<Orders::OrdersPanelView>()->TryGetOrderView(id, view) ? dynamic_cast<Orders::OrderView*>(view)
                                                                                             : nullptr;
    }
    size_t ItemsOnField() {
        size_t count = 0;
        for (const auto& cell : state().cells())
            if (cell && cell->hasItem()) ++count;
        return count;
    }
};

class RuvaraOnScreen : public testing::TestWithParam<platform::Vector2> {};

// The day-3 chapter of the shipped story starts the chain: the queen's first
// order is on the board, pays 0.7 of its price, and claimed by a tap on its
// card it throws its chest's items onto the field and starts the cooldown.
TEST_P(RuvaraOnScreen, TheStorysStepPostsTheQueensOrderWhoseClaimThrowsTheChestOntoTheField) {
    RuvaraApp app(GetParam());
    app.BootToMergeScreen();
    if (HasFatalFailure()) return;
    ASSERT_EQ(app.QueenOrder(), nullptr) << "no Ruvara order before the story asks for one";
    auto story = app.boot->container().Resolve<Orchardy::Scripts::Story::IStoryService>();
    task::Task<void> chapter = story->EnqueueChapter("story_ruvara_arrival");
    ASSERT_TRUE(app.StepUntil([&] { return app.OnMergeScreen() && app.QueenOrder() != nullptr; }, 20))
        << "the chapter's step creates the first order";
    app.StepFrames(120);
    auto order = app.QueenOrder();
    ASSERT_NE(order, nullptr);
    EXPECT_EQ(order->name(), "first_ruvara_order");
    EXPECT_TRUE(app.ruvara().isActivated());
    EXPECT_EQ(order->reward().Get<Orders::CoinsOrderReward>(),
              Orders::CoinsOrderReward::EvaluateAmount(order->EvaluateOrderPrice(), 0.7f));
    // The tutorial chapter the first card queues shows its message; the player taps it away.
    for (int i = 0; i < 5; ++i) {
        app.InProcessApp::Tap({app.size.x / 2, app.size.y / 2});
        app.StepFrames(30);
    }
    Orders::OrderView* card = app.Card(order->id());
    ASSERT_NE(card, nullptr);
    app.Shot("ruvara_chest_order_card_" + app.SizeName() + ".png");

    const size_t before = app.ItemsOnField();
    order->SetStatus(Orders::EOrderStatus::Completed);
    app.StepFrames(40);
    card = app.Card(order->id());
    ASSERT_NE(card, nullptr);
    ASSERT_TRUE(card->completeButton()->node().activeInHierarchy());
    app.TapNode(card->completeButton()->node());
    EXPECT_FALSE(app.orders().ordersRx().Contains(order->id())) << "the claim takes the order off the board";
    EXPECT_GT(app.ruvara().chestOrderCooldownEndTicks(), 0) << "the claimed chest order starts the cooldown";
    app.StepFrames(75);
    app.Shot("ruvara_chest_mid_throw_" + app.SizeName() + ".png");
    app.StepFrames(400);
    EXPECT_EQ(app.ItemsOnField(), before + 3) << "TreasureChest1 throws its three charges onto the field";
    EXPECT_EQ(app.QueenOrder(), nullptr) << "the next order waits for the cooldown";
    EXPECT_TRUE(app.ruvara().isCooldownTimerRunning());
}

INSTANTIATE_TEST_SUITE_P(Sizes, RuvaraOnScreen, testing::Values(platform::Vector2{720, 1280}, platform::Vector2{1080, 1920}));

} // namespace
