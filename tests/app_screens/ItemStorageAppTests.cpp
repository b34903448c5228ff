/*
 * Plays the item storage feature through the real merge screen: dragging items into the box,
 * taking them back from the window, buying slots, leaving for the tower and restarting the game.
 * The fixture boots a new app for each test and screen size, and its helpers turn cells and
 * buttons into screen positions for taps and drags. Tests act through the pointer where the
 * interaction matters and call the services directly to set up a state. They then compare the
 * storage model with what the views show. Frames must be stepped after each action, because the
 * screen reacts only as they run.
 */
#include "MergeScreenApp.h"

#include "core/save/ISaveService.h"
#include "merge_field/boosters/EStorageSlotState.h"
#include "merge_field/boosters/IItemStorageService.h"
#include "orders/storage/ItemStorageButton.h"
#include "orders/storage/ItemStorageService.h"
#include "orders/storage/ItemStorageSlotView.h"
#include "orders/storage/ItemStorageWindow.h"
#include "orders/storage/ItemStorageWindowData.h"
#include "orders/storage/TowerButton.h"
#include "orders/hints/IHintMessageService.h"
#include "rewards/currency/ICurrencyService.h"
#include "rewards/currency/ICurrencyStorage.h"
#include "ui/common_windows/ConfirmationWindow.h"
#include "ui/common_windows/ConfirmationWindowData.h"
#include "ui/common_windows/EConfirmationActionStyle.h"
#include "ui/views/ViewKey.h"
#include "ui/windows/EWindowState.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

#include "platform/scene/Ref.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

namespace Core = Orchardy::Scripts::Core;
namespace Orders = Orchardy::Scripts::Orders;
namespace Field = Orchardy::Scripts::MergeField;
namespace Rewards = Orchardy::Scripts::Rewards;
using Orders::EStorageSlotState;

struct OnTheMergeScreenWithStorage : testing::TestWithParam<platform::Vector2>, appscreens::MergeScreenApp {
    // The test parameter is already available while the fixture is constructed. It goes both to
    // the app, as its screen, and to the size member, which the restart test below also sets by
    // hand.
    OnTheMergeScreenWithStorage() : MergeScreenApp(GetParam()) { size = GetParam(); }
    void SetUp() override { BootToMergeScreen(); }
    void TearDown() override { EndRun(); }

    // Resolved again on each call. The pointer is dropped on return, so the reference is good only
    // while something else, such as the scene container, holds the service.
    Orders::ItemStorageService& storage() { return *sceneContainer().Resolve<Orders::ItemStorageService>(); }
    // Looks the node up by name each time and gives null when the screen has none.
    Orders::ItemStorageButton* storageButton() {
        platform::scene::Node* node = root()->FindChildRecursive("ItemStorageButton");
        return node ? node->GetComponent<Orders::ItemStorageButton>() : nullptr;
    }
    Orders::TowerButton* towerButton() {
        platform::scene::Node* node = root()->FindChildRecursive("TowerButton");
        return node ? node->GetComponent<Orders::TowerButton>() : nullptr;
    }
    // Taps the box, waits for the window to count as open, then gives it 20 more frames before
    // handing it out. Null when it did not open in time.
    Orders::ItemStorageWindow* OpenStorageWindow() {
        TapNode(storageButton()->button()->node());
        if (!StepUntil([this] { return IsOpen<Orders::ItemStorageWindowData>(); })) return nullptr;
        StepFrames(20);
        return InWindows<Orders::ItemStorageWindow>("ItemStorageWindowView");
    }
    Orders::ItemStorageSlotView* SlotView(Orders::ItemStorageWindow& window, int index) {
        // at() throws on an index outside the slots instead of reading past them. The window keeps
        // ownership of the view.
        return window.slots().at(static_cast<size_t>(index)).get();
    }
    // Drags the cell's item over the storage box and, unless told, drops it there.
    void DragToStorage(const Field::HexCell& from, bool release = true) {
        // With release false the pointer stays pressed over the box, so the caller has to finish
        // the drag with backend.Release().NextFrame().
        Drag(from, appscreens::CentreOf(storageButton()->button()->node()), release);
    }
    std::vector<std::string> hints;
    rx::Disposable hintSub;
    void RecordHints() {
        // Hints pile up in order from here on; a test clears the list just before the action whose
        // hints it wants to compare.
        hintSub = sceneContainer().Resolve<Orders::IHintMessageService>()->onHintMessage().Subscribe(
            [this](const Orders::HintMessageData& data) { hints.push_back(data.message); });
    }
    // The size in the file name keeps the runs for different screens from overwriting each other's
    // pictures.
    void Shot(const std::string& name) { MergeScreenApp::Shot(name + "_" + SizeName() + ".png"); }
};

