#pragma once
#include "merge_screen/IItemCatcher.h"
#include "merge_screen/input/Interaction.h"
#include "merge_screen/input/OrchardyInput.h"

#include "merge_field/model/HexCoordinates.h"
#include "merge_field/model/HexWalk.h"
#include "platform/input/Collider2D.h"
#include "platform/rx/Subject.h"
#include "platform/rx/Unit.h"

#include <array>
#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Orchardy::Scripts::MergeScreen {

// A pointer interaction over a hex field of cells holding items. It turns
// touches, taps and drags into intents (focus, select, trigger, capture,
// move, release, merge candidate, deselect, undo, redo) and, while an item
// is dragged, finds the drop target under the pointer. It changes no field
// state: whoever consumes the intents updates the field, and the interaction
// reads the selected, triggered and captured item back.
//
// A cell counts only when it holds an item in a state that takes input and
// its collider bears "FullCellInteraction" (focus, select, trigger, drag
// from) or "OnlySelectCellInteraction" (focus and select only).
template <class TCell, class TItem>
class MergeFieldInteractionBase : public Interaction<OrchardyInput> {
public:
    using ItemPtr = std::shared_ptr<TItem>;
    using Neighbors = std::array<TCell*, 6>;

    // How near a cell's centre the pointer must be to answer that cell
    // outright, and how far the magnet reaches for a mergeable neighbour.
    static constexpr float kOnCellRadius = 0.25f;
    static constexpr float kMagnetRadius = 0.75f;

    rx::Observable<ItemPtr> onSelect() const { return _onSelect; }
    rx::Observable<ItemPtr> onFocus() const { return _onFocus; }
    rx::Observable<rx::Unit> onDeselect() const { return _onDeselect; }
    rx::Observable<ItemPtr> onActivatedTrigger() const { return _onActivatedTrigger; }
    rx::Observable<rx::Unit> onDeactivatedTrigger() const { return _onDeactivatedTrigger; }
    // The item a drop would merge with, or null.
    rx::Observable<ItemPtr> onMergeCandidateUpdate() const { return _onMergeCandidateUpdate; }
    rx::Observable<ItemPtr> onCaptured() const { return _onCaptured; }
    // The pointer in world space while an item is dragged.
    rx::Observable<platform::Vector2> onMoved() const { return _onMoved; }
    // Where a dragged item was let go: a cell, another catcher, or null.
    rx::Observable<IItemCatcher*> onReleased() const { return _onReleased; }
    rx::Observable<rx::Unit> onUndo() const { return _onUndoThrough; }
    rx::Observable<rx::Unit> onRedo() const { return _onRedoThrough; }
    // A tap on an item its cell still holds back (under fog or a cobweb).
    rx::Observable<ItemPtr> onLockedItemTap() const { return _onLockedItemTap; }

    // The drop target for the dragged item at the current pointer (the
    // argument is used only for targets that are not cells).
    IItemCatcher* GetItemCatcherUnderPointer(platform::Vector2 pointerScreenPos) {
        TCell* source = SourceCell();
        platform::Vector2 p;
        platform::input::Collider2D* collider = nullptr;
        TCell* hovered = GetCellAt(PointerPosition(), collider, p);
        const ItemPtr sourceItem = source ? ItemOf(source) : nullptr;
        const bool important = !source || !sourceItem || IsImportant(sourceItem);
        if (hovered) {
            const float d = Distance(p, CentreOf(hovered));
            if (hovered == source) {
                if (d < kOnCellRadius) return hovered;
            } else {
                if (source && CanMerge(source, hovered)) return hovered;
                if (d < kOnCellRadius) return hovered;
            }
            if (important) return hovered;
            const Neighbors neighbors = NeighborsOf(hovered);
            return Magnet(std::vector<TCell*>(neighbors.begin(), neighbors.end()), hovered, source, p);
        }
        if (IItemCatcher* other = GetNonCellCatcher(pointerScreenPos)) return other;
        if (important) return nullptr;
        std::vector<TCell*> ring;
        const MergeField::HexCoordinates under = MergeField::HexCoordinates::FromPosition(platform::Vector3(p.x, p.y, 0));
        for (const MergeField::HexCoordinates c : MergeField::HexCoordinates::TraverseRing(under, 1)) ring.push_back(CellAt(c));
        return Magnet(ring, nullptr, source, p);
    }

protected:
    virtual std::optional<std::string> baseInteractThroughUiTag() const { return std::nullopt; }
    virtual ItemPtr selectedItem() const = 0;
    virtual ItemPtr triggeredItem() const = 0;
    virtual ItemPtr capturedItem() const = 0;
    // The cell under a screen position, the collider hit (null when none)
    // and the pointer's world position.
    virtual TCell* GetCellAt(platform::Vector2 pointer, platform::input::Collider2D*& cellCollider,
                             platform::Vector2& worldPoint) = 0;
    virtual TCell* CellAt(MergeField::HexCoordinates coords) const = 0;
    virtual bool CanMerge(TCell* source, TCell* target) const = 0;
    virtual bool IsNonEmptyInteractable(TCell* cell) const = 0;
    virtual ItemPtr ItemOf(TCell* cell) const = 0;
    virtual MergeField::HexCoordinates CoordsOf(TCell* cell) const = 0;
    virtual MergeField::HexCoordinates CoordsOfItem(const ItemPtr& item) const = 0;
    virtual Neighbors NeighborsOf(TCell* cell) const = 0;
    virtual bool IsImportant(const ItemPtr& item) const = 0;
    virtual bool CanDeactivateTrigger(platform::Vector2) { return true; }
    virtual IItemCatcher* GetNonCellCatcher(platform::Vector2) { return nullptr; }
    // The cell holds an item the player cannot use yet.
    virtual bool IsLockedWithItem(TCell*) const { return false; }

