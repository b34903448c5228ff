/*
 * Drives the merge screen in process with taps and drags, then checks what the mortar and the
 * details windows show. Each test boots to the screen, puts an item on the field or picks a
 * generator there, and opens the details through the info box, except the chest and quest box
 * test, which asks the window service directly. Windows and animations advance only while frames
 * are stepped, so each action is followed by a fixed number of frames or a wait on a condition.
 * The fixture is also the app, so every test has its own run, which TearDown ends.
 */
#include "MergeScreenApp.h"

#include "data/static_data/IStaticDataService.h"
#include "merge_field/GeneratorConfigsRepository.h"
#include "merge_field/model/HexCell.h"
#include "merge_field/model/ItemCategoryConfig.h"
#include "merge_field/model/ItemConfig.h"
#include "merge_field/service/ItemHighlightRequest.h"
#include "merge_screen/mortar/MortarView.h"
#include "merge_screen/tools/EToolLockState.h"
#include "merge_screen/tools/IPlayerInventoryService.h"
#include "merge_screen/views/LvlBlockerView.h"
#include "orders/hints/HintMessageData.h"
#include "orders/hints/IHintMessageService.h"
#include "orders/windows/ChestDropDetailsWindow.h"
#include "orders/windows/ItemCategoryDetailsWindow.h"
#include "orders/windows/ItemProgressSectionView.h"
#include "orders/windows/ProducedBySectionView.h"
#include "orders/windows/ProducesSectionView.h"
#include "orders/windows/QuestBoxDetailsWindow.h"
#include "platform/skeleton/AnimationState.h"
#include "platform/skeleton/ISkeletonAnimation.h"
#include "platform/skeleton/TrackEntry.h"
#include "platform/task/Forget.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

namespace Field = Orchardy::Scripts::MergeField;
namespace Orders = Orchardy::Scripts::Orders;
namespace Tools = Orchardy::Scripts::MergeScreen::Tools;
using appscreens::MergeScreenApp;

// Joins the Google Test parameter with the app under test, so test bodies call the app's helpers
// directly. GetParam() can be used in the constructor because Google Test sets the parameter
// before it creates the fixture.
struct DetailsOnTheMergeScreen : testing::TestWithParam<platform::Vector2>, MergeScreenApp {
    DetailsOnTheMergeScreen() : MergeScreenApp(GetParam()) { size = GetParam(); }
    // Runs after an early return from a failed ASSERT too, so the tests need no EndRun of their
    // own.
    void TearDown() override { EndRun(); }

    // Finds the mortar by its node name on each call and gives null if the node or its view is
    // absent. ScreenOfMortar and MortarAnimation use the result unchecked, so a mortar must exist
    // before they are called.
    Tools::MortarView* Mortar() {
        platform::scene::Node* node = root()->Find("MortarTool");
        return node ? node->GetComponent<Tools::MortarView>() : nullptr;
    }
    Tools::IPlayerInventoryService& Inventory() { return *boot->container().Resolve<Tools::IPlayerInventoryService>(); }
    // Goes from world to screen space through the scene's camera, so the point fits both screen
    // sizes.
    platform::Vector2 ScreenOfMortar() {
        const platform::Vector3 at = Mortar()->transform().position();
        return camera()->camera().WorldToScreenPoint({at.x, at.y});
    }
    // Name of the animation on track 0, or an empty string when nothing plays there.
    std::string MortarAnimation() {
        platform::skeleton::TrackEntry* entry = Mortar()->renderer()->state()->GetCurrent(0);
        return entry ? entry->animation().name : "";
    }
    // The details button of the info box, for the item just tapped.
    void TapDetailsButton() {
        // The path must lead to an active node: the button counts as offered only while the info
        // box shows it. A failed ASSERT here returns from this helper alone, so callers check
        // HasFatalFailure() before they go on.
        platform::scene::Node* details = root()->Find("MergeScreenCanvas/InfoBoxView/Details/Button");
        ASSERT_TRUE(details && details->activeInHierarchy()) << "the info box offers the details";
        TapNode(*details);
        StepFrames(30);
    }
    std::vector<std::string> hints;
    rx::Disposable hintSub;
    // Collects each hint from this call on; earlier ones are not seen. The callback writes into
    // the fixture through this, and the subscription is kept in a member so that it lasts beyond
    // this method.
    void RecordHints() {
        hintSub = sceneContainer().Resolve<Orders::IHintMessageService>()->onHintMessage().Subscribe(
            [this](const Orders::HintMessageData& data) { hints.push_back(data.message); });
    }
};

