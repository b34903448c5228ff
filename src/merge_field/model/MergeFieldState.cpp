/*
 * Keeps the merge field's cells, items and level sectors in memory and moves them to and from the
 * save. A load fills _cellsLoadedData from the save or the static layout, and Initialize then
 * turns those records into HexCell objects, so the load has to come first. A cell's index is row +
 * column * height, and a null slot means there is no cell at that position. Saved values that fail
 * a check are reported, then dropped, clamped or replaced by layout defaults.
 */
#include "merge_field/model/MergeFieldState.h"

#include "core/save/PersistentRegistry.h"
#include "data/static_data/IStaticDataService.h"
#include "merge_field/ItemDescriptorsRepository.h"
#include "merge_field/MergeFieldConfigRepository.h"
#include "merge_field/model/ECellStateExtensions.h"
#include "merge_field/model/FieldItem.h"
#include "merge_field/model/FieldItemExtension.h"
#include "merge_field/model/HexCell.h"
#include "merge_field/model/HexWalk.h"
#include "merge_field/model/MergeFieldConfig.h"
#include "progress/IPlayerProgressService.h"
#include "core/reporting/DebugExtension.h"

#include <fmt/format.h>

#include <cmath>
#include <limits>
#include <stdexcept>

namespace Orchardy::Scripts::MergeField {

namespace {

void Report(const std::string& what) { Core::DebugExtension::ReportErrorAsException("[MergeFieldState] " + what); }

std::string OffsetText(std::pair<int32_t, int32_t> offset) {
    return fmt::format("({}, {})", offset.first, offset.second);
}

} // namespace

// The sizes are read through _config because the parameter has been moved from by then, which
// relies on _config being declared before _width. The config must not be null.
MergeFieldState::MergeFieldState(std::shared_ptr<const MergeFieldConfig> mergeFieldConfig,
                                 std::shared_ptr<const Data::IStaticDataService> staticDataService,
                                 std::shared_ptr<const Progress::IPlayerProgressService> playerProgressService)
    : _config(std::move(mergeFieldConfig)),
      _staticData(std::move(staticDataService)),
      _progress(std::move(playerProgressService)),
      _width(_config->gridWidth),
      _height(_config->gridHeight) {
    if (_width < 1 || _height < 1) throw std::invalid_argument("Unsupported map size.");
}

// Builds the detached copy behind Clone. Each cell becomes a new HexCell at the same index and is
// given the source's item pointer. Neighbour links, pot cells, sectors and the item stream are not
// carried over, and the item slots start as null.
MergeFieldState::MergeFieldState(const MergeFieldState& source, Detached)
    : _config(source._config),
      _staticData(source._staticData),
      _progress(source._progress),
      _width(source._width),
      _height(source._height),
      _cells(source._cells.size()) {
    for (size_t i = 0; i < source._cells.size(); ++i) {
        const HexCell* from = source._cells[i].get();
        if (!from) continue;
        auto copy = std::make_shared<HexCell>(from->index(), from->coordinates(), from->blockerId(), from->lvlBlock(),
                                              from->isAnchor());
        copy->stateReactive(from->stateReactive());
        copy->itemReactive(from->itemReactive());
        copy->isLvlBlockedReactive(from->isLvlBlockedReactive());
        _cells[i] = std::move(copy);
    }
}

MergeFieldState::~MergeFieldState() = default;

void MergeFieldState::RegisterPersistence(Core::PersistentRegistry& registry) {
    registry.Manual<MergeFieldState>("MergeFieldState");
}

// BuildCells has to run first: the other three steps read _cells, and BuildSectors works on the
// sectors it collects. With no records loaded, every slot stays null.
void MergeFieldState::Initialize() {
    BuildCells();
    BuildSpecialCells();
    BuildSectors();
    BuildItemStream();
}

bool MergeFieldState::InGrid(Offset offset) const {
    return offset.first >= 0 && offset.first < _width && offset.second >= 0 && offset.second < _height;
}

// Walks column by column, so with a height of 4, column 1 row 2 gets index 6. The index advances
// even where no cell is made, which keeps it tied to the position as At expects.
void MergeFieldState::BuildCells() {
    _cells.assign(static_cast<size_t>(_width) * _height, nullptr);
    _sectors.clear();
    int32_t index = 0;
    for (int32_t column = 0; column < _width; ++column) {
        for (int32_t row = 0; row < _height; ++row, ++index) {
            auto it = _cellsLoadedData.find({column, row});
            if (it == _cellsLoadedData.end()) continue;
            const MergeFieldCellSaveData& record = it->second;
            const auto state = static_cast<ECellState>(record.state);
            if (state == ECellState::Removed) continue;
            auto cell = std::make_shared<HexCell>(index, HexCoordinates::FromOffsetCoordinates(column, row),
                                                  record.blockerId, record.lvlBlock, record.isAnchor);
            cell->stateReactive(state);
            cell->isLvlBlockedReactive(record.isLvlBlocked);
            _cells[index] = cell;
            LinkNeighbors(*cell, column, row);
            // Only level-locked cells join a sector. Sectors are keyed by level, so separate areas
            // with the same lvlBlock form one sector.
            if (!record.isLvlBlocked) continue;
            auto [sector, created] = _sectors.try_emplace(record.lvlBlock);
            if (created) sector->second.lvl = record.lvlBlock;
            sector->second.cellIndices.push_back(index);
        }
    }
}

// Links a new cell to the cells built before it; the reverse links fill the rest.
void MergeFieldState::LinkNeighbors(HexCell& cell, int32_t column, int32_t row) {
    // The same row of the previous column is Nw for an even column and Sw for an odd one. With a
    // height of 4, index 6 (column 1, row 2) has S at 5, Sw at 2 and Nw at 3.
    const int32_t index = cell.index();
    auto built = [this](int32_t i) { return i >= 0 ? _cells[i].get() : nullptr; };
    // At row 0, index - 1 would be the last row of the previous column, not a neighbour.
    if (row >= 1) cell.SetNeighbor(HexDirection::S, built(index - 1));
    if (column < 1) return;
    if (column % 2 == 0) {
        cell.SetNeighbor(HexDirection::Nw, built(index - _height));
        if (row >= 1) cell.SetNeighbor(HexDirection::Sw, built(index - _height - 1));
    } else {
        cell.SetNeighbor(HexDirection::Sw, built(index - _height));
        // At the last row this index would be row 0 of the cell's own column.
        if (row < _height - 1) cell.SetNeighbor(HexDirection::Nw, built(index - _height + 1));
    }
}

// The static layout decides which cells are pots, not the saved state. With fewer than three, the
// remaining entries stay null.
void MergeFieldState::BuildSpecialCells() {
    _specialCells = {};
    size_t next = 0;
    for (const auto& [offset, layoutCell] : _staticData->mergeFieldConfig().cells()) {
        // InGrid must come before At, which does not check the row: with a height of 4, offset (0,
        // 5) would give index 5, the cell at column 1 row 1.
        if (layoutCell.state != ECellState::Special || !InGrid(offset)) continue;
        HexCell* cell = At(offset.first, offset.second);
        if (!cell) continue;
        if (next == _specialCells.size()) {
            Report("the layout has more than three pot cells; " + OffsetText(offset) + " is not one");
            continue;
        }
        _specialCells[next++] = cell;
    }
}

void MergeFieldState::BuildSectors() {
    // Read once per load: a level reached while the screen is open opens the sector at the next load.
    const int level = _progress ? _progress->playerLevelRx().Value() : 0;
    // At player level 5 a Blocked sector of level 5 becomes ToUnblock, while one of level 6 is
    // left as it is.
    for (auto& [lvl, sector] : _sectors) {
        sector.RecalculateAnchor(_cells);
        if (sector.state == ESectorState::Blocked && level >= lvl) sector.state = ESectorState::ToUnblock;
    }
}

void MergeFieldState::BuildItemStream() {
    std::vector<rx::Observable<std::shared_ptr<FieldItem>>> sources;
    for (const auto& cell : _cells)
        if (cell) sources.push_back(cell->itemRx());
    // Only null passes, meaning the captured slot was cleared. Skip(1) discards the first value,
    // because the slot starts as null and that would otherwise count as a clearing.
    sources.push_back(_capturedItemRx.AsObservable().Skip(1).Where([](const std::shared_ptr<FieldItem>& item) {
        return item == nullptr;
    }));
    _anyItemAssignedToCell = rx::Observable<std::shared_ptr<FieldItem>>::Merge(std::move(sources));
}

HexCell* MergeFieldState::operator[](HexCoordinates coordinates) const {
    const auto [column, row] = HexCoordinates::ToOffsetCoordinates(coordinates);
    if (!InGrid({column, row})) return nullptr;
    return At(column, row);
}

// Only the resulting index is range-checked, so a row outside the grid can reach a cell of another
// column. Test a doubtful offset with InGrid first.
HexCell* MergeFieldState::At(int32_t column, int32_t row) const {
    return (*this)[row + column * _height];
}

HexCell* MergeFieldState::operator[](int32_t index) const {
    if (index < 0 || index >= static_cast<int32_t>(_cells.size())) return nullptr;
    return _cells[index].get();
}

bool MergeFieldState::IsAnyCellEmptyAndOpen() const {
    for (const auto& cell : _cells)
        if (cell && cell->isEmpty() && ECellStateExtensions::IsOpen(cell->stateReactive())) return true;
    return false;
}

// The empty checks must stay ahead of the last line, which dereferences cell0's item. That item's
// own rule has the final say once the cell states allow a merge.
bool MergeFieldState::CanMerge(const HexCell* cell0, const HexCell* cell1) const {
    if (!cell0 || !cell1 || cell0->isEmpty() || cell1->isEmpty() || cell0 == cell1) return false;
    const ECellState s0 = cell0->stateReactive();
    const ECellState s1 = cell1->stateReactive();
    if (s0 == ECellState::Blocked || s1 == ECellState::Blocked) return false;
    // A half-open cell merges only with an open partner.
    if (!ECellStateExtensions::IsOpen(s0) && !ECellStateExtensions::IsOpen(s1)) return false;
    return cell0->itemReactive()->CanMergeWith(cell1->itemReactive().get());
}

std::unique_ptr<IReadOnlyMergeFieldState> MergeFieldState::Clone() const {
    return std::unique_ptr<IReadOnlyMergeFieldState>(new MergeFieldState(*this, Detached{}));
}

// Matches cells by index, so both grids need the same height. Only state and item are taken, and a
// position missing on either side is skipped. The HexCell objects stay, so pointers to them remain
// valid.
void MergeFieldState::CopyFrom(const IReadOnlyMergeFieldState& state) {
    for (const auto& cell : _cells) {
        if (!cell) continue;
        const HexCell* other = state[cell->index()];
        if (!other) continue;
        cell->stateReactive(other->stateReactive());
        cell->itemReactive(other->itemReactive());
    }
}

HexCell* MergeFieldState::TryGetFirstEmptyCell() const {
    for (const auto& cell : _cells)
        if (cell && cell->isEmpty() && cell->stateReactive() == ECellState::Open) return cell.get();
    // Pot cells are the last resort, and their state is not checked.
    for (HexCell* cell : _specialCells)
        if (cell && cell->isEmpty()) return cell;
    return nullptr;
}

HexCell& MergeFieldState::GetFirstEmptyCell() const {
    if (HexCell* cell = TryGetFirstEmptyCell()) return *cell;
    throw std::runtime_error("No empty cells");
}

bool MergeFieldState::GetEmptyCellSpiral(HexCoordinates center, int32_t& cellIndex) const {
    for (HexCoordinates hex : HexCoordinates::TraverseSpiral(center, kSpiralSearchRadius)) {
        // Hexes off the grid come back as null and are skipped, so the center may lie near an
        // edge.
        const HexCell* cell = (*this)[hex];
        if (cell && cell->isEmpty() && cell->stateReactive() == ECellState::Open) {
            cellIndex = cell->index();
            return true;
        }
    }
    for (const HexCell* cell : _specialCells) {
        if (cell && cell->isEmpty()) {
            cellIndex = cell->index();
            return true;
        }
    }
    cellIndex = -1;
    return false;
}

// Entry i belongs to cell index i, and a position without a cell stays empty, so the list keeps
// the full grid length that ReadRecord expects.
std::optional<MergeFieldState::SaveData> MergeFieldState::GetSave() {
    SaveData save;
    save.cells.resize(_cells.size());
    for (size_t i = 0; i < _cells.size(); ++i) {
        const HexCell* cell = _cells[i].get();
        if (!cell) continue;
        save.cells[i] = CellToSave(*cell);
    }
    return save;
}

MergeFieldCellSaveData MergeFieldState::CellToSave(const HexCell& cell) {
    MergeFieldCellSaveData record;
    record.offset = HexCoordinates::ToOffsetCoordinates(cell.coordinates());
    record.state = static_cast<int32_t>(cell.stateReactive());
    record.itemState = FieldItemExtension::ToState(cell.itemReactive().get());
    record.blockerId = cell.blockerId();
    record.isLvlBlocked = cell.isLvlBlockedReactive();
    record.lvlBlock = cell.lvlBlock();
    record.isAnchor = cell.isAnchor();
    return record;
}

void MergeFieldState::LoadSave(const SaveData& save, int saveVersion) {
    (void)saveVersion;
    ReadRecord(save);
}

void MergeFieldState::ReloadSave(const SaveData& save, Core::ESaveLoadReason reason) {
    if (reason != Core::ESaveLoadReason::AppResume) return;
    // The records are replaced before the signal, so a subscriber reading cellsLoadedData sees the
    // new ones.
    ReadRecord(save);
    _onCellDataReloadedRx.OnNext(rx::Unit{});
}

// The record comes from outside the program: every value is checked against
// the grid and the tables, and a cell that fails is replaced by its layout
// default (or left out) with a report instead of breaking the field.
void MergeFieldState::ReadRecord(const SaveData& save) {
    for (const std::string& rejected : save.rejectedEntries) Report("dropped " + rejected);
    const size_t expected = static_cast<size_t>(_width) * _height;
    if (save.cells.size() != expected)
        Report(fmt::format("the saved field has {} cells, the grid {}; extra entries are ignored", save.cells.size(),
                           expected));
    _cellsLoadedData.clear();
    const size_t count = std::min(save.cells.size(), expected);
    for (size_t i = 0; i < count; ++i) {
        if (!save.cells[i]) continue;
        MergeFieldCellSaveData cell = *save.cells[i];
        if (!IsCellRecordValid(cell, i)) {
            // Records are filed under their own offset, not under i, so a later record with the
            // same offset overwrites the earlier one.
            if (auto fallback = DefaultRecordAt(cell.offset)) _cellsLoadedData[cell.offset] = std::move(*fallback);
            continue;
        }
        CheckItemState(cell, i);
        _cellsLoadedData[cell.offset] = std::move(cell);
    }
    // A damaged or missing entry leaves its layout cell unrecorded; give it back its default.
    if (save.rejectedEntries.empty() && save.cells.size() >= expected) return;
    // Reached when an entry was unreadable or the list was short: for a grid of 12, a list of 10
    // gets here, a readable list of 14 does not. Entries saved as empty are then filled from the
    // layout too, while an undamaged save keeps them empty.
    for (const auto& [offset, layoutCell] : _staticData->mergeFieldConfig().cells()) {
        (void)layoutCell;
        if (!_cellsLoadedData.count(offset)) {
            if (auto fallback = DefaultRecordAt(offset)) _cellsLoadedData[offset] = std::move(*fallback);
        }
    }
}

// Stops at the first fault. BuildCells casts the state number without a check of its own, so an
// unknown one has to be caught here.
bool MergeFieldState::IsCellRecordValid(const MergeFieldCellSaveData& cell, size_t entry) const {
    auto reject = [&](const std::string& why) {
        Report(fmt::format("dropped cell entry {} at {}: {}", entry, OffsetText(cell.offset), why));
        return false;
    };
    if (!ECellStateExtensions::IsKnown(cell.state)) return reject(fmt::format("unknown cell state {}", cell.state));
    if (cell.blockerId < 0) return reject(fmt::format("blocker id {} is negative", cell.blockerId));
    if (cell.lvlBlock < 0) return reject(fmt::format("sector level {} is negative", cell.lvlBlock));
    return true;
}

// A bad item clears only itemState, so the cell itself survives. The finite test is needed beside
// the sign test because NaN < 0 is false.
void MergeFieldState::CheckItemState(MergeFieldCellSaveData& cell, size_t entry) const {
    if (!cell.itemState) return;
    const FieldItemState& item = *cell.itemState;
    std::string why;
    if (!_staticData->itemDescriptors().descriptors().count(item.itemId))
        why = "item id '" + item.itemId + "' is not in the item table";
    else if (item.charges < 0) why = fmt::format("charges {} are negative", item.charges);
    else if (item.totalUsedCharges < 0) why = fmt::format("used charges {} are negative", item.totalUsedCharges);
    else if (!std::isfinite(item.bubbleDurationLeft) || item.bubbleDurationLeft < 0)
        why = fmt::format("bubble time {} is not a duration", item.bubbleDurationLeft);
    if (why.empty()) {
        ClampBubbleTime(*cell.itemState, entry, cell.offset);
        return;
    }
    Report(fmt::format("dropped the item of cell entry {} at {}: {}", entry, OffsetText(cell.offset), why));
    cell.itemState.reset();
}

// Bubbles last a minute or so (features may give longer ones); a saved time
// past a day is damage, and past the int range it cannot even become a countdown.
void MergeFieldState::ClampBubbleTime(FieldItemState& item, size_t entry, Offset offset) const {
    // With a configured bubble time of 60 s the limit is 86400 s, so a saved 90000 s is cut to
    // 86400. With 100000 s configured, the 90000 s stays.
    const float longest = static_cast<float>(std::max(kLongestBubbleSec, _config->bubbleExpireTimeSec));
    if (!item.isBubbled || item.bubbleDurationLeft <= longest) return;
    Report(fmt::format("cell entry {} at {}: bubble time {} s is longer than a bubble lasts; {} s kept", entry,
                       OffsetText(offset), item.bubbleDurationLeft, longest));
    item.bubbleDurationLeft = longest;
}

// Serves both new fields and repairs, so a repaired cell starts out like a fresh one. An offset
// the layout lacks gives nullopt.
std::optional<MergeFieldCellSaveData> MergeFieldState::DefaultRecordAt(Offset offset) const {
    const auto& layout = _staticData->mergeFieldConfig().cells();
    auto it = layout.find(offset);
    if (it == layout.end()) return std::nullopt;
    const CellStaticData& source = it->second;
    MergeFieldCellSaveData record;
    record.offset = offset;
    record.state = static_cast<int32_t>(source.state);
    record.blockerId = source.blockerId;
    record.lvlBlock = source.lvlBlock;
    record.isAnchor = source.isAnchor;
    // A sector level of 1 or less means the cell is open from the start.
    record.isLvlBlocked = source.lvlBlock > 1;
    // An empty id and one made only of whitespace both give npos, so either means a cell without
    // an item.
    const bool blank = source.itemId.find_first_not_of(" \t\r\n") == std::string::npos;
    if (!blank) {
        FieldItemState item;
        item.itemId = source.itemId;
        // The largest int stands for "full" until the generator's first spend.
        item.charges = std::numeric_limits<int32_t>::max();
        record.itemState = item;
    }
    return record;
}

void MergeFieldState::LoadDefaults() {
    _cellsLoadedData.clear();
    for (const auto& [offset, layoutCell] : _staticData->mergeFieldConfig().cells()) {
        (void)layoutCell;
        if (auto record = DefaultRecordAt(offset)) _cellsLoadedData[offset] = std::move(*record);
    }
}

} // namespace Orchardy::Scripts::MergeField
