/*
 * Checks how items come into being on the board and how side products wait for room. The creator
 * resolves an id against the skin, builds a generator or a plain item and puts it in a cell; its
 * Try forms report refusal by return value, while the plain form throws on an unknown id. The
 * queue holds ids with the item each came from, and draining it hands them to callbacks that
 * judge, spawn or redirect them.
 */
#include "BoardFixture.h"

#include "core/time/TimerV2.h"
#include "merge_field/model/FieldItemState.h"
#include "support/LogLines.h"

using namespace boardtest;
using testsupport::LogLinesWith;

namespace {

struct CreatorTest : Clocked {
    std::shared_ptr<MiniMergeEventConfig> skin = [] {
        auto s = ChainSkin({{"Shell", 4}});
        AddGenerator(*s, {"crate", 60, 3, false, 0, {{"Shell_1", 1}}});
        return s;
    }();
};

TEST_F(CreatorTest, BuildsGeneratorsWhenATuningResolvesAndPlainItemsOtherwise) {
    Board board(skin, Layout(3, 2));
    auto generator = std::dynamic_pointer_cast<MiniMergeGeneratorItem>(board.Put(0, 0, "crate"));
    ASSERT_NE(generator, nullptr);
    EXPECT_EQ(generator->coordinates, board.Cell(0, 0).coordinates());
    // Shell_2 is in the skin but has no generator tuning, so the cast gives null: the item exists
    // and is a plain one.
    EXPECT_EQ(std::dynamic_pointer_cast<MiniMergeGeneratorItem>(board.Put(1, 0, "Shell_2")), nullptr);
    try {
        board.Put(2, 0, "ghost");
        ADD_FAILURE() << "no throw";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "Unknown item id 'ghost' in MiniMergeEventConfig 'code_skin' (and in the additional item-config source, if any)");
    }
}

TEST_F(CreatorTest, TryCreateRefusesAnOccupiedCellAndAnUnknownId) {
    Board board(skin, Layout(2, 1));
    const ItemPtr occupant = board.Put(0, 0, "Shell_1");
    ItemPtr item;
    // The out parameter tells the two refusals apart: an occupied cell hands back its occupant, an
    // unknown id hands back null. A false result alone does not say which happened.
    EXPECT_FALSE(board.creator->TryCreateItemAt(board.Cell(0, 0), "Shell_2", item));
    EXPECT_EQ(item, occupant);
    EXPECT_EQ(board.IdAt(0, 0), "Shell_1");
    EXPECT_FALSE(board.creator->TryCreateItemAt(board.Cell(1, 0), "ghost", item));
    EXPECT_EQ(item, nullptr);
    // This form takes a category and a level, so Shell with 3 resolves to Shell_3.
    EXPECT_TRUE(board.creator->TryCreateItemAt(board.Cell(1, 0), "Shell", 3, item));
    EXPECT_EQ(board.IdAt(1, 0), "Shell_3");
}

TEST_F(CreatorTest, SavedStatesRestoreChargesAndTheFactoryGivesTheCountdown) {
    auto timer = std::make_shared<Core::TimerV2>();
    MiniMergeFieldState state;
    state.InitializeFrom(skin, ParseLayout(Layout(2, 1)));
    // The factory returns the same timer on each call, so comparing addresses below shows that the
    // generator counts on the supplied timer and made none of its own.
    MiniMergeItemCreator creator(state, skin, [timer] { return timer; });
    MergeField::FieldItemState saved;
    saved.itemId = "crate";
    // One charge of a load of 3, so a generator that ignored the saved state would show 3 here.
    saved.charges = 1;
    saved.totalUsedCharges = 8;
    auto generator = std::dynamic_pointer_cast<MiniMergeGeneratorItem>(creator.CreateItemAt(*state.At(0, 0), saved));
    ASSERT_NE(generator, nullptr);
    EXPECT_EQ(generator->charges(), 1);
    EXPECT_EQ(generator->totalUsedCharges(), 8);
    EXPECT_FALSE(generator->ownsTimer());
    EXPECT_EQ(&generator->cooldown(), timer.get());
}