TEST_P(DetailsOnTheMergeScreen, TheLockedMortarWaitsDimmedBehindItsBadgeThenAppearsAndAnswersATap) {
    BootToMergeScreen();
    // A fatal failure inside a helper does not end the test that called it. Without this check the
    // test would go on with a screen that never came up.
    if (HasFatalFailure()) return;
    Tools::MortarView* mortar = Mortar();
    ASSERT_NE(mortar, nullptr) << "the screen made the mortar";
    EXPECT_EQ(mortar->tint(), Tools::MortarView::kLockedTint);
    ASSERT_NE(mortar->lvlBlockerView(), nullptr);
    EXPECT_EQ(mortar->lvlBlockerView()->text()->text(), "LV.4");
    Shot("mortar_locked_" + SizeName() + ".png");
    RecordHints();
    // The qualified call takes a screen point, while the plain Tap used elsewhere in these tests
    // is given a cell.
    InProcessApp::Tap(ScreenOfMortar());
    StepFrames(4);
    // Other hints may appear, so the check only rules out the mortar's tap hint as the latest one.
    EXPECT_TRUE(hints.empty() || hints.back() != Tools::MortarView::kTapHint) << "a locked mortar takes no taps";

    // The mortar reward makes it ready; its unlock runs in the presentation queue.
    Inventory().SetMortarLockState(Tools::EToolLockState::ReadyToUnlock);
    // ReadyToUnlock is a request: the state becomes Unlocked some frames later, so the test waits
    // for it before looking at the mortar.
    ASSERT_TRUE(StepUntil([&] { return Inventory().mortarLockStateRx().Value() == Tools::EToolLockState::Unlocked; }));
    EXPECT_TRUE(mortar->transform().activeSelf());
    // The view is null from here on, so the badge has to be asked for again and not kept from
    // before the unlock.
    EXPECT_EQ(mortar->lvlBlockerView(), nullptr) << "the badge is gone for good";
    StepFrames(60);
    EXPECT_EQ(MortarAnimation(), "empty_idle");

    InProcessApp::Tap(ScreenOfMortar());
    StepFrames(4);
    // Four frames after the tap the one-shot animation still runs; the 90 frames further down let
    // it end and the idle return.
    EXPECT_EQ(MortarAnimation(), "add");
    ASSERT_FALSE(hints.empty());
    EXPECT_EQ(hints.back(), "Drag Item Here");
    Shot("mortar_tapped_" + SizeName() + ".png");
    StepFrames(90);
    EXPECT_EQ(MortarAnimation(), "empty_idle") << "back to its idle once the grind ends";
}

TEST_P(DetailsOnTheMergeScreen, AnItemDroppedIntoTheOpenMortarTurnsToDustAndTheMortarGrinds) {
    BootToMergeScreen();
    if (HasFatalFailure()) return;
    // Sets the final state at once and skips ReadyToUnlock, since this test is about the drop and
    // not the unlock.
    Inventory().SetMortarLockState(Tools::EToolLockState::Unlocked);
    StepFrames(10);
    Field::HexCell* cell = Place("PlantItem2");
    ASSERT_NE(cell, nullptr);
    Drag(*cell, ScreenOfMortar());
    EXPECT_EQ(MortarAnimation(), "add");
    StepFrames(60);
    // Fatal because the next line reads through the cell's item, which would be missing if no dust
    // came back.
    ASSERT_TRUE(cell->hasItem()) << "the dust comes back to the item's cell";
    EXPECT_EQ(cell->itemReactive()->descriptor().categoryId, "DustItem");

    // The dust's details name the mortar as its source.
    Tap(*cell);
    TapDetailsButton();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(StepUntil([&] { return IsOpen<Orders::ItemCategoryDetailsWindowData>(); }));
    auto* window = InWindows<Orders::ItemCategoryDetailsWindow>("ItemCategoryDetailsWindowView");
    ASSERT_NE(window, nullptr);
    // Slots in this section are named "ItemSlot_" plus the source's id, so the mortar's is
    // "ItemSlot_mortar"; the search goes through all levels below the section.
    EXPECT_NE(window->producesBySectionView()->node().FindChildRecursive("ItemSlot_mortar"), nullptr);
    Shot("dust_details_window_" + SizeName() + ".png");
}