TEST_P(OnTheMergeScreenWithStorage, TheStorageAndTowerButtonsStandBesideTheFieldClosed) {
    ASSERT_NE(storageButton(), nullptr) << "the screen made the storage box";
    ASSERT_NE(towerButton(), nullptr) << "and the tower button";
    EXPECT_FALSE(storageButton()->isOpen());
    EXPECT_TRUE(storageButton()->node().CompareTag("ItemStorage")) << "drops find the box by its tag";
    Shot("storage_buttons");
}

TEST_P(OnTheMergeScreenWithStorage, AnItemDraggedOverTheBoxOpensItsLidAndDroppedThereIsStored) {
    Field::HexCell* cell = Place("FlowerItem2");
    ASSERT_NE(cell, nullptr);
    const auto item = cell->itemReactive();
    DragToStorage(*cell, /*release*/ false);
    EXPECT_TRUE(storageButton()->isOpen()) << "a storable item near the box opens the lid";
    Shot("storage_button_open");
    const platform::Vector2 box = appscreens::CentreOf(storageButton()->button()->node());
    // The pointer is still pressed, so this carries the item back over its own cell and away from
    // the box without dropping it.
    backend.MoveTo(ScreenOf(*cell)).NextFrame();
    StepFrames(3);
    EXPECT_FALSE(storageButton()->isOpen()) << "away from the box the lid shuts";
    backend.MoveTo(box).NextFrame();
    StepFrames(3);
    EXPECT_TRUE(storageButton()->isOpen()) << "and opens again near it";
    backend.Release().NextFrame();
    StepFrames(30);
    EXPECT_FALSE(storageButton()->isOpen()) << "the drop closes the lid";
    EXPECT_TRUE(cell->isEmpty()) << "the item left the field";
    // The cell is the model and the field view draws it; both are checked, since an emptied cell
    // alone would not show that the picture went too.
    EXPECT_EQ(fieldView()->Item(cell->index()), nullptr) << "and its view with it";
    // A new game has nothing stored, so the first free slot is index 0.
    const auto& stored = storage().slots()[0]->storedItemRx().Value();
    ASSERT_TRUE(stored.has_value()) << "the first free slot holds it";
    EXPECT_EQ(stored->descriptor.id, "FlowerItem2");
}

TEST_P(OnTheMergeScreenWithStorage, RefusedItemsLeaveTheLidClosedAndGoBackWithTheReason) {
    RecordHints();
    Field::HexCell* bubbled = Place("FlowerItem1");
    ASSERT_NE(bubbled, nullptr);
    bubbled->itemReactive()->CreateBubble(600);
    ASSERT_TRUE(bubbled->itemReactive()->isBubbled());

    Field::HexCell* plain = Place("PlantItem2");
    ASSERT_NE(plain, nullptr);
    // Fills each unlocked slot with the same item. StoreItem returns the slot index, or a negative
    // number when it refuses, and it leaves the item on its cell, so the plain item can still be
    // dragged below.
    for (int i = 0; i < Orders::ItemStorageService::_UNLOCKED_SLOTS_COUNT; ++i)
        ASSERT_GE(storage().StoreItem(*plain->itemReactive()), 0);

    struct Case {
        Field::HexCell* cell;
        const char* hint;
    };
    // The storage is already full for both cases. The bubbled item still answers "Pop Item", so
    // the bubble is reported ahead of the lack of room.
    for (const Case& c : {Case{bubbled, "Pop Item"}, Case{plain, "Storage Full"}}) {
        hints.clear();
        const auto item = c.cell->itemReactive();
        DragToStorage(*c.cell, /*release*/ false);
        EXPECT_FALSE(storageButton()->isOpen()) << c.hint << ": the lid stays shut";
        backend.Release().NextFrame();
        StepFrames(40);
        // Compares the item object itself, not its id: the same item has to return, not a new one
        // of the same kind.
        EXPECT_EQ(c.cell->itemReactive(), item) << c.hint << ": the item is back on its cell";
        // Comparing whole lists also proves that the refusal gave exactly one hint.
        EXPECT_EQ(hints, std::vector<std::string>{c.hint});
    }
}

