/*
 * Runs field commands against a field state, a coin balance and a small fake item storage, and
 * checks that a command history can take them back exactly. The fixture's helpers build commands
 * over that shared state; a test adds a command to the history, executes it, then undoes it and
 * compares cells, coins and slots. Fixed scenarios cover refused undos, recreated items, redo,
 * bounded capacity and slot order, and a random run at the end mixes the command kinds and
 * compares whole boards by value.
 */
#include "../service/ServiceFixture.h"

#include "merge_field/commands/FieldCommandHistory.h"
#include "merge_field/commands/MergeCellItemsCommand.h"
#include "merge_field/commands/MillItemCommand.h"
#include "merge_field/commands/MoveItemToItemStorageCommand.h"
#include "merge_field/commands/ReleaseItemFromItemStorageCommand.h"
#include "merge_field/commands/RemoveItemCommand.h"
#include "merge_field/commands/SellItemCommand.h"
#include "merge_field/commands/SwapCellItemsCommand.h"
#include "merge_field/boosters/IFieldItemStorage.h"
#include "merge_field/model/GeneratorFieldItem.h"
#include "platform/core/Random.h"

#include <array>
#include <optional>
#include <vector>

using namespace servicetest;

namespace {

// Bought slots filled first-free-first, as the item storage does; a release
// empties its slot before it is published.
class FakeStorage final : public IFieldItemStorage {
public:
    static constexpr int32_t kSlots = 3;
    const std::vector<std::shared_ptr<Orders::IItemStorageSlotData>>& slots() const override { return _slots; }
    rx::Observable<Orders::StoredItemData> onItemReleaseFromStorageRx() const override { return _released.AsObservable(); }
    EActionStatus GetStoreStatus(const FieldItem& item) const override {
        if (item.isBubbled()) return EActionStatus::CantStoreBubble;
        return FreeSlot() >= 0 ? EActionStatus::Success : EActionStatus::StorageFull;
    }
    // Takes the preferred slot only when it is in range and empty, otherwise the first free one.
    // With slot 0 filled, a preference of 0 or of -1 leads to slot 1 if that is free. When the
    // storage is full it returns -1 and stores nothing.
    int32_t StoreItem(const FieldItem& item, int32_t preferredSlot) override {
        const bool preferredIsFree = preferredSlot >= 0 && preferredSlot < kSlots && !stored[preferredSlot];
        const int32_t slot = preferredIsFree ? preferredSlot : FreeSlot();
        if (slot >= 0) stored[slot] = Orders::StoredItemData{item.descriptor(), *FieldItemExtension::ToState(&item)};
        return slot;
    }
    void RemoveItem(int32_t slotIndex) override { stored[slotIndex].reset(); }
    // The slot must be filled, since the optional is dereferenced unchecked. The record is copied
    // out before the reset, and its slotIndex is written here because StoreItem() does not set it;
    // an undo needs that index to find the slot again.
    Orders::StoredItemData Release(int32_t slotIndex) {
        auto record = *stored[slotIndex];
        record.slotIndex = slotIndex;
        stored[slotIndex].reset();
        return record;
    }
    int32_t FreeSlot() const {
        for (int32_t i = 0; i < kSlots; ++i)
            if (!stored[i]) return i;
        return -1;
    }
    std::vector<int32_t> FilledSlots() const {
        std::vector<int32_t> filled;
        for (int32_t i = 0; i < kSlots; ++i)
            if (stored[i]) filled.push_back(i);
        return filled;
    }
    std::array<std::optional<Orders::StoredItemData>, kSlots> stored;

private:
    std::vector<std::shared_ptr<Orders::IItemStorageSlotData>> _slots;
    rx::Subject<Orders::StoredItemData> _released;
};

class CommandsTest : public ServiceTest {
protected:
    std::shared_ptr<SellItemCommand> Sell(HexCell& cell) {
        return std::make_shared<SellItemCommand>(*field->config, currencies->coins, *field->state, cell);
    }
    std::shared_ptr<RemoveItemCommand> Remove(HexCell& cell) {
        return std::make_shared<RemoveItemCommand>(*creator, *field->state, cell);
    }
    // The command is given no cell, so the item travels through the state's captured item, which
    // has to be set first. That value is shared: the next call overwrites it, and the tests
    // execute each store before they build another.
    std::shared_ptr<MoveItemToItemStorageCommand> Store(HexCell& cell) {
        field->state->capturedItem().SetValue(cell.itemReactive());
        return std::make_shared<MoveItemToItemStorageCommand>(storage, *field->state);
    }
    // The storage lets the slot go; the command restores its saved item into the first empty cell.
    std::shared_ptr<ReleaseItemFromItemStorageCommand> Release(int32_t slot) {
        // The slot is emptied here, while the command is being built, not in Execute(). A caller
        // that wants the board from before the release has to take it before calling this helper.
        const Orders::StoredItemData released = storage.Release(slot);
        // Holds its own copy of the saved state and looks for an empty cell only when it is
        // called, so the target depends on the field at that moment. It returns null when the
        // field is full or the item cannot be restored.
        auto place = [this, state = released.state]() -> HexCell* {
            HexCell* cell = field->state->TryGetFirstEmptyCell();
            return cell && SavedItemRestorer::Restore(*creator, *cell, state) ? cell : nullptr;
        };
        return std::make_shared<ReleaseItemFromItemStorageCommand>(storage, std::move(place), released.slotIndex);
    }
    FieldCommandHistory history;
    FakeStorage storage;
};

// The field, the coins and the storage as compared by value.
struct Board {
    std::vector<CellSnapshot> cells;
    int32_t coins;
    std::array<std::optional<Orders::StoredItemData>, FakeStorage::kSlots> stored;
    bool operator==(const Board&) const = default;
};

} // namespace