TEST_P(DetailsOnTheMergeScreen, TheInfoBoxOpensTheChainOfATappedItemAndACountTapClosesItAndPointsAtTheItem) {
    BootToMergeScreen();
    if (HasFatalFailure()) return;
    Field::HexCell* cell = Place("PlantItem2");
    ASSERT_NE(cell, nullptr);
    Tap(*cell);
    TapDetailsButton();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(StepUntil([&] { return IsOpen<Orders::ItemCategoryDetailsWindowData>(); }));
    auto* window = InWindows<Orders::ItemCategoryDetailsWindow>("ItemCategoryDetailsWindowView");
    ASSERT_NE(window, nullptr);
    // The title joins the chain's name with the level of the tapped item: PlantItem2 gives level
    // 2.
    EXPECT_EQ(window->title()->text(), "SHOOT (LVL 2)");
    Shot("item_details_window_" + SizeName() + ".png");

    // The number in the slot's name is the level, so this is the slot of the PlantItem2 placed
    // above, and its counter is active because one lies on the field.
    platform::scene::Node* slot = window->itemProgressSectionView()->node().FindChildRecursive("ItemSlotView_2");
    ASSERT_NE(slot, nullptr);
    platform::scene::Node* counter = slot->Find("Counter");
    ASSERT_TRUE(counter && counter->activeInHierarchy()) << "the level on the field shows its count";
    std::vector<Field::ItemHighlightRequest> highlights;
    // Subscribed before the tap, so a request sent at any moment of the closing is caught.
    rx::Disposable watch = service().streams().itemHighlightRequestedRx.AsObservable().Subscribe(
        [&](const Field::ItemHighlightRequest& request) { highlights.push_back(request); });
    TapNode(*counter);
    ASSERT_TRUE(StepUntil([&] { return IsGone<Orders::ItemCategoryDetailsWindowData>(); }));
    // The extra frames leave room for a late request and also for an unwanted second one, as
    // exactly one is expected.
    StepFrames(5);
    ASSERT_EQ(highlights.size(), 1u) << "the field points at the item once the window has closed";
    EXPECT_EQ(highlights[0].itemId, "PlantItem2");
    EXPECT_FALSE(highlights[0].includeGenerators) << "opened from the info box, not from an order";
    // The callback refers to the local vector, and TearDown still runs the app's end after this
    // body returns, so the subscription is ended first.
    watch.Dispose();
}

TEST_P(DetailsOnTheMergeScreen, AGeneratorsDetailsShowWhatItMakesNowAndAtItsNextLevel) {
    BootToMergeScreen();
    if (HasFatalFailure()) return;
    Field::HexCell* generator = FirstGenerator();
    ASSERT_NE(generator, nullptr);
    Tap(*generator);
    TapDetailsButton();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(StepUntil([&] { return IsOpen<Orders::ItemCategoryDetailsWindowData>(); }));
    auto* window = InWindows<Orders::ItemCategoryDetailsWindow>("ItemCategoryDetailsWindowView");
    ASSERT_NE(window, nullptr);
    // Either section is enough: which of them is active depends on the generator that
    // FirstGenerator() happens to find.
    EXPECT_TRUE(window->producesSectionView()->node().activeSelf() || window->producesNextSectionView()->node().activeSelf());
    Shot("generator_details_window_" + SizeName() + ".png");
}

