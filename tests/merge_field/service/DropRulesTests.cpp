/*
 * Drops a held item on the board and checks both what the cells hold afterwards and which streams
 * the service fired. The first test walks a table of drop targets; the others follow what a merge
 * sets off, such as opened cells, sounds, bubbled copies and bonus items, and then the drops on
 * pot cells. Streams is built after Make and before the drop, because Make creates a new service
 * and events are counted from the moment of subscribing.
 */
#include "ServiceFixture.h"

#include "merge_field/commands/MergeFieldCellUnlockAnalyticMessage.h"

using namespace servicetest;

namespace {

enum class Outcome { Merge, Swap, Return };

// Counts the events of one service. The handlers capture `this`, so the object must stay where it
// was built and must not be copied or moved.
struct Streams {
    int merged = 0, swapped = 0, returned = 0;
    std::vector<ItemProducedData> produced;
    rx::CompositeDisposable subscriptions;
    explicit Streams(const MergeFieldService& service) {
        service.streams().cellItemsMergedRx.Subscribe([this](const CellPair&) { ++merged; }).AddTo(subscriptions);
        service.streams().cellItemsSwappedRx.Subscribe([this](const CellPair&) { ++swapped; }).AddTo(subscriptions);
        service.streams().cellItemReturnedRx.Subscribe([this](HexCell*) { ++returned; }).AddTo(subscriptions);
        service.streams().itemsProducedCommandRx.Subscribe([this](const ItemProducedData& d) { produced.push_back(d); })
            .AddTo(subscriptions);
    }
    // Return is also the answer when nothing fired at all, so a caller has to check separately
    // that exactly one event arrived.
    Outcome outcome() const { return merged ? Outcome::Merge : swapped ? Outcome::Swap : Outcome::Return; }
};

// Row 0: Open, Open, SemiBlocked, Blocked; row 1 Open.
std::string DropLayout() {
    // Only the two listed cells differ from the open layout; the map key is column, then row.
    return OpenLayout(4, 2, {{{2, 0}, LayoutRow(2, 0, "SemiBlocked")}, {{3, 0}, LayoutRow(3, 0, "Blocked_1")}});
}

} // namespace

// Each row gets a new field, since a drop changes the board and would spoil the next case.
TEST_F(ServiceTest, DropOnACellMergesSwapsOrSendsBack) {
    struct Case {
        const char* name;
        const char* sourceItem;
        int targetColumn;  // -1: no target; 0: the source itself
        const char* targetItem;
        bool bubbledTarget;
        Outcome expected;
    };
    // Merging needs equal items, a next tier and no bubble. Leaf4 on Leaf4 is equal but has no
    // fifth tier, so on an open cell it swaps like two different items. A semi-blocked cell takes
    // nothing but a merge, and a blocked one refuses even an equal item.
    const Case cases[] = {
        {"equal items on open", "Leaf1", 1, "Leaf1", false, Outcome::Merge},
        {"empty open cell", "Leaf1", 1, "", false, Outcome::Swap},
        {"other item on open", "Leaf1", 1, "Berry1", false, Outcome::Swap},
        {"equal item on semi-blocked", "Leaf1", 2, "Leaf1", false, Outcome::Merge},
        {"empty semi-blocked", "Leaf1", 2, "", false, Outcome::Return},
        {"other item on semi-blocked", "Leaf1", 2, "Berry1", false, Outcome::Return},
        {"equal item on blocked", "Leaf1", 3, "Leaf1", false, Outcome::Return},
        {"chain top on chain top", "Leaf4", 1, "Leaf4", false, Outcome::Swap},
        {"equal but bubbled", "Leaf1", 1, "Leaf1", true, Outcome::Swap},
        {"on itself", "Leaf1", 0, "", false, Outcome::Return},
        {"nowhere", "Leaf1", -1, "", false, Outcome::Return},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Make(4, 2, DropLayout());
        Streams streams(*service);
        Put(0, 0, c.sourceItem);
        // An empty string means the target cell stays empty.
        if (*c.targetItem) {
            auto target = Put(c.targetColumn, 0, c.targetItem);
            if (c.bubbledTarget) target->CreateBubble(30);
        }
        // Taken after the items are placed and before the drop, so a refused drop can be compared
        // with it cell by cell.
        const auto before = Snapshot(*field->state);
        HexCell* target = c.targetColumn < 0 ? nullptr : &Cell(c.targetColumn, 0);
        Drag(0, 0, target);

        EXPECT_EQ(streams.outcome(), c.expected);
        // Rules out a silent drop, which outcome() would report as Return, and a drop that fires
        // two streams.
        EXPECT_EQ(streams.merged + streams.swapped + streams.returned, 1);
        switch (c.expected) {
        case Outcome::Merge:
            // Every merging row uses Leaf1, which is why the result can be written as Leaf2. The
            // selection must also move to the new item.
            EXPECT_EQ(IdAt(0, 0), "");
            EXPECT_EQ(IdAt(c.targetColumn, 0), std::string("Leaf2"));
            EXPECT_EQ(field->state->selectedItemRx().Value(), Cell(c.targetColumn, 0).itemReactive());
            break;
        case Outcome::Swap:
            // Covers the move to an empty cell too: the target item is then "", which is also what
            // IdAt gives for the emptied source.
            EXPECT_EQ(IdAt(0, 0), std::string(c.targetItem));
            EXPECT_EQ(IdAt(c.targetColumn, 0), std::string(c.sourceItem));
            // An item keeps its own copy of its coordinates, which has to follow it to the new
            // cell.
            EXPECT_EQ(Cell(c.targetColumn, 0).itemReactive()->coordinates, Cell(c.targetColumn, 0).coordinates());
            break;
        case Outcome::Return:
            EXPECT_EQ(Snapshot(*field->state), before);
#ifdef FENNWICK_DEV_TOOLS
            // A refused drop must not leave a step behind that undo would then have to go through.
            EXPECT_EQ(service->commandDevHistory().historyCount(), 0u);
#endif
            break;
        }
        service->Dispose();
    }
}

