#include "InProcessApp.h"

#include "merge_field/model/ItemConfig.h"
#include "merge_screen/tools/pots/IPotTableService.h"
#include "orders/IOrdersService.h"
#include "orders/OrderData.h"
#include "orders/panel/CompleteOrderButtonView.h"
#include "orders/panel/IngredientView.h"
#include "orders/panel/OrderRewardBar.h"
#include "orders/panel/OrderView.h"
#include "orders/panel/OrdersPanelView.h"
#include "orders/rewards/OrderRewards.h"
#include "platform/di/Container.h"
#include "platform/render/SoftwareDevice.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "platform/view/FramePresenter.h"
#include "progress/IPlayerProgressService.h"
#include "progress/level/LevelCompleteWindowData.h"
#include "rewards/currency/ICurrencyService.h"
#include "rewards/currency/ICurrencyStorage.h"
#include "support/ScreenshotPixels.h"
#include "ui/hud/TopPanelView.h"
#include "ui/windows/IWindowService.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

namespace Orders = Orchardy::Scripts::Orders;
using Orders::EOrderStatus;

// The app on the merge screen, with its orders panel.
struct PanelApp : appscreens::InProcessApp {
    explicit PanelApp(platform::Vector2 screen) : InProcessApp(screen), size(screen) {}

    void BootToMergeScreen() {
        ASSERT_TRUE(BootToGameplay()) << "the boot reached gameplay within a minute";
        auto windows = boot->container().Resolve<Orchardy::Scripts::Core::IWindowService>();
        for (int i = 0; i < 5; ++i) {
            StepFrames(30);
            windows->CloseFor<Orchardy::Scripts::Progress::LevelCompleteWindowData>();
        }
        ASSERT_TRUE(engine.debugOptions().Press("Merge field", "Open the merge screen"));
        for (int frame = 0; frame < 600 && !OnMergeScreen(); ++frame) StepFrames(1);
        ASSERT_TRUE(OnMergeScreen()) << "the merge screen opened";
        StepFrames(60);
    }
    bool OnMergeScreen() {
        platform::scene::Scene* scene = engine.scenes().activeScene();
        return scene && scene->name() == "MergeScreenScene" && scene->containerAs<di::Container>() &&
               scene->containerAs<di::Container>()->started();
    }
    di::Container& scene() { return *engine.scenes().activeScene()->containerAs<di::Container>(); }
    Orders::OrdersPanelView& panel() { return *scene().Resolve<Orders::OrdersPanelView>(); }
    Orders::IOrdersService& orders() { return *scene().Resolve<Orders::IOrdersService>(); }
    Orchardy::Scripts::Rewards::ICurrencyStorage& coins() {
        return boot->container().Resolve<Orchardy::Scripts::Rewards::ICurrencyService>()->coinStorage();
    }
    std::vector<std::shared_ptr<Orders::OrderData>> Board() {
        std::vector<std::shared_ptr<Orders::OrderData>> board;
        for (const auto& [id, order] : orders().ordersRx()) board.push_back(order);
        return board;
    }
    // Order ids in the strip's order, left to right.
    std::vector<int32_t> StripOrder() {
        std::vector<int32_t> ids;
        platform::scene::Node& container = panel().container()->node();
        for (size_t i = 0; i < container.childCount(); ++i)
            if (auto* card = container.GetChild(i)->GetComponent<Orders::OrderView>(); card && card->order())
                ids.push_back(card->order()->id());
        return ids;
    }
    Orders::OrderView* Card(int32_t id) {
        Orders::IOrderView* view = nullptr;
        return panel().TryGetOrderView(id, view) ? dynamic_cast<Orders::OrderView*>(view) : nullptr;
    }
    // Completes an order on the model, as a finished brewing does, and lets the card ring in.
    void Complete(const std::shared_ptr<Orders::OrderData>& order, int frames = 40) {
        order->SetStatus(EOrderStatus::Completed);
        StepFrames(frames);
    }
    // More orders than the strip shows, so the last ones need a scroll.
    void FillBoard(int count) {
        const auto first = Board().front();
        const std::string item = first->requirements.front().itemConfig().descriptor.id;
        for (int i = 0; i < count; ++i) orders().CreateCustomOrder({item}, first->clientId(), "filler_" + std::to_string(i), -1, false);
        StepFrames(60);
    }
    bool OnBoard(int32_t id) { return orders().ordersRx().Contains(id); }
    bool InView(Orders::OrderView& card) {
        platform::ui::RectTransform* viewport = panel().scrollRect()->viewRect();
        platform::Vector3 v[4], c[4];
        viewport->GetWorldCorners(v);
        card.rectTransform()->GetWorldCorners(c);
        return c[0].x >= v[0].x - 0.5f && c[2].x <= v[2].x + 0.5f;
    }
    void Shot(const std::string& name) {
        platform::render::SoftwareDevice device{static_cast<int>(size.x), static_cast<int>(size.y)};
        platform::view::FramePresenter presenter{loop, engine.sceneRenderer(), device};
        EXPECT_TRUE(presenter.Capture(testsupport::ScreenshotPath(name + "_" + SizeName() + ".png")));
    }
    std::string SizeName() const { return std::to_string(static_cast<int>(size.x)) + "x" + std::to_string(static_cast<int>(size.y)); }