TEST_P(DetailsOnTheMergeScreen, TheMakersInfoButtonOpensTheWindowAgainForTheMaker) {
    BootToMergeScreen();
    if (HasFatalFailure()) return;
    Field::HexCell* cell = Place("PlantItem2");
    ASSERT_NE(cell, nullptr);
    Tap(*cell);
    TapDetailsButton();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(StepUntil([&] { return IsOpen<Orders::ItemCategoryDetailsWindowData>(); }));
    auto* window = InWindows<Orders::ItemCategoryDetailsWindow>("ItemCategoryDetailsWindowView");
    ASSERT_NE(window, nullptr);
    const Field::ItemConfig* maker = window->producesBySectionView()->sourceItemConfig();
    ASSERT_NE(maker, nullptr) << "a plant's maker is on the field from the start";
    // The slot's name is built from the maker's id, so the test holds for whichever generator the
    // section picked as the source.
    platform::scene::Node* slot = window->producesBySectionView()->node().FindChildRecursive("ItemSlot_" + maker->descriptor.id);
    ASSERT_NE(slot, nullptr);
    platform::scene::Node* info = slot->Find("Info");
    ASSERT_TRUE(info && info->activeInHierarchy()) << "a generator's slot has its info button";
    TapNode(*info);
    // An open window alone proves nothing, as the first one may still be up. The category decides:
    // the first window shows the plant's chain, the reopened one must show the maker's. The window
    // is looked up again in each round because the earlier pointer may no longer be valid, and a
    // null config just means another frame.
    ASSERT_TRUE(StepUntil([&] {
        auto* reopened = InWindows<Orders::ItemCategoryDetailsWindow>("ItemCategoryDetailsWindowView");
        return IsOpen<Orders::ItemCategoryDetailsWindowData>() && reopened && reopened->categoryConfig() &&
               reopened->categoryConfig()->id == maker->descriptor.categoryId;
    })) << "the window closed and opened again for " << maker->descriptor.id;
}

// No shipped generator picks for the quests or the orders yet, so the two are opened the way a reward's info opens them.
TEST_P(DetailsOnTheMergeScreen, TheChestAndQuestBoxWindowsOpenFromTheirTemplates) {
    BootToMergeScreen();
    if (HasFatalFailure()) return;
    auto data = boot->container().Resolve<Orchardy::Scripts::Data::IStaticDataService>();
    const Field::GeneratorConfig* chest = data->generatorConfigs().Find("TreasureChest2");
    ASSERT_NE(chest, nullptr);
    // The open task is not awaited; the frames stepped below carry it forward. The name "unknown"
    // is the key under which the window is opened, and CloseFor has to be given the same one.
    task::Forget(windows().OpenFor(Orders::ChestDropDetailsWindowData(*chest, true), "unknown"));
    ASSERT_TRUE(StepUntil([&] { return IsOpen<Orders::ChestDropDetailsWindowData>(); }));
    auto* chestWindow = InWindows<Orders::ChestDropDetailsWindow>("ChestDropDetailsWindow");
    ASSERT_NE(chestWindow, nullptr);
    EXPECT_EQ(chestWindow->chargesCountView()->text(), "5");
    Shot("chest_drop_window_" + SizeName() + ".png");
    windows().CloseFor<Orders::ChestDropDetailsWindowData>("unknown");
    // Waits until the chest window is really gone, so that the quest box opens on a free screen
    // and is alone in its screenshot.
    ASSERT_TRUE(StepUntil([&] { return IsGone<Orders::ChestDropDetailsWindowData>(); }));

    // A copy, so changing the selection mode leaves the shared static data as it was.
    Field::GeneratorConfig questBox = *data->generatorConfigs().Find("PlantGenerator4");
    questBox.selectionMode = Field::ESelectionMode::QuestHelper;
    task::Forget(windows().OpenFor(Orders::QuestBoxDetailsWindowData(questBox, 6, std::nullopt), "unknown"));
    ASSERT_TRUE(StepUntil([&] { return IsOpen<Orders::QuestBoxDetailsWindowData>(); }));
    auto* questWindow = InWindows<Orders::QuestBoxDetailsWindow>("QuestBoxDetailsWindow");
    ASSERT_NE(questWindow, nullptr);
    // The count comes from the 6 handed over with the window's data, whereas the chest above was
    // given no count and shows 5.
    EXPECT_EQ(questWindow->chargesCountView()->text(), "6");
    StepFrames(40);
    Shot("quest_box_window_" + SizeName() + ".png");
}

// No name generator is given, so the two cases are told apart by index, 0 and 1; the screenshots
// carry the size in their names.
INSTANTIATE_TEST_SUITE_P(Phones, DetailsOnTheMergeScreen, testing::Values(platform::Vector2{1080, 1920}, platform::Vector2{720, 1280}));

} // namespace
