#pragma once
#include "merge_screen/input/DragDetector.h"
#include "merge_screen/input/GestureTriggers.h"
#include "merge_screen/input/Input.h"
#include "merge_screen/input/PinchDetector.h"

#include "platform/rx/CompositeDisposable.h"
#include "platform/rx/Subject.h"
#include "platform/rx/Unit.h"
#include "platform/scene/Connection.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Orchardy::Scripts::MergeScreen {

// The pointer input of one interaction: taps, holds, triple taps, touch-downs
// and releases, drags and (on request) pinches, gated over the interface.
//
// Action callbacks run in the input update at the start of the frame; the
// touch streams and the gesture detectors run in a tick at the end of the
// frame. So a release that ends a drag is no tap: when "Select" fires, the
// drag detector has not seen the release yet and still drags.
//
// Blocked by UI: the pointer is over the interface and the pass-through tag
// (`canInteractThroughUiTag`) is not on the first UI object under it. Taps,
// holds and touches blocked by UI are ignored, and while no gesture runs a
// touch-down over UI reaches neither the touch streams nor the detectors.
// A release still reaches the drag detector (onDragTouchUp), so a contact
// released over UI is never left held there.
class OrchardyInput : public Input, public IHasDragTriggers, public IHasPinchTriggers {
public:
    explicit OrchardyInput(platform::input::InputSystem& system);
    ~OrchardyInput() override;

    // Gestures, from the detectors.
    rx::Observable<BeginDragCtx> onBeginDrag() const { return _onBeginDrag; }
    rx::Observable<platform::Vector2> onDragging() const { return _onDragging; }
    rx::Observable<platform::Vector2> onEndDrag() const { return _onEndDrag; }
    rx::Observable<rx::Unit> onBeginPinch() const { return _onBeginPinch; }
    rx::Observable<float> onPinching() const { return _onPinching; }
    rx::Observable<rx::Unit> onEndPinch() const { return _onEndPinch; }

    // End-of-frame touch changes of the primary contact.
    rx::Observable<platform::Vector2> onTouchDown() const { return _onTouchDown; }
    rx::Observable<platform::Vector2> onTouchUp() const { return _onTouchUp; }
    rx::Observable<platform::Vector2> onDragTouchDown() const override { return _onDragTouchDown; }
    rx::Observable<platform::Vector2> onDragTouchUp() const override { return _onDragTouchUp; }

    // The second finger, only while a pinch detector exists.
    rx::Observable<DoubleTouchEvent> onSecondaryTouchDown() const override { return _onSecondaryTouchDown; }
    rx::Observable<DoubleTouchEvent> onSecondaryTouchUp() const { return _onSecondaryTouchUp; }
    rx::Observable<DoubleTouchEvent> onPinchSecondaryTouchDown() const override { return _onPinchSecondaryTouchDown; }
    rx::Observable<DoubleTouchEvent> onPinchSecondaryTouchUp() const override { return _onPinchSecondaryTouchUp; }

    // Actions, in the input update.
    rx::Observable<platform::Vector2> onSelect() const { return _onSelect; }
    rx::Observable<platform::Vector2> onHold() const { return _onHold; }
    rx::Observable<platform::Vector2> onTripleTap() const { return _onTripleTap; }
    rx::Observable<platform::Vector2> onTouch() const { return _onTouch; }
    rx::Observable<rx::Unit> onDeselect() const { return _onDeselect; }
    rx::Observable<rx::Unit> onUndo() const { return _onUndo; }
    rx::Observable<rx::Unit> onRedo() const { return _onRedo; }

    // Settings the owning interaction sets.
    bool isDragThroughUi = false;
    std::optional<std::string> canInteractThroughUiTag;
    bool isOverridenDragActivationDistance = false;
    float overrideDragActivationDistance = DragDetector::_DEFAULT_ACTUATION_DIST;

    // The base flag, unless the pass-through tag applies.
    bool isPointerOverUi();
    // A drag or a pinch runs in any input.
    static bool isGesturing();
    bool CanInteractThroughUi();
    // Two-finger handling until the next deactivation.
    void ActivatePinchDetector();

    void Dispose() override;

    // Diagnostic hooks; they write nothing.
    void Log(std::string_view) {}
    void LogState(std::string_view) {}

protected:
    void ActivateActions(std::string_view source) override;
    void DeactivateActions(std::string_view source) override;

private:
    struct TouchFrameState {
        bool isContact = false;
        bool isChangedWithinFrame = false;
        bool isOverUi = false;
        void Set(bool isOn, bool isTouchOverUi) {
            if (isContact == isOn) return;
            isContact = isOn;
            isChangedWithinFrame = true;
            isOverUi = isTouchOverUi;
        }
    };

    bool IsBlockedByUi();
    void Tick();

    rx::Subject<BeginDragCtx> _onBeginDrag;
    rx::Subject<platform::Vector2> _onDragging;
    rx::Subject<platform::Vector2> _onEndDrag;
    rx::Subject<rx::Unit> _onBeginPinch;
    rx::Subject<float> _onPinching;
    rx::Subject<rx::Unit> _onEndPinch;
    rx::Subject<platform::Vector2> _onTouchDown;
    rx::Subject<platform::Vector2> _onTouchUp;
    rx::Subject<platform::Vector2> _onDragTouchDown;
    rx::Subject<platform::Vector2> _onDragTouchUp;
    rx::Subject<DoubleTouchEvent> _onSecondaryTouchDown;
    rx::Subject<DoubleTouchEvent> _onSecondaryTouchUp;
    rx::Subject<DoubleTouchEvent> _onPinchSecondaryTouchDown;
    rx::Subject<DoubleTouchEvent> _onPinchSecondaryTouchUp;
    rx::Subject<platform::Vector2> _onSelect;
    rx::Subject<platform::Vector2> _onHold;
    rx::Subject<platform::Vector2> _onTripleTap;
    rx::Subject<platform::Vector2> _onTouch;
    rx::Subject<rx::Unit> _onDeselect;
    rx::Subject<rx::Unit> _onUndo;
    rx::Subject<rx::Unit> _onRedo;

    // Shared so that a tick keeps its detector while a subscriber switches the input off.
    std::shared_ptr<DragDetector> _dragDetector;
    std::shared_ptr<PinchDetector> _pinchDetector;
    rx::CompositeDisposable _dragDetectorSubs;
    rx::CompositeDisposable _pinchDetectorSubs;
    GameInputActions::MergeScreenActions& _layout;
    platform::FrameLoop::Handle _everyEndOfFrameSubscription;
    std::vector<platform::scene::Connection> _handlers;
    std::vector<platform::scene::Connection> _pinchHandlers;
    TouchFrameState _primaryTouch;
    TouchFrameState _secondaryTouch;
    bool _isHoldStartedOverUi = false;
};

} // namespace Orchardy::Scripts::MergeScreen
