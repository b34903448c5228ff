/*
 * Tests the hex board's state: its cell grid and neighbour links, merge rules, searches for empty
 * cells, change notices and copying, and the charges and cooldown of generators. Most tests parse
 * a layout into a new state and then query or change its cells. Cells sit in one flat list, column
 * by column, and the slot number, offset and hex coordinates must all lead to the same cell.
 * Generator tests build items directly and move time forward to see refills.
 */
#include "BoardFixture.h"

#include "core/time/ITimer.h"
#include "merge_field/model/FieldItemState.h"

using namespace boardtest;
using MergeField::HexDirection;

namespace {

struct FieldStateTest : Clocked {
    // Without a skin argument the board uses a Shell chain of three levels, so Shell_3 is the top
    // item in such tests. A new state is made per call, because a state can be initialised just
    // once.
    std::shared_ptr<MiniMergeFieldState> Build(const std::string& layout, std::shared_ptr<MiniMergeEventConfig> skin = nullptr) {
        auto state = std::make_shared<MiniMergeFieldState>();
        state->InitializeFrom(skin ? skin : ChainSkin({{"Shell", 3}}), ParseLayout(layout));
        return state;
    }
};

TEST_F(FieldStateTest, AHoleTakesItsSlotAndLinksToNothing) {
    const auto state = Build(Layout(3, 2, {{{1, 0}, {"Removed", ""}}}));
    EXPECT_EQ(state->cellTotalCount(), 6);
    EXPECT_EQ(state->cells().size(), 6u);
    // A slot is row + column * height, so (1, 0) on a board two rows high is slot 0 + 1 * 2 = 2.
    // The hole keeps that slot as null, which leaves the numbers of later cells unchanged.
    EXPECT_EQ((*state)[2], nullptr);
    EXPECT_EQ(state->At(1, 0), nullptr);
    EXPECT_EQ((*state)[HexCoordinates::FromOffsetCoordinates(1, 0)], nullptr);
    for (const auto& [c, r] : std::vector<std::pair<int, int>>{{0, 0}, {0, 1}, {1, 1}, {2, 0}, {2, 1}}) {
        const MiniMergeCell* cell = state->At(c, r);
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->index(), r + c * 2);
        for (int d = 0; d < 6; ++d) {
            const MiniMergeCell* neighbor = (*cell)[static_cast<HexDirection>(d)];
            // A link to the hole must read as null, just like one past the edge, so code that
            // walks neighbours has to test for null in the middle of the board too.
            EXPECT_TRUE(neighbor == nullptr || neighbor->index() != 2) << c << "," << r << " slot " << d;
        }
    }
}

TEST_F(FieldStateTest, NeighboursFollowTheEvenOddColumnTable) {
    const auto state = Build(Layout(4, 3));
    auto at = [&](int c, int r) { return state->At(c, r); };
    // Odd column 1, row 0: Sw (0,0), Nw (0,1).
    EXPECT_EQ((*at(1, 0))[HexDirection::Sw], at(0, 0));
    EXPECT_EQ((*at(1, 0))[HexDirection::Nw], at(0, 1));
    // Even column 2, row 1: Nw (1,1), Sw (1,0).
    EXPECT_EQ((*at(2, 1))[HexDirection::Nw], at(1, 1));
    EXPECT_EQ((*at(2, 1))[HexDirection::Sw], at(1, 0));
    // The whole table, both ways, at an inner cell of each parity.
    struct Expect { int c, r; HexDirection d; int nc, nr; };
    // Odd columns sit half a cell higher. From even (2,1) the upper side neighbours share row 1
    // and the lower ones are in row 0; from odd (1,1) the upper ones are in row 2 and the lower
    // ones in row 1.
    const std::vector<Expect> table = {
        {2, 1, HexDirection::N, 2, 2},  {2, 1, HexDirection::S, 2, 0},  {2, 1, HexDirection::Ne, 3, 1}, {2, 1, HexDirection::Se, 3, 0},
        {1, 1, HexDirection::N, 1, 2},  {1, 1, HexDirection::S, 1, 0},  {1, 1, HexDirection::Nw, 0, 2}, {1, 1, HexDirection::Sw, 0, 1},
        {1, 1, HexDirection::Ne, 2, 2}, {1, 1, HexDirection::Se, 2, 1},
    };
    for (const Expect& e : table) {
        EXPECT_EQ((*at(e.c, e.r))[e.d], at(e.nc, e.nr)) << e.c << "," << e.r << " dir " << static_cast<int>(e.d);
        // Links must be mutual: (1,1) has (2,2) at Ne, so (2,2) must have (1,1) at Sw.
        EXPECT_EQ((*at(e.nc, e.nr))[MergeField::HexDirectionExtension::Opposite(e.d)], at(e.c, e.r));
    }
    // The edges link nothing.
    EXPECT_EQ((*at(0, 0))[HexDirection::S], nullptr);
    EXPECT_EQ((*at(0, 0))[HexDirection::Sw], nullptr);
    EXPECT_EQ((*at(3, 2))[HexDirection::N], nullptr);
    EXPECT_EQ((*at(3, 2))[HexDirection::Ne], nullptr);
}

