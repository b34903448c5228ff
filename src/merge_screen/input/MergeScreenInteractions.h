#pragma once
#include "merge_screen/input/IMergeFieldInteraction.h"
#include "merge_screen/input/IToolInteractions.h"
#include "merge_screen/input/MergeFieldInteractionBase.h"

#include "merge_field/model/FieldItem.h"
#include "merge_field/model/HexCell.h"
#include "platform/di/Interfaces.h"
#include "platform/rx/CompositeDisposable.h"

#include <memory>

namespace di {
class Container;
}
namespace platform::scene {
class ComponentRegistry;
class Node;
} // namespace platform::scene
namespace Orchardy::Scripts::MergeField {
class IReadOnlyMergeFieldState;
}

namespace Orchardy::Scripts::MergeScreen {

// The hex-field interaction over the merge field: its cells and items, its
// drop targets beside the field (the storage button, the mortar, the flask
// and the pot table) and a triggered brew skipper that stays triggered over
// the pot table.
class MergeFieldInteraction final : public MergeFieldInteractionBase<MergeField::HexCell, MergeField::FieldItem>,
                                    public IMergeFieldInteraction {
    using Base = MergeFieldInteractionBase<MergeField::HexCell, MergeField::FieldItem>;

public:
    using Interfaces = di::Interfaces<Core::Input::IInteraction, IMergeFieldInteraction>;
    using ItemPtr = IMergeFieldInteraction::ItemPtr;

    static constexpr std::string_view _ITEM_STORAGE_TAG = MergeScreenLayers::kItemStorageTag;
    static constexpr std::string_view _MORTAR_LAYER = MergeScreenLayers::kMortarName;
    static constexpr std::string_view _POT_TABLE_LAYER = MergeScreenLayers::kPotTableName;
    static constexpr std::string_view _FLASK_LAYER = MergeScreenLayers::kFlaskName;

    void Construct(std::shared_ptr<const MergeField::IReadOnlyMergeFieldState> mergeFieldState);

    rx::Observable<ItemPtr> onSelect() const override { return Base::onSelect(); }
    rx::Observable<ItemPtr> onFocus() const override { return Base::onFocus(); }
    rx::Observable<rx::Unit> onDeselect() const override { return Base::onDeselect(); }
    rx::Observable<ItemPtr> onActivatedTrigger() const override { return Base::onActivatedTrigger(); }
    rx::Observable<rx::Unit> onDeactivatedTrigger() const override { return Base::onDeactivatedTrigger(); }
    rx::Observable<ItemPtr> onMergeCandidateUpdate() const override { return Base::onMergeCandidateUpdate(); }
    rx::Observable<ItemPtr> onCaptured() const override { return Base::onCaptured(); }
    rx::Observable<platform::Vector2> onMoved() const override { return Base::onMoved(); }
    rx::Observable<IItemCatcher*> onReleased() const override { return Base::onReleased(); }
    rx::Observable<rx::Unit> onUndo() const override { return Base::onUndo(); }
    rx::Observable<rx::Unit> onRedo() const override { return Base::onRedo(); }
    rx::Observable<ItemPtr> onLockedItemTap() const override { return Base::onLockedItemTap(); }
    bool isActive() const override { return Base::isActive(); }

protected:
    ItemPtr selectedItem() const override;
    ItemPtr triggeredItem() const override;
    ItemPtr capturedItem() const override;
    MergeField::HexCell* GetCellAt(platform::Vector2 pointer, platform::input::Collider2D*& cellCollider,
                                   platform::Vector2& worldPoint) override;
    MergeField::HexCell* CellAt(MergeField::HexCoordinates coords) const override;
    bool CanMerge(MergeField::HexCell* source, MergeField::HexCell* target) const override;
    bool IsNonEmptyInteractable(MergeField::HexCell* cell) const override;
    bool IsLockedWithItem(MergeField::HexCell* cell) const override;
    ItemPtr ItemOf(MergeField::HexCell* cell) const override;
    MergeField::HexCoordinates CoordsOf(MergeField::HexCell* cell) const override;
    MergeField::HexCoordinates CoordsOfItem(const ItemPtr& item) const override;
    Neighbors NeighborsOf(MergeField::HexCell* cell) const override;
    bool IsImportant(const ItemPtr& item) const override;
    bool CanDeactivateTrigger(platform::Vector2 pointerPosition) override;
    IItemCatcher* GetNonCellCatcher(platform::Vector2 pointerScreenPos) override;

private:
    std::shared_ptr<const MergeField::IReadOnlyMergeFieldState> _fieldState;
};

// Taps on the pot table and drags that turn it, with the release velocity.
class PotTableInteraction final : public Interaction<OrchardyInput>, public IPotTableInteraction {
public:
    using Interfaces = di::Interfaces<Core::Input::IInteraction, IPotTableInteraction>;

