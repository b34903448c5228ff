/*
 * Turns raw pointer events into tower events: drags become world movement, pinch steps a running
 * total, and selects and holds are resolved by raycast to a wall or cluster. SubscribeToActions
 * wires the input to the handlers, and the handlers for drag, pinch, hold and select check their
 * blocker before publishing their own event. Drag and pinch keep state between events, set at the
 * beginning and updated on each step.
 */
#include "tower/input/TowerInteraction.h"

#include "tower/clusters/RoomClusterView.h"
#include "tower/rooms/TowerRoomView.h"
#include "tower/walls/TowerRoomLockedView.h"

#include "platform/input/Physics2D.h"

namespace Orchardy::Scripts::Tower {

using MergeScreen::BeginDragCtx;
using platform::Vector2;

void TowerInteraction::BlockAllActions() {
    // Reaches the types already in the map, which starts with all four; IsBlocked relies on that,
    // as at() throws for a missing key.
    for (auto& [type, blocked] : _actionBlockers) blocked = true;
}

void TowerInteraction::UnblockAllActions() {
    for (auto& [type, blocked] : _actionBlockers) blocked = false;
}

void TowerInteraction::SetActionBlocker(EActionType actionType, bool isBlocked) { _actionBlockers[actionType] = isBlocked; }

void TowerInteraction::ConnectWalls(platform::scene::Node& root) {
    for (TowerRoomLockedView* wall : root.GetComponentsInChildren<TowerRoomLockedView>(true)) wall->SetWallHits(onWallHit());
}

// The subscriptions go into the collector, which holds them because the callbacks capture this
// object.
void TowerInteraction::SubscribeToActions() {
    MergeScreen::OrchardyInput& in = *_input;
    // A pan may start on the heads-up display.
    in.isDragThroughUi = true;
    in.isOverridenDragActivationDistance = true;
    in.overrideDragActivationDistance = kDragActivationDistance;

    in.onBeginDrag().Subscribe([this](const BeginDragCtx& ctx) { OnDragBegun(ctx); }).AddTo(collector);
    in.onDragging().Subscribe([this](const Vector2& p) { OnDragging(p); }).AddTo(collector);
    in.onEndDrag().Subscribe([this](const Vector2& p) { OnDragEnded(p); }).AddTo(collector);
    in.onBeginPinch().Subscribe([this](const rx::Unit&) { OnPinchBegun(); }).AddTo(collector);
    in.onPinching().Subscribe([this](const float& step) { OnPinching(step); }).AddTo(collector);
    in.onEndPinch().Subscribe([this](const rx::Unit&) { OnPinchEnded(); }).AddTo(collector);
    in.onHold().Subscribe([this](const Vector2& p) { OnHold(p); }).AddTo(collector);
    in.onTouch().Subscribe([this](const Vector2& p) { _onTap.OnNext(p); }).AddTo(collector);
    in.onTouchUp().Subscribe([this](const Vector2& p) { _onClusterUntouched.OnNext(p); }).AddTo(collector);
    in.onSelect().Subscribe([this](const Vector2& p) { OnSelect(p); }).AddTo(collector);
    // Deactivation drops the pinch detector, so every activation brings it back.
    in.isActivated()
        .Subscribe([this](const bool& isOn) {
            if (isOn && _input) _input->ActivatePinchDetector();
        })
        .AddTo(collector);
}

// Yields (0,0) when the conversion writes no result.
Vector2 TowerInteraction::WorldPoint(Vector2 screen) const {
    Vector2 world{0, 0};
    ScreenToWorld(screen, world);
    return world;
}

void TowerInteraction::OnDragBegun(const BeginDragCtx& context) {
    // Even a blocked drag lets go of a running hold.
    _onClusterUntouched.OnNext(context.startPos);
    if (IsBlocked(EActionType::Drag)) return;
    // Holds a screen position in pixels, not a camera position.
    _dragPrevCameraPosition = context.startPos;
    _onDragBegun.OnNext(WorldPoint(context.startPos));
}

// The previous point is kept in pixels and converted again here, so both points go through the
// same current camera. A stored world point would mix the camera's own movement since the last
// step into the delta.
void TowerInteraction::OnDragging(Vector2 position) {
    if (IsBlocked(EActionType::Drag)) return;
    const Vector2 now = WorldPoint(position);
    const Vector2 before = WorldPoint(_dragPrevCameraPosition);
    _onDragDeltaChanged.OnNext({now.x - before.x, now.y - before.y});
    _dragPrevCameraPosition = position;
}

void TowerInteraction::OnDragEnded(Vector2 position) {
    if (IsBlocked(EActionType::Drag)) return;
    // The remainder since the last step, in pixels: last drag at (100,50) and release at (104,50)
    // give (4,0).
    _onDragEnded.OnNext({position.x - _dragPrevCameraPosition.x, position.y - _dragPrevCameraPosition.y});
    _dragPrevCameraPosition = {0, 0};
}

// Unlike a drag, a blocked pinch does not let go of a running hold, because the check comes first.
void TowerInteraction::OnPinchBegun() {
    if (IsBlocked(EActionType::Pinch)) return;
    _pinchTotalDelta = 0;
    _onClusterUntouched.OnNext({0, 0});
    _onPinchBegun.OnNext(rx::Unit{});
}

// Publishes the sum, not the step: steps of 3, 5 and -2 give 3, 8 and 6.
void TowerInteraction::OnPinching(float step) {
    if (IsBlocked(EActionType::Pinch)) return;
    _pinchTotalDelta += step;
    _onPinching.OnNext(_pinchTotalDelta);
}

void TowerInteraction::OnPinchEnded() {
    if (IsBlocked(EActionType::Pinch)) return;
    _onPinchEnded.OnNext(rx::Unit{});
}

// The collider may sit on a child node, so the wall is looked up through the parents. A hit
// without one publishes nothing.
void TowerInteraction::OnSelect(Vector2 position) {
    if (IsBlocked(EActionType::Select)) return;
    platform::input::RaycastHit2D hit;
    if (!IsHittingLayer(position, _TOWER_WALL_LAYER, &hit)) return;
    if (TowerRoomLockedView* wall = hit.node()->GetComponentInParent<TowerRoomLockedView>()) _onWallHit.OnNext(wall);
}

// Publishes only for an interactable cluster. The room is not checked, so receivers may get a null
// roomView when no parent has one.
void TowerInteraction::OnHold(Vector2 position) {
    if (IsBlocked(EActionType::Hold)) return;
    platform::input::RaycastHit2D hit;
    if (!IsHittingLayer(position, _TOWER_DECOR_LAYER, &hit)) return;
    RoomClusterView* cluster = hit.node()->GetComponentInParent<RoomClusterView>();
    if (!cluster || !cluster->isInteractable()) return;
    _onClusterHeld.OnNext({position, hit.node()->GetComponentInParent<TowerRoomView>(), cluster});
}

} // namespace Orchardy::Scripts::Tower
