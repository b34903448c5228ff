#pragma once
#include "merge_field/ECellState.h"
#include "merge_field/model/HexCoordinates.h"
#include "merge_screen/IItemCatcher.h"
#include "platform/rx/Observable.h"
#include "platform/rx/ReactiveProperty.h"

#include <array>
#include <cstdint>
#include <memory>

namespace Orchardy::Scripts::MergeField {

class FieldItem;

// One hex of the field: its place, what the layout gave it, its item and state.
//
// Neighbour slots are named by the world layout (N straight up), unlike the
// coordinate directions: slot d holds the cell at
// HexCoordinates::Neighbor(coordinates, (d + 4) mod 6). Use SlotToDirection /
// DirectionToSlot when mixing the two.
class HexCell final : public MergeScreen::IItemCatcher {
public:
    HexCell(int32_t index, HexCoordinates coordinates, int32_t blockerId, int32_t lvlBlock, bool isAnchor);
    HexCell(const HexCell&) = delete;
    HexCell& operator=(const HexCell&) = delete;

    int32_t index() const { return _index; }
    HexCoordinates coordinates() const { return _coordinates; }
    int32_t blockerId() const { return _blockerId; }
    int32_t lvlBlock() const { return _lvlBlock; }
    bool isAnchor() const { return _isAnchor; }

    bool isEmpty() const { return _item.Value() == nullptr; }
    bool hasItem() const { return !isEmpty(); }

    const std::shared_ptr<FieldItem>& itemReactive() const { return _item.Value(); }
    // Publishes the new item (the same item again publishes nothing).
    void itemReactive(std::shared_ptr<FieldItem> item) { _item.SetValue(std::move(item)); }

    // 0 until the field first sets it.
    ECellState stateReactive() const { return _state.Value(); }
    // Ignored while the cell is level-blocked: its sector has not opened yet.
    void stateReactive(ECellState state);

    bool isLvlBlockedReactive() const { return _isLvlBlocked.Value(); }
    void isLvlBlockedReactive(bool blocked) { _isLvlBlocked.SetValue(blocked); }

    // Current value first, then every change.
    rx::Observable<std::shared_ptr<FieldItem>> itemRx() const { return _item.AsObservable(); }
    rx::Observable<ECellState> stateRx() const { return _state.AsObservable(); }
    rx::Observable<bool> isLvlBlockedRx() const { return _isLvlBlocked.AsObservable(); }

    // The neighbour in a world-named slot; null at the grid's edge or beside a cell that was not built.
    HexCell* operator[](HexDirection slot) const { return _neighbors[static_cast<int>(slot)]; }
    // Links both ways: this cell's `slot` and the other's opposite slot. Null does nothing.
    void SetNeighbor(HexDirection slot, HexCell* cell);

    // The coordinate direction in which the cell of a neighbour slot lies, and back.
    static constexpr HexDirection SlotToDirection(HexDirection slot) {
        return static_cast<HexDirection>((static_cast<int>(slot) + 4) % 6);
    }
    static constexpr HexDirection DirectionToSlot(HexDirection direction) {
        return static_cast<HexDirection>((static_cast<int>(direction) + 2) % 6);
    }

private:
    int32_t _index;
    HexCoordinates _coordinates;
    int32_t _blockerId;
    int32_t _lvlBlock;
    bool _isAnchor;
    rx::ReactiveProperty<std::shared_ptr<FieldItem>> _item{nullptr};
    rx::ReactiveProperty<ECellState> _state{static_cast<ECellState>(0)};
    rx::ReactiveProperty<bool> _isLvlBlocked{false};
    std::array<HexCell*, 6> _neighbors{};
};

} // namespace Orchardy::Scripts::MergeField