TEST_F(FieldStateTest, LookupsOutsideTheGridGiveNull) {
    const auto state = Build(Layout(3, 2));
    EXPECT_EQ((*state)[HexCoordinates::FromOffsetCoordinates(-1, 0)], nullptr);
    EXPECT_EQ((*state)[HexCoordinates::FromOffsetCoordinates(3, 0)], nullptr);
    // Column and row need separate range checks. Row 2 in column 0 would compute slot 2 + 0 * 2 =
    // 2, which belongs to (1,0), and (1,-1) would compute slot 1, which belongs to (0,1).
    EXPECT_EQ((*state)[HexCoordinates::FromOffsetCoordinates(0, 2)], nullptr);
    EXPECT_EQ((*state)[HexCoordinates::FromOffsetCoordinates(1, -1)], nullptr);
    EXPECT_EQ(state->TryGetCellByOffset({2, 1}), state->At(2, 1));
    EXPECT_EQ(state->defaultSpawnCenter(), HexCoordinates::FromOffsetCoordinates(1, 0));
}

TEST_F(FieldStateTest, InitialisationIsOnceAndRefusesDuplicateOffsets) {
    const auto state = Build(Layout(2, 2));
    // A second initialisation throws even with a layout of the same size.
    EXPECT_THROW(state->InitializeFrom(ChainSkin({}), ParseLayout(Layout(2, 2))), std::logic_error);
    MiniMergeFieldData twice;
    twice.gridWidth = 1;
    twice.gridHeight = 1;
    // The field data is filled by hand so that two cells claim offset (0, 0); the state has to
    // notice this itself and name the offset in the error.
    twice.cells = {MiniMergeCellSetup{{0, 0}, ECellState::Open, 0, ""}, MiniMergeCellSetup{{0, 0}, ECellState::Open, 0, ""}};
    MiniMergeFieldState other;
    try {
        other.InitializeFrom(ChainSkin({}), twice);
        ADD_FAILURE() << "no throw";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "Duplicate cell offset (0, 0) in the mini-merge field data");
    }
    MiniMergeFieldState fresh;
    MiniMergeItemCreator creator(fresh, ChainSkin({}));
    // The state was never initialised, so there are no cells for a save to apply to, and the call
    // throws.
    EXPECT_THROW(fresh.ApplySaveData({}, *ChainSkin({}), creator), std::logic_error);
}