TEST_F(CommandsTest, UndoingASaleIsRefusedOnceItsCoinsAreSpent) {
    Make(2, 1, OpenLayout(2, 1));
    auto item = Put(0, 0, "Leaf3"); // sells for 3 from tier 1
    auto sale = Sell(Cell(0, 0));
    history.Add(sale);
    sale->Execute();
    ASSERT_EQ(currencies->coins.promisedAmount(), 3);
    ASSERT_TRUE(currencies->coins.TrySpend(2, "Shop"));

    // Of the 3 coins from the sale 1 is left, so taking 3 back is impossible. The refusal must
    // leave the cell, the balance and the history entry as they were.
    EXPECT_FALSE(history.Undo());
    EXPECT_EQ(IdAt(0, 0), "");
    EXPECT_EQ(currencies->coins.promisedAmount(), 1);
    EXPECT_EQ(history.historyCount(), 1u); // still offered once the coins are back

    // 1 + 5 makes 6 coins, enough for the undo to take its 3 and leave 3. The very same item
    // object returns to the cell, not a copy.
    currencies->coins.Add(5, "Gift");
    EXPECT_TRUE(history.Undo());
    EXPECT_EQ(Cell(0, 0).itemReactive(), item);
    EXPECT_EQ(currencies->coins.promisedAmount(), 3);
    EXPECT_EQ(field->state->soldItemRx().Value(), nullptr);
}

TEST_F(CommandsTest, UndoingADeleteRestoresTheItemAsItWasDeleted) {
    Make(2, 1, OpenLayout(2, 1));
    auto generator = std::dynamic_pointer_cast<GeneratorFieldItem>(Put(0, 0, "Basket"));
    ASSERT_NE(generator, nullptr);
    FieldItemState used = *FieldItemExtension::ToState(generator.get());
    used.charges = 1;
    used.totalUsedCharges = 3;
    generator->SetupFromItemState(used);
    generator->tag = "story_item";
    auto bubbled = Put(1, 0, "Berry1");
    bubbled->CreateBubble(40);
    const auto before = Snapshot(*field->state);

    auto removeGenerator = Remove(Cell(0, 0));
    auto removeBubbled = Remove(Cell(1, 0));
    for (auto& command : {removeGenerator, removeBubbled}) {
        history.Add(command);
        command->Execute();
    }
    EXPECT_EQ(field->state->removedItemRx().Value(), bubbled);
    ASSERT_TRUE(history.Undo());
    ASSERT_TRUE(history.Undo());

    // Equality here is by saved state, not by object: the undo builds a new generator, so pointers
    // held from before the delete do not refer to the item now in the cell.
    EXPECT_EQ(Snapshot(*field->state), before);
    auto restored = std::dynamic_pointer_cast<GeneratorFieldItem>(Cell(0, 0).itemReactive());
    ASSERT_NE(restored, nullptr);
    EXPECT_NE(restored, generator);
    EXPECT_EQ(restored->charges(), 1);
    EXPECT_EQ(restored->tag, std::optional<std::string>("story_item"));
    EXPECT_TRUE(Cell(1, 0).itemReactive()->isBubbled());
}