    void SubscribeToActions() override {
        OrchardyInput& in = *_input;
        in.canInteractThroughUiTag = baseInteractThroughUiTag();
        in.onSelect().Subscribe([this](const platform::Vector2& p) { HandleSelect(p); }).AddTo(collector);
        in.onTouch().Subscribe([this](const platform::Vector2& p) { HandleTouch(p); }).AddTo(collector);
        in.onDeselect().Subscribe([this](const rx::Unit& u) { _onDeselect.OnNext(u); }).AddTo(collector);
        in.onUndo().Subscribe([this](const rx::Unit& u) { _onUndoThrough.OnNext(u); }).AddTo(collector);
        in.onRedo().Subscribe([this](const rx::Unit& u) { _onRedoThrough.OnNext(u); }).AddTo(collector);
        in.onBeginDrag().Subscribe([this](const BeginDragCtx& ctx) { HandleDragStart(ctx); }).AddTo(collector);
        in.onDragging().Subscribe([this](const platform::Vector2& p) { HandleDragMove(p); }).AddTo(collector);
        in.onEndDrag().Subscribe([this](const platform::Vector2& p) { HandleDragEnd(p); }).AddTo(collector);
    }

    platform::Vector2 PointerPosition() const { return _input ? _input->pointerPosition() : platform::Vector2{}; }

    static platform::Vector2 CentreOf(MergeField::HexCoordinates coords) {
        const platform::Vector3 c = MergeField::HexCoordinates::ToPosition(coords);
        return {c.x, c.y};
    }
    platform::Vector2 CentreOf(TCell* cell) const { return CentreOf(CoordsOf(cell)); }

private:
    // The counting cell under p and its collider's tag.
    TCell* CountingCellAt(platform::Vector2 p, const platform::input::Collider2D*& collider) {
        platform::input::Collider2D* hit = nullptr;
        platform::Vector2 world;
        TCell* cell = GetCellAt(p, hit, world);
        collider = hit;
        if (!cell || !IsNonEmptyInteractable(cell)) return nullptr;
        return cell;
    }
    static bool HasTag(const platform::input::Collider2D* collider, std::string_view tag) {
        return collider && collider->node().CompareTag(tag);
    }

    void HandleTouch(platform::Vector2 p) {
        const platform::input::Collider2D* collider = nullptr;
        TCell* cell = CountingCellAt(p, collider);
        if (!cell) return;
        if (HasTag(collider, MergeScreenLayers::kFullCellInteractionTag) ||
            HasTag(collider, MergeScreenLayers::kOnlySelectCellInteractionTag))
            _onFocus.OnNext(ItemOf(cell));
    }

