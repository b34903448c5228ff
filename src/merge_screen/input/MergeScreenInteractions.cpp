/*
 * Turns pointer gestures on the merge field, pot table, flask and mortar into hit tests and
 * signals, and binds the four behaviours into the scene container. The field class answers the
 * questions its base asks while handling taps and drags, reading from a read-only field state. The
 * other three subscribe to their input and filter events by the layer under the pointer. The field
 * state has to arrive through Construct before initialisation, since the pot table subscribes to
 * the triggered item only if the state is already there.
 */
#include "merge_screen/input/MergeScreenInteractions.h"

#include "merge_field/model/BrewSkipperBoosterFieldItem.h"
#include "merge_field/model/IReadOnlyMergeFieldState.h"
#include "platform/di/Container.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Node.h"

namespace Orchardy::Scripts::MergeScreen {

using MergeField::ECellState;
using MergeField::FieldItem;
using MergeField::HexCell;
using MergeField::HexCoordinates;
using MergeField::HexDirection;
using platform::Vector2;

namespace {

bool IsBrewSkipper(const std::shared_ptr<FieldItem>& item) {
    return item && dynamic_cast<const MergeField::BrewSkipperBoosterFieldItem*>(item.get()) != nullptr;
}

} // namespace

// ---- merge field -----------------------------------------------------------

void MergeFieldInteraction::Construct(std::shared_ptr<const MergeField::IReadOnlyMergeFieldState> mergeFieldState) {
    _fieldState = std::move(mergeFieldState);
}

MergeFieldInteraction::ItemPtr MergeFieldInteraction::selectedItem() const {
    return _fieldState ? _fieldState->selectedItemRx().Value() : nullptr;
}
MergeFieldInteraction::ItemPtr MergeFieldInteraction::triggeredItem() const {
    return _fieldState ? _fieldState->triggeredItemRx().Value() : nullptr;
}
MergeFieldInteraction::ItemPtr MergeFieldInteraction::capturedItem() const {
    return _fieldState ? _fieldState->capturedItemRx().Value() : nullptr;
}

// The collider only says that a cell was hit and with which tag; the cell
// itself is the hex under the pointer's world position.
HexCell* MergeFieldInteraction::GetCellAt(Vector2 pointer, platform::input::Collider2D*& cellCollider, Vector2& worldPoint) {
    cellCollider = nullptr;
    // With a camera, worldPoint is written before the ray is cast, so it holds the pointer's
    // position even when no collider is hit; the base then uses it to look for cells around the
    // pointer.
    const platform::input::RaycastHit2D hit = HitTest(pointer, &worldPoint);
    if (!hit) return nullptr;
    cellCollider = hit.collider;
    // When another layer is in front, the collider stays set but the cell is null. The base's
    // magnet relies on this null to drop a neighbour whose centre is covered.
    if (!MergeScreenLayers::Is(hit.node()->layer(), MergeScreenLayers::kMergeFieldName) || !_fieldState) return nullptr;
    return (*_fieldState)[MergeField::HexCoordinatesExtension::ToCoordinates(platform::Vector3(worldPoint.x, worldPoint.y, 0))];
}

HexCell* MergeFieldInteraction::CellAt(HexCoordinates coords) const { return _fieldState ? (*_fieldState)[coords] : nullptr; }

bool MergeFieldInteraction::CanMerge(HexCell* source, HexCell* target) const {
    return _fieldState && _fieldState->CanMerge(source, target);
}

// Open and Special are the states that take taps and drags. IsLockedWithItem accepts SemiBlocked
// and Blocked instead, so no cell passes both tests, and an item in a further state would pass
// neither.
bool MergeFieldInteraction::IsNonEmptyInteractable(HexCell* cell) const {
    if (!cell || !cell->hasItem()) return false;
    const ECellState state = cell->stateReactive();
    return state == ECellState::Open || state == ECellState::Special;
}

bool MergeFieldInteraction::IsLockedWithItem(HexCell* cell) const {
    if (!cell || !cell->hasItem()) return false;
    const ECellState state = cell->stateReactive();
    return state == ECellState::SemiBlocked || state == ECellState::Blocked;
}

MergeFieldInteraction::ItemPtr MergeFieldInteraction::ItemOf(HexCell* cell) const { return cell ? cell->itemReactive() : nullptr; }

HexCoordinates MergeFieldInteraction::CoordsOf(HexCell* cell) const { return cell->coordinates(); }

HexCoordinates MergeFieldInteraction::CoordsOfItem(const ItemPtr& item) const { return item->coordinates; }

MergeFieldInteraction::Neighbors MergeFieldInteraction::NeighborsOf(HexCell* cell) const {
    Neighbors n{};
    // Slots 0 to 5 are cast straight to HexDirection, so the enum's values must cover that range.
    // A null slot is allowed: the magnet skips it.
    for (int slot = 0; slot < 6; ++slot) n[static_cast<size_t>(slot)] = (*cell)[static_cast<HexDirection>(slot)];
    return n;
}

bool MergeFieldInteraction::IsImportant(const ItemPtr& item) const { return item && item->isImportant(); }

bool MergeFieldInteraction::CanDeactivateTrigger(Vector2 pointerPosition) {
    // False only when a brew skipper is triggered and the pointer is over the pot table, so a tap
    // there keeps the trigger. With another triggered item the ray is not cast.
    return !(IsBrewSkipper(triggeredItem()) && IsHittingLayer(pointerPosition, _POT_TABLE_LAYER));
}

IItemCatcher* MergeFieldInteraction::GetNonCellCatcher(Vector2 pointerScreenPos) {
    platform::ui::RaycastResult ui;
    // Storage UI comes before world colliders. A tagged element without a catcher does not end the
    // search; it goes on to the ray below.
    if (_input && _input->IsUiElementUnderPointer(_ITEM_STORAGE_TAG, pointerScreenPos, ui))
        if (IItemCatcher* button = ui.node->GetComponent<IItemCatcher>()) return button;
    const platform::input::RaycastHit2D hit = HitTest(pointerScreenPos);
    if (!hit) return nullptr;
    const int layer = hit.node()->layer();
    // Only these three layers can yield a world catcher. It is looked up through the parents
    // because the collider may sit on a child of the node that carries it.
    if (MergeScreenLayers::Is(layer, _MORTAR_LAYER) || MergeScreenLayers::Is(layer, _FLASK_LAYER) ||
        MergeScreenLayers::Is(layer, _POT_TABLE_LAYER))
        return hit.node()->GetComponentInParent<IItemCatcher>(true);
    return nullptr;
}

// ---- pot table -------------------------------------------------------------

void PotTableInteraction::Construct(std::shared_ptr<const MergeField::IReadOnlyMergeFieldState> mergeFieldState) {
    _fieldState = std::move(mergeFieldState);
}

bool PotTableInteraction::IsHittingPotTable(Vector2 position, platform::input::RaycastHit2D* hit) const {
    return IsHittingLayer(position, MergeScreenLayers::kPotTableName, hit);
}

void PotTableInteraction::SubscribeToActions() {
    OrchardyInput& in = *_input;
    in.onSelect()
        .Subscribe([this](const Vector2& p) {
            platform::input::RaycastHit2D hit;
            if (!IsHittingPotTable(p, &hit)) return;
            const platform::scene::Node& node = hit.collider->node();
            // One tap gives exactly one signal: left, right, or plain selection when neither tag
            // matches.
            if (node.CompareTag(MergeScreenLayers::kRotatePotToLeftTag)) _onRotateToLeft.OnNext(rx::Unit{});
            else if (node.CompareTag(MergeScreenLayers::kRotatePotToRightTag)) _onrRotateToRight.OnNext(rx::Unit{});
            else _onSelected.OnNext(rx::Unit{});
        })
        .AddTo(collector);
    in.onBeginDrag()
        .Subscribe([this](const BeginDragCtx& ctx) {
            // Only the start is tested: once begun, the drag goes on even if the pointer leaves
            // the table or rotation is disabled meanwhile.
            if (!_isTableRotationEnabled || !IsHittingPotTable(ctx.startPos)) return;
            // Seeds the first step: a drag begun at x 100 whose first move is at 104 reports 4.
            _prevDragPosition = ctx.startPos;
            // Drops what an earlier drag left subscribed if its end never arrived, so steps are
            // not reported twice.
            _compositeDisposable.Clear();
            _input->onDragging().Subscribe([this](const Vector2& p) { OnDragging(p); }).AddTo(_compositeDisposable);
            _input->onEndDrag()
                .Subscribe([this](const Vector2&) {
                    _onTableRotated.OnNext(_dragVelocity.x);
                    _compositeDisposable.Clear();
                })
                .AddTo(_compositeDisposable);
        })
        .AddTo(collector);
    if (_fieldState)
        _fieldState->triggeredItemRx()
            .Subscribe([this](const std::shared_ptr<FieldItem>& item) {
                // While a brew skipper waits for its pot, taps on pass-through UI reach the table.
                if (!_input) return;
                if (IsBrewSkipper(item)) _input->canInteractThroughUiTag = std::string(_INTERACT_THROUGH_UI_TAG);
                else _input->canInteractThroughUiTag.reset();
            })
            .AddTo(collector);
}

void PotTableInteraction::OnDragging(Vector2 p) {
    const float dx = p.x - _prevDragPosition.x;
    _onTableRotating.OnNext(dx);
    const float dy = p.y - _prevDragPosition.y;
    _prevDragPosition = p;
    // A reversal starts the sum again.
    if (dx * _dragVelocity.x < 0) _dragVelocity = {0, 0};
    // With a sum of 12 and a move from x 100 to 97, dx is -3 and the product -36, so both
    // components are cleared and the x sum becomes -3. A step of 0 clears nothing.
    _dragVelocity = {_dragVelocity.x + dx, _dragVelocity.y + dy};
}

// Scaling happens here and not in the drag handler, so the sum goes on changing while the pointer
// rests. The end of a drag therefore publishes a weighted sum of steps, not the distance dragged.
void PotTableInteraction::Update() { _dragVelocity = {_dragVelocity.x * kVelocityDecay, _dragVelocity.y * kVelocityDecay}; }

// ---- flask and mortar ------------------------------------------------------

bool FlaskInteraction::IsHittingFlask(Vector2 position) const { return IsHittingLayer(position, MergeScreenLayers::kFlaskName); }

// Each event is tested at its own position against the front collider, so a collider on another
// layer in front of the flask keeps the tap from it.
void FlaskInteraction::SubscribeToActions() {
    _input->onTouch()
        .Subscribe([this](const Vector2& p) {
            if (IsHittingFlask(p)) _onTap.OnNext(rx::Unit{});
        })
        .AddTo(collector);
    _input->onTripleTap()
        .Subscribe([this](const Vector2& p) {
            if (IsHittingFlask(p)) _onTrigger.OnNext(rx::Unit{});
        })
        .AddTo(collector);
}

bool MortarInteraction::IsHittingMortar(Vector2 position) const { return IsHittingLayer(position, MergeScreenLayers::kMortarName); }

void MortarInteraction::SubscribeToActions() {
    _input->onTouch()
        .Subscribe([this](const Vector2& p) {
            if (IsHittingMortar(p)) _onTap.OnNext(rx::Unit{});
        })
        .AddTo(collector);
}

// ---- scene installer rows --------------------------------------------------

namespace {

// The scene owns the behaviour; the container only hands it out.
template <class T>
std::shared_ptr<T> Borrowed(T* component) {
    // The aliasing constructor with an empty owner gives a pointer that deletes nothing and keeps
    // nothing alive. Its use count is 0, a weak_ptr made from it is already expired, and it
    // dangles once the scene destroys the component.
    return std::shared_ptr<T>(std::shared_ptr<void>(), component);
}

} // namespace

void BindMergeScreenInteractions(di::Container& sceneContainer, platform::scene::Node& root) {
    constexpr int order = Interaction<OrchardyInput>::kInitializeOrder;
    if (MergeFieldInteraction* field = root.GetComponentInChildren<MergeFieldInteraction>(true))
        sceneContainer.BindInterfacesAndSelfTo<MergeFieldInteraction>()
            .AsSingle()
            .FromMethod([field](di::Resolver& r) {
                // Construct runs before the behaviour is handed out, and so before the container
                // can initialise it; the pot table needs this for its trigger subscription. The
                // captured raw pointer must still be alive at that moment.
                field->Construct(r.Resolve<MergeField::IReadOnlyMergeFieldState>());
                return Borrowed(field);
            })
            .WithExecutionOrder(order);
    if (PotTableInteraction* table = root.GetComponentInChildren<PotTableInteraction>(true))
        sceneContainer.BindInterfacesAndSelfTo<PotTableInteraction>()
            .AsSingle()
            .FromMethod([table](di::Resolver& r) {
                table->Construct(r.Resolve<MergeField::IReadOnlyMergeFieldState>());
                return Borrowed(table);
            })
            .WithExecutionOrder(order);
    // Flask and mortar read no field state, so the existing component is bound as it is, without a
    // Construct step.
    if (FlaskInteraction* flask = root.GetComponentInChildren<FlaskInteraction>(true))
        sceneContainer.BindInterfacesAndSelfTo<FlaskInteraction>().AsSingle().FromInstance(Borrowed(flask)).WithExecutionOrder(order);
    if (MortarInteraction* mortar = root.GetComponentInChildren<MortarInteraction>(true))
        sceneContainer.BindInterfacesAndSelfTo<MortarInteraction>().AsSingle().FromInstance(Borrowed(mortar)).WithExecutionOrder(order);
}

void RegisterInteractionComponents(platform::scene::ComponentRegistry& registry) {
    registry.Register<MergeFieldInteraction>("MergeFieldInteraction");
    registry.Register<PotTableInteraction>("PotTableInteraction");
    registry.Register<FlaskInteraction>("FlaskInteraction");
    registry.Register<MortarInteraction>("MortarInteraction");
}

} // namespace Orchardy::Scripts::MergeScreen