    // Each frame shrinks the drag velocity by this much.
    static constexpr float kVelocityDecay = 0.9f;

    void Construct(std::shared_ptr<const MergeField::IReadOnlyMergeFieldState> mergeFieldState);

    rx::Observable<float> onTableRotating() const override { return _onTableRotating; }
    rx::Observable<float> onTableRotated() const override { return _onTableRotated; }
    rx::Observable<rx::Unit> onSelected() const override { return _onSelected; }
    rx::Observable<rx::Unit> onRotateToLeft() const override { return _onRotateToLeft; }
    rx::Observable<rx::Unit> onRotateToRight() const override { return _onrRotateToRight; }
    bool isTableRotationEnabled() const override { return _isTableRotationEnabled; }
    void isTableRotationEnabled(bool enabled) override { _isTableRotationEnabled = enabled; }

    // Whether the first collider under the screen position is on the pot table's layer.
    bool IsHittingPotTable(platform::Vector2 position, platform::input::RaycastHit2D* hit = nullptr) const;

    platform::Vector2 dragVelocity() const { return _dragVelocity; }

protected:
    void SubscribeToActions() override;
    void Update() override;

private:
    void OnDragging(platform::Vector2 p);

    bool _isTableRotationEnabled = true;
    rx::Subject<float> _onTableRotating;
    rx::Subject<float> _onTableRotated;
    rx::Subject<rx::Unit> _onSelected;
    rx::Subject<rx::Unit> _onRotateToLeft;
    rx::Subject<rx::Unit> _onrRotateToRight;
    rx::CompositeDisposable _compositeDisposable;
    platform::Vector2 _prevDragPosition;
    platform::Vector2 _dragVelocity;
    std::shared_ptr<const MergeField::IReadOnlyMergeFieldState> _fieldState;
};

// A touch on the flask (tap) and a triple tap on it (trigger).
class FlaskInteraction final : public Interaction<OrchardyInput>, public IFlaskInteraction {
public:
    using Interfaces = di::Interfaces<Core::Input::IInteraction, IFlaskInteraction>;

    rx::Observable<rx::Unit> onTap() const override { return _onTap; }
    rx::Observable<rx::Unit> onTrigger() const override { return _onTrigger; }
    bool IsHittingFlask(platform::Vector2 position) const;

protected:
    void SubscribeToActions() override;

private:
    rx::Subject<rx::Unit> _onTrigger;
    rx::Subject<rx::Unit> _onTap;
};

// A touch on the mortar.
class MortarInteraction final : public Interaction<OrchardyInput>, public IMortarInteraction {
public:
    using Interfaces = di::Interfaces<Core::Input::IInteraction, IMortarInteraction>;

    rx::Observable<rx::Unit> onTap() const override { return _onTap; }
    bool IsHittingMortar(platform::Vector2 position) const;

protected:
    void SubscribeToActions() override;

private:
    rx::Subject<rx::Unit> _onTap;
};

// The scene installer's rows for the interactions found under `root`: each
// one is bound as itself, IInteraction and its face, with initialisation
// order -20 (the field state handed over first); one that the scene lacks is
// not bound, and what consumes it stays off. The input group linker must be
// bound too (InteractionContextLinker::Bind).
void BindMergeScreenInteractions(di::Container& sceneContainer, platform::scene::Node& root);

// "MergeFieldInteraction", "PotTableInteraction", "FlaskInteraction" and
// "MortarInteraction", for scene templates (they see through the main camera).
void RegisterInteractionComponents(platform::scene::ComponentRegistry& registry);

} // namespace Orchardy::Scripts::MergeScreen
