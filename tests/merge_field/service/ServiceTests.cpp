/*
 * Exercises the field service outside the drop table: saving and reloading, pending rewards,
 * highlight and collect requests, selection and the developer history. The save tests call Make
 * twice, once to obtain a record and once to load it, in two cases after editing the record by
 * hand. The others subscribe to a stream, act through the service and then compare the events with
 * the board.
 */
#include "ServiceFixture.h"

#include "core/audio/AudioPaths.h"
#include "core/time/ServerTime.h"
#include "platform/core/Clock.h"

using namespace servicetest;

TEST_F(ServiceTest, SaveAndReloadGivesBackEveryItemWithItsState) {
    // The bubble's time left is read from the game clock: held still, the
    // reload must give back exactly what was saved, however slow the run.
    platform::ManualClock clock(platform::UtcTime{} + std::chrono::hours(24 * 365 * 50));
    Core::ServerTime::SetClocks(&clock, &clock);
    // Resets the clocks even when an assertion leaves the test early. Declared after the clock, it
    // is destroyed first, so the global time never points at a clock that is gone.
    struct Restore {
        ~Restore() { Core::ServerTime::ResetForTests(); }
    } restore;
    Make(3, 2, OpenLayout(3, 2, {{{2, 1}, LayoutRow(2, 1, "Blocked_1")}}));
    Put(0, 0, "Leaf2");
    // Gives the save a bubble with time left, next to a plain item and a generator on a blocked
    // cell.
    Put(1, 0, "Berry1")->CreateBubble(12);
    Put(2, 1, "Basket");
    const auto before = Snapshot(*field->state);
    auto record = field->state->GetSave();
    // The record is dereferenced by the second Make, so the test has to stop here if there is
    // none.
    ASSERT_TRUE(record);
    // The first service lets go before the second one is built over the same broker and fakes.
    service->Dispose();

    Make(3, 2, OpenLayout(3, 2, {{{2, 1}, LayoutRow(2, 1, "Blocked_1")}}), record);
    EXPECT_EQ(Snapshot(*field->state), before);
    EXPECT_TRUE(Cell(1, 0).itemReactive()->isBubbled());
    auto* generator = dynamic_cast<GeneratorFieldItem*>(Cell(2, 1).itemReactive().get());
    ASSERT_NE(generator, nullptr);
    EXPECT_TRUE(generator->isSleepingRx().Value()); // on a blocked cell
    EXPECT_TRUE(service->isInitialised().Value());
}

TEST_F(ServiceTest, ARemovedCellRestoresNoItem) {
    Make(2, 1, OpenLayout(2, 1));
    Put(0, 0, "Leaf1");
    auto record = *field->state->GetSave();
    // The first cell held Leaf1 when saved; only its state is changed, so the record now has an
    // item on a removed cell.
    record.cells[0]->state = static_cast<int32_t>(ECellState::Removed);
    Make(2, 1, OpenLayout(2, 1), record);
    HexCell* removed = field->state->At(0, 0);
    // Either form of removal will do: no cell at all, or a cell with nothing on it.
    EXPECT_TRUE(!removed || removed->isEmpty());
    EXPECT_EQ(IdAt(1, 0), ""); // not moved to another cell either
    // The item isn't kept as a reward either; it goes away with its cell.
    EXPECT_TRUE(pending->rewards.empty());
}

// An item whose cell is gone would normally need a free cell, and here both existing ones are
// taken. It must end up among the pending rewards and not be lost.
TEST_F(ServiceTest, SavedItemWithoutItsCellOnAFullBoardWaitsAsPendingReward) {
    // The record still holds an item on a cell the grid no longer has.
    const std::string layout = "[" + LayoutRow(0, 0, "Open", "Leaf1") + "," + LayoutRow(1, 0, "Open", "Leaf2") + "]";
    Make(3, 1, layout);
    auto record = *field->state->GetSave();
    // The record has one slot per grid position, 3 x 1, although the layout names only two cells.
    // The third slot is free to carry the stray item.
    ASSERT_EQ(record.cells.size(), 3u);
    MergeFieldCellSaveData missing;
    missing.offset = {9, 9}; // a cell of an older, larger field
    missing.state = static_cast<int32_t>(ECellState::Open);
    missing.itemState = FieldItemState{.itemId = "Berry2"};
    record.cells[2] = missing;

    EXPECT_NO_THROW(Make(3, 1, layout, record));
    EXPECT_EQ(IdAt(0, 0), "Leaf1");
    EXPECT_EQ(IdAt(1, 0), "Leaf2");
    ASSERT_EQ(pending->rewards.size(), 1u);
    EXPECT_EQ(pending->rewards[0].id, "Berry2");
}

