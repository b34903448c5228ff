/*
 * Measures a pinch from the finger distance that Tick gets each frame, against a start distance
 * taken at the second touch-down and moved along with every report. Touch events only set the
 * contact flag and start distance; Tick makes the state changes and emits the events.
 */
#include "merge_screen/input/PinchDetector.h"

namespace Orchardy::Scripts::MergeScreen {
namespace {

auto& Detectors() { return LiveDetectors<PinchDetector>(); }

} // namespace

PinchDetector::PinchDetector(const IHasPinchTriggers& input) {
    input.onPinchSecondaryTouchDown()
        .Subscribe([this](const DoubleTouchEvent& e) {
            _isSecondaryContact = true;
            _startDist = GestureDistance(e.pos0, e.pos1);
        })
        .AddTo(_collector);
    input.onPinchSecondaryTouchUp()
        .Subscribe([this](const DoubleTouchEvent&) { _isSecondaryContact = false; })
        .AddTo(_collector);
    Detectors().insert(this);
}

PinchDetector::~PinchDetector() { Dispose(); }

// The contact flag covers the time before the threshold is reached, the state covers the time
// between the finger's lift and the Tick that ends the pinch.
bool PinchDetector::isAnyPinching() {
    for (const PinchDetector* detector : Detectors())
        if (detector->_state == EState::Pinching || detector->_isSecondaryContact) return true;
    return false;
}

void PinchDetector::Tick(platform::Vector2 pos0, platform::Vector2 pos1) {
    const float dist = GestureDistance(pos0, pos1);
    if (dist < _MIN_DIST || _startDist < _MIN_DIST) return;
    const float delta = dist - _startDist;
    if (_state == EState::Pinching) {
        if (!_isSecondaryContact) {
            _state = EState::None;
            onEndPinch.OnNext(rx::Unit{});
        } else if (delta != 0) {
            onPinching.OnNext(delta);
            _startDist = dist;
        }
        return;
    }
    // From 100, a distance of 100.3 begins the pinch and becomes the new start; 105.3 in the next
    // frame then reports 5.
    if (_isSecondaryContact && std::fabs(delta) >= _ACTUATION_DIST) {
        _state = EState::Pinching;
        onBeginPinch.OnNext(rx::Unit{});
        _startDist = dist;
    }
}

void PinchDetector::Dispose() {
    if (_disposed) return;
    _disposed = true;
    _collector.Dispose();
    Detectors().erase(this);
}

} // namespace Orchardy::Scripts::MergeScreen
