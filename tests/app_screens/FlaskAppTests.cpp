/*
 * Drives the flask from feeding to collected loot by booting the app, injecting taps and drags,
 * and stepping frames until the state under test appears. One fixture plays as a new player at two
 * screen sizes; the other loads a saved flask record before the merge screen opens, so a run can
 * begin in the middle of a break. Checks read both the views and the services behind them, since a
 * break has to be recorded in the flask before its loot passes to the pending rewards. Waits come
 * before reads throughout, because window phases and card states change over frames rather than
 * within a tap.
 */
#include "MergeScreenApp.h"

#include "merge_screen/flask/FlaskAnimationController.h"
#include "merge_screen/flask/FlaskLootWindow.h"
#include "merge_screen/flask/FlaskLootWindowAnimationController.h"
#include "merge_screen/flask/FlaskLootWindowData.h"
#include "merge_screen/flask/FlaskView.h"
#include "merge_screen/views/MergeFieldRewardView.h"
#include "orders/panel/OrdersPanelView.h"
#include "merge_screen/flask/LootCardView.h"
#include "merge_screen/tools/IPlayerInventoryService.h"
#include "merge_screen/tools/flask/FlaskTool.h"
#include "rewards/service/IPendingRewardService.h"
#include "orders/hints/HintMessageData.h"
#include "orders/hints/IHintMessageService.h"
#include "support/LogLines.h"
#include "ui/reward_views/RewardViewWithRays.h"
#include "platform/ui/Button.h"

#include <gtest/gtest.h>

namespace {

namespace Field = Orchardy::Scripts::MergeField;
namespace Tools = Orchardy::Scripts::MergeScreen::Tools;
using appscreens::MergeScreenApp;

// The parameter is the screen size, handed to the app on construction and kept in size. Every test
// starts on the merge screen with the flask still locked, so a test that feeds it has to call
// UnlockTheFlask first.
struct FlaskOnTheMergeScreen : testing::TestWithParam<platform::Vector2>, MergeScreenApp {
    FlaskOnTheMergeScreen() : MergeScreenApp(GetParam()) { size = GetParam(); }
    void SetUp() override { BootToMergeScreen(); }
    void TearDown() override { EndRun(); }

