/*
 * Runs the board commands on small boards built from layouts and checks cells, items, sounds,
 * energy and log lines after Execute and again after Undo. What Undo means differs by command:
 * swap and merge put the same item objects back, remove builds a new item, and produce takes
 * nothing back. The commands of a test share one board, so later checks depend on the state that
 * earlier steps left behind. The generator tuning's picks are also tested directly, without a
 * board, because the produce results rest on them.
 */
#include "BoardFixture.h"

#include "mini_merge/commands/MiniMergeMergeCommand.h"
#include "mini_merge/commands/MiniMergeProduceCommand.h"
#include "mini_merge/commands/MiniMergeRemoveCommand.h"
#include "mini_merge/commands/MiniMergeSelectionCommands.h"
#include "mini_merge/commands/MiniMergeSwapCommand.h"
#include "support/LogLines.h"

using namespace boardtest;
using testsupport::LogLinesWith;

namespace {

// The chain lengths matter to the merge tests: Shell_4 is a max-level item, while Berry_1 can
// still grow. Shortening or lengthening a chain changes whether a blocked cell opens fully.
struct CommandsTest : Clocked {
    std::shared_ptr<MiniMergeEventConfig> skin = ChainSkin({{"Shell", 4}, {"Berry", 3}});
};

TEST_F(CommandsTest, SelectionCommandsMoveTheCurrentItemsAndPutThemBack) {
    Board board(skin, Layout(2, 1, {{{0, 0}, {"Open", "Shell_1"}}, {{1, 0}, {"Open", "Berry_1"}}}));
    auto& state = *board.state;
    const ItemPtr a = board.ItemAt(0, 0), b = board.ItemAt(1, 0);
    // An item is tracked beforehand so that the null seen after select.Execute shows the command
    // cleared it, not that it was empty all along.
    state.trackedMovingItem().SetValue(a);
    MiniMergeSelectCommand select(a, state);
    select.Execute();
    EXPECT_EQ(state.selectedItemRx().Value(), a);
    EXPECT_EQ(state.focusedItemRx().Value(), a);
    EXPECT_EQ(state.trackedMovingItemRx().Value(), nullptr);
    MiniMergeFocusCommand focus(b, state);
    focus.Execute();
    EXPECT_EQ(state.focusedItemRx().Value(), b);
    MiniMergeDeselectCommand deselect(state);
    deselect.Execute();
    EXPECT_EQ(state.selectedItemRx().Value(), nullptr);
    EXPECT_EQ(state.focusedItemRx().Value(), nullptr);
    // Undo runs in the reverse order of Execute, because each command puts back the values it
    // found. Selection and focus differ here (a and b), so a command that remembered just one of
    // them would fail.
    deselect.Undo();
    EXPECT_EQ(state.selectedItemRx().Value(), a);
    EXPECT_EQ(state.focusedItemRx().Value(), b);
    focus.Undo();
    EXPECT_EQ(state.focusedItemRx().Value(), a);
    select.Undo();
    EXPECT_EQ(state.selectedItemRx().Value(), nullptr);
    EXPECT_EQ(state.focusedItemRx().Value(), nullptr);
    EXPECT_EQ(state.trackedMovingItemRx().Value(), nullptr) << "the tracked item is not restored";
    // Unfocus is checked apart from the others, starting from a focus set directly on the state.
    MiniMergeUnfocusCommand unfocus(state);
    state.focusedItem().SetValue(b);
    unfocus.Execute();
    EXPECT_EQ(state.focusedItemRx().Value(), nullptr);
    unfocus.Undo();
    EXPECT_EQ(state.focusedItemRx().Value(), b);
}

TEST_F(CommandsTest, SwapMovesIntoEmptyCellsAndExchangesItems) {
    Board board(skin, Layout(3, 1, {{{0, 0}, {"Open", "Shell_1"}}, {{1, 0}, {"Open", "Berry_1"}}}));
    const ItemPtr shell = board.ItemAt(0, 0), berry = board.ItemAt(1, 0);
    std::vector<std::pair<int, int>> reports;
    MiniMergeSwapCommand move(board.Cell(0, 0), board.Cell(2, 0));
    // The callback fires on Undo too, with source and target exchanged. With one row the index
    // equals the column, so moving from 0 to 2 reports {0, 2} and undoing it reports {2, 0}.
    move.OnExecuted([&](MiniMergeCell* s, MiniMergeCell* t) { reports.emplace_back(s->index(), t->index()); });
    move.Execute();
    EXPECT_TRUE(board.Cell(0, 0).isEmpty());
    EXPECT_EQ(board.ItemAt(2, 0), shell);
    // The item keeps its own copy of its position, so a swap has to update it along with the
    // cells, and Undo has to set it back.
    EXPECT_EQ(shell->coordinates, board.Cell(2, 0).coordinates());
    move.Undo();
    EXPECT_EQ(board.ItemAt(0, 0), shell);
    EXPECT_TRUE(board.Cell(2, 0).isEmpty());
    EXPECT_EQ(shell->coordinates, board.Cell(0, 0).coordinates());
    EXPECT_EQ(reports, (std::vector<std::pair<int, int>>{{0, 2}, {2, 0}}));
    MiniMergeSwapCommand exchange(board.Cell(0, 0), board.Cell(1, 0));
    exchange.Execute();
    EXPECT_EQ(board.ItemAt(0, 0), berry);
    EXPECT_EQ(board.ItemAt(1, 0), shell);
    EXPECT_EQ(berry->coordinates, board.Cell(0, 0).coordinates());
}

TEST_F(CommandsTest, RemoveDisposesAndUndoBuildsAFreshItemOrLogs) {
    auto withGenerator = ChainSkin({{"Shell", 2}});
    AddGenerator(*withGenerator, {"crate", 60, 3, false, 0, {{"Shell_1", 1}}});
    Board board(withGenerator, Layout(2, 1, {{{0, 0}, {"Open", "crate"}}}));
    auto generator = board.GeneratorAt(0, 0);
    // Spending the whole load of three starts the cooldown, which the disposal check below needs
    // to be running.
    generator->TrySpendCharge();
    generator->TrySpendCharge();
    generator->TrySpendCharge();
    ASSERT_TRUE(generator->cooldown().isRunningRx().Value());
    std::vector<int> reports;
    MiniMergeRemoveCommand remove(board.Cell(0, 0), *board.creator, *board.state);
    remove.OnExecuted([&](MiniMergeCell* cell) { reports.push_back(cell->index()); });
    remove.Execute();
    EXPECT_TRUE(board.Cell(0, 0).isEmpty());
    EXPECT_EQ(board.state->removedItemRx().Value(), generator);
    EXPECT_FALSE(generator->cooldown().isRunningRx().Value()) << "disposed: its countdown stops";
    remove.Undo();
    auto back = board.GeneratorAt(0, 0);
    ASSERT_NE(back, nullptr);
    // Undo creates a new generator instead of reviving the disposed one. It therefore comes back
    // with a full load of 3 and no countdown, although the removed one had no charges left.
    EXPECT_NE(back, generator);
    EXPECT_EQ(back->charges(), 3);
    EXPECT_FALSE(back->cooldown().isRunningRx().Value());
    EXPECT_EQ(board.state->removedItemRx().Value(), nullptr);
    EXPECT_EQ(reports, (std::vector<int>{0, 0}));

    platform::Log::ClearRecent();
    MiniMergeRemoveCommand again(board.Cell(0, 0), *board.creator, *board.state);
    again.Execute();
    // Filling the cell between Execute and Undo leaves no place for the removed item. Undo then
    // keeps the new occupant and logs one line instead of throwing or overwriting.
    board.Put(0, 0, "Shell_1");
    again.Undo();
    EXPECT_EQ(board.IdAt(0, 0), "Shell_1");
    EXPECT_EQ(LogLinesWith("Failed to undo MiniMergeRemoveCommand. Make sure to do all checks before undoing this command."), 1);
}

// Merges an open cell into a semi-blocked one. The target opens as part of the merge, so Undo has
// to restore its state as well as both items.
TEST_F(CommandsTest, MergeOfASemiBlockedTargetOpensItAndUndoPutsBothBack) {
    Board board(skin, Layout(3, 3, {{{1, 1}, {"Open", "Shell_2"}}, {{1, 2}, {"SemiBlocked", "Shell_2"}}}));
    const ItemPtr a = board.ItemAt(1, 1), b = board.ItemAt(1, 2);
    std::vector<ItemPtr> results;
    MiniMergeMergeCommand merge(board.Cell(1, 1), board.Cell(1, 2), *board.creator, board.sounds.get());
    merge.OnResultCreated([&](const ItemPtr& r) { results.push_back(r); });
    merge.Execute();
    EXPECT_EQ(board.Cell(1, 2).stateReactive(), ECellState::Open);
    EXPECT_EQ(board.IdAt(1, 2), "Shell_3");
    EXPECT_TRUE(board.Cell(1, 1).isEmpty());
    ASSERT_EQ(board.sounds->played.size(), 1u);
    // rfind with position 0 can match just at the start, so this is a prefix test; the rest of the
    // clip name may vary.
    EXPECT_EQ(board.sounds->played[0].rfind("RemoveLeavesClip_", 0), 0u);
    merge.Undo();
    EXPECT_EQ(board.Cell(1, 2).stateReactive(), ECellState::SemiBlocked);
    // The pointers are compared, not the ids: unlike remove, merge keeps the original items and
    // returns those same objects.
    EXPECT_EQ(board.ItemAt(1, 1), a);
    EXPECT_EQ(board.ItemAt(1, 2), b);
    // Executing again after Undo repeats the merge on the board, but the result callback stays
    // silent, so listeners count one merge once.
    merge.Execute();
    EXPECT_EQ(board.IdAt(1, 2), "Shell_3");
    EXPECT_EQ(results.size(), 1u) << "a redo is not announced again";
}

TEST_F(CommandsTest, MergeOpensBlockedNeighboursByWhatTheyHold) {
    // Target (2,1), an even column: N (2,2), Nw (1,1), Sw (1,0), S (2,0), Se (3,0), Ne (3,1).
    Board board(skin, Layout(4, 3, {{{2, 1}, {"Open", "Shell_1"}},
                                    {{2, 0}, {"Open", "Shell_1"}},
                                    {{2, 2}, {"Blocked_1", ""}},
                                    {{1, 1}, {"Blocked_2", "Berry_1"}},
                                    {{3, 1}, {"Blocked_1", "Shell_4"}},
                                    {{1, 0}, {"SemiBlocked", ""}},
                                    {{0, 0}, {"Blocked_1", ""}}}));
    // The source is itself the S neighbour of the target and already open. The other neighbours
    // cover the cases: blocked and empty, blocked with an item that can still grow, blocked with a
    // max-level item, and semi-blocked.
    MiniMergeMergeCommand merge(board.Cell(2, 0), board.Cell(2, 1), *board.creator, board.sounds.get());
    merge.Execute();
    EXPECT_EQ(board.Cell(2, 2).stateReactive(), ECellState::Open);
    // Berry_1 is below the top of its chain, so its cell goes just one step, to SemiBlocked. An
    // empty cell or one with a max-level item goes straight to Open.
    EXPECT_EQ(board.Cell(1, 1).stateReactive(), ECellState::SemiBlocked);
    EXPECT_EQ(board.Cell(3, 1).stateReactive(), ECellState::Open) << "a max-level item opens its cell";
    EXPECT_EQ(board.Cell(1, 0).stateReactive(), ECellState::SemiBlocked) << "only Blocked neighbours change";
    EXPECT_EQ(board.Cell(0, 0).stateReactive(), ECellState::Blocked) << "not a neighbour of the target";
    // Three cells changed state in this merge, yet one clip plays for the whole merge.
    EXPECT_EQ(board.sounds->played.size(), 1u);
    merge.Undo();
    EXPECT_EQ(board.Cell(2, 2).stateReactive(), ECellState::Blocked);
    EXPECT_EQ(board.Cell(1, 1).stateReactive(), ECellState::Blocked);
    EXPECT_EQ(board.Cell(3, 1).stateReactive(), ECellState::Blocked);
}

TEST_F(CommandsTest, MergeInAnOpenAreaPlaysNoClip) {
    Board board(skin, Layout(2, 1, {{{0, 0}, {"Open", "Berry_1"}}, {{1, 0}, {"Open", "Berry_1"}}}));
    MiniMergeMergeCommand merge(board.Cell(0, 0), board.Cell(1, 0), *board.creator, board.sounds.get());
    merge.Execute();
    EXPECT_EQ(board.IdAt(1, 0), "Berry_2");
    // Neither the target nor a neighbour was closed, so nothing was opened and the clip is left
    // out.
    EXPECT_TRUE(board.sounds->played.empty());
}

TEST(MiniMergeGeneratorTuning, WeightedPickWalksTheRollingVariants) {
    // Variants with an empty id or a zero chance take no part in the roll, so the total is 70 + 30
    // = 100. A roll of 0.69 lands at 69, inside a; 0.7 lands at 70, where b begins; 1.0 still
    // gives b. If the empty id counted, the total would be 150 and 0.5 would land at 75, past a.
    const MiniMergeGeneratorTuning tuning{"g", 60, 10, false, 0, {{"a", 70}, {"", 50}, {"zero", 0}, {"b", 30}}};
    const std::vector<std::pair<double, std::string>> cases = {{0.0, "a"}, {0.5, "a"}, {0.69, "a"}, {0.7, "b"}, {0.8, "b"}, {1.0, "b"}};
    // The init capture is needed because value is a structured binding, which lambdas could not
    // capture by plain name before C++20.
    for (const auto& [value, expected] : cases) EXPECT_EQ(tuning.PickProductItem([v = value] { return v; }), expected) << value;
    const MiniMergeGeneratorTuning none{"dead", 60, 10, false, 0, {{"", 5}, {"x", 0}}};
    try {
        none.PickProductItem([] { return 0.5; });
        ADD_FAILURE() << "no throw";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "MiniMergeGeneratorTuning 'dead' has no product variant with a chance above zero");
    }
    // The highest-quality pick applies the same filter: every id would get level 1 here, yet no
    // variant may be picked.
    EXPECT_THROW(none.PickHighestQualityItem([](const std::string&) { return 1; }), std::logic_error);
    // The entries high and alsoHigh tie at level 3, and the first listed wins although its chance
    // is 1 against 5. Chances do not weigh in this pick, and an id of level 0 loses to known ones.
    const MiniMergeGeneratorTuning levels{"g", 60, 10, true, 0, {{"low", 10}, {"high", 1}, {"alsoHigh", 5}, {"unknown", 9}}};
    const std::map<std::string, int> lvl = {{"low", 1}, {"high", 3}, {"alsoHigh", 3}};
    EXPECT_EQ(levels.PickHighestQualityItem([&](const std::string& id) { return lvl.count(id) ? lvl.at(id) : 0; }), "high");
}

