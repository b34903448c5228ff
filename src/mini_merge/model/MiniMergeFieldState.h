#pragma once
#include "mini_merge/model/IReadOnlyMiniMergeFieldState.h"
#include "mini_merge/model/MiniMergeCell.h"
#include "mini_merge/model/MiniMergeFieldStateSaveData.h"
#include "platform/rx/ReactiveProperty.h"

#include <memory>
#include <string>
#include <vector>

namespace Orchardy::Scripts::MiniMerge {

class MiniMergeEventConfig;
class IMiniMergeAuxItemConfigSource;
class MiniMergeFieldData;
class MiniMergeItemCreator;

// The whole in-memory model of one board run: a column-major grid of hex
// cells (index = row + column x rows; a hole has no cell), each with a state
// and at most one item, and the current-item properties the input, views and
// rules share. Built once from a skin and a layout; after that only the
// board's commands, field service, item creator and snapshot restore change it.
class MiniMergeFieldState final : public IReadOnlyMiniMergeFieldState {
public:
    using SaveData = MiniMergeFieldStateSaveData;

    MiniMergeFieldState() = default;
    MiniMergeFieldState(const MiniMergeFieldState&) = delete;
    MiniMergeFieldState& operator=(const MiniMergeFieldState&) = delete;

    // Throws std::logic_error when already initialised or for two setups of one
    // offset. A starting item whose id resolves to nothing leaves its cell empty.
    void InitializeFrom(std::shared_ptr<const MiniMergeEventConfig> config, const MiniMergeFieldData& fieldData,
                        std::shared_ptr<const IMiniMergeAuxItemConfigSource> auxItemConfigSource = nullptr);
    bool isInitialized() const { return _initialized; }

    const MiniMergeEventConfig* config() const { return _config.get(); }
    // Never null: the empty source when none was given.
    const IMiniMergeAuxItemConfigSource* auxItemConfigSource() const;
    const std::vector<std::unique_ptr<MiniMergeCell>>& cells() const { return _cells; }
    MergeField::HexCoordinates defaultSpawnCenter() const;

    // Writable current-item slots (the read-only views are below).
    rx::ReactiveProperty<ItemPtr>& focusedItem() { return _focused; }
    rx::ReactiveProperty<ItemPtr>& selectedItem() { return _selected; }
    rx::ReactiveProperty<ItemPtr>& capturedItem() { return _captured; }
    rx::ReactiveProperty<ItemPtr>& trackedMovingItem() { return _trackedMoving; }
    rx::ReactiveProperty<ItemPtr>& removedItem() { return _removed; }
    rx::ReactiveProperty<ItemPtr>& mergedItemCandidate() { return _mergedCandidate; }

    // IReadOnlyMiniMergeFieldState
    const ItemRx& focusedItemRx() const override { return _focused; }
    const ItemRx& selectedItemRx() const override { return _selected; }
    const ItemRx& triggeredItemRx() const override { return _triggered; }
    const ItemRx& capturedItemRx() const override { return _captured; }
    const ItemRx& trackedMovingItemRx() const override { return _trackedMoving; }
    const ItemRx& removedItemRx() const override { return _removed; }
    const ItemRx& mergedItemCandidateRx() const override { return _mergedCandidate; }
    rx::Observable<ItemPtr> anyItemAssignedToCell() const override { return _anyItemAssignedToCell; }
    std::pair<int, int> cellCount() const override { return {_columns, _rows}; }
    int cellTotalCount() const override { return _columns * _rows; }
    MiniMergeCell* operator[](MergeField::HexCoordinates coordinates) const override;
    MiniMergeCell* At(int xOffset, int yOffset) const override { return _cells[yOffset + xOffset * _rows].get(); }
    MiniMergeCell* operator[](int index) const override { return _cells[index].get(); }
    bool IsAnyCellEmptyAndOpen() const override;
    bool CanMerge(const MiniMergeCell* cell0, const MiniMergeCell* cell1) const override;
    std::shared_ptr<IReadOnlyMiniMergeFieldState> Clone() const override;
    void CopyFrom(const IReadOnlyMiniMergeFieldState& other) override;

    // Null outside the grid or at a hole.
    MiniMergeCell* TryGetCellByOffset(std::pair<int, int> offset) const;
    // The first free open cell in index order; throws std::runtime_error("No empty cells") on a full board.
    MiniMergeCell& GetFirstEmptyCell() const;
    bool TryGetFirstEmptyCell(MiniMergeCell*& cell) const;
    // The nearest free open cell around `center`, searching rings out to
    // columns + rows; false and -1 when there is none.
    bool GetEmptyCellSpiral(MergeField::HexCoordinates center, int& cellIndex) const;

    // The snapshot of every existing cell in index order, for the board's save.
    SaveData GetSaveData(const std::string& contextKey, int configVersion) const;
    // Restores the saved cells that still fit; each misfit is logged and keeps
    // the layout's content. Throws std::logic_error before InitializeFrom.
    void ApplySaveData(const SaveData& snapshot, const MiniMergeEventConfig& config, MiniMergeItemCreator& creator);

private:
    void LinkNeighbors(MiniMergeCell& cell, int column, int row);
    void PlaceInitialItem(MiniMergeCell& cell, const std::string& itemId);
    void ComposeAnyItemAssigned();
    const std::string& configName() const;

    std::shared_ptr<const MiniMergeEventConfig> _config;
    std::shared_ptr<const IMiniMergeAuxItemConfigSource> _aux;
    int _columns = 0;
    int _rows = 0;
    bool _initialized = false;
    std::vector<std::unique_ptr<MiniMergeCell>> _cells;
    rx::ReactiveProperty<ItemPtr> _focused{nullptr};
    rx::ReactiveProperty<ItemPtr> _selected{nullptr};
    rx::ReactiveProperty<ItemPtr> _triggered{nullptr};
    rx::ReactiveProperty<ItemPtr> _captured{nullptr};
    rx::ReactiveProperty<ItemPtr> _trackedMoving{nullptr};
    rx::ReactiveProperty<ItemPtr> _removed{nullptr};
    rx::ReactiveProperty<ItemPtr> _mergedCandidate{nullptr};
    rx::Observable<ItemPtr> _anyItemAssignedToCell;
};

} // namespace Orchardy::Scripts::MiniMerge