    Tools::FlaskView& flaskView() { return *root()->Find("FlaskTool")->GetComponent<Tools::FlaskView>(); }
    Tools::FlaskTool& flask() { return *sceneContainer().Resolve<Tools::FlaskTool>(); }
    Orchardy::Scripts::Rewards::IPendingRewardService& pending() {
        return *sceneContainer().Resolve<Orchardy::Scripts::Rewards::IPendingRewardService>();
    }
    // Only x and y are passed to the camera; the depth of the world position is dropped.
    platform::Vector2 ScreenOfWorld(platform::Vector3 at) { return camera()->camera().WorldToScreenPoint({at.x, at.y}); }
    // The target lies 0.8 world units above the node's position. Drags and taps meant for the
    // flask share this point.
    platform::Vector2 FlaskOnScreen() { return ScreenOfWorld(flaskView().node().position() + platform::Vector3{0, 0.8f, 0}); }
    // Sets ReadyToUnlock rather than Unlocked, so the app's own unlock flow has to make the last
    // step. The wait's result is not returned; the caller checks the view's lock instead. The
    // extra 60 frames let the view catch up with the service.
    void UnlockTheFlask() {
        boot->container().Resolve<Tools::IPlayerInventoryService>()->SetFlaskLockState(Tools::EToolLockState::ReadyToUnlock);
        StepUntil([this] {
            return boot->container().Resolve<Tools::IPlayerInventoryService>()->flaskLockStateRx().Value() == Tools::EToolLockState::Unlocked;
        });
        StepFrames(60);
    }
    // The first of the chain's items the flask takes, placed on the field.
    Field::HexCell* PlaceFeedable(const std::string& id) {
        // Null covers three cases: no cell, a cell without an item, and an item the flask refuses.
        // Callers assert on it before dragging. A refused item is left on the field.
        Field::HexCell* cell = Place(id);
        if (!cell || !cell->hasItem()) return nullptr;
        return flask().GetFeedStatus(*cell->itemReactive()) == Field::EFlaskFeedStatus::Succes ? cell : nullptr;
    }
    void TripleTap(platform::Vector2 at) {
        // A press and its release fall in separate frames, so three taps span six frames.
        // Stretching them risks their no longer counting as one triple tap.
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
    // The false keeps the pointer down at the end of the drag, 120 to the left of the flask, so
    // the open mouth can be checked while the item is held near it. The release is made by hand
    // further down.
    Drag(*first, FlaskOnScreen() + platform::Vector2{-120, 0}, false);
    ASSERT_TRUE(state().capturedItemRx().Value()) << "the drag holds the item";
    EXPECT_EQ(flaskView().animationController()->prefix(), "open_mouth_") << "an item near the flask opens its mouth";
    EXPECT_TRUE(flaskView().animationController()->isEyeControlActive());
    Shot("flask_open_item_near_" + SizeName() + ".png");
    // The frame between the move and the release lets the app see the item over the flask before
    // it is dropped.
    backend.MoveTo(FlaskOnScreen()).NextFrame().Release().NextFrame();
    StepFrames(60);
    EXPECT_EQ(flask().valueProgress(), 32);
    EXPECT_FALSE(flaskView().animationController()->isEyeControlActive());

    // The first item brought the progress to 32, so this one has to supply the remaining 8 of the
    // forty that make stage 1.
    Field::HexCell* second = PlaceFeedable("PlantItem4");
    ASSERT_NE(second, nullptr);
    Drag(*second, FlaskOnScreen());
    StepFrames(60);
    ASSERT_EQ(flask().stageRx().Value(), 1) << "forty fills the first stage";

    TripleTap(FlaskOnScreen());
    ASSERT_TRUE(StepUntil([this] { return IsOpen<Tools::FlaskLootWindowData>(); })) << "a triple tap opens the loot window";
    Tools::FlaskLootWindow* window = lootWindow();
    ASSERT_NE(window, nullptr);
    // The phase is asserted first because the next tap has to land while the window is still
    // appearing; that is the tap which must not count.
    ASSERT_EQ(window->phase(), Tools::FlaskLootWindow::EPhase::Appearing);
    // Kept as a pointer because the same node is checked again after the window has closed.
    auto* panelNode = &sceneContainer().Resolve<Orchardy::Scripts::Orders::OrdersPanelView>()->node();
    EXPECT_FALSE(panelNode->activeSelf()) << "the orders panel makes way for the window";
    TapNode(window->flaskButton()->node());
    ASSERT_TRUE(StepUntil([window] { return window->phase() == Tools::FlaskLootWindow::EPhase::Tapping; }));
    EXPECT_FALSE(window->closeButtonView()->node().activeSelf()) << "the first break ever cannot be put off";
    for (int tap = 0; tap < 2; ++tap) {
        TapNode(window->flaskButton()->node());
        StepFrames(20);
    }
    Shot("flask_loot_cracked_" + SizeName() + ".png");
    for (int tap = 0; tap < 2; ++tap) {
        TapNode(window->flaskButton()->node());
        StepFrames(10);
    }
    // Four taps have landed in the Tapping phase by now. Had the earlier one in the Appearing
    // phase counted too, this would be the fifth and the flask would already be Broken.
    EXPECT_EQ(flask().state(), Tools::FlaskTool::ESate::Normal) << "the tap during the flight was not counted";
    TapNode(window->flaskButton()->node());
    StepFrames(10);
    EXPECT_EQ(flask().state(), Tools::FlaskTool::ESate::Broken) << "the fifth counted tap breaks the flask";
    // The break is counted when the flask breaks, before any loot is shown or collected.
    EXPECT_EQ(flask().breaksCount(), 1);
    StepFrames(80);
    Shot("flask_loot_orbit_" + SizeName() + ".png");
    ASSERT_TRUE(StepUntil([window] { return window->phase() == Tools::FlaskLootWindow::EPhase::LootShown; }));
    EXPECT_EQ(window->animationController()->revealedCount(), static_cast<int>(window->lootViews().size())) << "the flame showed every item";
    // The same button serves several phases: it cracks the flask while Tapping, moves on to the
    // cards from LootShown, and collects once the picks are used up.
    TapNode(window->flaskButton()->node());
    ASSERT_TRUE(StepUntil([window] { return window->phase() == Tools::FlaskLootWindow::EPhase::Cards; }));
    StepFrames(90);
    Shot("flask_loot_cards_" + SizeName() + ".png");
    // Taken before the collecting tap, for the later check that the pending rewards hold this many
    // plus one for the opened card.
    const size_t loot = flask().lootHelperData()->rewards.size();
    // All three variants are the same reward, so the later check on the collected card does not
    // depend on which one is opened.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(flask().lootHelperData()->bonusRewardVariants[static_cast<size_t>(i)].id, "GemCurrency4");
    TapNode(window->card(1)->button()->node());
    StepFrames(90);
    EXPECT_EQ(window->card(1)->state(), Tools::ELootCardState::Unlocked);
    EXPECT_EQ(flask().lootHelperData()->pickedBonusRewards, std::vector<int32_t>{1}) << "the pick is kept with the flask at once";
    EXPECT_EQ(window->card(0)->state(), Tools::ELootCardState::Blocked) << "stage 1 opens one card";
    EXPECT_EQ(window->card(2)->state(), Tools::ELootCardState::Blocked);
    TapNode(window->card(0)->button()->node());
    // Two frames are enough to start the shake and few enough to catch its tween still active.
    StepFrames(2);
    EXPECT_TRUE(window->card(0)->animator()->blockedTween().IsActive()) << "a blocked card shakes";
    StepFrames(60);
    Shot("flask_loot_card_open_" + SizeName() + ".png");
    EXPECT_TRUE(pending().mergeFieldPendingRewards().empty()) << "nothing reaches the pending rewards before the collection";

    TapNode(window->flaskButton()->node());
    ASSERT_TRUE(StepUntil([this] { return IsGone<Tools::FlaskLootWindowData>(); })) << "the collection closes the window";
    EXPECT_EQ(flask().state(), Tools::FlaskTool::ESate::Normal);
    EXPECT_TRUE(panelNode->activeSelf()) << "and comes back once the window is gone";
    EXPECT_EQ(pending().mergeFieldPendingRewards().size(), loot + 1) << "the loot and the opened card wait in the box";
    EXPECT_EQ(pending().mergeFieldPendingRewards().back().id, "GemCurrency4") << "the first break's cards hold gems";

    // From the box the loot goes onto the field, one tap at a time.
    auto* box = sceneContainer().Resolve<Orchardy::Scripts::Orders::OrdersPanelView>()->mergeFieldRewardView();
    ASSERT_NE(box, nullptr);
    StepFrames(30);
    // Both counts are baselines, so the checks measure what a single tap changes: one reward fewer
    // waiting and one empty cell fewer.
    const size_t waiting = pending().mergeFieldPendingRewards().size();
    const size_t emptyCells = EmptyOpenCells().size();
    TapNode(box->receiveButton()->node());
    StepFrames(90);
    EXPECT_EQ(pending().mergeFieldPendingRewards().size(), waiting - 1);
    EXPECT_EQ(EmptyOpenCells().size(), emptyCells - 1) << "the first waiting reward took a cell";
    Shot("flask_loot_landed_" + SizeName() + ".png");
}

// The app as a player left it: the flask's record as given, the flask open, then the merge screen.
struct FlaskFromARecord : testing::Test, MergeScreenApp {
    FlaskFromARecord() : MergeScreenApp({1080, 1920}) { size = {1080, 1920}; }
    void TearDown() override { EndRun(); }
    // The record has to be loaded before the merge screen opens, because a Broken flask reopens
    // its loot window as that screen starts. A failing ASSERT_TRUE returns from this function
    // alone, which is also why it must stay void.
    void OpenWith(const Tools::FlaskTool::SaveData& record) {
        ASSERT_TRUE(BootToGameplay());
        boot->container().Resolve<Tools::FlaskTool>()->LoadSave(record, 1);
        // Set straight to Unlocked, so there is no unlock flow to wait for here.
        boot->container().Resolve<Tools::IPlayerInventoryService>()->SetFlaskLockState(Tools::EToolLockState::Unlocked);
        ASSERT_TRUE(engine.debugOptions().Press("Merge field", "Open the merge screen"));
        ASSERT_TRUE(StepUntil([this] { return OnMergeScreen(); }));
        StepFrames(30);
    }
    // Resolved from the boot container, the same one OpenWith loads the record into.
    Tools::FlaskTool& flask() { return *boot->container().Resolve<Tools::FlaskTool>(); }
    Tools::FlaskLootWindow* lootWindow() { return InWindows<Tools::FlaskLootWindow>("FlaskLootWindowView"); }
    const std::vector<Orchardy::Scripts::Rewards::PendingRewardData>& pending() {
        return sceneContainer().Resolve<Orchardy::Scripts::Rewards::IPendingRewardService>()->mergeFieldPendingRewards();
    }
    // A window that opened at the screen's start, tapped until it breaks.
    Tools::FlaskLootWindow* BreakInTheWindow() {
        // Taps begin once the phase is Tapping, since earlier ones are not counted. Null means the
        // window never opened or never reached that phase; the break itself is left for the caller
        // to check.
        if (!StepUntil([this] { return IsOpen<Tools::FlaskLootWindowData>(); })) return nullptr;
        Tools::FlaskLootWindow* window = lootWindow();
        if (!window || !StepUntil([window] { return window->phase() == Tools::FlaskLootWindow::EPhase::Tapping; })) return nullptr;
        for (int tap = 0; tap < window->tapsToBreak(); ++tap) {
            TapNode(window->flaskButton()->node());
            StepFrames(10);
        }
        return window;
    }
    static Orchardy::Scripts::Rewards::PendingRewardData Item(const std::string& id) { return {id, 1, Orchardy::Scripts::Rewards::ERewardType::General}; }
    // The cards argument is how many bonus cards may be opened in total, including those already
    // picked. The picks are indexes into bonusRewardVariants in the order they were made: {2, 0}
    // means BreadItem1, then FlowerItem1.
    static Tools::LootHelperData Loot(uint8_t cards, std::vector<int32_t> picks) {
        Tools::LootHelperData loot;
        loot.progressAtBreak = 1.0f;
        loot.rewards = {Item("PlantItem3"), Item("PlantItem2")};
        loot.availableBonusRewardsCount = cards;
        loot.pickedBonusRewards = std::move(picks);
        loot.bonusRewardVariants = {Item("FlowerItem1"), Item("FlowerItem2"), Item("BreadItem1")};
        return loot;
    }
};

// Three cards may be opened and two are recorded as picked, so 3 - 2 = 1 is left. The resumed
// break has to replay the taps and the flame, reopen the two picks without recording them again,
// and still accept the third.
TEST_F(FlaskFromARecord, ARestartAfterTwoOfThreePicksReplaysTheBreakAndLeavesOnePick) {
    Tools::FlaskTool::SaveData record;
    record.state = static_cast<int32_t>(Tools::FlaskTool::ESate::Broken);
    record.breaksCount = 3;
    record.lootHelperData = Loot(3, {2, 0});
    OpenWith(record);
    Tools::FlaskLootWindow* window = BreakInTheWindow();
    ASSERT_NE(window, nullptr) << "a broken flask reopens its window as the screen starts";
    EXPECT_EQ(flask().breaksCount(), 3) << "the resumed break is not counted again";
    // A baseline count, so that matching lines logged earlier do not matter. If it is unchanged
    // after the flame, the flame revealed both items without the case this message reports.
    const int missed = testsupport::LogLinesWith("Fire animation completed, but not all items were revealed");
    StepFrames(110);
    Shot("flask_loot_orbit_items_1080x1920.png");
    ASSERT_TRUE(StepUntil([window] { return window->phase() == Tools::FlaskLootWindow::EPhase::LootShown; }));
    StepFrames(30);
    Shot("flask_loot_items_1080x1920.png");
    EXPECT_EQ(window->animationController()->revealedCount(), 2);
    EXPECT_EQ(testsupport::LogLinesWith("Fire animation completed, but not all items were revealed"), missed)
        << "the flame itself showed both items on its way round";
    for (Orchardy::Scripts::Core::RewardViewWithRays* item : window->lootViews()) EXPECT_TRUE(item->node().activeInHierarchy());
    EXPECT_TRUE(pending().empty());
    TapNode(window->flaskButton()->node());
    // Waits for the first card in the pick list; the 60 frames after it give the other earlier
    // pick time to open.
    ASSERT_TRUE(StepUntil([window] { return window->card(2)->state() == Tools::ELootCardState::Unlocked; }));
    StepFrames(60);
    EXPECT_EQ(window->card(0)->state(), Tools::ELootCardState::Unlocked) << "both earlier picks open again";
    // Locked is a card that can still be picked, while Blocked is one left over when the picks
    // have run out.
    EXPECT_EQ(window->card(1)->state(), Tools::ELootCardState::Locked) << "one pick remains";
    EXPECT_EQ(flask().lootHelperData()->pickedBonusRewards, (std::vector<int32_t>{2, 0})) << "nothing is picked twice";
    std::vector<std::string> hints;
    // Subscribed just before the tap, so earlier hints are not collected. The lambda holds a
    // reference to the local hints, so the subscription must be disposed of while that vector is
    // alive; the checks in between are EXPECTs, which do not return early.
    rx::Disposable listening = sceneContainer().Resolve<Orchardy::Scripts::Orders::IHintMessageService>()->onHintMessage().Subscribe(
        [&hints](const Orchardy::Scripts::Orders::HintMessageData& hint) { hints.push_back(hint.message); });
    TapNode(window->flaskButton()->node());
    EXPECT_EQ(hints, std::vector<std::string>{"Open 1 Bonus Card"}) << "a tap on the flask points at the cards left";
    EXPECT_EQ(window->card(0)->state(), Tools::ELootCardState::Unlocked) << "the tap picked nothing";
    listening.Dispose();
    TapNode(window->card(1)->button()->node());
    StepFrames(90);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(window->card(i)->state(), Tools::ELootCardState::Unlocked) << "stage 3 blocks no card";
    EXPECT_TRUE(pending().empty()) << "nothing reaches the pending rewards before the collection";
    TapNode(window->flaskButton()->node());
    ASSERT_TRUE(StepUntil([this] { return IsGone<Tools::FlaskLootWindowData>(); }));
    std::vector<std::string> ids;
    for (const auto& reward : pending()) ids.push_back(reward.id);
    // The full pick order is 2, 0, 1, which gives BreadItem1, FlowerItem1, FlowerItem2 after the
    // two loot items. Sorting the picks by index would put FlowerItem1 first.
    EXPECT_EQ(ids, (std::vector<std::string>{"PlantItem3", "PlantItem2", "BreadItem1", "FlowerItem1", "FlowerItem2"}))
        << "the loot, then the cards in the order they were picked";
    EXPECT_EQ(flask().state(), Tools::FlaskTool::ESate::Normal);
}

// The record has progress but no break under way, so the window is opened by a triple tap. With
// breaksCount at 1 the close button is offered, unlike on a first break.
TEST_F(FlaskFromARecord, AWindowClosedBeforeTheBreakLeavesTheFlaskWithItsPreparedLoot) {
    Tools::FlaskTool::SaveData record;
    record.valueProgress = 40;
    record.breaksCount = 1;
    OpenWith(record);
    // The record sets progress alone; stage 1 follows from the 40.
    ASSERT_EQ(flask().stageRx().Value(), 1);
    Tools::FlaskView* view = root()->Find("FlaskTool")->GetComponent<Tools::FlaskView>();
    const platform::Vector3 at = view->node().position() + platform::Vector3{0, 0.8f, 0};
    const platform::Vector2 onScreen = camera()->camera().WorldToScreenPoint({at.x, at.y});
    for (int i = 0; i < 3; ++i) backend.PressAt(onScreen).NextFrame().Release().NextFrame();
    StepFrames(8);
    ASSERT_TRUE(StepUntil([this] { return IsOpen<Tools::FlaskLootWindowData>(); }));
    Tools::FlaskLootWindow* window = lootWindow();
    ASSERT_TRUE(StepUntil([window] { return window->phase() == Tools::FlaskLootWindow::EPhase::Tapping; }));
    ASSERT_TRUE(flask().lootHelperData()) << "the window rolled the loot as it opened";
    // A copy, not a reference, so the comparison after closing would notice if the flask's loot
    // had been rolled again or changed.
    const Tools::LootHelperData rolled = *flask().lootHelperData();
    ASSERT_TRUE(window->closeButtonView()->node().activeSelf()) << "after a first break the player may leave before breaking";
    TapNode(window->closeButtonView()->node());
    ASSERT_TRUE(StepUntil([this] { return IsGone<Tools::FlaskLootWindowData>(); }));
    EXPECT_EQ(flask().state(), Tools::FlaskTool::ESate::Normal);
    ASSERT_TRUE(flask().lootHelperData());
    EXPECT_EQ(*flask().lootHelperData(), rolled) << "the prepared loot stays for the next window";
    EXPECT_EQ(flask().breaksCount(), 1);
    EXPECT_TRUE(pending().empty());
}

// Covers a break whose window cannot finish. The flask must stay Broken with its pick intact, both
// when the failure is caught and after the window is closed, because that state is what reopens
// the window at the next start.
TEST_F(FlaskFromARecord, AFailingStepShowsTheCloseButtonAndKeepsTheBreakForTheNextStart) {
    Tools::FlaskTool::SaveData record;
    record.state = static_cast<int32_t>(Tools::FlaskTool::ESate::Broken);
    record.breaksCount = 2;
    record.lootHelperData = Loot(2, {1});
    // A sticker pack the collection does not know makes the loot's view throw as it is set up.
    record.lootHelperData->rewards.push_back({"NoSuchPack", 1, Orchardy::Scripts::Rewards::ERewardType::StickerPack});
    OpenWith(record);
    ASSERT_TRUE(StepUntil([this] { return IsOpen<Tools::FlaskLootWindowData>(); }));
    Tools::FlaskLootWindow* window = lootWindow();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(StepUntil([window] { return window->phase() == Tools::FlaskLootWindow::EPhase::Failed; })) << "the failure is caught";
    EXPECT_TRUE(window->closeButtonView()->node().activeSelf()) << "the player can leave the stuck window";
    EXPECT_EQ(flask().state(), Tools::FlaskTool::ESate::Broken) << "the break waits for the next start";
    ASSERT_TRUE(flask().lootHelperData());
    EXPECT_EQ(flask().lootHelperData()->pickedBonusRewards, std::vector<int32_t>{1});
    StepFrames(30);
    TapNode(window->closeButtonView()->node());
    ASSERT_TRUE(StepUntil([this] { return IsGone<Tools::FlaskLootWindowData>(); }));
    EXPECT_TRUE(pending().empty()) << "a failed window hands out nothing";
    EXPECT_EQ(flask().state(), Tools::FlaskTool::ESate::Broken);
}

// The width becomes the test's name suffix, giving 1080 and 720. The cast to int keeps a decimal
// point out of the name, which GoogleTest would reject, and a further size needs a different width
// because names must be unique.
INSTANTIATE_TEST_SUITE_P(Screens, FlaskOnTheMergeScreen, testing::Values(platform::Vector2{1080, 1920}, platform::Vector2{720, 1280}),
                         [](const testing::TestParamInfo<platform::Vector2>& info) { return std::to_string(static_cast<int>(info.param.x)); });

} // namespace
