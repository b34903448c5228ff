/*
 * Turns contact events and a position per frame into begin, move and end events of a drag. The
 * subscriptions mostly record the contact, and Tick decides from it, so a release is reported at
 * the next Tick.
 */
#include "merge_screen/input/DragDetector.h"

namespace Orchardy::Scripts::MergeScreen {
namespace {

auto& Detectors() { return LiveDetectors<DragDetector>(); }

} // namespace

DragDetector::DragDetector(const IHasDragTriggers& input, float actuationDist) : _actuationDist(actuationDist) {
    input.onDragTouchDown()
        .Subscribe([this](platform::Vector2 pos) {
            _startPos = pos;
            _isContact = true;
        })
        .AddTo(_collector);
    input.onDragTouchUp().Subscribe([this](platform::Vector2) { _isContact = false; }).AddTo(_collector);
    input.onSecondaryTouchDown()
        .Subscribe([this](const DoubleTouchEvent&) {
            if (_state != EState::Dragging) return;
            // The state changes before the event, so a subscriber asking isAnyDragging no longer
            // counts this drag. The zero position is no real release point.
            _state = EState::None;
            onEndDrag.OnNext(platform::Vector2{0, 0});
        })
        .AddTo(_collector);
    Detectors().insert(this);
}

DragDetector::~DragDetector() { Dispose(); }

bool DragDetector::isAnyDragging() {
    for (const DragDetector* detector : Detectors())
        if (detector->_state == EState::Dragging) return true;
    return false;
}

void DragDetector::Tick(platform::Vector2 pos) {
    if (_startPos.x * _startPos.x + _startPos.y * _startPos.y < 1e-10f) return;
    // Before a drag this is the distance from touch-down, afterwards the step since the last
    // reported position. From (100, 100), reaching (112, 116) gives 20 and begins a drag at the
    // default distance.
    const float d = GestureDistance(pos, _startPos);
    if (_state == EState::Dragging) {
        if (!_isContact) {
            _state = EState::None;
            onEndDrag.OnNext(pos);
        } else if (d > 0) {
            onDragging.OnNext(pos);
            _startPos = pos;
        }
        return;
    }
    if (_isContact && d >= _actuationDist) {
        _state = EState::Dragging;
        onBeginDrag.OnNext(BeginDragCtx{pos, _startPos});
        _startPos = pos;
    }
}

void DragDetector::Dispose() {
    if (_disposed) return;
    _disposed = true;
    // The subscriptions capture `this`, so they must end before the object does.
    _collector.Dispose();
    Detectors().erase(this);
}

} // namespace Orchardy::Scripts::MergeScreen