TEST_F(FieldStateTest, StartingItemsResolveOrLeaveTheCellEmpty) {
    auto skin = ChainSkin({{"Shell", 3}});
    AddGenerator(*skin, {"crate", 60, 4, false, 0, {{"Shell_1", 1}}});
    // An item of generator type that has no tuning, to show that the type alone does not make a
    // working generator.
    auto generatorWithoutTuning = std::make_shared<MiniMergeItemConfig>();
    generatorWithoutTuning->descriptor = {"lone", "Lone", 1, EItemType::Generator, "", true};
    auto lone = std::make_shared<MiniMergeItemCategoryConfig>();
    lone->id = "Lone";
    lone->items = {generatorWithoutTuning};
    skin->categories.push_back(lone);
    // The category was added straight to the list, so cached lookups must be dropped before the
    // state resolves ids, or the new item might not be found.
    skin->InvalidateCaches();
    const auto state = Build(Layout(2, 2, {{{0, 0}, {"Open", "crate"}}, {{0, 1}, {"Open", "ghost"}}, {{1, 0}, {"Blocked_2", "Shell_2"}},
                                           {{1, 1}, {"Open", "lone"}}}),
                             skin);
    const auto generator = std::dynamic_pointer_cast<MiniMergeGeneratorItem>(state->At(0, 0)->itemReactive());
    ASSERT_NE(generator, nullptr);
    EXPECT_EQ(generator->charges(), 4);
    // No timer was supplied here, so the generator makes and owns its countdown.
    EXPECT_TRUE(generator->ownsTimer());
    // An unknown starting id leaves the cell empty without throwing, so the rest of the board
    // still loads.
    EXPECT_TRUE(state->At(0, 1)->isEmpty());
    EXPECT_EQ(state->At(1, 0)->stateReactive(), ECellState::Blocked);
    // The layout text Blocked_2 carries two values: the state Blocked and the blocker id 2.
    EXPECT_EQ(state->At(1, 0)->blockerId(), 2);
    EXPECT_EQ(state->At(1, 0)->itemReactive()->descriptor().id, "Shell_2");
    EXPECT_EQ(std::dynamic_pointer_cast<MiniMergeGeneratorItem>(state->At(1, 1)->itemReactive()), nullptr);
    EXPECT_EQ(state->At(1, 1)->itemReactive()->descriptor().id, "lone");
}

TEST_F(FieldStateTest, CanMergeNeedsOneOpenCellAndNoBlockedOne) {
    const auto state = Build(Layout(3, 2, {{{0, 0}, {"Open", "Shell_1"}},
                                           {{0, 1}, {"SemiBlocked", "Shell_1"}},
                                           {{1, 0}, {"SemiBlocked", "Shell_1"}},
                                           {{1, 1}, {"Blocked_1", "Shell_1"}},
                                           {{2, 0}, {"Open", "Shell_3"}},
                                           {{2, 1}, {"Open", "Shell_3"}}}));
    auto at = [&](int c, int r) { return state->At(c, r); };
    EXPECT_TRUE(state->CanMerge(at(0, 0), at(0, 1)));
    // The order of the two cells does not matter; one of them being open is enough.
    EXPECT_TRUE(state->CanMerge(at(0, 1), at(0, 0)));
    // Both items match, but neither cell is open, so no merge can start.
    EXPECT_FALSE(state->CanMerge(at(0, 1), at(1, 0)));
    // A blocked cell rules the merge out even when the other cell is open and the items match.
    EXPECT_FALSE(state->CanMerge(at(0, 0), at(1, 1)));
    // The same cell twice would pass a plain comparison of items, so it has to be refused
    // separately.
    EXPECT_FALSE(state->CanMerge(at(0, 0), at(0, 0)));
    EXPECT_FALSE(state->CanMerge(at(0, 0), nullptr));
    EXPECT_FALSE(state->CanMerge(at(2, 0), at(2, 1))) << "max level";
    EXPECT_FALSE(state->CanMerge(at(0, 0), at(2, 0))) << "different items";
}

TEST_F(FieldStateTest, SpiralFindsAFarCornerAndNeverASemiBlockedCell) {
    std::map<std::pair<int, int>, std::pair<std::string, std::string>> special;
    for (int c = 0; c < 7; ++c)
        for (int r = 0; r < 9; ++r) special[{c, r}] = {"Open", "Shell_1"};
    // These two entries overwrite the filled ones, leaving a single free open cell in the far
    // corner. The semi-blocked cell is also empty and lies closer to the start of the search, so
    // reaching slot 8 shows that it was passed over.
    special[{0, 8}] = {"Open", ""};
    special[{4, 4}] = {"SemiBlocked", ""};
    const auto state = Build(Layout(7, 9, special));
    int index = -1;
    ASSERT_TRUE(state->GetEmptyCellSpiral(HexCoordinates::FromOffsetCoordinates(3, 0), index));
    EXPECT_EQ(index, 8 + 0 * 9);
    EXPECT_TRUE(state->IsAnyCellEmptyAndOpen());
    state->At(0, 8)->itemReactive(std::make_shared<MiniMergeFieldItem>(Desc("Shell_1", "Shell", 1), HexCoordinates{}));
    EXPECT_FALSE(state->GetEmptyCellSpiral(HexCoordinates::FromOffsetCoordinates(3, 0), index));
    // A failed search resets the index to -1, so the 8 from the earlier success does not linger.
    EXPECT_EQ(index, -1);
    EXPECT_FALSE(state->IsAnyCellEmptyAndOpen());
    // The two lookups fail differently: the Try form returns false, and the other throws, so
    // callers of the latter must know that a free cell exists.
    MiniMergeCell* none = nullptr;
    EXPECT_FALSE(state->TryGetFirstEmptyCell(none));
    EXPECT_THROW(state->GetFirstEmptyCell(), std::runtime_error);
}

