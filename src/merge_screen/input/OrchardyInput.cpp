/*
 * Turns raw input actions into the gated streams that the interactions subscribe to. Activation
 * connects the action handlers, builds the drag detector and hooks Tick to the end of the frame.
 * The contact handlers mostly just record a change in a TouchFrameState; Tick publishes it and
 * then advances the detectors, whose events are forwarded to this class's own subjects.
 * Subscribers therefore keep their subscriptions while detectors come and go with each activation.
 * Deactivation takes the same wiring down again, pinch handling included.
 */
#include "merge_screen/input/OrchardyInput.h"

#include "platform/input/InputSystem.h"

#include <fmt/format.h>

namespace Orchardy::Scripts::MergeScreen {

using platform::Vector2;
using platform::input::ActionContext;

// _layout refers into the inherited _actions, which is built with the base before this member is
// bound.
OrchardyInput::OrchardyInput(platform::input::InputSystem& system) : Input(system), _layout(_actions.MergeScreen()) {}

// Disposing here, while this class's members still exist, lets virtual calls reach its
// DeactivateActions; from the base destructor they no longer would.
OrchardyInput::~OrchardyInput() { Dispose(); }

void OrchardyInput::Dispose() { Input::Dispose(); }

bool OrchardyInput::isGesturing() { return DragDetector::isAnyDragging() || PinchDetector::isAnyPinching(); }

// Without a tag, or with an empty one, nothing lets the pointer through and the whole interface
// blocks.
bool OrchardyInput::CanInteractThroughUi() {
    if (!canInteractThroughUiTag || canInteractThroughUiTag->empty()) return false;
    return IsFirstUiElementUnderPointer(*canInteractThroughUiTag, pointerPosition());
}

// The lookup of the first UI element runs only when the base flag is already set.
bool OrchardyInput::isPointerOverUi() { return Input::isPointerOverUi() && !CanInteractThroughUi(); }

bool OrchardyInput::IsBlockedByUi() { return isPointerOverUi(); }

void OrchardyInput::ActivateActions(std::string_view source) {
    if (_isActivated.Value()) return;
    _layout.Enable();

    _handlers.push_back(_layout.Select->performed.Connect([this](const ActionContext&) {
        if (isGesturing() || IsBlockedByUi()) return;
        _onSelect.OnNext(pointerPosition());
    }));
    _handlers.push_back(_layout.Deselect->performed.Connect([this](const ActionContext&) { _onDeselect.OnNext(rx::Unit{}); }));
    // The UI verdict is taken once and stored with the contact, so Tick can still tell at the end
    // of the frame how the touch began. onTouch fires right away and, unlike onSelect, also during
    // a gesture.
    _handlers.push_back(_layout.PrimaryContact->started.Connect([this](const ActionContext&) {
        ForcePointerOverUiUpdate();
        const bool blocked = IsBlockedByUi();
        if (!blocked) _onTouch.OnNext(pointerPosition());
        LogState(fmt::format("TOUCH DOWN ACTION: ({}, {}) - {}", pointerPosition().x, pointerPosition().y, blocked));
        _primaryTouch.Set(true, blocked);
    }));
    // A release is stored as not over UI, so in Tick isOverUi can be true only for a touch-down.
    _handlers.push_back(_layout.PrimaryContact->canceled.Connect([this](const ActionContext&) {
        LogState(fmt::format("TOUCH UP ACTION: ({}, {}) - {}", pointerPosition().x, pointerPosition().y, false));
        _primaryTouch.Set(false, false);
    }));
    _handlers.push_back(_layout.Undo->performed.Connect([this](const ActionContext&) { _onUndo.OnNext(rx::Unit{}); }));
    _handlers.push_back(_layout.Redo->performed.Connect([this](const ActionContext&) { _onRedo.OnNext(rx::Unit{}); }));
    _handlers.push_back(_layout.TripleTap->performed.Connect([this](const ActionContext&) {
        if (isGesturing() || IsBlockedByUi()) return;
        _onTripleTap.OnNext(pointerPosition());
    }));
    // Remembers where the hold began: one that started over the interface is refused even if the
    // pointer has left it by the time the hold completes.
    _handlers.push_back(_layout.Hold->started.Connect([this](const ActionContext&) {
        if (isGesturing()) return;
        _isHoldStartedOverUi = IsBlockedByUi();
    }));
    _handlers.push_back(_layout.Hold->performed.Connect([this](const ActionContext&) {
        if (isGesturing() || IsBlockedByUi() || _isHoldStartedOverUi) return;
        _onHold.OnNext(pointerPosition());
    }));

    // The override distance is read only here, so a change made while the input is active takes
    // effect at the next activation.
    _dragDetector = std::make_shared<DragDetector>(
        *this, isOverridenDragActivationDistance ? overrideDragActivationDistance : DragDetector::_DEFAULT_ACTUATION_DIST);
    _dragDetector->onBeginDrag.Subscribe([this](const BeginDragCtx& ctx) { _onBeginDrag.OnNext(ctx); }).AddTo(_dragDetectorSubs);
    _dragDetector->onDragging.Subscribe([this](const Vector2& p) { _onDragging.OnNext(p); }).AddTo(_dragDetectorSubs);
    _dragDetector->onEndDrag.Subscribe([this](const Vector2& p) { _onEndDrag.OnNext(p); }).AddTo(_dragDetectorSubs);

    // A contact left over from an earlier activation must not survive: Set ignores an unchanged
    // state, so a stale isContact would swallow the next touch-down.
    _primaryTouch = {};
    _secondaryTouch = {};
    _everyEndOfFrameSubscription = frameLoop().Add(
        platform::FramePhase::EndOfFrame,
        [this] {
            Tick();
            // Cleared after Tick so that each change is published once. A press and release within
            // one frame leave isContact false and the flag set, so Tick sees only the release.
            _primaryTouch.isChangedWithinFrame = false;
            _secondaryTouch.isChangedWithinFrame = false;
        },
        kEndOfFrameOrder);

    Log(fmt::format("OrchardyInput - activated. Source: {}.", source));
    // Set last, so whoever reacts to the flag finds the handlers, detector and tick in place.
    _isActivated.SetValue(true);
}

void OrchardyInput::ActivatePinchDetector() {
    // A repeated call keeps the running detector and does not connect the handlers twice.
    if (_pinchDetector) return;
    _pinchHandlers.push_back(_layout.SecondaryContact->started.Connect([this](const ActionContext&) {
        LogState(fmt::format("SECONDARY TOUCH DOWN ACTION: ({}, {}) - {}", pointerPosition().x, pointerPosition().y, false));
        _secondaryTouch.Set(true, false);
    }));
    _pinchHandlers.push_back(_layout.SecondaryContact->canceled.Connect([this](const ActionContext&) {
        LogState(fmt::format("SECONDARY TOUCH UP ACTION: ({}, {}) - {}", pointerPosition().x, pointerPosition().y, false));
        _secondaryTouch.Set(false, false);
    }));
    _pinchDetector = std::make_shared<PinchDetector>(*this);
    _pinchDetector->onBeginPinch.Subscribe([this](const rx::Unit& u) { _onBeginPinch.OnNext(u); }).AddTo(_pinchDetectorSubs);
    _pinchDetector->onPinching.Subscribe([this](const float& d) { _onPinching.OnNext(d); }).AddTo(_pinchDetectorSubs);
    _pinchDetector->onEndPinch.Subscribe([this](const rx::Unit& u) { _onEndPinch.OnNext(u); }).AddTo(_pinchDetectorSubs);
}

void OrchardyInput::DeactivateActions(std::string_view source) {
    if (!_isActivated.Value()) return;
    _everyEndOfFrameSubscription.Reset();
    _layout.Disable();
    _handlers.clear();
    // Forwarding is cut before the detectors are disposed, so nothing they still emit reaches this
    // input's subscribers.
    _dragDetectorSubs.Clear();
    _dragDetector->Dispose();
    _dragDetector.reset();
    if (_pinchDetector) {
        _pinchHandlers.clear();
        _pinchDetectorSubs.Clear();
        // Tick may hold a second reference, so reset alone might not destroy the detector; Dispose
        // takes it out of the live set at once, and isAnyPinching stops counting it.
        _pinchDetector->Dispose();
        _pinchDetector.reset();
    }
    Log(fmt::format("OrchardyInput - deactivated. Source: {}.", source));
    _isActivated.SetValue(false);
}

void OrchardyInput::Tick() {
    // A running drag or pinch carries on over the interface; only an idle input stops here.
    // Leaving early also skips the second finger and both detector ticks, and a change dropped
    // here is not published in a later frame.
    if (!isGesturing() && !isDragThroughUi && !CanInteractThroughUi() && uiEventSystem() && IsCurrentPointerOverUiElement()) {
        // Over the interface a touch-down is dropped, but a release still
        // lets go of the contact: otherwise the drag detector would keep it
        // held and a mouse moved later with no button down would drag.
        if (_primaryTouch.isChangedWithinFrame && !_primaryTouch.isContact)
            _onDragTouchUp.OnNext(_layout.PrimaryPosition->ReadValue<Vector2>());
        return;
    }

    if (_primaryTouch.isChangedWithinFrame) {
        const Vector2 pos = _layout.PrimaryPosition->ReadValue<Vector2>();
        // Such a touch-down can only start a drag: onTouchDown stays silent for it even when
        // passing through the interface is allowed.
        if (_primaryTouch.isOverUi) {
            if (isDragThroughUi || CanInteractThroughUi()) _onDragTouchDown.OnNext(pos);
        } else if (_primaryTouch.isContact) {
            _onTouchDown.OnNext(pos);
            _onDragTouchDown.OnNext(pos);
        } else {
            _onTouchUp.OnNext(pos);
            _onDragTouchUp.OnNext(pos);
        }
    }

    if (_pinchDetector && _secondaryTouch.isChangedWithinFrame) {
        const DoubleTouchEvent e{_layout.PrimaryPosition->ReadValue<Vector2>(), _layout.SecondaryPosition->ReadValue<Vector2>()};
        if (_secondaryTouch.isContact) {
            _onSecondaryTouchDown.OnNext(e);
            _onPinchSecondaryTouchDown.OnNext(e);
        } else {
            _onSecondaryTouchUp.OnNext(e);
            _onPinchSecondaryTouchUp.OnNext(e);
        }
    }

    // A subscriber may switch this input off in the middle of the tick: the
    // detectors it drops stay alive until their own tick returns.
    if (const std::shared_ptr<DragDetector> drag = _dragDetector) drag->Tick(_layout.PrimaryPosition->ReadValue<Vector2>());
    // Read after the drag tick: if a subscriber switched the input off during it, this is already
    // null and the pinch tick is skipped.
    if (const std::shared_ptr<PinchDetector> pinch = _pinchDetector)
        pinch->Tick(_layout.PrimaryPosition->ReadValue<Vector2>(), _layout.SecondaryPosition->ReadValue<Vector2>());
}

} // namespace Orchardy::Scripts::MergeScreen
