#include "InProcessApp.h"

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

INSTANTIATE_TEST_SUITE_P(Phones, OrdersPanelOnScreen, testing::Values(platform::Vector2{1080, 1920}, platform::Vector2{720, 1280}));

} // namespace
