#include "MergeScreenApp.h"

#include "merge_screen/flask/FlaskAnimationController.h"
#include "merge_screen/flask/FlaskLootWindow.h"
#include "merge_screen/flask/FlaskLootWindowAnimationController.h"
#include "merge_screen/flask/FlaskLootWindowData.h"
#include "merge_screen/flask/FlaskView.h"
#include "merge_screen/flask/LootCardView.h"
#include "merge_screen/tools/IPlayerInventoryService.h"
#include "merge_screen/tools/flask/FlaskTool.h"
#include "rewards/service/IPendingRewardService.h"
#include "platform/ui/Button.h"

#include <gtest/gtest.h>

namespace {

namespace Field = Orchardy::Scripts::MergeField;
namespace Tools = Orchardy::Scripts::MergeScreen::Tools;
using appscreens::MergeScreenApp;

struct FlaskOnTheMergeScreen : testing::TestWithParam<platform::Vector2>, MergeScreenApp {
    FlaskOnTheMergeScreen() : MergeScreenApp(GetParam()) { size = GetParam(); }
    void SetUp() override { BootToMergeScreen(); }
    void TearDown() override { EndRun(); }

    Tools::FlaskView& flaskView() { return *root()->Find("FlaskView")->GetComponent<Tools::FlaskView>(); }
    Tools::FlaskTool& flask() { return *sceneContainer().Resolve<Tools::FlaskTool>(); }
    Orchardy::Scripts::Rewards::IPendingRewardService& pending() {
        return *sceneContainer().Resolve<Orchardy::Scripts::Rewards::IPendingRewardService>();
    }
    platform::Vector2 ScreenOfWorld(platform::Vector3 at) { return camera()->camera().WorldToScreenPoint({at.x, at.y}); }
    platform::Vector2 FlaskOnScreen() { return ScreenOfWorld(flaskView().node().position() + platform::Vector3{0, 0.8f, 0}); }
    void UnlockTheFlask() {
        boot->container().Resolve<Tools::IPlayerInventoryService>()->SetFlaskLockState(Tools::EToolLockState::ReadyToUnlock);
        StepUntil([this] {
            return boot->container().Resolve<Tools::IPlayerInventoryService>()->flaskLockStateRx().Value() == Tools::EToolLockState::Unlocked;
        });
        StepFrames(60);
    }
    // The first of the chain's items the flask takes, placed on the field.
    Field::HexCell* PlaceFeedable(const std::string& id) {
        Field::HexCell* cell = Place(id);
        if (!cell || !cell->hasItem()) return nullptr;
        return flask().GetFeedStatus(*cell->itemReactive()) == Field::EFlaskFeedStatus::Succes ? cell : nullptr;
    }
    void TripleTap(platform::Vector2 at) {
        for (int i = 0; i < 3; ++i) backend.PressAt(at).NextFrame().Release().NextFrame();
        StepFrames(8);
    }
    Tools::FlaskLootWindow* lootWindow() { return InWindows<Tools::FlaskLootWindow>("FlaskLootWindowView"); }
};

TEST_P(FlaskOnTheMergeScreen, ItemsFedToStageOneBreakInTheLootWindowAndTheLootReachesTheField) {
    Shot("flask_locked_" + SizeName() + ".png");
    EXPECT_TRUE(flaskView().isLocked()) << "a new player's flask waits for its level";
    UnlockTheFlask();
    ASSERT_FALSE(flaskView().isLocked()) << "the unlock flow opened the flask";
    EXPECT_EQ(flaskView().levelBlocker(), nullptr) << "an open flask drops its level badge";

    Field::HexCell* first = PlaceFeedable("PlantItem6");
    ASSERT_NE(first, nullptr) << "the flask takes a plant";
    Drag(*first, FlaskOnScreen() + platform::Vector2{-120, 0}, false);
    ASSERT_TRUE(state().capturedItemRx().Value()) << "the drag holds the item";
    EXPECT_EQ(flaskView().animationController()->prefix(), "open_mouth_") << "an item near the flask opens its mouth";
    EXPECT_TRUE(flaskView().animationController()->isEyeControlActive());
    Shot("flask_open_item_near_" + SizeName() + ".png");
    backend.MoveTo(FlaskOnScreen()).NextFrame().Release().NextFrame();
    StepFrames(60);
    EXPECT_EQ(flask().valueProgress(), 32);
    EXPECT_FALSE(flaskView().animationController()->isEyeControlActive());

    Field::HexCell* second = PlaceFeedable("PlantItem4");
    ASSERT_NE(second, nullptr);
    Drag(*second, FlaskOnScreen());
    StepFrames(60);
    ASSERT_EQ(flask().stageRx().Value(), 1) << "forty fills the first stage";

    TripleTap(FlaskOnScreen());
    ASSERT_TRUE(StepUntil([this] { return IsOpen<Tools::FlaskLootWindowData>(); })) << "a triple tap opens the loot window";
    Tools::FlaskLootWindow* window = lootWindow();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(StepUntil([window] { return window->phase() == Tools::FlaskLootWindow::EPhase::Tapping; }));
    for (int tap = 0; tap < 2; ++tap) {
        TapNode(window->flaskButton()->node());
        StepFrames(20);
    }
    Shot("flask_loot_cracked_" + SizeName() + ".png");
    for (int tap = 0; tap < 3; ++tap) {
        TapNode(window->flaskButton()->node());
        StepFrames(10);
    }
    EXPECT_EQ(flask().state(), Tools::FlaskTool::ESate::Broken) << "the fifth tap breaks the flask";
    StepFrames(80);
    Shot("flask_loot_orbit_" + SizeName() + ".png");
    ASSERT_TRUE(StepUntil([window] { return window->phase() == Tools::FlaskLootWindow::EPhase::LootShown; }));
    EXPECT_EQ(window->animationController()->revealedCount(), static_cast<int>(window->lootViews().size())) << "the flame showed every item";
    TapNode(window->flaskButton()->node());
    ASSERT_TRUE(StepUntil([window] { return window->phase() == Tools::FlaskLootWindow::EPhase::Cards; }));
    StepFrames(90);
    Shot("flask_loot_cards_" + SizeName() + ".png");
    const size_t loot = flask().lootHelperData()->rewards.size();
    TapNode(window->card(1)->button()->node());
    StepFrames(90);
    EXPECT_EQ(window->card(1)->state(), Tools::ELootCardState::Unlocked);
    EXPECT_EQ(window->card(0)->state(), Tools::ELootCardState::Blocked) << "stage 1 opens one card";
    Shot("flask_loot_card_open_" + SizeName() + ".png");
    EXPECT_TRUE(pending().mergeFieldPendingRewards().empty()) << "nothing reaches the pending rewards before the collection";

    TapNode(window->flaskButton()->node());
    ASSERT_TRUE(StepUntil([this] { return IsGone<Tools::FlaskLootWindowData>(); })) << "the collection closes the window";
    EXPECT_EQ(flask().state(), Tools::FlaskTool::ESate::Normal);
    EXPECT_EQ(pending().mergeFieldPendingRewards().size(), loot + 1) << "the loot and the opened card wait in the box";
    EXPECT_EQ(pending().mergeFieldPendingRewards().back().id, "GemCurrency4") << "the first break's cards hold gems";
}

INSTANTIATE_TEST_SUITE_P(Screens, FlaskOnTheMergeScreen, testing::Values(platform::Vector2{1080, 1920}, platform::Vector2{720, 1280}),
                         [](const testing::TestParamInfo<platform::Vector2>& info) { return std::to_string(static_cast<int>(info.param.x)); });

} // namespace
