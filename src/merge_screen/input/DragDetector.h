#pragma once
#include "merge_screen/input/GestureTriggers.h"

#include "platform/math/Vector.h"
#include "platform/rx/CompositeDisposable.h"
#include "platform/rx/Subject.h"

namespace Orchardy::Scripts::MergeScreen {

// A one-finger (or mouse) drag: it begins once the held contact is
// `actuationDist` pixels from where it went down, reports each frame's
// movement, and ends with the release or a second finger. Every live detector
// is counted, so any input can ask whether a drag runs anywhere.
class DragDetector {
public:
    static constexpr float _DEFAULT_ACTUATION_DIST = 20;

    enum class EState { None = 0, Dragging = 1 };

    DragDetector(const IHasDragTriggers& input, float actuationDist);
    ~DragDetector();
    DragDetector(const DragDetector&) = delete;
    DragDetector& operator=(const DragDetector&) = delete;

    static bool isAnyDragging();

    rx::Subject<BeginDragCtx> onBeginDrag;
    rx::Subject<platform::Vector2> onDragging;
    rx::Subject<platform::Vector2> onEndDrag;

    // Once a frame, with the primary position.
    void Tick(platform::Vector2 pos);
    // Leaves the registry; a drag in progress ends without an end event.
    void Dispose();

    EState state() const { return _state; }

private:
    // The touch-down point is also the "no touch yet" marker: the screen
    // origin cannot be told from no touch.
    platform::Vector2 _startPos{0, 0};
    bool _isContact = false;
    EState _state = EState::None;
    float _actuationDist;
    rx::CompositeDisposable _collector;
    bool _disposed = false;
};

} // namespace Orchardy::Scripts::MergeScreen