// One row of the produce table: the setup, then the state expected after Execute. The tuning lists
// id, cooldown seconds, charges per load, whether a full load gives the highest quality, energy
// cost and variants.
struct ProduceCase {
    const char* name;
    MiniMergeGeneratorTuning tuning;
    int energy;
    int chargesToSpendFirst;
    bool fillBoard;
    bool produced;
    int energyAfter;
    int chargesAfter;
    // Compared just for rows that produce; the others leave it empty.
    std::string product;
    // Null means that the log is not checked for this row.
    const char* log;
};

TEST_F(CommandsTest, ProduceSpendsOnlyWhenItPlaces) {
    // In the first row, energy goes 5 - 2 = 3 and charges 10 - 1 = 9. The two quality rows share a
    // tuning: a full load gives Shell_3 despite its chance of 1, while after one spent charge the
    // roll decides and gives Shell_1, leaving 10 - 1 - 1 = 8. Each refusing row must leave energy
    // and charges as they were before Execute.
    const std::vector<ProduceCase> cases = {
        {"energy and a charge", {"crate", 60, 10, false, 2, {{"Shell_1", 1}}}, 5, 0, false, true, 3, 9, "Shell_1", nullptr},
        {"short of energy", {"crate", 60, 10, false, 2, {{"Shell_1", 1}}}, 1, 0, false, false, 1, 10, "", nullptr},
        {"no charges", {"crate", 60, 2, false, 0, {{"Shell_1", 1}}}, 5, 2, false, false, 5, 0, "", nullptr},
        {"full board", {"crate", 60, 10, false, 0, {{"Shell_1", 1}}}, 5, 0, true, false, 5, 10, "", nullptr},
        {"highest quality on a full load", {"crate", 60, 10, true, 0, {{"Shell_1", 90}, {"Shell_3", 1}}}, 5, 0, false, true, 5, 9, "Shell_3",
         nullptr},
        {"weighted after the first charge", {"crate", 60, 10, true, 0, {{"Shell_1", 90}, {"Shell_3", 1}}}, 5, 1, false, true, 5, 8,
         "Shell_1", nullptr},
        {"unknown product", {"crate", 60, 10, false, 1, {{"ghost", 1}}}, 5, 0, false, false, 5, 10, "",
         "Unknown product item id 'ghost' picked for generator 'crate' — check the generator tuning against the item chains (skin and "
         "additional source). Nothing was produced and nothing was spent."},
        {"no rolling variant", {"crate", 60, 10, false, 0, {{"Shell_1", 0}}}, 5, 0, false, false, 5, 10, "",
         "Error executing MiniMergeProduceCommand: MiniMergeGeneratorTuning 'crate' has no product variant with a chance above zero"},
    };
    for (const ProduceCase& c : cases) {
        platform::Log::ClearRecent();
        auto s = ChainSkin({{"Shell", 4}});
        AddGenerator(*s, c.tuning);
        std::map<std::pair<int, int>, std::pair<std::string, std::string>> special{{{0, 0}, {"Open", "crate"}}};
        // Fills the five cells beside the generator, so the full-board row has a charge but
        // nowhere to place a product.
        if (c.fillBoard)
            for (int col = 0; col < 3; ++col)
                for (int row = 0; row < 2; ++row)
                    if (col || row) special[{col, row}] = {"Open", "Shell_4"};
        Board board(s, Layout(3, 2, special), "ctx", c.energy);
        auto generator = board.GeneratorAt(0, 0);
        for (int i = 0; i < c.chargesToSpendFirst; ++i) generator->TrySpendCharge();
        std::vector<int> reports;
        // A roll of 0.0 always falls in the first variant with a chance, which makes the weighted
        // rows predictable.
        MiniMergeProduceCommand produce(generator, *board.creator, board.energy.get(), [] { return 0.0; });
        produce.OnExecuted([&](HexCoordinates from, MiniMergeCell* cell) {
            EXPECT_EQ(from, generator->coordinates);
            reports.push_back(cell->index());
        });
        produce.Execute();
        EXPECT_EQ(produce.hasProduced(), c.produced) << c.name;
        EXPECT_EQ(board.energy->amount(), c.energyAfter) << c.name;
        EXPECT_EQ(generator->charges(), c.chargesAfter) << c.name;
        EXPECT_EQ(reports.size(), c.produced ? 1u : 0u) << c.name;
        // The product cell is read just after a success, since a refused run has placed nothing to
        // look at.
        if (c.produced) {
            EXPECT_EQ(produce.productCell()->itemReactive()->descriptor().id, c.product) << c.name;
        }
        if (c.log) {
            EXPECT_EQ(LogLinesWith(c.log), 1) << c.name;
        }
        produce.Undo();
        EXPECT_EQ(generator->charges(), c.chargesAfter) << c.name << ": production is never undone";
    }
}