TEST_F(CreatorTest, OpenCellFormsKeepOutOfClosedCells) {
    Board board(skin, Layout(2, 1, {{{0, 0}, {"SemiBlocked", ""}}}));
    // The cell is empty but semi-blocked; being empty is not enough for the open-cell forms.
    EXPECT_FALSE(board.creator->TryCreateItemAtOpenCell(board.Cell(0, 0), "Shell_1"));
    MiniMergeCell* cell = nullptr;
    EXPECT_TRUE(board.creator->TryCreateItemInEmptyCell(*skin->TryGetDescriptor("Shell_1"), cell));
    EXPECT_EQ(cell, &board.Cell(1, 0));
    // The previous call filled the one open cell. The semi-blocked neighbour is still empty, yet
    // the search passes over it and fails.
    EXPECT_FALSE(board.creator->TryCreateItemInNearestEmptyCell(*skin->TryGetDescriptor("Shell_1"), cell->coordinates(), cell));
    EXPECT_FALSE(board.creator->hasEmptyOpenCell());
}

TEST(MiniMergeSideProductQueue, EnqueueTakeAllRepointAndRestore) {
    MiniMergeSideProductQueue queue;
    int fired = 0;
    auto subscription = queue.enqueued().Subscribe([&](rx::Unit) { ++fired; });
    auto a = std::make_shared<MiniMergeFieldItem>(Desc("a"), HexCoordinates{});
    auto b = std::make_shared<MiniMergeFieldItem>(Desc("b"), HexCoordinates{});
    auto result = std::make_shared<MiniMergeFieldItem>(Desc("r"), HexCoordinates{});
    queue.Enqueue("", a);
    EXPECT_EQ(fired, 0);
    EXPECT_TRUE(queue.isEmpty());
    queue.Enqueue("x", a);
    queue.Enqueue("y", b);
    // A null source is accepted and raises the event like any other; an empty id is ignored
    // without one.
    queue.Enqueue("z", nullptr);
    EXPECT_EQ(fired, 3);
    // After a merge of a and b, entries from either must point at the result. The entry without a
    // source stays without one.
    queue.RepointSources(a.get(), b.get(), result);
    EXPECT_EQ(queue.entries()[0].source, result);
    EXPECT_EQ(queue.entries()[1].source, result);
    EXPECT_EQ(queue.entries()[2].source, nullptr);
    EXPECT_EQ(queue.TakeAll(), (std::vector<std::string>{"x", "y", "z"}));
    EXPECT_TRUE(queue.isEmpty());
    // Restore skips the entry with the empty id and raises no event, so the count stays at 3.
    queue.Restore({{"p", a}, {"", b}, {"q", nullptr}});
    EXPECT_EQ(queue.itemIds(), (std::vector<std::string>{"p", "q"}));
    EXPECT_EQ(fired, 3);
}

TEST(MiniMergeSideProductQueue, DrainSendsOrphansFirstDropsUnknownsAndStopsWhenFull) {
    platform::Log::ClearRecent();
    MiniMergeSideProductQueue queue;
    auto onBoard = std::make_shared<MiniMergeFieldItem>(Desc("on"), HexCoordinates{});
    auto gone = std::make_shared<MiniMergeFieldItem>(Desc("gone"), HexCoordinates{});
    queue.Restore({{"first", onBoard}, {"orphan", gone}, {"unknown", onBoard}, {"second", onBoard}, {"third", onBoard}, {"lost", nullptr}});
    std::vector<std::string> events;
    int room = 1;
    // Entries whose source is off the board, or null, go to the fallback first, even lost at the
    // end of the queue. The rest follow in order: first takes the single place, unknown is dropped
    // with a log line, and second is refused, which ends the drain.
    const int placed = queue.Drain([&](const ItemPtr& source) { return source == onBoard; },
                                   [](const std::string& id) { return id != "unknown"; },
                                   [&](const std::string& id, const ItemPtr&) {
                                       if (room == 0) return false;
                                       --room;
                                       events.push_back("spawn " + id);
                                       return true;
                                   },
                                   [&](const std::string& id) { events.push_back("fallback " + id); });
    // Fallback deliveries are not counted as placed: two went that way and one was spawned.
    EXPECT_EQ(placed, 1);
    EXPECT_EQ(events, (std::vector<std::string>{"fallback orphan", "fallback lost", "spawn first"}));
    EXPECT_EQ(LogLinesWith("[MiniMergeSideProductQueue] queued side product 'unknown' resolves to no item config — dropped."), 1);
    // The refused entry is kept, ahead of those behind it, so a later drain can resume in the same
    // order.
    EXPECT_EQ(queue.itemIds(), (std::vector<std::string>{"second", "third"}));
}

} // namespace
