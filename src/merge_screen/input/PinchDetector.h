#pragma once
#include "merge_screen/input/GestureTriggers.h"

#include "platform/rx/CompositeDisposable.h"
#include "platform/rx/Subject.h"
#include "platform/rx/Unit.h"

namespace Orchardy::Scripts::MergeScreen {

// A two-finger pinch: it begins once the finger distance has changed by
// 0.2 px from the second finger's touch-down, reports each frame's change
// (positive when the fingers spread) and ends when the second finger lifts.
// A second finger held already counts as pinching for every input.
class PinchDetector {
public:
    static constexpr float _MIN_DIST = 0.000001f;
    static constexpr float _ACTUATION_DIST = 0.2f;

    enum class EState { None = 0, Pinching = 1 };

    explicit PinchDetector(const IHasPinchTriggers& input);
    ~PinchDetector();
    PinchDetector(const PinchDetector&) = delete;
    PinchDetector& operator=(const PinchDetector&) = delete;

    static bool isAnyPinching();

    rx::Subject<rx::Unit> onBeginPinch;
    rx::Subject<float> onPinching;
    rx::Subject<rx::Unit> onEndPinch;

    void Tick(platform::Vector2 pos0, platform::Vector2 pos1);
    void Dispose();

    EState state() const { return _state; }

private:
    bool _isSecondaryContact = false;
    float _startDist = 0;
    EState _state = EState::None;
    rx::CompositeDisposable _collector;
    bool _disposed = false;
};

} // namespace Orchardy::Scripts::MergeScreen