// One merge changes cells in three different ways, depending on what each neighbour holds and
// whether a level keeps it blocked. Undo must then bring back the items and the cell states in a
// single step.
TEST_F(ServiceTest, MergeIntoSemiBlockedOpensItAndBlockedNeighboursAndUndoPutsAllBack) {
    // Column 1 semi-blocked at the centre, its neighbours blocked: one with an item, one level-blocked.
    Make(3, 3, OpenLayout(3, 3, {{{1, 1}, LayoutRow(1, 1, "SemiBlocked")},
                                 {{1, 0}, LayoutRow(1, 0, "Blocked_1", "Berry1")},
                                 {{1, 2}, LayoutRow(1, 2, "Blocked_1")},
                                 {{2, 1}, LayoutRow(2, 1, "Blocked_1", "", 9)}}));
    Streams streams(*service);
    std::vector<int32_t> unlocked;
    auto sub = broker.Receive<MergeFieldCellUnlockAnalyticMessage>().Subscribe(
        [&](const MergeFieldCellUnlockAnalyticMessage& m) { unlocked.push_back(m.cellIndex); });
    Put(0, 1, "Leaf1");
    Put(1, 1, "Leaf1");
    const auto before = Snapshot(*field->state);

    Drag(0, 1, &Cell(1, 1));

    EXPECT_EQ(Cell(1, 1).stateReactive(), ECellState::Open);
    EXPECT_EQ(Cell(1, 0).stateReactive(), ECellState::SemiBlocked); // holds an item
    EXPECT_EQ(Cell(1, 2).stateReactive(), ECellState::Open);        // empty
    EXPECT_EQ(Cell(2, 1).stateReactive(), ECellState::Blocked);     // level-blocked: untouched
    // Only the merge cell is reported, although the empty neighbour at (1,2) opened as well.
    EXPECT_EQ(unlocked, std::vector<int32_t>{Cell(1, 1).index()});
    // One sound for the whole merge, however many cells it changed.
    EXPECT_EQ(sound->played.size(), 1u);

    // This copy of the shared pointer keeps the merged item alive after undo takes it off the
    // board, so its order marks can still be tested.
    auto merged = Cell(1, 1).itemReactive();
    int orderMarks = 0;
    // Subscribing delivers the current value at once, so the count is already 1 before the undo.
    auto marks = merged->stateRx().AsObservable().Subscribe([&](Orders::EIngredientMatchState) { ++orderMarks; });
#ifdef FENNWICK_DEV_TOOLS
    ASSERT_TRUE(service->UndoDev());
    EXPECT_EQ(Snapshot(*field->state), before);
    // The merged item was disposed: nothing follows its order marks any more.
    merged->stateRx().SetValue(Orders::EIngredientMatchState::Matched);
    EXPECT_EQ(orderMarks, 1); // only the current value on subscribing
#endif
}

TEST_F(ServiceTest, MergeThatOpensNothingPlaysNoSound) {
    Make(3, 1, OpenLayout(3, 1));
    Put(0, 0, "Leaf1");
    Put(1, 0, "Leaf1");
    Drag(0, 0, &Cell(1, 0));
    EXPECT_EQ(IdAt(1, 0), "Leaf2");
    EXPECT_TRUE(sound->played.empty());
}

// A copy appears from day 3 on: a chance of 100 gives none on days 1 and 2. Chances of 100 and 0
// leave nothing to luck, so the cases don't depend on the seed.
TEST_F(ServiceTest, BubbledCopyFollowsTheDayAndTheResultsChance) {
    struct Case { int32_t day; int32_t chance; bool copy; };
    for (const Case c : {Case{1, 100, false}, Case{2, 100, false}, Case{3, 100, true}, Case{3, 0, false}}) {
        SCOPED_TRACE(testing::Message() << "day " << c.day << " chance " << c.chance);
        day = c.day;
        Make(4, 1, OpenLayout(4, 1));
        // Set on Leaf2, the result of the merge, and not on the Leaf1 items that go into it. It
        // must follow Make, which builds a new config.
        SetBubbleChance("Leaf2", c.chance);
        Streams streams(*service);
        Put(0, 0, "Leaf1");
        Put(1, 0, "Leaf1");
        Drag(0, 0, &Cell(1, 0));
        // Asserted and not just expected, because the lines below read the first element.
        ASSERT_EQ(streams.produced.size(), c.copy ? 1u : 0u);
        if (c.copy) {
            HexCell* copyCell = streams.produced[0].occupiedCell;
            // The copy starts from the cell where the merge happened, and lands on another one.
            EXPECT_EQ(streams.produced[0].source, Cell(1, 0).coordinates());
            EXPECT_EQ(copyCell->itemReactive()->descriptor().id, "Leaf2");
            EXPECT_TRUE(copyCell->itemReactive()->isBubbled());
            EXPECT_EQ(copyCell->itemReactive()->bubbleState()->durationSec(), field->config->bubbleExpireTimeSec);
        }
        service->Dispose();
    }
}