TEST_F(FieldStateTest, SpiralTakesTheCentreThenItsRing) {
    const auto state = Build(Layout(5, 5, {{{2, 2}, {"Open", "Shell_1"}}}));
    int index = -1;
    ASSERT_TRUE(state->GetEmptyCellSpiral(HexCoordinates::FromOffsetCoordinates(2, 1), index));
    EXPECT_EQ(index, 1 + 2 * 5) << "the centre itself when free";
    ASSERT_TRUE(state->GetEmptyCellSpiral(HexCoordinates::FromOffsetCoordinates(2, 2), index));
    const auto offset = HexCoordinates::ToOffsetCoordinates((*state)[index]->coordinates());
    // Any of the six neighbours is accepted; the test fixes the distance, not the direction the
    // ring starts in.
    EXPECT_EQ(HexCoordinates::FromOffsetCoordinates(2, 2).DistanceTo((*state)[index]->coordinates()), 1) << offset.first << "," << offset.second;
}

TEST_F(FieldStateTest, AnyItemAssignedHearsPlacementsRemovalsAndDropEnds) {
    const auto state = Build(Layout(2, 1, {{{0, 0}, {"Open", "Shell_1"}}}));
    std::vector<std::string> heard;
    auto subscription = state->anyItemAssignedToCell().Subscribe(
        [&](const ItemPtr& item) { heard.push_back(item ? item->descriptor().id : "-"); });
    // Subscribing replays current values at once: the item in the first cell, the empty second
    // cell, and the captured item, which is null.
    EXPECT_EQ(heard, (std::vector<std::string>{"Shell_1", "-", "-"}));
    state->At(1, 0)->itemReactive(state->At(0, 0)->itemReactive());
    state->At(0, 0)->itemReactive(nullptr);
    // Starting a capture adds nothing to the list; setting it back to null adds one "-". With the
    // placement and the removal above, that makes three new entries.
    state->capturedItem().SetValue(state->At(1, 0)->itemReactive());
    state->capturedItem().SetValue(nullptr);
    EXPECT_EQ(heard, (std::vector<std::string>{"Shell_1", "-", "-", "Shell_1", "-", "-"}));
}

TEST_F(FieldStateTest, CloneAndCopyFromShareItemsNotCells) {
    const auto state = Build(Layout(2, 1, {{{0, 0}, {"SemiBlocked", "Shell_1"}}}));
    auto clone = state->Clone();
    EXPECT_NE((*clone)[0], (*state)[0]);
    EXPECT_EQ((*clone)[0]->itemReactive(), (*state)[0]->itemReactive());
    EXPECT_EQ((*clone)[0]->stateReactive(), ECellState::SemiBlocked);
    // In the source state, Ne of (0,0) is (1,0), so null here means that cloned cells carry no
    // neighbour links. Code that walks neighbours cannot use a clone.
    EXPECT_EQ((*(*clone)[0])[HexDirection::Ne], nullptr);
    // Changing the source after cloning must leave the clone alone; otherwise CopyFrom would have
    // nothing old to bring back.
    state->At(0, 0)->itemReactive(nullptr);
    state->At(0, 0)->stateReactive(ECellState::Open);
    state->CopyFrom(*clone);
    EXPECT_EQ(state->At(0, 0)->itemReactive()->descriptor().id, "Shell_1");
    EXPECT_EQ(state->At(0, 0)->stateReactive(), ECellState::SemiBlocked);
}