TEST_F(ServiceTest, PendingRewardPlacement) {
    Make(2, 1, OpenLayout(2, 1));
    std::vector<PendingItemPlacement> placed;
    auto sub = service->streams().itemPlaceFromPendingRewardRx.Subscribe([&](const PendingItemPlacement& p) { placed.push_back(p); });

    // The reward takes the first free cell, (0,0), and the flavour string reaches the stream
    // unchanged.
    EXPECT_EQ(service->TryPlacePendingRewardItem("Leaf1", {1, 2, 0}, std::string("lucky1")), EActionStatus::Success);
    ASSERT_EQ(placed.size(), 1u);
    EXPECT_EQ(placed[0].cell, &Cell(0, 0));
    EXPECT_EQ(placed[0].flightFlavor, std::optional<std::string>("lucky1"));
    EXPECT_EQ(sound->played, std::vector<std::string>{Core::Audio::AudioPaths::MergeGroup::RewardFlyingClip_2});

    // Fills the last free cell, so the next attempt must report NoSpace without an event or a
    // sound: both counts stay at 1.
    Put(1, 0, "Leaf2");
    EXPECT_EQ(service->TryPlacePendingRewardItem("Leaf1", {}, std::nullopt), EActionStatus::NoSpace);
    EXPECT_EQ(placed.size(), 1u);
    EXPECT_EQ(sound->played.size(), 1u);
}

TEST_F(ServiceTest, HighlightAndCollectRequests) {
    Make(3, 1, OpenLayout(3, 1));
    std::vector<ItemHighlightRequest> highlights;
    std::vector<ItemCollectRequest> collects;
    auto a = service->streams().itemHighlightRequestedRx.Subscribe([&](const ItemHighlightRequest& r) { highlights.push_back(r); });
    auto b = service->streams().itemCollectRequestedRx.Subscribe([&](const ItemCollectRequest& r) { collects.push_back(r); });
    // Empty and blank ids are dropped before the stream, so three calls give one request.
    service->HighlightItems("", true);
    service->HighlightItems("  ", true);
    service->HighlightItems("Leaf1", true);
    EXPECT_EQ(highlights, (std::vector<ItemHighlightRequest>{{"Leaf1", true}}));

    auto mergedAway = Put(0, 0, "Leaf1");
    auto leaves = Put(1, 0, "Leaf2");
    Put(2, 0, "Leaf1");
    int completions = 0;
    // Collecting only sends out a request. The item stays on its cell until the test calls
    // onArrived, which leaves time for the board to change in between.
    service->CollectItem(mergedAway, {}, [&] { ++completions; });
    service->CollectItem(leaves, {}, [&] { ++completions; });
    // Leaf1 from (2,0) merges into (0,0) and becomes Leaf2, so the first item in flight no longer
    // exists on the board.
    Drag(2, 0, &Cell(0, 0)); // merged away while flying
    // The late arrival must not remove the Leaf2 now standing on the cell, yet its completion
    // still has to run. The second arrival is the ordinary case and empties (1,0).
    collects[0].onArrived();
    collects[1].onArrived();
    EXPECT_EQ(IdAt(0, 0), "Leaf2");
    EXPECT_EQ(IdAt(1, 0), "");
    EXPECT_EQ(completions, 2);
}

TEST_F(ServiceTest, AnyItemLandingEndsTheUndoOfferAndLeavingTheFocusDeselects) {
    Make(3, 1, OpenLayout(3, 1));
    auto item = Put(0, 0, "Leaf1");
    service->SelectItem(item, true);
    EXPECT_EQ(field->state->focusedItemRx().Value(), item);
    // Both offers are set by hand, so the test needs no real sale or removal to see them cleared.
    field->state->soldItem().SetValue(item);
    field->state->removedItem().SetValue(item);

    Drag(0, 0, &Cell(1, 0)); // the focused item leaves (0,0) and lands on (1,0)
    EXPECT_EQ(field->state->focusedItemRx().Value(), nullptr);
    EXPECT_EQ(field->state->selectedItemRx().Value(), nullptr);
    EXPECT_EQ(field->state->soldItemRx().Value(), nullptr);
    EXPECT_EQ(field->state->removedItemRx().Value(), nullptr);

    // A refused drop flies the item back to its own cell: nothing lands, nothing clears.
    field->state->soldItem().SetValue(item);
    // Dropping an item on the cell it came from is refused, so the sold item set just above must
    // survive.
    Drag(1, 0, &Cell(1, 0));
    EXPECT_EQ(field->state->soldItemRx().Value(), item);
}

#ifdef FENNWICK_DEV_TOOLS
TEST_F(ServiceTest, DeveloperHistoryRecordsDropsAndTapSelectionsButNotMergeSelections) {
    Make(3, 1, OpenLayout(3, 1));
    auto a = Put(0, 0, "Leaf1");
    Put(1, 0, "Leaf1");
    service->SelectItem(a, true);
    service->SelectItem(a, true); // already selected: nothing
    Drag(0, 0, &Cell(1, 0));      // merge, then an unrecorded select of the result
    // Two steps: the first selection and the drop. The repeated selection and the one made by the
    // merge itself add nothing.
    EXPECT_EQ(service->commandDevHistory().historyCount(), 2u);
    // The developer history is separate; none of this reaches the ordinary one.
    EXPECT_EQ(service->commandHistory().historyCount(), 0u);

    // A single undo takes back the whole merge and gives both Leaf1 items their cells again.
    ASSERT_TRUE(service->UndoDev());
    EXPECT_EQ(IdAt(0, 0), "Leaf1");
    EXPECT_EQ(IdAt(1, 0), "Leaf1");
    ASSERT_TRUE(service->RedoDev());
    EXPECT_EQ(IdAt(1, 0), "Leaf2");
    // Only one step was undone, so after one redo there is nothing left to repeat.
    EXPECT_FALSE(service->RedoDev());
}
#endif
