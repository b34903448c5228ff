#pragma once
#include "core/save/IManualPersistent.h"
#include "merge_field/model/IReadOnlyMergeFieldState.h"
#include "merge_field/model/MergeFieldStateSaveData.h"
#include "merge_field/model/SectorLvlBlocker.h"
#include "platform/di/IInitializable.h"
#include "platform/rx/ReactiveProperty.h"
#include "platform/rx/Subject.h"
#include "platform/rx/Unit.h"

#include <map>
#include <memory>
#include <vector>

namespace Orchardy::Scripts::Core {
class PersistentRegistry;
}
namespace Orchardy::Scripts::Data {
class IStaticDataService;
}
namespace Orchardy::Scripts::Progress {
class IPlayerProgressService;
}

namespace Orchardy::Scripts::MergeField {

class MergeFieldConfig;

// The main field: cells with their items and states, the three pot cells,
// the level-locked sectors and the item slots that follow what the player
// does. Saved as "MergeFieldState". Items are not created here: the field
// service builds them into the cells from `cellsLoadedData`.
class MergeFieldState final : public IReadOnlyMergeFieldState,
                              public di::IInitializable,
                              public Core::ManualPersistent<MergeFieldStateSaveData> {
public:
    using SaveData = MergeFieldStateSaveData;
    using Offset = std::pair<int32_t, int32_t>;
    // A loaded bubble keeps at most this much time (or the configured bubble time, if longer).
    static constexpr int32_t kLongestBubbleSec = 24 * 60 * 60;
    using ItemSlotRx = rx::ReactiveProperty<std::shared_ptr<FieldItem>>;

    // Without a progress service no sector opens. Raises std::invalid_argument
    // "Unsupported map size." for a width or height below 1.
    MergeFieldState(std::shared_ptr<const MergeFieldConfig> mergeFieldConfig,
                    std::shared_ptr<const Data::IStaticDataService> staticDataService,
                    std::shared_ptr<const Progress::IPlayerProgressService> playerProgressService);
    ~MergeFieldState() override;

    static void RegisterPersistence(Core::PersistentRegistry& registry);

    void Initialize() override;

    // IReadOnlyMergeFieldState
    const ItemSlot& focusedItemRx() const override { return _focusedItemRx; }
    const ItemSlot& selectedItemRx() const override { return _selectedItemRx; }
    const ItemSlot& triggeredItemRx() const override { return _triggeredItemRx; }
    const ItemSlot& capturedItemRx() const override { return _capturedItemRx; }
    const ItemSlot& trackedMovingItemRx() const override { return _trackedMovingItemRx; }
    const ItemSlot& removedItemRx() const override { return _removedItemRx; }
    const ItemSlot& fedToFlaskItemRx() const override { return _fedToFlaskItemRx; }
    const ItemSlot& grindedItemRx() const override { return _grindedItemRx; }
    const ItemSlot& soldItemRx() const override { return _soldItemRx; }
    const ItemSlot& mergedItemCandidateRx() const override { return _mergedItemCandidateRx; }
    const ItemSlot& poppedBubbleOnItemRx() const override { return _poppedBubbleOnItemRx; }
    rx::Observable<std::shared_ptr<FieldItem>> anyItemAssignedToCell() const override { return _anyItemAssignedToCell; }
    std::pair<int32_t, int32_t> cellCount() const override { return {_width, _height}; }
    int32_t cellTotalCount() const override { return _width * _height; }
    HexCell* operator[](HexCoordinates coordinates) const override;
    HexCell* At(int32_t column, int32_t row) const override;
    HexCell* operator[](int32_t index) const override;
    const std::array<HexCell*, 3>& specialCells() const override { return _specialCells; }
    bool IsAnyCellEmptyAndOpen() const override;
    bool CanMerge(const HexCell* cell0, const HexCell* cell1) const override;
    std::unique_ptr<IReadOnlyMergeFieldState> Clone() const override;
    void CopyFrom(const IReadOnlyMergeFieldState& state) override;

    // The writable slots, for the field service and its commands.
    ItemSlotRx& focusedItem() { return _focusedItemRx; }
    ItemSlotRx& selectedItem() { return _selectedItemRx; }
    ItemSlotRx& triggeredItem() { return _triggeredItemRx; }
    ItemSlotRx& capturedItem() { return _capturedItemRx; }
    ItemSlotRx& trackedMovingItem() { return _trackedMovingItemRx; }
    ItemSlotRx& removedItem() { return _removedItemRx; }
    ItemSlotRx& fedToFlaskItem() { return _fedToFlaskItemRx; }
    ItemSlotRx& grindedItem() { return _grindedItemRx; }
    ItemSlotRx& soldItem() { return _soldItemRx; }
    ItemSlotRx& mergedItemCandidate() { return _mergedItemCandidateRx; }
    ItemSlotRx& poppedBubbleOnItem() { return _poppedBubbleOnItemRx; }

    // Every slot in index order, empty slots included.
    const std::vector<std::shared_ptr<HexCell>>& cells() const { return _cells; }
    const std::map<int32_t, SectorLvlBlocker>& cellLvlBlockerSectors() const { return _sectors; }
    std::map<int32_t, SectorLvlBlocker>& cellLvlBlockerSectors() { return _sectors; }
    // The saved cells as last loaded, reloaded or defaulted, by offset.
    const std::map<Offset, MergeFieldCellSaveData>& cellsLoadedData() const { return _cellsLoadedData; }
    rx::Observable<rx::Unit> onCellDataReloadedRx() const { return _onCellDataReloadedRx.AsObservable(); }

    // Open cells in index order, then the pot cells; raises std::runtime_error "No empty cells".
    HexCell& GetFirstEmptyCell() const;
    HexCell* TryGetFirstEmptyCell() const;
    // The first empty open cell of the spiral of radius 10 around `center`,
    // else the first empty pot cell; -1 when there is none.
    bool GetEmptyCellSpiral(HexCoordinates center, int32_t& cellIndex) const;

    // The cell as its save record stores it.
    static MergeFieldCellSaveData CellToSave(const HexCell& cell);

    // Persistence
    std::optional<SaveData> GetSave() override;
    void LoadSave(const SaveData& save, int saveVersion) override;
    void LoadDefaults() override;
    // Only a resume reloads: the records change, the cells and items stay.
    void ReloadSave(const SaveData& save, Core::ESaveLoadReason reason) override;

    static constexpr int32_t kSpiralSearchRadius = 10;

private:
    struct Detached {};
    MergeFieldState(const MergeFieldState& source, Detached);

    void BuildCells();
    void LinkNeighbors(HexCell& cell, int32_t column, int32_t row);
    void BuildSpecialCells();
    void BuildSectors();
    void BuildItemStream();
    void ReadRecord(const SaveData& save);
    // False (with a report) for a cell record the field must not trust.
    bool IsCellRecordValid(const MergeFieldCellSaveData& cell, size_t entry) const;
    // Drops an item state the tables cannot rebuild, keeping its cell.
    void CheckItemState(MergeFieldCellSaveData& cell, size_t entry) const;
    void ClampBubbleTime(FieldItemState& item, size_t entry, Offset offset) const;
    std::optional<MergeFieldCellSaveData> DefaultRecordAt(Offset offset) const;
    bool InGrid(Offset offset) const;

    std::shared_ptr<const MergeFieldConfig> _config;
    std::shared_ptr<const Data::IStaticDataService> _staticData;
    std::shared_ptr<const Progress::IPlayerProgressService> _progress;
    int32_t _width;
    int32_t _height;

    ItemSlotRx _focusedItemRx{nullptr};
    ItemSlotRx _selectedItemRx{nullptr};
    ItemSlotRx _triggeredItemRx{nullptr};
    ItemSlotRx _capturedItemRx{nullptr};
    ItemSlotRx _trackedMovingItemRx{nullptr};
    ItemSlotRx _removedItemRx{nullptr};
    ItemSlotRx _soldItemRx{nullptr};
    ItemSlotRx _fedToFlaskItemRx{nullptr};
    ItemSlotRx _grindedItemRx{nullptr};
    ItemSlotRx _mergedItemCandidateRx{nullptr};
    ItemSlotRx _poppedBubbleOnItemRx{nullptr};
    rx::Observable<std::shared_ptr<FieldItem>> _anyItemAssignedToCell;

    std::vector<std::shared_ptr<HexCell>> _cells;
    std::array<HexCell*, 3> _specialCells{};
    std::map<int32_t, SectorLvlBlocker> _sectors;
    std::map<Offset, MergeFieldCellSaveData> _cellsLoadedData;
    rx::Subject<rx::Unit> _onCellDataReloadedRx;
};

} // namespace Orchardy::Scripts::MergeField