TEST_F(FieldStateTest, LastChargeStartsTheCooldownAndItsEndRefillsTheLoad) {
    MiniMergeGeneratorItem generator(Desc("crate", "Crate", 1, EItemType::Generator), {}, {"crate", 60, 1, false, 0, {{"a", 1}}});
    EXPECT_TRUE(generator.isUntouched());
    EXPECT_TRUE(generator.TrySpendCharge());
    EXPECT_EQ(generator.charges(), 0);
    EXPECT_EQ(generator.totalUsedCharges(), 1);
    EXPECT_TRUE(generator.cooldown().isRunningRx().Value());
    // With no charge left the call returns false and changes nothing, so the count does not drop
    // below zero.
    EXPECT_FALSE(generator.TrySpendCharge());
    // Halfway through the 60 seconds nothing has come back: the load returns in one step when the
    // cooldown ends, here after 30 + 31 = 61 seconds.
    Pass(std::chrono::seconds(30));
    EXPECT_EQ(generator.charges(), 0);
    Pass(std::chrono::seconds(31));
    EXPECT_EQ(generator.charges(), 1);
    // A refill restores charges but leaves the lifetime count of used charges alone.
    EXPECT_EQ(generator.totalUsedCharges(), 1);
    EXPECT_TRUE(generator.cooldown().startTime().IsZero());
}

TEST_F(FieldStateTest, AOneLoadGeneratorNeverRefillsAndZeroChargesThrow) {
    // A cooldown of 0 seconds means a single load: spending the last charge starts no countdown,
    // so nothing will refill it.
    MiniMergeGeneratorItem oneLoad(Desc("basket", "Basket", 1, EItemType::Generator), {}, {"basket", 0, 1, false, 0, {{"a", 1}}});
    EXPECT_TRUE(oneLoad.TrySpendCharge());
    EXPECT_FALSE(oneLoad.cooldown().isRunningRx().Value());
    try {
        // The constructor itself rejects a tuning with zero charges, so such a generator never
        // exists.
        MiniMergeGeneratorItem broken(Desc("bad", "Bad", 1, EItemType::Generator), {}, {"bad", 60, 0, false, 0, {}});
        ADD_FAILURE() << "no throw";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "MiniMergeGeneratorTuning 'bad' must have charges > 0");
    }
}

TEST_F(FieldStateTest, RestoredCooldownsCountAgainstServerTime) {
    const MiniMergeGeneratorTuning tuning{"crate", 60, 10, false, 0, {{"a", 1}}};
    // Read once, so that all saved times below are offsets from the same moment.
    const Core::DateTime now = Core::ServerTime::UtcNow();
    MergeField::FieldItemState passed;
    passed.charges = 0;
    passed.totalUsedCharges = 10;
    passed.cooldownStart = now - std::chrono::seconds(90);
    passed.cooldownEnd = now - std::chrono::seconds(30);
    MiniMergeGeneratorItem refilled(Desc("crate", "Crate", 1, EItemType::Generator), {}, tuning);
    // The saved cooldown ended 30 seconds ago, so restoring fills the load to 10 right away, with
    // no countdown and the used count still at 10.
    refilled.SetupFromItemState(passed);
    EXPECT_EQ(refilled.charges(), 10);
    EXPECT_EQ(refilled.totalUsedCharges(), 10);
    EXPECT_FALSE(refilled.cooldown().isRunningRx().Value());

    MergeField::FieldItemState ahead = passed;
    ahead.charges = 0;
    ahead.cooldownStart = now - std::chrono::seconds(30);
    // This cooldown is half over: 30 of its 60 seconds have passed, so the generator comes back
    // empty and still counting.
    ahead.cooldownEnd = now + std::chrono::seconds(30);
    MiniMergeGeneratorItem waiting(Desc("crate", "Crate", 1, EItemType::Generator), {}, tuning);
    waiting.SetupFromItemState(ahead);
    EXPECT_EQ(waiting.charges(), 0);
    EXPECT_TRUE(waiting.cooldown().isRunningRx().Value());
    // The refill comes after the remaining 30 seconds, not a new 60; a countdown restarted on
    // restore would still be running here.
    Pass(std::chrono::seconds(31));
    EXPECT_EQ(waiting.charges(), 10);
}

} // namespace
