/*
 * Plays a long pseudo-random game on the test layout and checks that the development history can
 * take back each action. Before an action a snapshot stores the history size and a flat view of
 * the board; afterwards the snapshots are walked from last to first, undoing down to the stored
 * size and comparing the views. Moves go through the captured item in the field state, as a drag
 * does.
 */
#include "BoardFixture.h"

using namespace boardtest;

namespace {

using CellView = std::vector<std::tuple<int, int, std::string>>;

// Holds index, state and item id for each existing cell, skipping the null slots. Generator
// charges are not part of it, which is why they are checked separately at the end.
CellView View(const MiniMergeFieldState& state) {
    CellView view;
    for (const auto& cell : state.cells())
        if (cell) view.emplace_back(cell->index(), static_cast<int>(cell->stateReactive()), cell->hasItem() ? cell->itemReactive()->descriptor().id : "");
    return view;
}

struct SequenceTest : Clocked {};

// Hundreds of seeded swaps, merges and removes through the field service,
// then every one undone in reverse through the development history: after
// each undo the board is what it was before that action.
TEST_F(SequenceTest, EveryActionUndoneInReverseRestoresEveryCell) {
    Board board(TestSkin(), TestLayout());
    // The fixed seed makes the run repeatable. Adding, removing or reordering a random draw
    // changes the whole game after it, and with it the counts checked below.
    platform::Random random(20261229);
    // Fill the open cells first (outside the history) so there is plenty to play with.
    const std::vector<std::string> pool = {"shell_1", "shell_2", "shell_3", "berry_1", "berry_2", "berry_3", "shell_1", "berry_1"};
    for (const auto& cell : board.state->cells())
        if (cell && cell->isEmpty() && cell->stateReactive() == ECellState::Open && random.Chance(0.8))
            board.creator->CreateItemAt(*cell, pool[random.Range(0, static_cast<int>(pool.size()))]);
    auto crate = board.GeneratorAt(3, 0);
    // Six charges are spent here so that the removed generator differs from a full one.
    for (int i = 0; i < 6; ++i) crate->TrySpendCharge();

    std::vector<std::pair<size_t, CellView>> before; // history size and board before each action
    // Must run before the action, as the stored history size is the point to which the undo loop
    // returns.
    auto record = [&] { before.emplace_back(board.service->devHistory().historyCount(), View(*board.state)); };
    record();
    board.service->Remove(crate, false); // a generator with 4 of 10 charges leaves first

    int swaps = 0, merges = 0, removes = 0;
    for (int step = 0; step < 400; ++step) {
        std::vector<MiniMergeCell*> cells;
        for (const auto& cell : board.state->cells())
            if (cell) cells.push_back(cell.get());
        // Rebuilt each step, since the previous action may have changed which pairs can merge. The
        // first of a pair is the dragged cell, the second the target.
        std::vector<std::pair<MiniMergeCell*, MiniMergeCell*>> mergeable;
        for (MiniMergeCell* a : cells)
            for (MiniMergeCell* b : cells)
                if (board.state->CanMerge(a, b)) mergeable.emplace_back(a, b);
        std::vector<MiniMergeCell*> occupied;
        for (MiniMergeCell* c : cells)
            if (c->hasItem() && c->stateReactive() == ECellState::Open) occupied.push_back(c);
        const double roll = random.NextDouble();
        record();
        // A roll below 0.25 with nothing to merge falls through: it becomes a removal if more than
        // 12 open cells are occupied, otherwise a swap. That limit also keeps removals from
        // emptying the board.
        if (roll < 0.25 && !mergeable.empty()) {
            const auto [a, b] = mergeable[random.Range(0, static_cast<int>(mergeable.size()))];
            // The service takes the dragged item from the field state, so it has to be captured
            // before the move and released after it.
            board.state->capturedItem().SetValue(a->itemReactive());
            board.service->MoveCapturedItemToTargetCell(b);
            board.state->capturedItem().SetValue(nullptr);
            ++merges;
        } else if (roll < 0.35 && occupied.size() > 12) {
            board.service->Remove(occupied[random.Range(0, static_cast<int>(occupied.size()))]->itemReactive(), false);
            ++removes;
        } else if (!occupied.empty()) {
            MiniMergeCell* source = occupied[random.Range(0, static_cast<int>(occupied.size()))];
            MiniMergeCell* target = nullptr;
            for (int tries = 0; tries < 20 && !target; ++tries) {
                MiniMergeCell* candidate = cells[random.Range(0, static_cast<int>(cells.size()))];
                // A mergeable target would turn the swap into a merge. An empty open cell is
                // accepted, so plain moves count as swaps too.
                if (candidate != source && candidate->stateReactive() == ECellState::Open && !board.state->CanMerge(source, candidate))
                    target = candidate;
            }
            if (!target) {
                // No action followed the snapshot, so it is taken off again.
                before.pop_back();
                continue;
            }
            board.state->capturedItem().SetValue(source->itemReactive());
            board.service->MoveCapturedItemToTargetCell(target);
            board.state->capturedItem().SetValue(nullptr);
            ++swaps;
        } else {
            before.pop_back();
        }
    }
    // These floors make sure the game really exercised each kind of action; without them a run
    // that did almost nothing would pass.
    EXPECT_GT(swaps, 200);
    EXPECT_GT(merges, 20);
    EXPECT_GT(removes, 5);

    // Undoing down to a stored size, not once per snapshot, works however many entries an action
    // added. The unsigned index is tested before it is decremented, so the loop ends after 0.
    for (size_t i = before.size(); i-- > 0;) {
        while (board.service->devHistory().historyCount() > before[i].first) board.service->UndoDev();
        ASSERT_EQ(View(*board.state), before[i].second) << "after undoing action " << i;
    }
    EXPECT_EQ(board.service->devHistory().historyCount(), 0u);
    auto back = board.GeneratorAt(3, 0);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->charges(), 10) << "a removed generator returns with a full load";
}

} // namespace
