#include "../service/ServiceFixture.h"

#include "merge_field/commands/FieldCommandHistory.h"
#include "merge_field/commands/MergeCellItemsCommand.h"
#include "merge_field/commands/MillItemCommand.h"
#include "merge_field/commands/RemoveItemCommand.h"
#include "merge_field/commands/SellItemCommand.h"
#include "merge_field/commands/SwapCellItemsCommand.h"
#include "merge_field/model/GeneratorFieldItem.h"
#include "platform/core/Random.h"

using namespace servicetest;

namespace {

class CommandsTest : public ServiceTest {
protected:
    std::shared_ptr<SellItemCommand> Sell(HexCell& cell) {
        return std::make_shared<SellItemCommand>(*field->config, currencies->coins, *field->state, cell);
    }
    std::shared_ptr<RemoveItemCommand> Remove(HexCell& cell) {
        return std::make_shared<RemoveItemCommand>(*creator, *field->state, cell);
    }
    FieldCommandHistory history;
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

    EXPECT_FALSE(history.Undo());
    EXPECT_EQ(IdAt(0, 0), "");
    EXPECT_EQ(currencies->coins.promisedAmount(), 1);
    EXPECT_EQ(history.historyCount(), 1u); // still offered once the coins are back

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
    history.Add(std::make_shared<SwapCellItemsCommand>(Cell(0, 0), Cell(2, 0)));
    EXPECT_EQ(history.revertedHistoryCount(), 0u);
    EXPECT_FALSE(history.Redo());
    EXPECT_EQ(other.historyCount(), 1u);
    EXPECT_FALSE(FieldCommandHistory().Undo());
}

// Thousands of random swaps, merges, sales, removals and grinds, in rounds
// from a refilled field, each round undone newest first, give back the field
// and the coins exactly.
TEST_F(CommandsTest, RandomRunsUndoneInReverseRestoreFieldAndCoins) {
    constexpr int kWidth = 6, kHeight = 5, kRounds = 30, kStepsPerRound = 150;
    Make(kWidth, kHeight, OpenLayout(kWidth, kHeight, {{{5, 4}, LayoutRow(5, 4, "SemiBlocked")},
                                                       {{4, 4}, LayoutRow(4, 4, "Blocked_1", "Berry1")},
                                                       {{3, 4}, LayoutRow(3, 4, "Blocked_1")}}));
    platform::Random random(20240611);
    const char* seeds[] = {"Leaf1", "Leaf1", "Leaf2", "Leaf3", "Berry1", "Basket"};
    auto randomCell = [&]() -> HexCell& { return Cell(random.Range(0, kWidth), random.Range(0, kHeight)); };
    int executed = 0, merges = 0, sales = 0;

    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE(testing::Message() << "round " << round);
        for (int c = 0; c < kWidth; ++c)
            for (int r = 0; r < kHeight; ++r)
                if (Cell(c, r).isEmpty() && random.Chance(0.6)) Put(c, r, seeds[random.Range(0, 6)]);
        const auto start = Snapshot(*field->state);
        const int32_t startCoins = currencies->coins.promisedAmount();

        for (int step = 0; step < kStepsPerRound; ++step) {
            HexCell& a = randomCell();
            HexCell& b = randomCell();
            std::shared_ptr<IFieldCommand> command;
            const int kind = random.Range(0, 10);
            if (kind == 0 && a.hasItem()) {
                command = Sell(a);
                ++sales;
            } else if (kind == 1 && a.hasItem()) {
                command = Remove(a);
            } else if (kind == 2 && a.hasItem() && a.itemReactive()->descriptor().categoryId == "Leaf") {
                command = std::make_shared<MillItemCommand>(*creator, *field->state, a.itemReactive());
            } else if (kind >= 3 && field->state->CanMerge(&a, &b)) {
                command = std::make_shared<MergeCellItemsCommand>(a, b, *creator, sound.get(), &broker, random);
                ++merges;
            } else if (kind >= 3 && &a != &b && a.hasItem() && b.stateReactive() == ECellState::Open) {
                command = std::make_shared<SwapCellItemsCommand>(a, b);
            }
            if (!command) continue;
            history.Add(command);
            command->Execute();
            ++executed;
        }

        while (history.Undo()) {}
        ASSERT_EQ(history.historyCount(), 0u);
        ASSERT_EQ(Snapshot(*field->state), start);
        ASSERT_EQ(currencies->coins.promisedAmount(), startCoins);
    }
    EXPECT_GT(executed, 2000);
    EXPECT_GT(merges, 100);
    EXPECT_GT(sales, 100);
}
