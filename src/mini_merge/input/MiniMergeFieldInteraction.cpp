/*
 * Answers the gesture base class's questions about the board (which cell is under the pointer,
 * what it holds, what may merge) from a read-only field state, and sends taps on to world props.
 * Pointer positions become world points, physics tests them against the settings' layer mask, and
 * hex arithmetic then picks the cell. Until Construct supplies a state, the item and cell look-ups
 * give null and merging is refused. Prop taps need no field state, only the mask.
 */
#include "mini_merge/input/MiniMergeFieldInteraction.h"

#include "mini_merge/input/IMiniMergeWorldTapTarget.h"
#include "mini_merge/model/IReadOnlyMiniMergeFieldState.h"

#include "platform/input/Collider2D.h"
#include "platform/input/Physics2D.h"
#include "platform/scene/Node.h"

namespace Orchardy::Scripts::MiniMerge {

using MergeField::ECellState;
using MergeField::HexCoordinates;
using platform::Vector2;

void MiniMergeFieldInteraction::Construct(std::shared_ptr<const IReadOnlyMiniMergeFieldState> fieldState,
                                          MiniMergeFieldInputSettings settings) {
    _fieldState = std::move(fieldState);
    _settings = std::move(settings);
}

MiniMergeFieldInteraction::ItemPtr MiniMergeFieldInteraction::selectedItem() const {
    return _fieldState ? _fieldState->selectedItemRx().Value() : nullptr;
}
MiniMergeFieldInteraction::ItemPtr MiniMergeFieldInteraction::triggeredItem() const {
    return _fieldState ? _fieldState->triggeredItemRx().Value() : nullptr;
}
MiniMergeFieldInteraction::ItemPtr MiniMergeFieldInteraction::capturedItem() const {
    return _fieldState ? _fieldState->capturedItemRx().Value() : nullptr;
}

// Whatever board collider was hit, the cell is the hex under the pointer:
// a prop over a cell still lets the cell take the gesture.
MiniMergeCell* MiniMergeFieldInteraction::GetCellAt(Vector2 pointer, platform::input::Collider2D*& cellCollider,
                                                    Vector2& worldPoint) {
    // Cleared first, so every early return leaves the caller without a stale collider.
    cellCollider = nullptr;
    if (!ScreenToWorld(pointer, worldPoint)) return nullptr;
    // The ray has no direction, so it tests the single world point against the mask.
    const platform::input::RaycastHit2D hit =
        platform::input::Physics2D(node().world()).Raycast(worldPoint, Vector2{0, 0}, platform::input::Physics2D::kInfinity,
                                                           _settings.raycastMask);
    if (!hit || !_fieldState) return nullptr;
    // A hit outside the known cells can still set the collider while the returned cell is null, so
    // callers must test both separately.
    cellCollider = hit.collider;
    return (*_fieldState)[MergeField::HexCoordinatesExtension::ToCoordinates(platform::Vector3(worldPoint.x, worldPoint.y, 0))];
}

MiniMergeCell* MiniMergeFieldInteraction::CellAt(HexCoordinates coords) const {
    return _fieldState ? (*_fieldState)[coords] : nullptr;
}

bool MiniMergeFieldInteraction::CanMerge(MiniMergeCell* source, MiniMergeCell* target) const {
    return _fieldState && _fieldState->CanMerge(source, target);
}

// Filters what a gesture may start on: an empty cell, or one in a state other than Open or
// Special, is refused. Drop targets are judged by CanMerge, not here.
bool MiniMergeFieldInteraction::IsNonEmptyInteractable(MiniMergeCell* cell) const {
    if (!cell || !cell->hasItem()) return false;
    const ECellState state = cell->stateReactive();
    return state == ECellState::Open || state == ECellState::Special;
}

MiniMergeFieldInteraction::ItemPtr MiniMergeFieldInteraction::ItemOf(MiniMergeCell* cell) const {
    return cell ? cell->itemReactive() : nullptr;
}

// Unlike ItemOf, this and CoordsOfItem read through the pointer unchecked, so callers must pass a
// non-null cell or item.
HexCoordinates MiniMergeFieldInteraction::CoordsOf(MiniMergeCell* cell) const { return cell->coordinates(); }

HexCoordinates MiniMergeFieldInteraction::CoordsOfItem(const ItemPtr& item) const { return item->coordinates; }

MiniMergeFieldInteraction::Neighbors MiniMergeFieldInteraction::NeighborsOf(MiniMergeCell* cell) const {
    Neighbors n{};
    // The slot number is the HexDirection value, so the array order follows that enum; a change to
    // its order changes which neighbour sits in which slot.
    for (int slot = 0; slot < 6; ++slot) n[static_cast<size_t>(slot)] = (*cell)[static_cast<MergeField::HexDirection>(slot)];
    return n;
}

// The base's cell handling subscribes first, so every tap reaches the cells
// before the props.
void MiniMergeFieldInteraction::SubscribeToActions() {
    Base::SubscribeToActions();
    // HandleWorldTap gets just the pointer and not whether a cell took the tap, so a prop above a
    // cell answers as well.
    _input->onSelect().Subscribe([this](const Vector2& p) { HandleWorldTap(p); }).AddTo(collector);
}

void MiniMergeFieldInteraction::HandleWorldTap(Vector2 pointer) {
    Vector2 world;
    if (!ScreenToWorld(pointer, world)) return;
    _overlaps = platform::input::Physics2D(node().world()).OverlapPointAll(world, _settings.raycastMask);
    for (platform::input::Collider2D* collider : _overlaps) {
        // The search goes up from the collider's node, so a prop may keep its collider on a child.
        // Colliders without a target are passed over, and the loop ends right after the first
        // HandleTap, so no further collider pointer is read once the prop has reacted.
        if (auto* target = collider->node().GetComponentInParent<IMiniMergeWorldTapTarget>(true)) {
            target->HandleTap();
            break;
        }
    }
    // Drops the raw collider pointers, which could dangle before the next tap.
    _overlaps.clear();
}

} // namespace Orchardy::Scripts::MiniMerge