TEST_P(OnTheMergeScreenWithStorage, TheWindowShowsStoredOnSaleAndLockedSlotsAndATapReturnsTheItem) {
    Field::HexCell* cell = Place("StoneItem2");
    ASSERT_NE(cell, nullptr);
    DragToStorage(*cell);
    StepFrames(30);
    ASSERT_TRUE(storage().slots()[0]->storedItemRx().Value().has_value());

    Orders::ItemStorageWindow* window = OpenStorageWindow();
    ASSERT_NE(window, nullptr) << "a tap on the box opens the storage window";
    EXPECT_TRUE(storageButton()->isOpen()) << "the lid stays open with the window";
    // Indexes run from 0 to 27. In a new game slot 0 holds the stored item, slot 1 is open and
    // empty, slot 5 is on sale, and the slots from 6 on are locked.
    ASSERT_EQ(window->slots().size(), 28u);

    Orders::ItemStorageSlotView* stored = SlotView(*window, 0);
    EXPECT_TRUE(stored->itemView()->activeSelf());
    EXPECT_FALSE(stored->lockerView()->activeSelf());
    EXPECT_NE(stored->itemImage()->sprite(), nullptr) << "the stored item's picture";
    EXPECT_TRUE(stored->itemButton()->node().activeSelf());
    EXPECT_FALSE(SlotView(*window, 1)->itemButton()->node().activeSelf()) << "an empty open slot has nothing to tap";

    Orders::ItemStorageSlotView* onSale = SlotView(*window, 5);
    EXPECT_TRUE(onSale->lockerView()->activeSelf());
    EXPECT_TRUE(onSale->buyButton()->node().activeSelf());
    EXPECT_FALSE(onSale->lockImage()->node().activeSelf());
    EXPECT_EQ(onSale->priceView()->text(), "<sprite name=\"gem\"> 35");
    // The first slot behind the one on sale and the very last one stand for the locked range.
    for (int index : {6, 27}) {
        Orders::ItemStorageSlotView* locked = SlotView(*window, index);
        EXPECT_TRUE(locked->lockImage()->node().activeSelf()) << index;
        EXPECT_FALSE(locked->buyButton()->node().activeSelf()) << index;
        EXPECT_EQ(locked->priceView()->text(), "") << index;
    }
    Shot("storage_window");

    // Counted before the tap: with 10 empty open cells here, 9 must be left once the item is back.
    const size_t empty = EmptyOpenCells().size();
    TapNode(stored->itemButton()->node());
    StepFrames(30);
    EXPECT_FALSE(storage().slots()[0]->storedItemRx().Value().has_value()) << "the slot let it go";
    EXPECT_EQ(EmptyOpenCells().size() + 1, empty) << "it is back on the field";
    bool onField = false;
    // The field picks the cell for a returned item, so the whole field is searched. Entries
    // without a cell are null and are passed over.
    for (const auto& c : state().cells())
        if (c && c->hasItem() && c->itemReactive()->descriptor().id == "StoneItem2") onField = true;
    EXPECT_TRUE(onField);
    EXPECT_FALSE(stored->itemButton()->node().activeSelf()) << "the open window follows the slot";

    windows().CloseFor<Orders::ItemStorageWindowData>();
    StepFrames(30);
    EXPECT_FALSE(storageButton()->isOpen()) << "closing the window shuts the lid";
}

TEST_P(OnTheMergeScreenWithStorage, AStoredItemStaysWhenTheFieldHasNoRoom) {
    RecordHints();
    Field::HexCell* cell = Place("StoneItem2");
    ASSERT_NE(cell, nullptr);
    // Storing through the service fills slot 0 but leaves the original on the field, so its cell
    // stays taken.
    ASSERT_EQ(storage().StoreItem(*cell->itemReactive()), 0);
    // Places items until the field refuses one, which is how the test knows that no room is left.
    while (service().TryPlacePendingRewardItem("StoneItem1", {0, 0, 0}, std::nullopt) == Field::EActionStatus::Success) {}
    StepFrames(60);
    Orders::ItemStorageWindow* window = OpenStorageWindow();
    ASSERT_NE(window, nullptr);
    // Drops whatever was reported while the field was being filled, so that only the tap's own
    // hint is compared.
    hints.clear();
    TapNode(SlotView(*window, 0)->itemButton()->node());
    StepFrames(10);
    EXPECT_TRUE(storage().slots()[0]->storedItemRx().Value().has_value()) << "the item stays stored";
    EXPECT_EQ(hints, std::vector<std::string>{"Board Full"});
    Shot("storage_board_full");
}

