#pragma once
#include "merge_field/ECellState.h"
#include "merge_field/model/HexCoordinates.h"
#include "merge_field/model/HexDirection.h"
#include "merge_screen/IItemCatcher.h"
#include "platform/rx/Observable.h"
#include "platform/rx/ReactiveProperty.h"

#include <array>
#include <memory>

namespace Orchardy::Scripts::MiniMerge {

class MiniMergeFieldItem;
using MiniMergeItemPtr = std::shared_ptr<MiniMergeFieldItem>;

// One hex of the mini-merge board: where it is, its state and its item.
//
// Neighbour slots are named as on screen (N straight up) and follow the
// board's offset table: for column c, row r, N is (c, r+1) and S (c, r-1);
// an even column's Nw/Ne are (c-1, r)/(c+1, r) and Sw/Se (c-1, r-1)/(c+1, r-1);
// an odd column's Nw/Ne are (c-1, r+1)/(c+1, r+1) and Sw/Se (c-1, r)/(c+1, r).
class MiniMergeCell final : public MergeScreen::IItemCatcher {
public:
    MiniMergeCell(int index, MergeField::HexCoordinates coordinates, int blockerId)
        : _index(index), _coordinates(coordinates), _blockerId(blockerId) {}
    MiniMergeCell(const MiniMergeCell&) = delete;
    MiniMergeCell& operator=(const MiniMergeCell&) = delete;

    int index() const { return _index; }
    MergeField::HexCoordinates coordinates() const { return _coordinates; }
    // Picks the blocker picture of a Blocked cell; the board's rules never read it.
    int blockerId() const { return _blockerId; }

    const MiniMergeItemPtr& itemReactive() const { return _item.Value(); }
    void itemReactive(MiniMergeItemPtr item) { _item.SetValue(std::move(item)); }
    // Current item first, then every change.
    rx::Observable<MiniMergeItemPtr> itemRx() const { return _item.AsObservable(); }

    // 0 until first assigned.
    MergeField::ECellState stateReactive() const { return _state.Value(); }
    void stateReactive(MergeField::ECellState state) { _state.SetValue(state); }
    rx::Observable<MergeField::ECellState> stateRx() const { return _state.AsObservable(); }

    bool isEmpty() const { return _item.Value() == nullptr; }
    bool hasItem() const { return !isEmpty(); }

    // Null at the edge or beside a hole.
    MiniMergeCell* operator[](MergeField::HexDirection slot) const { return _neighbors[static_cast<int>(slot)]; }
    // Links both ways; null does nothing.
    void SetNeighbor(MergeField::HexDirection slot, MiniMergeCell* cell) {
        if (!cell) return;
        _neighbors[static_cast<int>(slot)] = cell;
        cell->_neighbors[static_cast<int>(MergeField::HexDirectionExtension::Opposite(slot))] = this;
    }

private:
    int _index;
    MergeField::HexCoordinates _coordinates;
    int _blockerId;
    rx::ReactiveProperty<MiniMergeItemPtr> _item{nullptr};
    rx::ReactiveProperty<MergeField::ECellState> _state{static_cast<MergeField::ECellState>(0)};
    std::array<MiniMergeCell*, 6> _neighbors{};
};

} // namespace Orchardy::Scripts::MiniMerge
