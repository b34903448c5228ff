#pragma once
#include "merge_field/model/HexCoordinates.h"
#include "platform/rx/IReadOnlyReactiveProperty.h"
#include "platform/rx/Observable.h"

#include <memory>
#include <utility>

namespace Orchardy::Scripts::MiniMerge {

class MiniMergeCell;
class MiniMergeFieldItem;

// The board as views, hints and hosts read it.
class IReadOnlyMiniMergeFieldState {
public:
    using ItemPtr = std::shared_ptr<MiniMergeFieldItem>;
    using ItemRx = rx::IReadOnlyReactiveProperty<ItemPtr>;

    virtual ~IReadOnlyMiniMergeFieldState() = default;
    virtual const ItemRx& focusedItemRx() const = 0;
    virtual const ItemRx& selectedItemRx() const = 0;
    virtual const ItemRx& triggeredItemRx() const = 0;
    virtual const ItemRx& capturedItemRx() const = 0;
    virtual const ItemRx& trackedMovingItemRx() const = 0;
    virtual const ItemRx& removedItemRx() const = 0;
    virtual const ItemRx& mergedItemCandidateRx() const = 0;
    // Every placement, removal and the end of every drag (a null capture).
    virtual rx::Observable<ItemPtr> anyItemAssignedToCell() const = 0;
    // (columns, rows).
    virtual std::pair<int, int> cellCount() const = 0;
    virtual int cellTotalCount() const = 0;
    // Null outside the grid or at a hole.
    virtual MiniMergeCell* operator[](MergeField::HexCoordinates coordinates) const = 0;
    // No range check: callers pass a position inside the grid. Null at a hole.
    virtual MiniMergeCell* At(int xOffset, int yOffset) const = 0;
    virtual MiniMergeCell* operator[](int index) const = 0;
    virtual bool IsAnyCellEmptyAndOpen() const = 0;
    virtual bool CanMerge(const MiniMergeCell* cell0, const MiniMergeCell* cell1) const = 0;
    virtual std::shared_ptr<IReadOnlyMiniMergeFieldState> Clone() const = 0;
    virtual void CopyFrom(const IReadOnlyMiniMergeFieldState& other) = 0;
};

} // namespace Orchardy::Scripts::MiniMerge