TEST_F(CommandsTest, UndoingADeleteIntoAnOccupiedCellChangesNothing) {
    Make(1, 1, OpenLayout(1, 1));
    Put(0, 0, "Leaf1");
    auto remove = Remove(Cell(0, 0));
    history.Add(remove);
    remove->Execute();
    // The field has a single cell, so the undo has nowhere else to go and must refuse instead of
    // replacing Berry2.
    Put(0, 0, "Berry2");
    EXPECT_FALSE(history.Undo());
    EXPECT_EQ(IdAt(0, 0), "Berry2");
}

TEST_F(CommandsTest, AddingAfterAnUndoClearsOnlyThatHistorysRedo) {
    Make(3, 1, OpenLayout(3, 1));
    Put(0, 0, "Leaf1");
    FieldCommandHistory other;
    auto first = std::make_shared<SwapCellItemsCommand>(Cell(0, 0), Cell(1, 0));
    history.Add(first);
    other.Add(first);
    first->Execute();
    ASSERT_TRUE(history.Undo());
    EXPECT_EQ(IdAt(0, 0), "Leaf1");
    EXPECT_EQ(Cell(0, 0).itemReactive()->coordinates, Cell(0, 0).coordinates());
    EXPECT_EQ(IdAt(1, 0), "");
    // This command is never executed: Add() alone is what drops the undone commands.
    history.Add(std::make_shared<SwapCellItemsCommand>(Cell(0, 0), Cell(2, 0)));
    EXPECT_EQ(history.revertedHistoryCount(), 0u);
    EXPECT_FALSE(history.Redo());
    EXPECT_EQ(other.historyCount(), 1u);
    EXPECT_FALSE(FieldCommandHistory().Undo());
}

// A bounded history forgets its oldest commands: undo walks back the newest
// ones it kept, in order, and then stops with the older moves still done.
TEST_F(CommandsTest, ABoundedHistoryKeepsOnlyItsNewestCommands) {
    Make(4, 1, OpenLayout(4, 1));
    Put(0, 0, "Leaf1");
    FieldCommandHistory bounded(2);
    // Carries the leaf from cell 0 to cell 3 by swapping with the empty neighbour. The third Add()
    // exceeds the capacity of 2 and drops the move from 0 to 1, leaving 1 to 2 and 2 to 3.
    for (int to = 1; to < 4; ++to) {
        auto move = std::make_shared<SwapCellItemsCommand>(Cell(to - 1, 0), Cell(to, 0));
        bounded.Add(move);
        move->Execute();
    }
    ASSERT_EQ(IdAt(3, 0), "Leaf1");
    EXPECT_EQ(bounded.historyCount(), 2u);
    EXPECT_EQ(bounded.capacity(), 2u);
    EXPECT_TRUE(bounded.Undo());
    EXPECT_EQ(IdAt(2, 0), "Leaf1");
    EXPECT_TRUE(bounded.Undo());
    EXPECT_EQ(IdAt(1, 0), "Leaf1");
    EXPECT_FALSE(bounded.Undo()) << "the first move was forgotten";
    EXPECT_EQ(IdAt(1, 0), "Leaf1");
    EXPECT_TRUE(bounded.Redo());
    EXPECT_EQ(IdAt(2, 0), "Leaf1");
}

// Three items stored, the first and the last released: each undo must hand the
// item back to the slot it came from, or a store's undo empties another item's
// slot and an item ends up both on the field and in the storage.
TEST_F(CommandsTest, UndoingReleasesPutsEachItemBackInItsOwnSlot) {
    Make(4, 1, OpenLayout(4, 1));
    Put(0, 0, "Leaf1");
    Put(1, 0, "Berry1");
    Put(2, 0, "Leaf3");
    const auto run = [&](std::shared_ptr<IFieldCommand> command) {
        history.Add(command);
        command->Execute();
    };
    run(Store(Cell(0, 0))); // slot 0
    run(Store(Cell(1, 0))); // slot 1
    run(Store(Cell(2, 0))); // slot 2
    const auto full = storage.stored;
    run(Release(0));
    run(Release(2));

    // The releases leave only slot 1 filled. The first undo returns Leaf3 to slot 2 although slot
    // 0 is free too, which first-free filling would have picked; the second returns Leaf1 to slot
    // 0.
    ASSERT_TRUE(history.Undo());
    ASSERT_TRUE(history.Undo());
    EXPECT_EQ(storage.stored, full);
    while (history.Undo()) {}
    EXPECT_EQ(IdAt(0, 0), "Leaf1");
    EXPECT_EQ(IdAt(1, 0), "Berry1");
    EXPECT_EQ(IdAt(2, 0), "Leaf3");
    EXPECT_TRUE(storage.FilledSlots().empty());
}

