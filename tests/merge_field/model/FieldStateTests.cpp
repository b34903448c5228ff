#include "FieldFixture.h"
#include "support/LogLines.h"

#include "merge_field/model/FieldItem.h"
#include "merge_field/model/HexCell.h"
#include "core/save/PersistentRegistry.h"
#include "platform/json/JsonText.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <limits>

using namespace fieldtest;

namespace {

std::shared_ptr<FieldItem> Item(const std::string& id, const Field& f, int column = 0, int row = 0) {
    return std::make_shared<FieldItem>(f.data->itemDescriptors()[id], HexCoordinates::FromOffsetCoordinates(column, row));
}

// A 3 × 3 patch, offsets (column, row); odd columns sit half a row higher:
//
//          (1,2)
//   (0,2)         (2,2)
//          (1,1)
//   (0,1)         (2,1)
//          (1,0)
//   (0,0)         (2,0)
//
// Cell (1,1) (odd column): N (1,2), S (1,0), Nw (0,2), Sw (0,1), Ne (2,2), Se (2,1).
// Cell (2,1) (even column): N (2,2), S (2,0), Nw (1,1), Sw (1,0), Ne -, Se -.
TEST(MergeFieldStateTest, NeighbourSlotsFollowTheWorldLayout) {
    Field f(3, 3, OpenLayout(3, 3));
    MergeFieldState& s = f.Defaults();
    struct Case { int column, row; HexDirection slot; int nColumn, nRow; };
    const Case linked[] = {
        {1, 1, HexDirection::N, 1, 2},  {1, 1, HexDirection::S, 1, 0},  {1, 1, HexDirection::Nw, 0, 2},
        {1, 1, HexDirection::Sw, 0, 1}, {1, 1, HexDirection::Ne, 2, 2}, {1, 1, HexDirection::Se, 2, 1},
        {2, 1, HexDirection::N, 2, 2},  {2, 1, HexDirection::S, 2, 0},  {2, 1, HexDirection::Nw, 1, 1},
        {2, 1, HexDirection::Sw, 1, 0}, {0, 1, HexDirection::Ne, 1, 1}, {0, 1, HexDirection::Se, 1, 0},
    };
    for (const Case& c : linked) {
        const HexCell* cell = s.At(c.column, c.row);
        EXPECT_EQ((*cell)[c.slot], s.At(c.nColumn, c.nRow)) << c.column << "," << c.row << " slot " << int(c.slot);
        // The slot and the coordinate direction name the same neighbour two steps apart.
        EXPECT_EQ(HexCoordinates::Neighbor(cell->coordinates(), HexCell::SlotToDirection(c.slot)),
                  s.At(c.nColumn, c.nRow)->coordinates());
    }
    // Edges: column 0 has no west side, row 0 no south, an even column's row 0 no Sw, an odd column's top no Nw.
    EXPECT_EQ((*s.At(0, 1))[HexDirection::Nw], nullptr);
    EXPECT_EQ((*s.At(0, 1))[HexDirection::Sw], nullptr);
    EXPECT_EQ((*s.At(2, 0))[HexDirection::S], nullptr);
    EXPECT_EQ((*s.At(2, 0))[HexDirection::Sw], nullptr);
    EXPECT_EQ((*s.At(1, 2))[HexDirection::Nw], nullptr);
}

TEST(MergeFieldStateTest, SizeLookupsAndRemovedOrMissingCells) {
    EXPECT_THROW(MergeFieldState(MakeConfig(0, 3), std::make_shared<FakeStaticData>("[]", kDescriptors), nullptr),
                 std::invalid_argument);
    Field f(3, 2, OpenLayout(3, 2, {{{1, 1}, LayoutRow(1, 1, "Removed")}}));
    MergeFieldState& s = f.Defaults();
    EXPECT_EQ(s.cellTotalCount(), 6);
    EXPECT_EQ(s[HexCoordinates::FromOffsetCoordinates(1, 1)], nullptr);
    EXPECT_EQ(s[HexCoordinates::FromOffsetCoordinates(-1, 0)], nullptr);
    EXPECT_EQ(s[HexCoordinates::FromOffsetCoordinates(0, 2)], nullptr);
    EXPECT_EQ(s[HexCoordinates::FromOffsetCoordinates(2, 1)], s.At(2, 1));
    EXPECT_EQ(s.At(2, 1)->index(), 5);
    const auto save = s.GetSave();
    ASSERT_EQ(save->cells.size(), 6u);
    EXPECT_FALSE(save->cells[3].has_value());
}

TEST(MergeFieldStateTest, SectorsCollectLevelBlockedCellsAndOpenByPlayerLevel) {
    const auto layout = OpenLayout(3, 2, {
        {{0, 1}, LayoutRow(0, 1, "Blocked_2", "", 1, true)},
        {{1, 0}, LayoutRow(1, 0, "Blocked_1", "", 3, true)},
        {{2, 0}, LayoutRow(2, 0, "Blocked_1", "", 3, true)},
        {{2, 1}, LayoutRow(2, 1, "Blocked_1", "", 3, false)},
        {{1, 1}, LayoutRow(1, 1, "Blocked_1", "", 4, false)},
    });
    Field f(3, 2, layout, 3);
    MergeFieldState& s = f.Defaults();
    EXPECT_FALSE(s.At(0, 1)->isLvlBlockedReactive()); // level 1 means no lock
    EXPECT_EQ(s.At(0, 1)->blockerId(), 2);
    const auto& sectors = s.cellLvlBlockerSectors();
    ASSERT_EQ(sectors.size(), 2u);
    EXPECT_EQ(sectors.at(3).state, ESectorState::ToUnblock); // level reached
    EXPECT_EQ(sectors.at(4).state, ESectorState::Blocked);   // one level short
    EXPECT_EQ(sectors.at(3).cellIndices, (std::vector<int32_t>{2, 4, 5}));
    // Box centre of the two anchor cells (0.75, 0.433) and (1.5, 0).
    EXPECT_NEAR(sectors.at(3).anchorPosition.x, 1.125f, 1e-5);
    EXPECT_NEAR(sectors.at(3).anchorPosition.y, 0.2165063f, 1e-5);
    EXPECT_EQ(sectors.at(4).anchorPosition, platform::Vector3(0, 0, 0)); // no anchor cell

    // A level-blocked cell keeps its state until its flag is cleared.
    HexCell& locked = *s.At(1, 1);
    int published = 0;
    auto sub = locked.stateRx().Subscribe([&](ECellState) { ++published; });
    locked.stateReactive(ECellState::Open);
    EXPECT_EQ(locked.stateReactive(), ECellState::Blocked);
    EXPECT_EQ(published, 1);
    locked.isLvlBlockedReactive(false);
    locked.stateReactive(ECellState::Open);
    EXPECT_EQ(locked.stateReactive(), ECellState::Open);
}

TEST(MergeFieldStateTest, EmptyCellSearchesPreferOpenCellsOverPotCells) {
    // A 12 × 1 strip: a pot cell at column 1, open cells everywhere else.
    Field f(12, 1, OpenLayout(12, 1, {{{1, 0}, LayoutRow(1, 0, "Special")}}));
    MergeFieldState& s = f.Defaults();
    EXPECT_EQ(s.specialCells()[0], s.At(1, 0));
    for (int c = 0; c < 12; ++c)
        if (c != 1 && c != 10 && c != 11) s.At(c, 0)->itemReactive(Item("Leaf1", f, c));
    int index = -1;
    // Column 10 is 10 steps from column 0: still found before the pot cell next door.
    ASSERT_TRUE(s.GetEmptyCellSpiral(HexCoordinates::FromOffsetCoordinates(0, 0), index));
    EXPECT_EQ(index, 10);
    s.At(10, 0)->itemReactive(Item("Leaf1", f, 10));
    // Column 11 is 11 steps away: out of reach, so the pot cell takes it.
    ASSERT_TRUE(s.GetEmptyCellSpiral(HexCoordinates::FromOffsetCoordinates(0, 0), index));
    EXPECT_EQ(index, 1);
    EXPECT_EQ(s.TryGetFirstEmptyCell(), s.At(11, 0));
    s.At(11, 0)->itemReactive(Item("Leaf1", f, 11));
    EXPECT_TRUE(s.IsAnyCellEmptyAndOpen()); // the pot cell counts
    EXPECT_EQ(&s.GetFirstEmptyCell(), s.At(1, 0));
    s.At(1, 0)->itemReactive(Item("Leaf1", f, 1));
    EXPECT_FALSE(s.IsAnyCellEmptyAndOpen());
    EXPECT_FALSE(s.GetEmptyCellSpiral(HexCoordinates::FromOffsetCoordinates(0, 0), index));
    EXPECT_EQ(index, -1);
    EXPECT_THROW(s.GetFirstEmptyCell(), std::runtime_error);
}

TEST(MergeFieldStateTest, CanMergeNeedsAnOpenPartnerAndMergeableItems) {
    const auto layout = OpenLayout(3, 2, {
        {{1, 0}, LayoutRow(1, 0, "SemiBlocked")},
        {{1, 1}, LayoutRow(1, 1, "SemiBlocked")},
        {{2, 0}, LayoutRow(2, 0, "Blocked_1")},
    });
    Field f(3, 2, layout);
    MergeFieldState& s = f.Defaults();
    for (int c = 0; c < 3; ++c)
        for (int r = 0; r < 2; ++r) s.At(c, r)->itemReactive(Item("Leaf1", f, c, r));
    s.At(2, 1)->itemReactive(Item("Leaf2", f, 2, 1));
    EXPECT_TRUE(s.CanMerge(s.At(1, 0), s.At(0, 0)));  // semi-blocked with open
    EXPECT_FALSE(s.CanMerge(s.At(1, 0), s.At(1, 1))); // two semi-blocked
    EXPECT_FALSE(s.CanMerge(s.At(0, 0), s.At(2, 0))); // blocked
    EXPECT_FALSE(s.CanMerge(s.At(0, 0), s.At(0, 0))); // itself
    EXPECT_FALSE(s.CanMerge(s.At(0, 0), s.At(2, 1))); // other level
    s.At(0, 1)->itemReactive(nullptr);
    EXPECT_FALSE(s.CanMerge(s.At(0, 0), s.At(0, 1))); // empty
    s.At(0, 1)->itemReactive(Item("Leaf1", f, 0, 1));
    EXPECT_TRUE(s.CanMerge(s.At(0, 0), s.At(0, 1)));
}

TEST(MergeFieldStateTest, AnyItemAssignedStreamsCellItemsAndReleasedDrags) {
    Field f(2, 1, OpenLayout(2, 1));
    MergeFieldState& s = f.Defaults();
    std::vector<std::shared_ptr<FieldItem>> seen;
    auto sub = s.anyItemAssignedToCell().Subscribe([&](const std::shared_ptr<FieldItem>& i) { seen.push_back(i); });
    EXPECT_EQ(seen.size(), 2u); // both cells' current (empty) items
    auto leaf = Item("Leaf1", f);
    s.At(1, 0)->itemReactive(leaf);
    s.capturedItem().SetValue(leaf);
    s.capturedItem().SetValue(nullptr);
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_EQ(seen[2], leaf);
    EXPECT_EQ(seen[3], nullptr);
}

TEST(MergeFieldStateTest, CloneSharesItemsAndCopyFromRespectsLevelBlocks) {
    Field f(2, 1, OpenLayout(2, 1, {{{1, 0}, LayoutRow(1, 0, "Blocked_1", "", 5)}}));
    MergeFieldState& s = f.Defaults();
    auto leaf = Item("Leaf1", f);
    s.At(0, 0)->itemReactive(leaf);
    auto copy = s.Clone();
    EXPECT_EQ((*copy)[0]->itemReactive(), leaf);
    EXPECT_EQ((*copy)[0]->operator[](HexDirection::Ne), nullptr); // no links
    s.At(0, 0)->itemReactive(nullptr);
    s.At(0, 0)->stateReactive(ECellState::SemiBlocked);
    s.CopyFrom(*copy);
    EXPECT_EQ(s.At(0, 0)->itemReactive(), leaf);
    EXPECT_EQ(s.At(0, 0)->stateReactive(), ECellState::Open);
}

TEST(MergeFieldStateTest, DefaultsTurnLayoutItemsIntoFullItemStates) {
    Field f(2, 1, OpenLayout(2, 1, {{{1, 0}, LayoutRow(1, 0, "Open", "Basket", 2)}}));
    f.Defaults();
    const auto& loaded = f.state->cellsLoadedData();
    EXPECT_FALSE(loaded.at({0, 0}).itemState.has_value());
    ASSERT_TRUE(loaded.at({1, 0}).itemState.has_value());
    EXPECT_EQ(loaded.at({1, 0}).itemState->itemId, "Basket");
    EXPECT_EQ(loaded.at({1, 0}).itemState->charges, std::numeric_limits<int32_t>::max());
    EXPECT_TRUE(loaded.at({1, 0}).isLvlBlocked);
}

TEST(MergeFieldStateTest, SaveRoundTripsThroughJsonAndResumeOnlyReloadsRecords) {
    Field f(2, 2, OpenLayout(2, 2, {{{1, 1}, LayoutRow(1, 1, "Blocked_4", "", 3, true)}}));
    MergeFieldState& s = f.Defaults();
    s.At(0, 1)->itemReactive(Item("Leaf2", f, 0, 1));
    s.At(1, 0)->stateReactive(ECellState::SemiBlocked);
    const nlohmann::json text = *s.GetSave();
    EXPECT_EQ(text["cells"][1]["offset"], (nlohmann::json{{"x", 0}, {"y", 1}}));
    EXPECT_EQ(text["cells"][1]["itemState"]["itemId"], "Leaf2");
    EXPECT_EQ(text["cells"][2]["state"], 2);
    EXPECT_EQ(text["cells"][3]["blockerId"], 4);

    Field again(2, 2, OpenLayout(2, 2));
    again.state->LoadSave(text.get<MergeFieldStateSaveData>(), 1);
    again.state->Initialize();
    EXPECT_EQ(again.state->cellsLoadedData().at({0, 1}).itemState->itemId, "Leaf2");
    EXPECT_EQ(again.state->At(1, 0)->stateReactive(), ECellState::SemiBlocked);
    EXPECT_TRUE(again.state->At(1, 1)->isLvlBlockedReactive());
    EXPECT_EQ(again.state->At(1, 1)->blockerId(), 4);
    // Items come back through the field service; the records it reads are the saved ones.
    const auto saved = s.GetSave();
    for (const auto& cell : saved->cells) EXPECT_EQ(again.state->cellsLoadedData().at(cell->offset), *cell);

    int reloads = 0;
    auto sub = again.state->onCellDataReloadedRx().Subscribe([&](rx::Unit) { ++reloads; });
    auto changed = text;
    changed["cells"][0]["state"] = 2;
    again.state->ReloadSave(changed.get<MergeFieldStateSaveData>(), Core::ESaveLoadReason::None);
    EXPECT_EQ(reloads, 0);
    again.state->ReloadSave(changed.get<MergeFieldStateSaveData>(), Core::ESaveLoadReason::AppResume);
    EXPECT_EQ(reloads, 1);
    EXPECT_EQ(again.state->cellsLoadedData().at({0, 0}).state, 2);
    EXPECT_EQ(again.state->At(0, 0)->stateReactive(), ECellState::Open); // cells are not rebuilt
}

// The record's own writer must give the bytes the JSON library's tree gave:
// a save that reads differently would be a different save to the cloud.
TEST(MergeFieldStateTest, TheRecordsTextIsTheLibrarysTextByteForByte) {
    FieldItemState full;
    full.itemId = "Leaf\"2\\\n\xC3\xA9";
    full.charges = std::numeric_limits<int32_t>::max();
    full.cooldownEnd = Core::DateTime::Utc(638400000000000000);
    full.cooldownStart = Core::DateTime::Utc(638399999990000001);
    full.isBubbled = true;
    full.bubbleDurationLeft = 59.9f;
    full.totalUsedCharges = -7;
    full.idleCooldownEnd = Core::DateTime::Utc(1);
    full.idleCooldownStart = Core::DateTime::Utc(638400000010000000);
    FieldItemState odd;
    odd.itemId = std::string("bad\xff");
    odd.bubbleDurationLeft = 0.1f;
    MergeFieldCellSaveData plain;
    plain.offset = {-1, 40};
    plain.state = 3;
    plain.blockerId = 0;
    plain.isLvlBlocked = true;
    plain.lvlBlock = 12;
    plain.isAnchor = false;
    // Every member differs from its neighbours, so a member written in another's place shows.
    MergeFieldCellSaveData withFull = plain;
    withFull.isLvlBlocked = false;
    withFull.isAnchor = true;
    withFull.itemState = full;
    MergeFieldCellSaveData withOdd;
    withOdd.itemState = odd;
    const std::vector<std::vector<std::optional<MergeFieldCellSaveData>>> cases = {
        {},
        {std::nullopt},
        {plain},
        {std::nullopt, withFull, std::nullopt, withOdd, plain},
    };
    for (const auto& cells : cases) {
        MergeFieldStateSaveData save;
        save.cells = cells;
        save.rejectedEntries = {"not stored"};
        std::string text;
        WriteJsonText(text, save);
        EXPECT_EQ(text, platform::json::DumpJson(nlohmann::json(save)));
    }

    // And the save service's codec writes it so for a played field.
    Field f(2, 2, OpenLayout(2, 2, {{{1, 1}, LayoutRow(1, 1, "Blocked_4", "", 3, true)}}));
    MergeFieldState& s = f.Defaults();
    s.At(0, 1)->itemReactive(Item("Leaf2", f, 0, 1));
    s.At(1, 0)->stateReactive(ECellState::SemiBlocked);
    Core::PersistentRegistry registry;
    MergeFieldState::RegisterPersistence(registry);
    const Core::PersistentType* type = registry.Find(s);
    ASSERT_NE(type, nullptr);
    const std::optional<std::string> written = type->record().save(s);
    ASSERT_TRUE(written.has_value());
    EXPECT_EQ(*written, platform::json::DumpJson(nlohmann::json(*s.GetSave())));
    EXPECT_NE(written->find("\"itemId\":\"Leaf2\""), std::string::npos);
}

// A damaged record: every bad value is reported and only its own cell or item is lost.
TEST(MergeFieldStateTest, CorruptedRecordDropsBadCellsWithAReport) {
    const char* corrupted = R"({"cells":[
      {"offset":{"x":0,"y":0},"state":9,"itemState":null,"blockerId":1,"isLvlBlocked":false,"lvlBlock":0,"isAnchor":false},
      {"offset":{"x":0,"y":1},"state":1,"itemState":{"itemId":"NoSuchItem","charges":1},"blockerId":1,"isLvlBlocked":false,"lvlBlock":0,"isAnchor":false},
      {"offset":{"x":1,"y":0},"state":"Open","itemState":null},
      {"offset":{"x":1,"y":1},"state":1,"itemState":{"itemId":"Leaf1","charges":-5},"blockerId":1,"isLvlBlocked":false,"lvlBlock":0,"isAnchor":false},
      {"offset":{"x":2,"y":0},"state":2,"itemState":{"itemId":"Leaf2"},"blockerId":-3,"isLvlBlocked":false,"lvlBlock":0,"isAnchor":false},
      {"offset":{"x":2,"y":1},"state":3,"itemState":{"itemId":"Leaf3","charges":0},"blockerId":1,"isLvlBlocked":true,"lvlBlock":2,"isAnchor":false},
      {"offset":{"x":0,"y":0},"state":1},
      {"offset":{"x":0,"y":0},"state":1}
    ]})";
    Field f(3, 2, OpenLayout(3, 2));
    const auto before = testsupport::LogLinesWith("[MergeFieldState]");
    MergeFieldStateSaveData record;
    ASSERT_NO_THROW(record = nlohmann::json::parse(corrupted).get<MergeFieldStateSaveData>());
    f.state->LoadSave(record, 1);
    ASSERT_NO_THROW(f.state->Initialize());
    const auto& loaded = f.state->cellsLoadedData();
    EXPECT_EQ(loaded.at({0, 0}).state, 1);                                // unknown state → layout default
    EXPECT_FALSE(loaded.at({0, 1}).itemState.has_value());               // unknown id → item dropped, cell kept
    EXPECT_EQ(loaded.at({1, 0}).state, 1);                                // unreadable entry → layout default
    EXPECT_FALSE(loaded.at({1, 1}).itemState.has_value());               // negative charges
    EXPECT_EQ(loaded.at({2, 0}).blockerId, 1);                            // negative blocker id → default
    EXPECT_EQ(loaded.at({2, 1}).itemState->itemId, "Leaf3");             // a good cell stays as saved
    EXPECT_EQ(f.state->At(2, 1)->stateReactive(), ECellState::Blocked);
    // Unknown state, unknown id, unreadable entry, negative charges, negative blocker, array length.
    EXPECT_EQ(testsupport::LogLinesWith("[MergeFieldState]") - before, 6);
    for (int i = 0; i < 6; ++i) EXPECT_NE((*f.state)[i], nullptr) << i;
}

