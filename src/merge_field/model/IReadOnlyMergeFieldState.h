#pragma once
#include "merge_field/model/HexCoordinates.h"
#include "platform/rx/IReadOnlyReactiveProperty.h"
#include "platform/rx/Observable.h"

#include <array>
#include <cstdint>
#include <memory>
#include <utility>

namespace Orchardy::Scripts::MergeField {

class FieldItem;
class HexCell;

// The field as everyone but the field service and its commands sees it.
class IReadOnlyMergeFieldState {
public:
    using ItemSlot = rx::IReadOnlyReactiveProperty<std::shared_ptr<FieldItem>>;

    virtual ~IReadOnlyMergeFieldState() = default;

    virtual const ItemSlot& focusedItemRx() const = 0;
    virtual const ItemSlot& selectedItemRx() const = 0;
    virtual const ItemSlot& triggeredItemRx() const = 0;
    virtual const ItemSlot& capturedItemRx() const = 0;
    virtual const ItemSlot& trackedMovingItemRx() const = 0;
    virtual const ItemSlot& removedItemRx() const = 0;
    virtual const ItemSlot& fedToFlaskItemRx() const = 0;
    virtual const ItemSlot& grindedItemRx() const = 0;
    virtual const ItemSlot& soldItemRx() const = 0;
    virtual const ItemSlot& mergedItemCandidateRx() const = 0;
    virtual const ItemSlot& poppedBubbleOnItemRx() const = 0;
    // Every cell's item as it is assigned (current ones first), and a dragged item when it is let go.
    virtual rx::Observable<std::shared_ptr<FieldItem>> anyItemAssignedToCell() const = 0;

    // (width, height).
    virtual std::pair<int32_t, int32_t> cellCount() const = 0;
    // width × height, cells that were not built included.
    virtual int32_t cellTotalCount() const = 0;
    // Null outside the grid or for a cell that was not built.
    virtual HexCell* operator[](HexCoordinates coordinates) const = 0;
    // The slot column × height + row; the caller keeps x and y inside the grid.
    virtual HexCell* At(int32_t column, int32_t row) const = 0;
    // Null for a cell that was not built or an index outside the grid.
    virtual HexCell* operator[](int32_t index) const = 0;
    virtual const std::array<HexCell*, 3>& specialCells() const = 0;

    virtual bool IsAnyCellEmptyAndOpen() const = 0;
    virtual bool CanMerge(const HexCell* cell0, const HexCell* cell1) const = 0;
    // Same cells, states and item objects; no links, pot cells, sectors or subscriptions.
    virtual std::unique_ptr<IReadOnlyMergeFieldState> Clone() const = 0;
    // States (level-blocked cells keep theirs) and items of the other field's cells, by index.
    virtual void CopyFrom(const IReadOnlyMergeFieldState& state) = 0;
};

} // namespace Orchardy::Scripts::MergeField