    platform::Vector2 size;
};

class OrdersPanelOnScreen : public testing::TestWithParam<platform::Vector2> {};

TEST_P(OrdersPanelOnScreen, EveryOrderOfTheBoardHasACardOnThePanel) {
    PanelApp app(GetParam());
    app.BootToMergeScreen();
    ASSERT_FALSE(app.Board().empty());
    EXPECT_EQ(app.panel().orderViewCount(), app.Board().size());
    for (const auto& order : app.Board()) EXPECT_NE(app.Card(order->id()), nullptr) << order->ToString();
    app.Shot("orders_panel_open");
}

// An order completed on the model is claimed by a tap on its card's claim
// button; its coins fly to the top panel's counter, which counts up as they
// land and ends on what was promised.
TEST_P(OrdersPanelOnScreen, ATapOnTheClaimButtonFliesTheCoinsIntoTheTopPanelsCounter) {
    PanelApp app(GetParam());
    app.BootToMergeScreen();
    if (HasFatalFailure()) return;
    const auto order = app.Board().front();
    const int32_t id = order->id();
    const int32_t reward = order->reward().Get<Orders::CoinsOrderReward>();
    const int32_t before = app.coins().amount();
    app.Complete(order);
    Orders::OrderView* card = app.Card(id);
    ASSERT_NE(card, nullptr);
    ASSERT_TRUE(card->completeButton()->node().activeInHierarchy()) << "a completed order rings its claim button in";
    app.Shot("orders_panel_completed");

    std::vector<int32_t> shown;
    auto watch = app.coins().amountRx().Subscribe([&shown](const int32_t& amount) { shown.push_back(amount); });
    app.Tap(appscreens::CentreOf(card->completeButton()->node()));
    EXPECT_FALSE(app.OnBoard(id)) << "the claim takes the order off the board";
    EXPECT_EQ(app.coins().promisedAmount(), before + reward) << "the claim promises the coins at once";
    EXPECT_LT(app.coins().amount(), before + reward) << "the counter waits for the coins to land";
    app.StepFrames(36);
    app.Shot("orders_panel_coins_flying");
    app.StepFrames(224);
    EXPECT_EQ(app.coins().amount(), before + reward);
    EXPECT_EQ(app.coins().amount(), app.coins().promisedAmount()) << "shown equals promised";
    ASSERT_GE(shown.size(), 3u) << "the counter counts up in portions as icons land";
    EXPECT_GT(shown[1], before);
    EXPECT_LT(shown[1], before + reward);
    auto* counter = app.scene().Resolve<Orders::OrdersPanelView>()->GetCurrencyAnimationTarget("CoinCurrency");
    auto* top = app.engine.scenes().activeScene()->Find("MergeScreenScene/MergeScreenCanvas/TopPanel");
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(counter, top->GetComponent<Orchardy::Scripts::UI::TopPanelView>()->GetCurrencyAnchorByItemCategory("CoinCurrency"));
    EXPECT_EQ(app.Card(id), nullptr) << "the claimed card is removed";
    EXPECT_EQ(app.panel().orderViewCount(), app.Board().size());
    EXPECT_EQ(app.panel().removingOrderViewsCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(Phones, OrdersPanelOnScreen, testing::Values(platform::Vector2{1080, 1920}, platform::Vector2{720, 1280}));

} // namespace