// A saved bubble time past what a bubble lasts (up to a float far beyond the
// int range) is cut to the longest bubble with a report; a plausible one and
// the time of an unbubbled item are kept as saved.
TEST(MergeFieldStateTest, AnOversizedBubbleTimeIsClampedAtLoadWithAReport) {
    Field f(3, 1, OpenLayout(3, 1));
    const double longest = MergeFieldState::kLongestBubbleSec;
    const struct {
        int column;
        bool bubbled;
        double saved;
        double loaded;
    } cases[] = {
        {0, true, 1e30, longest},
        {1, true, 42.5, 42.5},
        {2, false, 1e30, 1e30},
    };
    nlohmann::json cells = nlohmann::json::array();
    for (const auto& c : cases)
        cells.push_back({{"offset", {{"x", c.column}, {"y", 0}}},
                         {"state", 1},
                         {"itemState", {{"itemId", "Leaf1"}, {"isBubbled", c.bubbled}, {"bubbleDurationLeft", c.saved}}}});
    const auto before = testsupport::LogLinesWith("is longer than a bubble lasts");
    f.state->LoadSave(nlohmann::json{{"cells", cells}}.get<MergeFieldStateSaveData>(), 1);

    for (const auto& c : cases) {
        const auto& item = f.state->cellsLoadedData().at({c.column, 0}).itemState;
        ASSERT_TRUE(item.has_value()) << c.column;
        EXPECT_FLOAT_EQ(item->bubbleDurationLeft, static_cast<float>(c.loaded)) << c.column;
    }
    EXPECT_EQ(testsupport::LogLinesWith("is longer than a bubble lasts") - before, 1);
}

TEST(MergeFieldStateTest, RecordWithoutCellsArrayFailsAsAWhole) {
    EXPECT_THROW(nlohmann::json::parse(R"({"cells":5})").get<MergeFieldStateSaveData>(), std::exception);
    EXPECT_THROW(nlohmann::json::parse(R"({})").get<MergeFieldStateSaveData>(), std::exception);
}

} // namespace