    void HandleSelect(platform::Vector2 p) {
        const platform::input::Collider2D* collider = nullptr;
        if (TCell* cell = CountingCellAt(p, collider)) {
            const bool full = HasTag(collider, MergeScreenLayers::kFullCellInteractionTag);
            if (!full && !HasTag(collider, MergeScreenLayers::kOnlySelectCellInteractionTag)) return;
            const ItemPtr item = ItemOf(cell);
            if (selectedItem() != item) {
                _onSelect.OnNext(item);
                return;
            }
            if (!full) return;
            _onActivatedTrigger.OnNext(item);
            // The subscribers have run: the field holds the item as triggered
            // only if it took the trigger.
            if (triggeredItem() && _input) _input->canInteractThroughUiTag = std::string(_INTERACT_THROUGH_UI_TAG);
            return;
        }
        ReportLockedItemTap(p);
        if (triggeredItem() && CanDeactivateTrigger(p)) {
            _onDeactivatedTrigger.OnNext(rx::Unit{});
            if (_input) _input->canInteractThroughUiTag = baseInteractThroughUiTag();
        }
    }

    void ReportLockedItemTap(platform::Vector2 p) {
        platform::input::Collider2D* hit = nullptr;
        platform::Vector2 world;
        TCell* cell = GetCellAt(p, hit, world);
        if (cell && IsLockedWithItem(cell) && HasTag(hit, MergeScreenLayers::kFullCellInteractionTag))
            _onLockedItemTap.OnNext(ItemOf(cell));
    }

    void HandleDragStart(const BeginDragCtx& ctx) {
        const platform::input::Collider2D* collider = nullptr;
        TCell* cell = CountingCellAt(ctx.startPos, collider);
        if (cell && HasTag(collider, MergeScreenLayers::kFullCellInteractionTag)) _onCaptured.OnNext(ItemOf(cell));
    }

    void HandleDragMove(platform::Vector2 p) {
        if (!capturedItem()) return;
        platform::Vector2 world;
        if (ScreenToWorld(p, world)) _onMoved.OnNext(world);
        IItemCatcher* catcher = GetItemCatcherUnderPointer(p);
        TCell* source = SourceCell();
        TCell* target = dynamic_cast<TCell*>(catcher);
        if (target && source && CanMerge(source, target)) _onMergeCandidateUpdate.OnNext(ItemOf(target));
        else _onMergeCandidateUpdate.OnNext(nullptr);
    }

    void HandleDragEnd(platform::Vector2 p) {
        if (capturedItem()) {
            _onReleased.OnNext(GetItemCatcherUnderPointer(p));
            return;
        }
        if (triggeredItem() && CanDeactivateTrigger(p)) _onDeactivatedTrigger.OnNext(rx::Unit{});
    }

    TCell* SourceCell() const {
        const ItemPtr captured = capturedItem();
        return captured ? CellAt(CoordsOfItem(captured)) : nullptr;
    }

    static float Distance(platform::Vector2 a, platform::Vector2 b) {
        const float dx = a.x - b.x;
        const float dy = a.y - b.y;
        return std::sqrt(dx * dx + dy * dy);
    }

    // The nearest mergeable candidate within reach whose centre is not
    // covered on screen; at equal distance the later one wins.
    TCell* Magnet(const std::vector<TCell*>& candidates, TCell* best, TCell* source, platform::Vector2 p) {
        float bestDist = std::numeric_limits<float>::max();
        for (TCell* n : candidates) {
            if (!n || n == source) continue;
            const ItemPtr item = ItemOf(n);
            if ((item && IsImportant(item)) || !source || !CanMerge(source, n)) continue;
            platform::Vector2 screen;
            if (!WorldToScreen(CentreOf(n), screen)) continue;
            platform::input::Collider2D* collider = nullptr;
            platform::Vector2 world;
            if (GetCellAt(screen, collider, world) != n) continue;
            const float dn = Distance(p, CentreOf(n));
            if (dn <= kMagnetRadius && dn <= bestDist) {
                best = n;
                bestDist = dn;
            }
        }
        return best;
    }

    rx::Subject<ItemPtr> _onSelect;
    rx::Subject<ItemPtr> _onFocus;
    rx::Subject<rx::Unit> _onDeselect;
    rx::Subject<ItemPtr> _onActivatedTrigger;
    rx::Subject<rx::Unit> _onDeactivatedTrigger;
    rx::Subject<ItemPtr> _onMergeCandidateUpdate;
    rx::Subject<ItemPtr> _onCaptured;
    rx::Subject<platform::Vector2> _onMoved;
    rx::Subject<IItemCatcher*> _onReleased;
    rx::Subject<rx::Unit> _onUndoThrough;
    rx::Subject<rx::Unit> _onRedoThrough;
    rx::Subject<ItemPtr> _onLockedItemTap;
};

} // namespace Orchardy::Scripts::MergeScreen
