/*
 * Plays the merge screen through the real app at two phone sizes, using scripted taps and drags,
 * and compares the field's model with the views, hints and info boxes drawn for it. The
 * OnTheMergeScreen fixture boots a new app for each test and ends its run afterwards; tests with
 * "Sector" in their name boot themselves at a higher player level. A typical test places items
 * through the service, acts by pointer, steps frames until animations end, and then checks the
 * model and the view tree together. The restart test runs two apps one after the other over a
 * single data folder.
 */
#include "MergeScreenApp.h"

#include "core/input/EInputGroupState.h"
#include "core/input/IInteractionBlockerService.h"
#include "core/scenes/ISceneService.h"
#include "merge_field/model/FieldItem.h"
#include "merge_field/model/HexCell.h"
#include "merge_field/model/HexCoordinates.h"
#include "merge_field/model/MergeFieldConfig.h"
#include "merge_field/model/MergeFieldState.h"
#include "merge_screen/field/MergeFieldView.h"
#include "merge_screen/views/BoostersScreenTintView.h"
#include "merge_screen/grid/HexCellView.h"
#include "merge_screen/grid/HexGridView.h"
#include "merge_field/model/GeneratorFieldItem.h"
#include "merge_field/service/EActionStatus.h"
#include "merge_field/service/MergeFieldService.h"
#include "merge_screen/scene/MergeScreenCamera.h"
#include "merge_screen/selection/MergeItemCandidateIndicator.h"
#include "merge_screen/views/ItemView.h"
#include "merge_screen/views/LvlBlockerView.h"
#include "merge_screen/views/RenderingConfig.h"
#include "orders/hints/HintService.h"
#include "orders/hints/IHintMessageService.h"
#include "orders/info/BoosterInfoBoxView.h"
#include "orders/EMostPotentialOrderStatus.h"
#include "orders/IOrdersService.h"
#include "orders/hints/views/MergeItemsHint.h"
#include "orders/hints/views/PrepareOrderHint.h"
#include "orders/hints/views/TapGeneratorHint.h"
#include "orders/hints/views/SkipCooldownHint.h"
#include "core/time/TimerV2.h"
#include "orders/info/InfoBoxView.h"
#include "rewards/currency/ICurrencyService.h"
#include "rewards/currency/ICurrencyStorage.h"
#include "rewards/currency/IEnergyStorage.h"
#include "platform/text/TextLayout.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/RectTransform.h"
#include "platform/view/Camera.h"
#include "progress/IPlayerProgressService.h"
#include "progress/level/LevelCompleteWindowData.h"
#include "ui/windows/IWindowService.h"
#include "platform/di/Container.h"
#include "platform/render/SoftwareDevice.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/view/FramePresenter.h"
#include "support/ScreenshotPixels.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>

namespace {

namespace Field = Orchardy::Scripts::MergeField;
namespace Screen = Orchardy::Scripts::MergeScreen;
namespace Scenes = Orchardy::Scripts::Core::Scenes;

using appscreens::MergeScreenApp;

// Every cell of the field has its view, every item its view in its cell's slot, at its cell.
void ExpectViewTreeMatchesField(MergeScreenApp& app) {
    // A field left alone nudges two items toward each other; a move of the player ends that.
    if (auto hints = app.sceneContainer().TryResolve<Orchardy::Scripts::Orders::HintService>()) hints->CooldownHint(true);
    // No frame is stepped in here, so positions are compared as they stand; callers step enough
    // frames beforehand for flights and merges to end. A failed ASSERT leaves this helper alone,
    // and the calling test goes on.
    Field::MergeFieldState& state = app.state();
    Screen::MergeFieldView* field = app.fieldView();
    Screen::HexGridView* grid = app.grid();
    // Counted so that a field without cells or items fails at the end instead of passing because
    // the loop had nothing to compare.
    int cells = 0, items = 0;
    for (const auto& cell : state.cells()) {
        if (!cell) continue;
        ++cells;
        Screen::HexCellView* cellView = grid->CellAt(cell->index());
        ASSERT_NE(cellView, nullptr) << "cell " << cell->index();
        // Identity, not equality: the view has to show this very cell, and further down the very
        // item object the cell holds.
        EXPECT_EQ(cellView->data(), cell.get());
        // An empty cell must have no view at all. A view left behind after a merge, a move or a
        // sale is caught here.
        Screen::ItemView* view = field->Item(cell->index());
        if (!cell->hasItem()) {
            EXPECT_EQ(view, nullptr) << "empty cell " << cell->index();
            continue;
        }
        ++items;
        ASSERT_NE(view, nullptr) << "item of cell " << cell->index();
        EXPECT_EQ(view->data(), cell->itemReactive());
        const platform::Vector3 at = Field::HexCoordinates::ToPosition(cell->coordinates());
        EXPECT_NEAR(view->node().position().x, at.x, 1e-3f) << "the view of cell " << cell->index() << " stands on it";
        EXPECT_NEAR(view->node().position().y, at.y, 1e-3f) << "the view of cell " << cell->index() << " stands on it";
    }
    EXPECT_GT(cells, 0);
    EXPECT_GT(items, 0) << "a new field starts with items";
}

// The parameter is the screen size in pixels.
class MergeScreenAtPhoneSize : public testing::TestWithParam<platform::Vector2> {};

TEST_P(MergeScreenAtPhoneSize, TheConsoleOpensTheFieldWithAViewForEveryCellAndItem) {
    MergeScreenApp app(GetParam());
    // Set before the boot, since Shot sizes its picture from this member and not from the
    // constructor's argument.
    app.size = GetParam();
    app.BootToMergeScreen();
    // A failed ASSERT inside the boot returns from the boot alone. Without this line the checks
    // would go on to dereference a scene that may not be there.
    if (HasFatalFailure()) return;
    ExpectViewTreeMatchesField(app);
    app.Shot("merge_screen_full_board_" + std::to_string(static_cast<int>(GetParam().x)) + ".png");
    app.EndRun();
}

INSTANTIATE_TEST_SUITE_P(Phones, MergeScreenAtPhoneSize,
                         testing::Values(platform::Vector2{1080, 1920}, platform::Vector2{720, 1280}));

// One app per test, at the phone's size, on the merge screen.
struct OnTheMergeScreen : testing::TestWithParam<platform::Vector2>, MergeScreenApp {
    // The parameter is needed twice: the base takes it for the app's screen, and size feeds the
    // screenshots and their names.
    OnTheMergeScreen() : MergeScreenApp(GetParam()) { size = GetParam(); }
    void SetUp() override {
        // The sector tests need a higher player level from the start, so they call
        // BootToMergeScreen themselves. The match is on the test's name and is case-sensitive: a
        // new test with "Sector" in its name gets no boot from here, and renaming one of the
        // present ones would boot it twice.
        if (std::string(testing::UnitTest::GetInstance()->current_test_info()->name()).find("Sector") == std::string::npos)
            BootToMergeScreen();
    }
    void TearDown() override { EndRun(); }

