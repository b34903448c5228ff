/*
 * Builds the grid from a layout, answers lookups and merge questions about it, and turns it into a
 * snapshot and back. InitializeFrom must run first: it sizes the vector, creates and links the
 * cells in index order, places starting items and last merges the cells' item streams into one.
 * Lookups by hex or offset end in TryGetCellByOffset, which gives null for holes and positions off
 * the grid, so the spiral search needs no bounds checks of its own. ApplySaveData works on top of
 * the built layout, replacing state and item cell by cell; it adds no cells.
 */
#include "mini_merge/model/MiniMergeFieldState.h"

#include "core/time/ITimer.h"
#include "merge_field/model/ECellStateExtensions.h"
#include "merge_field/model/FieldItemState.h"
#include "merge_field/model/HexWalk.h"
#include "mini_merge/config/MiniMergeEventConfig.h"
#include "mini_merge/config/MiniMergeItemResolution.h"
#include "mini_merge/layout/MiniMergeFieldData.h"
#include "mini_merge/model/MiniMergeGeneratorItem.h"
#include "mini_merge/model/MiniMergeItemCreator.h"
#include "platform/core/Log.h"

#include <fmt/format.h>

#include <map>
#include <stdexcept>

namespace Orchardy::Scripts::MiniMerge {

using MergeField::ECellState;
using MergeField::ECellStateExtensions;
using MergeField::HexCoordinates;
using MergeField::HexDirection;
using platform::Log;

namespace {

bool IsFreeAndOpen(const MiniMergeCell* cell) {
    return cell && cell->isEmpty() && ECellStateExtensions::IsOpen(cell->stateReactive());
}

// A state a live cell may take from a snapshot: a hole is the layout's to make.
bool IsRestorableState(ECellState state) {
    // The snapshot reader casts whatever number it finds to the enum, so the value is checked
    // against the known states before a cell takes it.
    const int value = static_cast<int>(state);
    return ECellStateExtensions::IsKnown(value) && state != ECellState::Removed;
}

} // namespace

const IMiniMergeAuxItemConfigSource* MiniMergeFieldState::auxItemConfigSource() const {
    if (_aux) return _aux.get();
    return &MiniMergeEmptyAuxItemConfigSource::instance();
}

const std::string& MiniMergeFieldState::configName() const {
    static const std::string none = "(none)";
    return _config ? _config->name() : none;
}

void MiniMergeFieldState::InitializeFrom(std::shared_ptr<const MiniMergeEventConfig> config,
                                         const MiniMergeFieldData& fieldData,
                                         std::shared_ptr<const IMiniMergeAuxItemConfigSource> auxItemConfigSource) {
    if (_initialized) throw std::logic_error("MiniMergeFieldState is already initialized; create a new instance per event run.");
    // The duplicate check runs before any member is written, so a rejected layout leaves this
    // object uninitialised with its old contents.
    std::map<std::pair<int, int>, const MiniMergeCellSetup*> byOffset;
    for (const auto& setup : fieldData.cells)
        if (!byOffset.emplace(setup.offset, &setup).second)
            throw std::logic_error(fmt::format("Duplicate cell offset ({}, {}) in the mini-merge field data", setup.offset.first,
                                               setup.offset.second));
    _config = std::move(config);
    _aux = std::move(auxItemConfigSource);
    _columns = fieldData.gridWidth;
    _rows = fieldData.gridHeight;
    _cells.clear();
    // Each slot starts null, and one that the loop below skips stays null, which is how a hole is
    // represented.
    _cells.resize(static_cast<size_t>(_columns) * static_cast<size_t>(_rows));
    _initialized = true;
    // Columns outside and rows inside visit the indices in ascending order, which LinkNeighbors
    // relies on to find the lower and left cells already made. With 3 rows, column 2, row 1 is
    // index 1 + 2 x 3 = 7, after all of columns 0 and 1.
    for (int column = 0; column < _columns; ++column)
        for (int row = 0; row < _rows; ++row) {
            const auto found = byOffset.find({column, row});
            if (found == byOffset.end() || found->second->state == ECellState::Removed) continue;
            const MiniMergeCellSetup& setup = *found->second;
            const int index = row + column * _rows;
            _cells[index] = std::make_unique<MiniMergeCell>(index, HexCoordinates::FromOffsetCoordinates(column, row), setup.blockerId);
            MiniMergeCell& cell = *_cells[index];
            cell.stateReactive(setup.state);
            LinkNeighbors(cell, column, row);
            if (!setup.initialItemId.empty()) PlaceInitialItem(cell, setup.initialItemId);
        }
    ComposeAnyItemAssigned();
}

// Cells come in index order, so each links to the ones already made and the
// later ones supply N, Ne and Se.
void MiniMergeFieldState::LinkNeighbors(MiniMergeCell& cell, int column, int row) {
    auto existing = [this](int c, int r) -> MiniMergeCell* { return _cells[r + c * _rows].get(); };
    if (row > 0) cell.SetNeighbor(HexDirection::S, existing(column, row - 1));
    if (column == 0) return;
    // Odd columns sit half a cell higher than even ones, so the two left neighbours depend on the
    // column's parity. Cell (1, 0) has (0, 0) at Sw and (0, 1) at Nw, while (2, 1) has (1, 0) at
    // Sw and (1, 1) at Nw. The row tests drop a neighbour that would fall above or below the grid.
    if (column % 2 == 1) {
        cell.SetNeighbor(HexDirection::Sw, existing(column - 1, row));
        if (row < _rows - 1) cell.SetNeighbor(HexDirection::Nw, existing(column - 1, row + 1));
    } else {
        cell.SetNeighbor(HexDirection::Nw, existing(column - 1, row));
        if (row >= 1) cell.SetNeighbor(HexDirection::Sw, existing(column - 1, row - 1));
    }
}

void MiniMergeFieldState::PlaceInitialItem(MiniMergeCell& cell, const std::string& itemId) {
    const auto* descriptor = MiniMergeItemResolution::TryGetDescriptor(_config.get(), auxItemConfigSource(), itemId);
    if (!descriptor) return;
    // Tuning is looked up only for a descriptor of generator type; a generator without one is
    // placed as a plain item.
    const MiniMergeGeneratorTuning* tuning = descriptor->type == MergeField::EItemType::Generator
                                                 ? MiniMergeItemResolution::TryGetGeneratorTuning(_config.get(), auxItemConfigSource(), itemId)
                                                 : nullptr;
    if (tuning) cell.itemReactive(std::make_shared<MiniMergeGeneratorItem>(*descriptor, cell.coordinates(), *tuning));
    else cell.itemReactive(std::make_shared<MiniMergeFieldItem>(*descriptor, cell.coordinates()));
}

// Must run after the cells exist, because it gathers the streams of the cells present at that
// moment; holes contribute none.
void MiniMergeFieldState::ComposeAnyItemAssigned() {
    std::vector<rx::Observable<ItemPtr>> sources;
    for (const auto& cell : _cells)
        if (cell) sources.push_back(cell->itemRx());
    // Clearing the captured item also emits, as a null item, so a release is signalled even when
    // no cell's item changed.
    sources.push_back(_captured.AsObservable().Where([](const ItemPtr& item) { return item == nullptr; }));
    _anyItemAssignedToCell = rx::Observable<ItemPtr>::Merge(std::move(sources));
}

HexCoordinates MiniMergeFieldState::defaultSpawnCenter() const { return HexCoordinates::FromOffsetCoordinates(_columns / 2, 0); }

MiniMergeCell* MiniMergeFieldState::TryGetCellByOffset(std::pair<int, int> offset) const {
    const auto [column, row] = offset;
    // The row needs its own check: with 5 rows, offset (0, 5) would compute index 5, which is
    // really cell (1, 0).
    if (column < 0 || row < 0 || column >= _columns || row >= _rows) return nullptr;
    return _cells[row + column * _rows].get();
}

MiniMergeCell* MiniMergeFieldState::operator[](HexCoordinates coordinates) const {
    return TryGetCellByOffset(HexCoordinates::ToOffsetCoordinates(coordinates));
}

bool MiniMergeFieldState::IsAnyCellEmptyAndOpen() const {
    for (const auto& cell : _cells)
        if (IsFreeAndOpen(cell.get())) return true;
    return false;
}

bool MiniMergeFieldState::CanMerge(const MiniMergeCell* cell0, const MiniMergeCell* cell1) const {
    if (!cell0 || !cell1 || cell0->isEmpty() || cell0 == cell1 || cell1->isEmpty()) return false;
    if (cell0->stateReactive() == ECellState::Blocked || cell1->stateReactive() == ECellState::Blocked) return false;
    // One open cell is enough, so an open item can merge with a matching one in a cell that is
    // neither open nor blocked.
    if (!ECellStateExtensions::IsOpen(cell0->stateReactive()) && !ECellStateExtensions::IsOpen(cell1->stateReactive())) return false;
    return cell0->itemReactive()->CanMergeWith(cell1->itemReactive().get());
}

bool MiniMergeFieldState::TryGetFirstEmptyCell(MiniMergeCell*& cell) const {
    for (const auto& candidate : _cells)
        if (IsFreeAndOpen(candidate.get())) {
            cell = candidate.get();
            return true;
        }
    cell = nullptr;
    return false;
}

MiniMergeCell& MiniMergeFieldState::GetFirstEmptyCell() const {
    MiniMergeCell* cell = nullptr;
    if (!TryGetFirstEmptyCell(cell)) throw std::runtime_error("No empty cells");
    return *cell;
}

bool MiniMergeFieldState::GetEmptyCellSpiral(HexCoordinates center, int& cellIndex) const {
    // Rings may reach past the grid, where the lookup gives null and the position is passed over.
    // A 7 by 5 board is searched out to ring 12.
    for (const HexCoordinates& position : HexCoordinates::TraverseSpiral(center, _columns + _rows)) {
        const MiniMergeCell* cell = (*this)[position];
        if (IsFreeAndOpen(cell)) {
            cellIndex = cell->index();
            return true;
        }
    }
    cellIndex = -1;
    return false;
}

// The copy has its own cells but shares the item objects, so a charge spent on a generator through
// one state shows in the other, whereas replacing a cell's item does not. The current-item slots
// are not carried over and start null.
std::shared_ptr<IReadOnlyMiniMergeFieldState> MiniMergeFieldState::Clone() const {
    auto clone = std::make_shared<MiniMergeFieldState>();
    clone->_config = _config;
    clone->_aux = _aux;
    clone->_columns = _columns;
    clone->_rows = _rows;
    clone->_initialized = _initialized;
    clone->_cells.resize(_cells.size());
    for (size_t i = 0; i < _cells.size(); ++i) {
        const MiniMergeCell* cell = _cells[i].get();
        if (!cell) continue;
        clone->_cells[i] = std::make_unique<MiniMergeCell>(cell->index(), cell->coordinates(), cell->blockerId());
        clone->_cells[i]->stateReactive(cell->stateReactive());
        clone->_cells[i]->itemReactive(cell->itemReactive());
    }
    clone->ComposeAnyItemAssigned();
    return clone;
}

void MiniMergeFieldState::CopyFrom(const IReadOnlyMiniMergeFieldState& other) {
    for (const auto& cell : _cells) {
        if (!cell) continue;
        // Cells are paired by index, so both boards need the same column and row counts: index 7
        // is (2, 1) with 3 rows but (1, 3) with 4.
        const MiniMergeCell* source = other[cell->index()];
        if (!source) continue;
        cell->stateReactive(source->stateReactive());
        cell->itemReactive(source->itemReactive());
    }
}

// The points, level and sideProducts members keep their defaults here, as this state holds none of
// them.
MiniMergeFieldState::SaveData MiniMergeFieldState::GetSaveData(const std::string& contextKey, int configVersion) const {
    SaveData data;
    data.contextKey = contextKey;
    data.configVersion = configVersion;
    // Makes the list present even when no cell exists; ApplySaveData takes an absent list as
    // nothing to restore.
    data.cells.emplace();
    for (const auto& cell : _cells) {
        if (!cell) continue;
        SaveData::Cell saved;
        saved.offset = HexCoordinates::ToOffsetCoordinates(cell->coordinates());
        saved.state = cell->stateReactive();
        saved.blockerId = cell->blockerId();
        if (const auto& item = cell->itemReactive()) {
            saved.itemId = item->descriptor().id;
            if (const auto* generator = dynamic_cast<const MiniMergeGeneratorItem*>(item.get())) {
                saved.charges = generator->charges();
                saved.totalUsedCharges = generator->totalUsedCharges();
                saved.cooldownStart = generator->cooldown().startTime();
                saved.cooldownEnd = generator->cooldown().endTime();
            }
        }
        data.cells->push_back(std::move(saved));
    }
    return data;
}

// Each saved cell passes its checks before the live cell is touched, so a rejected one keeps both
// its state and its item. Cells the snapshot does not mention also stay as they were.
void MiniMergeFieldState::ApplySaveData(const SaveData& snapshot, const MiniMergeEventConfig& config, MiniMergeItemCreator& creator) {
    if (!_initialized) throw std::logic_error("MiniMergeFieldState must be initialized (InitializeFrom) before ApplySaveData.");
    if (!snapshot.cells) return;
    for (const SaveData::Cell& saved : *snapshot.cells) {
        MiniMergeCell* cell = TryGetCellByOffset(saved.offset);
        if (!cell) {
            Log::Error("MiniMerge snapshot cell ({}, {}) has no matching live cell in config '{}'; skipping it.", saved.offset.first,
                       saved.offset.second, config.name());
            continue;
        }
        // A missing id and an empty one both mean a cell without an item.
        const std::string itemId = saved.itemId.value_or("");
        if (!itemId.empty() && !MiniMergeItemResolution::TryGetDescriptor(&config, auxItemConfigSource(), itemId)) {
            Log::Error("MiniMerge snapshot cell ({}, {}) carries unknown item id '{}' (config '{}', additional item source included); "
                       "keeping that cell's config-seeded content and restoring the rest.",
                       saved.offset.first, saved.offset.second, itemId, config.name());
            continue;
        }
        if (!IsRestorableState(saved.state)) {
            Log::Error("MiniMerge snapshot cell ({}, {}) carries unknown cell state {}; keeping that cell's config-seeded content.",
                       saved.offset.first, saved.offset.second, static_cast<int>(saved.state));
            continue;
        }
        cell->stateReactive(saved.state);
        if (const auto previous = cell->itemReactive()) {
            // Disposing before dropping the item detaches a generator from its countdown at once,
            // even if something else, such as a clone, still holds the item.
            previous->Dispose();
            cell->itemReactive(nullptr);
        }
        // The cell is already cleared by now, so a saved empty cell overrides a starting item from
        // the layout.
        if (itemId.empty()) continue;
        MergeField::FieldItemState state;
        state.itemId = itemId;
        state.charges = saved.charges;
        state.totalUsedCharges = saved.totalUsedCharges;
        state.cooldownStart = saved.cooldownStart;
        state.cooldownEnd = saved.cooldownEnd;
        creator.CreateItemAt(*cell, state);
    }
}

} // namespace Orchardy::Scripts::MiniMerge