// Two bonus sets are registered and all their chances are 100, yet a single item comes out:
// Berry1, the first entry of the set registered first.
TEST_F(ServiceTest, AtMostOneBonusItemAndNoneWhenACopyWasRolledWithoutRoom) {
    Make(4, 1, OpenLayout(4, 1));
    field->config->RegisterMergeBonusItem("craze", {{"Berry1", 100}, {"Berry2", 100}});
    field->config->RegisterMergeBonusItem("event", {{"Coin1", 100}});
    Streams streams(*service);
    Put(0, 0, "Leaf1");
    Put(1, 0, "Leaf1");
    Drag(0, 0, &Cell(1, 0));
    ASSERT_EQ(streams.produced.size(), 1u);
    EXPECT_EQ(streams.produced[0].occupiedCell->itemReactive()->descriptor().id, "Berry1");

    // Board full after the merge (the emptied source is semi-blocked): the copy is rolled, finds
    // no room, and still stops the bonus roll.
    Make(2, 1, OpenLayout(2, 1, {{{0, 0}, LayoutRow(0, 0, "SemiBlocked")}}));
    field->config->RegisterMergeBonusItem("craze", {{"Berry1", 100}});
    SetBubbleChance("Leaf2", 100);
    Streams full(*service);
    Put(0, 0, "Leaf1");
    Put(1, 0, "Leaf1");
    Drag(0, 0, &Cell(1, 0));
    // The bonus has a chance of 100 and would have shown up here if it had been rolled.
    EXPECT_TRUE(full.produced.empty());
    EXPECT_EQ(IdAt(0, 0), "");
}

// One continuous story on a single board: each step relies on the items the earlier ones left.
// Columns 0 and 1 are open, columns 2 and 3 are pot cells.
TEST_F(ServiceTest, PotTableDrops) {
    const auto layout = OpenLayout(4, 1, {{{2, 0}, LayoutRow(2, 0, "Special")}, {{3, 0}, LayoutRow(3, 0, "Special")}});
    Make(4, 1, layout);
    Streams streams(*service);
    Put(0, 0, "Leaf1");
    field->state->capturedItem().SetValue(Cell(0, 0).itemReactive());
    // The call takes no target; the item goes to the first free pot cell, here (2,0).
    EXPECT_TRUE(service->MoveCapturedItemToSpecialCell());
    EXPECT_EQ(IdAt(2, 0), "Leaf1");

    // From a pot cell without a prepared order: back to its cell, but no "full" refusal.
    field->state->capturedItem().SetValue(Cell(2, 0).itemReactive());
    EXPECT_TRUE(service->MoveCapturedItemToSpecialCell());
    EXPECT_EQ(streams.returned, 1);

    int craftTriggers = 0;
    auto sub = service->streams().cellItemReturnedWithStartCraftTriggerRx.Subscribe([&](HexCell*) { ++craftTriggers; });
    // Order id 0 counts as a prepared order; the fixture's default of -1 means none.
    preparedOrder = 0;
    EXPECT_TRUE(service->MoveCapturedItemToSpecialCell());
    // The craft trigger replaces the plain return event. The returned count stays at 1 here, which
    // is why the refusal below brings it to 2 and not 3.
    EXPECT_EQ(craftTriggers, 1);

    // With Leaf1 still at (2,0), this fills the last pot cell, so Berry2 has nowhere to go and the
    // call gives false.
    Put(3, 0, "Berry1");
    Put(1, 0, "Berry2");
    field->state->capturedItem().SetValue(Cell(1, 0).itemReactive());
    EXPECT_FALSE(service->MoveCapturedItemToSpecialCell());
    EXPECT_EQ(streams.returned, 2);

    std::vector<std::vector<HexCell*>> moved;
    auto potSub = service->streams().cellItemsMovedToPotRx.Subscribe([&](const std::vector<HexCell*>& c) { moved.push_back(c); });
    service->MoveItemsToPot();
    service->MoveItemsToPot();
    ASSERT_EQ(moved.size(), 2u);
    // Lists the filled pot cells in column order. Berry2 on the open cell (1,0) isn't among them.
    EXPECT_EQ(moved[0], (std::vector<HexCell*>{&Cell(2, 0), &Cell(3, 0)}));
    // The second call still emits, but with an empty list, since the first one already took the
    // items.
    EXPECT_TRUE(moved[1].empty());
}