    std::vector<std::string> hints;
    // Declared after hints, so it is destroyed before the list its callback writes to.
    rx::Disposable hintSub;
    // Needs the merge scene's container, so it can be called only after the boot. Messages sent
    // before the call are not in the list.
    void RecordHints() {
        hintSub = sceneContainer().Resolve<Orchardy::Scripts::Orders::IHintMessageService>()->onHintMessage().Subscribe(
            [this](const Orchardy::Scripts::Orders::HintMessageData& data) { hints.push_back(data.message); });
    }
};

TEST_P(OnTheMergeScreen, TappingAGeneratorTwiceProducesAnItemThatFliesIntoItsCell) {
    Field::HexCell* generator = FirstGenerator();
    ASSERT_NE(generator, nullptr) << "a new field has a generator";
    // Taken before the taps, so that the second tap can be checked as exactly one open cell fewer.
    const size_t empty = EmptyOpenCells().size();
    Tap(*generator);
    EXPECT_EQ(state().selectedItemRx().Value(), generator->itemReactive()) << "the first tap selects";
    Tap(*generator);
    ASSERT_EQ(EmptyOpenCells().size() + 1, empty) << "the second tap produces";
    // The model holds the new item at once while its view is still flying; a second's worth of
    // frames lets it land before positions are compared.
    StepFrames(60);
    ExpectViewTreeMatchesField(*this);
    for (const auto& cell : state().cells())
        if (cell && cell->hasItem())
            if (Screen::ItemView* view = fieldView()->Item(cell->index())) {
                const platform::Vector3 at = Field::HexCoordinates::ToPosition(cell->coordinates());
                EXPECT_NEAR(view->node().position().x, at.x, 1e-3f) << "landed in its cell";
                EXPECT_NEAR(view->node().position().y, at.y, 1e-3f);
            }
}

TEST_P(OnTheMergeScreen, DraggingAnItemOntoAnEqualOneMergesThemAndTheIndicatorLinksThePairOnTheWay) {
    // The two calls give two different cells, because the first item already occupies its own when
    // the second is placed.
    Field::HexCell* a = Place("PlantItem1");
    Field::HexCell* b = Place("PlantItem1");
    ASSERT_TRUE(a && b);
    auto* indicator = root()->Find("MergeItemCandidateIndicator");
    // Held at the end of the drag, since the candidate and its indicator exist only while the item
    // hovers over its match.
    Drag(*a, ScreenOf(*b), /*release*/ false);
    EXPECT_TRUE(indicator->activeSelf()) << "the candidate is marked while the item is over it";
    EXPECT_EQ(state().mergedItemCandidateRx().Value(), b->itemReactive());
    StepFrames(30);
    Shot("merge_screen_drag_indicator_" + SizeName() + ".png");
    // Read with the drag still held, so the comparison after the drop covers the merge alone. An
    // unchanged count means the result reused a view instead of making one.
    const size_t made = fieldView()->itemFactory()->madeCount();
    // The pointer is already over the second item, so letting go is all that is left of the
    // gesture.
    backend.Release().NextFrame();
    StepFrames(60);
    EXPECT_EQ(fieldView()->itemFactory()->madeCount(), made) << "the merge result takes a pooled view";
    EXPECT_TRUE(a->isEmpty());
    ASSERT_TRUE(b->hasItem());
    // Two level 1 plants give one of level 2, which lands on the cell that was dropped on; the
    // cell the drag began from ends up empty.
    EXPECT_EQ(b->itemReactive()->descriptor().id, "PlantItem2");
    ExpectViewTreeMatchesField(*this);
    EXPECT_FALSE(indicator->activeSelf()) << "the indicator fades out after the drop";
}

TEST_P(OnTheMergeScreen, DropsMoveToAnEmptyCellAndReturnFromOutsideTheField) {
    Field::HexCell* a = Place("FlowerItem1");
    ASSERT_NE(a, nullptr);
    // Kept as a pointer, so the checks below prove that the same item moved or came back, not that
    // an equal one was created.
    const auto item = a->itemReactive();
    Field::HexCell* empty = EmptyOpenCells().front();
    Drag(*a, ScreenOf(*empty));
    StepFrames(30);
    EXPECT_EQ(empty->itemReactive(), item) << "moved";
    ExpectViewTreeMatchesField(*this);
    // A point in the screen's corner, away from the field's cells. The drag starts from the cell
    // the item has just moved to.
    Drag(*empty, {5, 5});
    StepFrames(30);
    EXPECT_EQ(empty->itemReactive(), item) << "a drop outside every target returns the item";
    ExpectViewTreeMatchesField(*this);
}

TEST_P(OnTheMergeScreen, APressMoved19PixelsIsATapAndOneMoved20IsADrag) {
    Field::HexCell* a = Place("FlowerItem1");
    ASSERT_NE(a, nullptr);
    std::vector<std::shared_ptr<Field::FieldItem>> captured;
    // The stream also reports null when nothing is held, so only real items are recorded. The
    // subscription is declared after the list it fills and therefore ends first.
    rx::Disposable watch = state().capturedItemRx().AsObservable().Subscribe(
        [&](const std::shared_ptr<Field::FieldItem>& item) { if (item) captured.push_back(item); });
    // These are the two sides of the threshold: at 19 pixels nothing is captured, and at 20 the
    // item is, so 20 itself already counts as a drag.
    for (const auto& [pixels, drags] : std::vector<std::pair<float, bool>>{{19, false}, {20, true}}) {
        captured.clear();
        const platform::Vector2 from = ScreenOf(*a);
        // The move is along x alone, so the distance from the press is exactly the number of
        // pixels in the case.
        backend.PressAt(from).NextFrame().MoveTo({from.x + pixels, from.y}).NextFrame().Release().NextFrame();
        StepFrames(30);
        EXPECT_EQ(!captured.empty(), drags) << pixels << " px";
        EXPECT_TRUE(a->hasItem()) << "the item is back on its cell either way";
        ExpectViewTreeMatchesField(*this);
    }
}

TEST_P(OnTheMergeScreen, AGeneratorTappedOnAFullBoardSaysBoardFull) {
    // Subscribed before the taps, because the message is sent during the second one.
    RecordHints();
    Field::HexCell* generator = FirstGenerator();
    ASSERT_NE(generator, nullptr);
    // Each placement fills one open cell, so the loop ends when none is left. The ASSERT inside
    // stops it if a placement is refused while cells are still open, which would otherwise loop
    // forever.
    while (!EmptyOpenCells().empty()) ASSERT_EQ(service().TryPlacePendingRewardItem("StoneItem1", {0, 0, 0}, std::nullopt),
                                                Field::EActionStatus::Success);
    // The pot cells take what the open ground cannot.
    while (service().TryPlacePendingRewardItem("StoneItem1", {0, 0, 0}, std::nullopt) == Field::EActionStatus::Success) {}
    StepFrames(60);
    // The first tap selects the generator and the second asks it to produce. Exactly one message
    // is expected, so the selecting tap must not send one too.
    Tap(*generator);
    Tap(*generator);
    EXPECT_EQ(hints, std::vector<std::string>{"Board Full"});
    StepFrames(10);
    ExpectViewTreeMatchesField(*this);
    Shot("merge_screen_board_full_" + SizeName() + ".png");
}

TEST_P(OnTheMergeScreen, ABoosterTappedTwiceEntersBoosterMode) {
    Field::HexCell* booster = Place("SplitterBooster1");
    ASSERT_NE(booster, nullptr);
    // Something for the splitter to work on, so that the loop over the target portals further down
    // has a portal to look at.
    Place("PlantItem3");
    Tap(*booster);
    Tap(*booster);
    StepFrames(20);
    EXPECT_TRUE(fieldView()->isInNoDisturbMode()) << "booster mode holds the idle hints back";
    platform::scene::Node* tintNode = root()->Find("BoostersScreenTintView");
    ASSERT_NE(tintNode, nullptr) << "the scene root made the booster tint";
    auto* tint = tintNode->GetComponent<Screen::BoostersScreenTintView>();
    ASSERT_NE(tint, nullptr);
    EXPECT_TRUE(tintNode->activeInHierarchy()) << "the tint covers the screen while the booster waits";
    ASSERT_FALSE(tint->cellPortals().empty());
    // The first portal is the booster's own cell and the rest are its possible targets, which is
    // why the loop below starts at 1.
    const platform::scene::Node& own = *tint->cellPortals().front();
    EXPECT_TRUE(own.CompareTag("NoCellInteraction")) << "the booster's own cell cannot be used";
    // The portal's position is turned back into hex coordinates, which shows that it stands on the
    // booster's cell.
    EXPECT_EQ(Field::HexCoordinatesExtension::ToCoordinates(own.position()), booster->coordinates());
    for (size_t i = 1; i < tint->cellPortals().size(); ++i)
        EXPECT_TRUE(tint->cellPortals()[i]->CompareTag("OnlySelectCellInteraction")) << "target portal " << i;
    Shot("merge_screen_booster_mode_" + SizeName() + ".png");

    // A tap on the tint away from every portal leaves booster mode.
    const std::vector<Field::HexCell*> empty = EmptyOpenCells();
    ASSERT_FALSE(empty.empty());
    Tap(*empty.back());
    StepFrames(4);
    EXPECT_FALSE(tintNode->activeInHierarchy()) << "the tint goes with booster mode";
    EXPECT_TRUE(tint->cellPortals().empty()) << "its portals are removed";
    EXPECT_FALSE(fieldView()->isInNoDisturbMode());
}

TEST_P(OnTheMergeScreen, TheCameraFitsTheFieldAgainWhenTheWindowIsResized) {
    auto* fit = root()->Find("MergeScreenCamera")->GetComponent<Screen::MergeScreenCamera>();
    // Both values are read before the resize: the count shows that a fit ran again, and the size
    // shows that it gave a different result.
    const int fits = fit->fitCount();
    const float before = camera()->camera().orthographicSize;
    // Both phone sizes have an aspect of 0.5625, while 600 by 1900 is about 0.316, so the fit has
    // to change for either parameter.
    backend.Resize({600, 1900}).NextFrame();
    StepFrames(3);
    EXPECT_GT(fit->fitCount(), fits);
    EXPECT_NE(camera()->camera().orthographicSize, before) << "a narrow window is fitted by its width";
    // The expected size comes from the same static computation and the scene's own config, so the
    // test holds no number that would need updating when the field's dimensions change.
    const auto expected = Screen::MergeScreenCamera::Compute(*sceneContainer().Resolve<Field::MergeFieldConfig>(),
                                                             {0, 0, 600, 1900}, std::nullopt);
    EXPECT_NEAR(camera()->camera().orthographicSize, expected.orthographicSize, 1e-3f);
}

Orchardy::Scripts::Core::Input::EInputGroupState NonUiInput(MergeScreenApp& app) {
    // Read from the boot's container and not the scene's, so it still answers after the merge
    // screen has been left.
    return app.boot->container().Resolve<Orchardy::Scripts::Core::Input::IInteractionBlockerService>()->nonUiCachedState();
}

TEST_P(OnTheMergeScreen, AReachedSectorOpensOnceTheScreenStartsWithInputOffMeanwhile) {
    // SetUp skipped the boot because of the test's name. Level 2 is reached before the screen
    // opens, so the sector is due to unlock as soon as the screen starts.
    BootToMergeScreen(/*playerLevel*/ 2);
    if (HasFatalFailure()) return;
    const Field::SectorLvlBlocker& sector = state().cellLvlBlockerSectors().at(2);
    ASSERT_FALSE(sector.cellIndices.empty());
    // Cells unlock one after another, so the last index is the one most likely to be still locked
    // 30 frames after the screen opened.
    Field::HexCell* last = state()[sector.cellIndices.back()];
    ASSERT_TRUE(last->isLvlBlockedReactive()) << "still locked half a second in? it opens cell by cell";
    EXPECT_EQ(NonUiInput(*this), Orchardy::Scripts::Core::Input::EInputGroupState::Disabled);
    StepFrames(10);
    Shot("merge_screen_sector_unlock_" + SizeName() + ".png");
    // Three seconds of frames cover the rest of the unlock. After that each cell of the sector is
    // open, input is back and the badge's node is switched off.
    StepFrames(60 * 3);
    for (int32_t index : sector.cellIndices) EXPECT_FALSE(state()[index]->isLvlBlockedReactive()) << index;
    EXPECT_EQ(NonUiInput(*this), Orchardy::Scripts::Core::Input::EInputGroupState::Enabled);
    EXPECT_FALSE(grid()->sectors().at(2)->node().activeSelf());
}

TEST_P(OnTheMergeScreen, LeavingTheScreenDuringASectorUnlockGivesInputBack) {
    BootToMergeScreen(/*playerLevel*/ 2);
    if (HasFatalFailure()) return;
    // Confirms that the unlock still holds input off at the moment of leaving; otherwise the final
    // check would prove nothing.
    EXPECT_EQ(NonUiInput(*this), Orchardy::Scripts::Core::Input::EInputGroupState::Disabled);
    auto scenes = boot->container().Resolve<Scenes::ISceneService>();
    // The handle is kept so that the test can tell a finished load from one still under way after
    // 120 frames.
    auto leaving = scenes->Load(Scenes::SceneName::TowerScene, false, false);
    StepFrames(120);
    EXPECT_TRUE(leaving.IsCompleted());
    EXPECT_NE(engine.scenes().activeScene()->name(), "MergeScreenScene");
    EXPECT_EQ(NonUiInput(*this), Orchardy::Scripts::Core::Input::EInputGroupState::Enabled);
}

// What a player did on the merge screen is there when the game starts again on the same device.
TEST(MergeScreenRestart, AMergeMadeByPointerIsOnTheFieldAfterTheGameStartsAgain) {
    // Declared before both apps, so the folder outlives them, and both read and write the same
    // saved data.
    testsupport::TempDir device;
    // Indices and not cell pointers, because the first app's field is gone by the time the second
    // one is examined.
    int32_t mergedIndex = -1, emptiedIndex = -1;
    {
        // The inner scope destroys the first app before the second is created, so nothing of its
        // memory can pass for saved data.
        MergeScreenApp first({720, 1280});
        first.size = {720, 1280};
        // The base's data member root is hidden by MergeScreenApp's root() method, hence the
        // qualified name. It is set before the boot, which is when the folder comes into use.
        first.InProcessApp::root = device.path();
        first.BootToMergeScreen();
        if (testing::Test::HasFatalFailure()) return;
        Field::HexCell* a = first.Place("JamItem1");
        Field::HexCell* b = first.Place("JamItem1");
        ASSERT_TRUE(a && b);
        first.Drag(*a, first.ScreenOf(*b));
        first.StepFrames(60);
        ASSERT_EQ(b->itemReactive()->descriptor().id, "JamItem2");
        mergedIndex = b->index();
        emptiedIndex = a->index();
        first.EndRun();
    }
    MergeScreenApp second({720, 1280});
    second.size = {720, 1280};
    second.InProcessApp::root = device.path();
    second.BootToMergeScreen();
    if (testing::Test::HasFatalFailure()) return;
    Field::HexCell* merged = second.state()[mergedIndex];
    ASSERT_TRUE(merged && merged->hasItem());
    EXPECT_EQ(merged->itemReactive()->descriptor().id, "JamItem2");
    // The merge must not come back half done: the result is on its cell, and the cell the other
    // item left stays empty.
    EXPECT_TRUE(second.state()[emptiedIndex]->isEmpty());
    ExpectViewTreeMatchesField(second);
    second.EndRun();
}

// Covers every TEST_P of this fixture, including those further down, since the suites are expanded
// when the tests are registered and not at this point in the source.
INSTANTIATE_TEST_SUITE_P(Phones, OnTheMergeScreen, testing::Values(platform::Vector2{1080, 1920}, platform::Vector2{720, 1280}));

// ---- the info box under the field

Orchardy::Scripts::Orders::InfoBoxView* InfoBox(MergeScreenApp& app) {
    // Null when the node is missing, so callers assert on the result before using it.
    platform::scene::Node* node = app.root()->Find("MergeScreenCanvas/InfoBoxView");
    return node ? node->GetComponent<Orchardy::Scripts::Orders::InfoBoxView>() : nullptr;
}

// Where a button of the screen's interface is on the screen.
platform::Vector2 ScreenOfButton(platform::ui::Button& button) {
    // The corners are taken as screen points without going through the camera, so this suits
    // buttons on overlay canvases. Corners 0 and 2 are opposite, and their average is the centre.
    platform::Vector3 corners[4];
    button.node().GetComponent<platform::ui::RectTransform>()->GetWorldCorners(corners);
    return {(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
}

// A locked sector's badge stands on its own cells, so it hides none of the
// items around it, draws over its sector's items yet under a dragged one,
// and stays clear of the info box under the field.
TEST_P(OnTheMergeScreen, ALevelLockBadgeSitsOnItsOwnCellsUnderTheInterface) {
    const auto& badges = grid()->sectors();
    ASSERT_EQ(badges.size(), 3u) << "a new player's field keeps its level 2, 3 and 5 sectors locked";
    Shot("sector_badges_" + SizeName() + ".png");
    auto rendering = sceneContainer().TryResolve<Screen::RenderingConfig>();
    ASSERT_NE(rendering, nullptr);
    Orchardy::Scripts::Orders::InfoBoxView* box = InfoBox(*this);
    ASSERT_NE(box, nullptr);
    // Measured once, since no frame is stepped in the loop and the box stays where it is.
    const ScreenBox info = BoxOf(box->node());
    for (const auto& [level, badge] : badges) {
        const auto& own = state().cellLvlBlockerSectors().at(level).cellIndices;
        platform::Vector3 corners[4];
        badge->node().GetComponent<platform::ui::RectTransform>()->GetWorldCorners(corners);
        for (const platform::Vector3& corner : corners) {
            // Each corner is turned back into the hex cell beneath it. A corner over a cell that
            // is not among the sector's own indices means the badge covers a neighbour's item.
            const Field::HexCell* cell = state()[Field::HexCoordinates::FromPosition(corner)];
            if (!cell) continue;  // past the field's edge, over no item
            EXPECT_NE(std::find(own.begin(), own.end(), cell->index()), own.end())
                << "LV." << level << " reaches cell " << cell->index() << " outside its sector";
        }
        EXPECT_FALSE(BoxOf(badge->node()).Overlaps(info)) << "LV." << level << " runs under the info box";
        auto* canvas = badge->node().GetComponentInParent<platform::ui::Canvas>(true);
        ASSERT_NE(canvas, nullptr);
        // Together the two checks place the badge strictly between the layer of resting items and
        // the layer of the item being dragged.
        EXPECT_GT(canvas->effectiveSortingLayer(), rendering->itemLayerId) << "LV." << level << " under its sector's items";
        EXPECT_LT(canvas->effectiveSortingLayer(), rendering->activeItemLayerId) << "LV." << level << " over a dragged item";
    }
}

TEST_P(OnTheMergeScreen, ATappedItemIsDescribedInTheInfoBoxAndItsSellButtonSellsIt) {
    Orchardy::Scripts::Orders::InfoBoxView* box = InfoBox(*this);
    ASSERT_NE(box, nullptr) << "the scene made the info box";
    EXPECT_EQ(box->title(), Orchardy::Scripts::Orders::InfoBoxView::kEmptyTitle) << "nothing focused at the start";
    Field::HexCell* cell = Place("PlantItem4");
    ASSERT_NE(cell, nullptr);
    Tap(*cell);
    // The space before the level is a non-breaking one, so the expected text has to contain the
    // same character.
    EXPECT_EQ(box->title(), "Sprout (Lvl\u00A04)");
    auto* sell = root()->Find("MergeScreenCanvas/InfoBoxView/Sell/SellButton");
    ASSERT_NE(sell, nullptr);
    ASSERT_TRUE(sell->activeInHierarchy()) << "a discovered level 4 plant sells";
    Shot("info_box_item_" + SizeName() + ".png");

    auto wallet = boot->container().Resolve<Orchardy::Scripts::Rewards::ICurrencyService>();
    // Taken before the sale and used twice: the balance must rise above it after selling and
    // return to exactly this value after the undo. The price itself is not fixed here.
    const int32_t coins = wallet->coinStorage().amount();
    const platform::Vector2 at = ScreenOfButton(*sell->GetComponent<platform::ui::Button>());
    // Pressed at a screen point through the backend, because the Tap helpers in reach take a cell
    // or a node. The ten frames let the sale and the box's new title go through.
    backend.PressAt(at).NextFrame().Release().NextFrame();
    StepFrames(10);
    EXPECT_TRUE(cell->isEmpty()) << "sold off the field";
    EXPECT_GT(wallet->coinStorage().amount(), coins) << "for coins";
    EXPECT_EQ(box->title(), "Sold!");
    auto* undo = root()->Find("MergeScreenCanvas/InfoBoxView/Undo/UndoSellButton");
    ASSERT_TRUE(undo && undo->activeInHierarchy()) << "the sale can be undone";
    Shot("info_box_sold_" + SizeName() + ".png");

    backend.PressAt(ScreenOfButton(*undo->GetComponent<platform::ui::Button>())).NextFrame().Release().NextFrame();
    StepFrames(10);
    ASSERT_TRUE(cell->hasItem()) << "the undo puts the item back";
    // The item must return to the cell it was sold from, not to just any free one.
    EXPECT_EQ(cell->itemReactive()->descriptor().id, "PlantItem4");
    EXPECT_EQ(wallet->coinStorage().amount(), coins) << "and takes the coins again";
}

// The box's text on the screen, and the left edge of the first action control that shows beside it.
struct InfoStrip {
    platform::Vector3 text[4];
    // Larger than any screen coordinate, so with no control showing, the comparison with the
    // text's right edge passes.
    float controlsLeft = 1e9f;
};
InfoStrip StripOf(MergeScreenApp& app) {
    InfoStrip strip;
    app.root()->Find("MergeScreenCanvas/InfoBoxView/Info")->GetComponent<platform::ui::RectTransform>()->GetWorldCorners(strip.text);
    // These nodes group the controls. A group can be active while the buttons inside it are not,
    // so the active children are measured and the leftmost edge wins.
    for (const char* control : {"Sell", "Undo", "Skip", "Bubble", "Energy"}) {
        platform::scene::Node* node = app.root()->Find(std::string("MergeScreenCanvas/InfoBoxView/") + control);
        if (!node || !node->activeInHierarchy()) continue;
        for (size_t i = 0; i < node->childCount(); ++i) {
            platform::scene::Node* child = node->GetChild(i);
            if (!child->activeInHierarchy()) continue;
            platform::Vector3 corners[4];
            child->GetComponent<platform::ui::RectTransform>()->GetWorldCorners(corners);
            strip.controlsLeft = std::min(strip.controlsLeft, corners[0].x);
        }
    }
    return strip;
}

TEST_P(OnTheMergeScreen, TheInfoBoxsTextFitsItsStripBesideTheButtons) {
    // The longest texts the box shows for a new field: a generator's (with its tap advice), a
    // sellable item's beside its sell button, and the sold strip beside its undo.
    Field::HexCell* generator = FirstGenerator();
    Field::HexCell* plant = Place("PlantItem4");
    ASSERT_TRUE(generator && plant);
    auto* info = root()->Find("MergeScreenCanvas/InfoBoxView/Info")->GetComponent<platform::ui::Text>();
    ASSERT_NE(info, nullptr);
    // Returns nothing, as the ASSERT inside requires, and that ASSERT ends the lambda rather than
    // the test.
    auto sell = [this] {
        auto* button = root()->Find("MergeScreenCanvas/InfoBoxView/Sell/SellButton");
        ASSERT_TRUE(button && button->activeInHierarchy());
        backend.PressAt(ScreenOfButton(*button->GetComponent<platform::ui::Button>())).NextFrame().Release().NextFrame();
        StepFrames(10);
    };
    // The order matters: the sell button belongs to the plant tapped just before it, so the sale
    // has to come after the plant's case.
    const struct {
        const char* shown;
        std::function<void()> act;
    } cases[] = {
        {"a generator", [&] { Tap(*generator); }},
        {"a plant that sells", [&] { Tap(*plant); }},
        {"the sold plant", sell},
    };
    for (const auto& c : cases) {
        c.act();
        StepFrames(2);
        const platform::text::TextMesh* mesh = info->mesh();
        ASSERT_NE(mesh, nullptr);
        ASSERT_FALSE(info->text().empty()) << c.shown;
        // Two separate failures are possible: the text may not fit its own rect, or the rect may
        // reach under a control. This check covers the first and the StripOf comparison the
        // second.
        EXPECT_FALSE(mesh->overflow) << c.shown << ": \"" << info->text() << "\" runs out of its strip";
        const InfoStrip strip = StripOf(*this);
        EXPECT_LE(strip.text[2].x, strip.controlsLeft) << c.shown << ": the text reaches under a button";
    }
    Shot("info_box_fits_" + SizeName() + ".png");
}

// A counter's digits stay inside its panel, clear of the icon and the plus, for any balance the
// wallet can show: the laid-out text fits its label, and the label lies between the two.
TEST_P(OnTheMergeScreen, TheTopPanelsCountersFitFiveDigitsBetweenTheirIconAndTheirPlus) {
    platform::scene::Node* panel = nullptr;
    // The panel may be a root node itself or lie deeper under one. The assignment in the condition
    // leaves panel null when no root has it.
    for (platform::scene::Node* node : engine.scenes().activeScene()->GetRootNodes())
        if ((panel = node->name() == "TopPanel" ? node : node->FindChildRecursive("TopPanel"))) break;
    ASSERT_NE(panel, nullptr);
    auto& wallet = *boot->container().Resolve<Orchardy::Scripts::Rewards::ICurrencyService>();
    Orchardy::Scripts::Rewards::ICurrencyStorage* storages[] = {&wallet.coinStorage(), &wallet.energyStorage(), &wallet.gemsStorage()};
    const char* counters[] = {"Coins", "Energy", "Gems"};
    // A four-digit balance and the widest five-digit one. The storages take a difference, not a
    // value: going from 1154 to 99999 adds 98845, and a starting balance above 1154 gives a
    // negative amount.
    for (const int32_t shown : {1154, 99999}) {
        for (auto* storage : storages) storage->Add(shown - storage->amount(), "test");
        StepFrames(30);
        for (const char* counter : counters) {
            SCOPED_TRACE(std::string(counter) + " at " + std::to_string(shown));
            platform::scene::Node* amount = panel->Find(std::string(counter) + "/Amount");
            platform::scene::Node* icon = panel->Find(std::string(counter) + "/Icon");
            ASSERT_TRUE(amount && icon);
            auto* label = amount->GetComponent<platform::ui::Text>();
            ASSERT_NE(label, nullptr);
            // Exact digits, so a balance that is shortened or still counting up after the 30
            // frames fails before its width is measured.
            ASSERT_EQ(label->text(), std::to_string(shown));
            const platform::text::TextMesh* mesh = label->mesh();
            ASSERT_NE(mesh, nullptr);
            EXPECT_FALSE(mesh->overflow) << "the digits run out of their label";
            // This is the label's rect and not the digits. The digits are held inside it by the
            // overflow and width checks, so comparing the rect with its neighbours is enough.
            const ScreenBox text = BoxOf(*amount);
            EXPECT_LE(mesh->size.x, amount->GetComponent<platform::ui::RectTransform>()->rect().width + 0.5f);
            EXPECT_GE(text.left, BoxOf(*icon).right - 0.5f) << "the label reaches under the icon";
            // The plus is optional: a counter without one is checked against its icon alone. The
            // half point allows for rounding in the layout.
            if (platform::scene::Node* plus = panel->Find(std::string(counter) + "/Plus")) {
                EXPECT_LE(text.right, BoxOf(*plus).left + 0.5f) << "the label reaches under the plus";
            }
        }
        Shot("top_panel_counters_" + std::to_string(shown) + "_" + SizeName() + ".png");
    }
}

TEST_P(OnTheMergeScreen, ATriggeredSplitterAsksForAnItemAndItsBoxSplitsTheChosenOne) {
    Field::HexCell* booster = Place("SplitterBooster1");
    // Placed before the booster is triggered, because from then on taps choose a target.
    Field::HexCell* target = Place("PlantItem5");
    ASSERT_TRUE(booster && target);
    // The first tap selects the booster and the second triggers it, as with a generator.
    Tap(*booster);
    Tap(*booster);
    StepFrames(10);
    auto* boxNode = root()->Find("BoostersScreenTintView/BoosterInfoBoxCanvas/BoosterInfoBoxView");
    ASSERT_NE(boxNode, nullptr) << "the booster box lives inside the tint";
    auto* box = boxNode->GetComponent<Orchardy::Scripts::Orders::BoosterInfoBoxView>();
    ASSERT_TRUE(boxNode->activeInHierarchy());
    EXPECT_EQ(box->info(), "<style=InfoDefault>Select an Item to SPLIT</style>");
    Tap(*target);
    StepFrames(10);
    // The level 5 item is announced as two of level 4, one level down, and the count after the
    // split checks the same thing on the field.
    EXPECT_EQ(box->info(), "Confirm splitting <style=InfoTitle>Herb (Lvl 5)</style> into 2 <style=InfoTitle>Sprout (Lvl 4)</style>");
    ASSERT_NE(box->applyButton(), nullptr);
    ASSERT_TRUE(box->applyButton()->node().activeInHierarchy());
    Shot("booster_info_box_" + SizeName() + ".png");

    backend.PressAt(ScreenOfButton(*box->applyButton())).NextFrame().Release().NextFrame();
    // The split is animated, so the test waits for the box to go, for at most 600 frames. If it
    // never does, the last check fails.
    for (int frame = 0; frame < 600 && boxNode->activeInHierarchy(); ++frame) StepFrames(1);
    EXPECT_TRUE(booster->isEmpty()) << "the splitter is used up";
    int sprouts = 0;
    for (const auto& cell : state().cells())
        if (cell && cell->hasItem() && cell->itemReactive()->descriptor().id == "PlantItem4") ++sprouts;
    // At least two and not exactly two, since a level 4 plant elsewhere on the field would be
    // counted as well.
    EXPECT_GE(sprouts, 2) << "the herb became two sprouts";
    EXPECT_FALSE(boxNode->activeInHierarchy()) << "the box goes with the tint";
}

// ---- the idle hints

TEST_P(OnTheMergeScreen, LeftAloneTheScreenPointsAtTheNextUsefulActionAndAMoveHidesIt) {
    namespace Orders = Orchardy::Scripts::Orders;
    // Two equal items make sure that the merge hint has a pair to point at, whatever else the new
    // field holds.
    Field::HexCell* a = Place("FlowerItem3");
    Field::HexCell* b = Place("FlowerItem3");
    ASSERT_TRUE(a && b);
    auto* mergeHint = root()->Find("MergeScreenCanvas/MergeItemsHint")->GetComponent<Orders::MergeItemsHint>();
    auto* tapHint = root()->Find("MergeScreenCanvas/TapGeneratorHint")->GetComponent<Orders::TapGeneratorHint>();
    ASSERT_TRUE(mergeHint && tapHint) << "the field registered its hints";
    auto* skip = root()->Find("MergeScreenCanvas/SkipCooldownHint");
    ASSERT_NE(skip, nullptr) << "the info box registered its hint";
    // Asked directly, so that a missing pair shows up here and not as a hint that fails to appear.
    const auto pair = mergeHint->FindPair();
    ASSERT_TRUE(pair.has_value()) << "two equal flowers can merge";
    // The quiet period of the first day is half a second.
    StepFrames(60);
    Shot("idle_hint_" + SizeName() + ".png");
    auto orders = sceneContainer().Resolve<Orders::IOrdersService>();
    std::optional<std::vector<int32_t>> items;
    // Which hint shows depends on the orders the new game drew. Misplaced ingredients for an order
    // put the prepare hint ahead of the merge hint, so the expectation is chosen from the status;
    // the items it fills in are not used.
    const bool prepareWins = orders->GetMostPotentialOrderStatus(items) == Orders::EMostPotentialOrderStatus::WrongIngredientsPlacement;
    auto* prepareHint = root()->Find("MergeScreenCanvas/PrepareOrderHint")->GetComponent<Orders::PrepareOrderHint>();
    EXPECT_TRUE(prepareWins ? prepareHint->isShowing() : mergeHint->isShowing())
        << "the first able hint in priority order shows";
    Tap(*a);
    // Both are checked because either may have been the one showing.
    EXPECT_FALSE(mergeHint->isShowing() || prepareHint->isShowing()) << "the player's move hides it";
}

TEST_P(OnTheMergeScreen, ATapOnARechargingGeneratorPointsAtTheInfoBoxsSkipButton) {
    namespace Orders = Orchardy::Scripts::Orders;
    // The loop does not stop at the first match, so the last open generator with a cooldown is the
    // one used. Empty cells drop out through the null cast.
    Field::HexCell* cell = nullptr;
    for (const auto& c : state().cells())
        if (auto g = c ? std::dynamic_pointer_cast<Field::GeneratorFieldItem>(c->itemReactive()) : nullptr)
            if (c->stateReactive() == Field::ECellState::Open && g->config().cooldownSec > 0) cell = c.get();
    ASSERT_NE(cell, nullptr) << "a new field has a generator that recharges";
    auto generator = std::dynamic_pointer_cast<Field::GeneratorFieldItem>(cell->itemReactive());
    // Its last charge was spent a moment ago.
    generator->charges(0);
    StepFrames(2);
    // The first tap selects the generator, which brings up the skip button in the info box. The
    // pointer is asked for by the second tap, made while the generator is already selected.
    Tap(*cell);
    ASSERT_TRUE(generator->cooldown().isRunningRx().Value()) << "the generator recharges";
    auto* skipButton = root()->Find("MergeScreenCanvas/InfoBoxView/Skip/SkipButton");
    ASSERT_TRUE(skipButton && skipButton->activeInHierarchy()) << "the box offers the skip";
    auto* hint = root()->Find("MergeScreenCanvas/SkipCooldownHint")->GetComponent<Orders::SkipCooldownHint>();
    // Compared as a count, because the punch is a brief animation that could be over by the time
    // the test looks.
    const int punches = hint->punchCount();
    Tap(*cell);
    StepFrames(6);
    EXPECT_GT(hint->punchCount(), punches) << "the recharging generator asked for the skip pointer";
    auto* pointer = root()->Find("MergeScreenCanvas/SkipCooldownHint/ClickHint");
    ASSERT_TRUE(pointer && pointer->activeInHierarchy());
    Shot("skip_cooldown_hint_" + SizeName() + ".png");
    // 150 frames are two and a half seconds, a little past the two seconds that a requested hint
    // stays.
    StepFrames(150);
    EXPECT_FALSE(pointer->activeInHierarchy()) << "a requested hint goes after two seconds";
}

} // namespace