// With one charge per load, each spend empties the generator and each refill makes it full again.
// Both products are therefore Shell_2, although a roll of 0.0 would give Shell_1 in a weighted
// pick.
TEST_F(CommandsTest, TheLastChargeStartsTheCooldownAndTheRefillMakesTheNextAFirstCharge) {
    auto s = ChainSkin({{"Shell", 4}});
    AddGenerator(*s, {"crate", 60, 1, true, 0, {{"Shell_1", 90}, {"Shell_2", 1}}});
    Board board(s, Layout(3, 2, {{{0, 0}, {"Open", "crate"}}}));
    auto generator = board.GeneratorAt(0, 0);
    MiniMergeProduceCommand first(generator, *board.creator, board.energy.get(), [] { return 0.0; });
    first.Execute();
    EXPECT_EQ(first.productCell()->itemReactive()->descriptor().id, "Shell_2");
    EXPECT_TRUE(generator->cooldown().isRunningRx().Value());
    // One second more than the 60-second cooldown, so the refill has happened before the second
    // command runs.
    Pass(std::chrono::seconds(61));
    EXPECT_EQ(generator->charges(), 1);
    MiniMergeProduceCommand second(generator, *board.creator, board.energy.get(), [] { return 0.0; });
    second.Execute();
    EXPECT_EQ(second.productCell()->itemReactive()->descriptor().id, "Shell_2");
}

} // namespace