// Thousands of random swaps, merges, sales, removals, grinds and storage
// moves and releases, in rounds from a refilled field: each undo, newest
// first, gives back exactly the field, the coins and the storage that stood
// before that command.
TEST_F(CommandsTest, RandomRunsUndoneInReverseRestoreFieldCoinsAndStorage) {
    constexpr int kWidth = 6, kHeight = 5, kRounds = 30, kStepsPerRound = 150;
    Make(kWidth, kHeight, OpenLayout(kWidth, kHeight, {{{5, 4}, LayoutRow(5, 4, "SemiBlocked")},
                                                       {{4, 4}, LayoutRow(4, 4, "Blocked_1", "Berry1")},
                                                       {{3, 4}, LayoutRow(3, 4, "Blocked_1")}}));
    platform::Random random(20240611);
    const char* seeds[] = {"Leaf1", "Leaf1", "Leaf2", "Leaf3", "Berry1", "Basket"};
    auto randomCell = [&]() -> HexCell& { return Cell(random.Range(0, kWidth), random.Range(0, kHeight)); };
    auto board = [&] { return Board{Snapshot(*field->state), currencies->coins.promisedAmount(), storage.stored}; };
    int executed = 0, merges = 0, sales = 0, grinds = 0, stores = 0, releases = 0;

    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE(testing::Message() << "round " << round);
        // The previous round was undone completely, so the items added here join that round's
        // starting field. Each empty cell has a 0.6 chance of an item, and the repeated Leaf1 seed
        // makes it twice as likely as any other.
        for (int c = 0; c < kWidth; ++c)
            for (int r = 0; r < kHeight; ++r)
                if (Cell(c, r).isEmpty() && random.Chance(0.6)) Put(c, r, seeds[random.Range(0, 6)]);
        std::vector<Board> before;

        for (int step = 0; step < kStepsPerRound; ++step) {
            HexCell& a = randomCell();
            HexCell& b = randomCell();
            const Board now = board();
            std::shared_ptr<IFieldCommand> command;
            // The upper bound is exclusive, so kinds run from 0 to 12: five of them are for
            // selling, removing, grinding, storing and releasing, and the other eight try a merge
            // and then a swap.
            const int kind = random.Range(0, 13);
            const auto filled = storage.FilledSlots();
            if (kind == 0 && a.hasItem()) {
                command = Sell(a);
                ++sales;
            } else if (kind == 1 && a.hasItem()) {
                command = Remove(a);
            } else if (kind == 2 && a.hasItem() && a.itemReactive()->descriptor().categoryId == "Leaf") {
                command = std::make_shared<MillItemCommand>(*creator, *field->state, a.itemReactive());
                ++grinds;
            } else if (kind == 3 && a.hasItem() && storage.GetStoreStatus(*a.itemReactive()) == EActionStatus::Success) {
                command = Store(a);
                ++stores;
            } else if (kind == 4 && !filled.empty() && field->state->TryGetFirstEmptyCell()) {
                const int32_t slot = filled[random.Range(0, static_cast<int>(filled.size()))];
                command = Release(slot);
                ++releases;
            } else if (kind >= 5 && field->state->CanMerge(&a, &b)) {
                command = std::make_shared<MergeCellItemsCommand>(a, b, *creator, sound.get(), &broker, random);
                ++merges;
            } else if (kind >= 5 && &a != &b && a.hasItem() && b.stateReactive() == ECellState::Open) {
                command = std::make_shared<SwapCellItemsCommand>(a, b);
            }
            // A kind whose condition fails makes no command, and the step is skipped. Boards and
            // history must grow together, one entry for each command, or the comparison below
            // would be shifted.
            if (!command) continue;
            // An undone release stores the item again: back to before the storage let it go.
            before.push_back(now);
            history.Add(command);
            command->Execute();
            ++executed;
        }

        // After undo number n the field must match the board from before the n-th newest command.
        // The history has to hold a full round, up to 150 commands, and an undo refused early
        // would leave boards behind for the check after the loop.
        for (size_t undone = 0; history.Undo(); ++undone) {
            ASSERT_EQ(board(), before.back()) << "undo " << undone + 1 << ", " << before.size() - 1 << " left";
            before.pop_back();
        }
        ASSERT_TRUE(before.empty());
        ASSERT_EQ(history.historyCount(), 0u);
    }
    // Steps may be skipped, so out of 30 * 150 = 4500 these floors make sure that enough commands
    // of the counted kinds really ran for the comparison to mean something.
    EXPECT_GT(executed, 2000);
    EXPECT_GT(merges, 100);
    EXPECT_GT(sales, 100);
    EXPECT_GT(grinds, 50);
    EXPECT_GT(stores, 50);
    EXPECT_GT(releases, 50);
}