TEST_P(OnTheMergeScreenWithStorage, ConfirmingAPurchaseSpendsTheGemsAndOffersTheNextSlot) {
    Rewards::ICurrencyStorage& gems = boot->container().Resolve<Rewards::ICurrencyService>()->gemsStorage();
    const int32_t start = gems.amountRx().Value();
    // Tops the balance up to the price of slot 5 if needed. With 10 gems it adds 25, and the
    // purchase then takes the balance from 35 to 0; a richer player keeps what is above 35.
    if (start < 35) gems.Add(35 - start, "test");
    const int32_t before = gems.amountRx().Value();
    Orders::ItemStorageWindow* window = OpenStorageWindow();
    ASSERT_NE(window, nullptr);
    TapNode(SlotView(*window, 5)->buyButton()->node());
    ASSERT_TRUE(StepUntil([this] { return IsOpen<Core::ConfirmationWindowData>(); })) << "the purchase asks first";
    StepFrames(20);
    auto* confirmation = InWindows<Core::ConfirmationWindow>("ConfirmationWindow");
    ASSERT_NE(confirmation, nullptr);
    EXPECT_EQ(confirmation->header()->text(), "Are you sure?");
    Shot("storage_purchase_question");
    // The button is found by its style because its label is the price, not a fixed word.
    auto* yes = confirmation->ButtonOf(Core::EConfirmationActionStyle::Positive);
    ASSERT_TRUE(yes && yes->button);
    EXPECT_EQ(yes->label->text(), "<sprite name=\"gem\"> 35");
    TapNode(yes->button->node());
    StepFrames(40);

    EXPECT_EQ(gems.amountRx().Value(), before - 35);
    EXPECT_EQ(storage().slots()[5]->stateRx().Value(), EStorageSlotState::Unlocked);
    // Slot states combine as flags: the slot on offer is still Locked and also NextToBuy, so
    // comparing it with Locked alone would fail.
    EXPECT_EQ(storage().slots()[6]->stateRx().Value(),
              static_cast<EStorageSlotState>(static_cast<int>(EStorageSlotState::Locked) | static_cast<int>(EStorageSlotState::NextToBuy)));
    EXPECT_TRUE(SlotView(*window, 5)->itemView()->activeSelf()) << "the bought slot opens in the window at once";
    EXPECT_EQ(SlotView(*window, 6)->priceView()->text(), "<sprite name=\"gem\"> 40") << "and the next one is on offer";
}

TEST_P(OnTheMergeScreenWithStorage, APurchaseWithoutEnoughGemsLeavesTheSlotOnOffer) {
    Rewards::ICurrencyStorage& gems = boot->container().Resolve<Rewards::ICurrencyService>()->gemsStorage();
    // Brings the balance to exactly 10 from either side: 50 gems lose 40, 4 gems gain 6. That is
    // below the price of 35 whatever a new game starts with.
    if (gems.amountRx().Value() > 10) {
        ASSERT_TRUE(gems.TrySpend(gems.amountRx().Value() - 10, "test"));
    }
    if (gems.amountRx().Value() < 10) gems.Add(10 - gems.amountRx().Value(), "test");
    ASSERT_EQ(gems.amountRx().Value(), 10);
    Orders::ItemStorageWindow* window = OpenStorageWindow();
    ASSERT_NE(window, nullptr);
    TapNode(SlotView(*window, 5)->buyButton()->node());
    ASSERT_TRUE(StepUntil([this] { return IsOpen<Core::ConfirmationWindowData>(); }));
    StepFrames(20);
    auto* confirmation = InWindows<Core::ConfirmationWindow>("ConfirmationWindow");
    ASSERT_NE(confirmation, nullptr);
    // The question can be confirmed even without enough gems; the refusal comes afterwards and
    // leaves both balance and slot as they were.
    TapNode(confirmation->ButtonOf(Core::EConfirmationActionStyle::Positive)->button->node());
    StepFrames(40);
    EXPECT_EQ(gems.amountRx().Value(), 10);
    EXPECT_EQ(storage().slots()[5]->stateRx().Value(),
              static_cast<EStorageSlotState>(static_cast<int>(EStorageSlotState::Locked) | static_cast<int>(EStorageSlotState::NextToBuy)));
    EXPECT_TRUE(SlotView(*window, 5)->buyButton()->node().activeSelf());
}

TEST_P(OnTheMergeScreenWithStorage, TheTowerButtonLeavesForTheTowerOnce) {
    // The screen may be gone within a few frames of the tap, so the button is held as a reference.
    platform::scene::Ref<platform::ui::Button> button(towerButton()->button());
    // Taken before the first tap, because the second tap must hit the same spot even when the
    // button no longer exists.
    const platform::Vector2 at = appscreens::CentreOf(button->node());
    std::vector<Core::Scenes::SceneContext> towerStates;
    auto scenes = boot->container().Resolve<Core::Scenes::ISceneService>();
    // Collects each state reported for the tower scene. The callback refers to the local list,
    // which is declared earlier and so outlives this handle.
    rx::Disposable watch = scenes->currentScene().Subscribe([&](const Core::Scenes::SceneContext& context) {
        if (context.sceneName == Core::Scenes::SceneName::TowerScene) towerStates.push_back(context);
    });
    backend.PressAt(at).NextFrame().Release().NextFrame();
    StepFrames(3);
    // Either outcome is fine: the button has gone with its screen, or it is still there but takes
    // no more taps.
    EXPECT_TRUE(!button || !button->interactable()) << "the first tap is the only one";
    const size_t afterFirst = towerStates.size();
    EXPECT_GT(afterFirst, 0u) << "the tower is on its way";
    backend.PressAt(at).NextFrame().Release().NextFrame();
    ASSERT_TRUE(StepUntil([this] {
        platform::scene::Scene* scene = engine.scenes().activeScene();
        return scene && scene->name() == "TowerScene";
    }));
    StepFrames(30);
    std::vector<Core::Scenes::SceneContext> once = towerStates;
    // std::unique removes only neighbouring equal entries: states A, B, B shrink to A, B and the
    // sizes differ, which is how a load started twice in a row would show.
    once.erase(std::unique(once.begin(), once.end()), once.end());
    EXPECT_EQ(once.size(), towerStates.size()) << "no state of the tower's load came twice";
}

INSTANTIATE_TEST_SUITE_P(Phones, OnTheMergeScreenWithStorage,
                         testing::Values(platform::Vector2{1080, 1920}, platform::Vector2{720, 1280}));

// Slots bought and items stored are there when the game starts again on the same device.
TEST(ItemStorageRestart, ABoughtSlotAndAStoredItemSurviveARestart) {
    // Declared outside the inner block, so the folder outlives the first app and the second one
    // finds its files.
    testsupport::TempDir device;
    {
        appscreens::MergeScreenApp first({720, 1280});
        first.size = {720, 1280};
        // Each app would otherwise use a temporary folder of its own. The path has to be set
        // before booting, when the data and configuration folders are derived from it. The
        // qualified name is needed because root() is also a method of the merge screen app.
        first.InProcessApp::root = device.path();
        first.BootToMergeScreen();
        // A fatal failure inside a helper ends only that helper, so the test has to stop itself
        // before using a screen that was not reached.
        if (testing::Test::HasFatalFailure()) return;
        first.boot->container().Resolve<Rewards::ICurrencyService>()->gemsStorage().Add(100, "test");
        auto storage = first.sceneContainer().Resolve<Orders::ItemStorageService>();
        // Buys through the service, without the confirmation window; the 100 gems added above
        // cover the price.
        ASSERT_TRUE(storage->TryBuySlot(5));
        Field::HexCell* cell = first.Place("JamItem2");
        ASSERT_NE(cell, nullptr);
        first.Drag(*cell, appscreens::CentreOf(*first.root()->FindChildRecursive("ItemStorageButton")->Find("Box")));
        first.StepFrames(30);
        ASSERT_TRUE(storage->slots()[0]->storedItemRx().Value().has_value());
        // The first run is ended and its app destroyed at the end of this block, so the two never
        // run at the same time on the same folder.
        first.EndRun();
    }
    appscreens::MergeScreenApp second({720, 1280});
    second.size = {720, 1280};
    second.InProcessApp::root = device.path();
    second.BootToMergeScreen();
    if (testing::Test::HasFatalFailure()) return;
    auto storage = second.sceneContainer().Resolve<Orders::ItemStorageService>();
    EXPECT_EQ(storage->slots()[5]->stateRx().Value(), EStorageSlotState::Unlocked);
    ASSERT_TRUE(storage->slots()[0]->storedItemRx().Value().has_value());
    // The second app builds its own item objects from the save, so the stored item is recognised
    // by its id.
    EXPECT_EQ(storage->slots()[0]->storedItemRx().Value()->descriptor.id, "JamItem2");
    second.EndRun();
}

} // namespace
