/*
 * Copies each frame's pointer events and text edits from the input system into the queues of the
 * world's current EventSystem, converting pointer events on the way.
 */
#include "platform/ui/InputPointerFeed.h"

#include "platform/input/InputSystem.h"
#include "platform/input/Touch.h"
#include "platform/ui/EventSystem.h"

namespace platform::ui {

// The input system and the world are held by reference and must outlive this object. The frame
// task captures this, so the object must also stay at its address while registered.
InputPointerFeed::InputPointerFeed(const input::InputSystem& input, FrameLoop& frameLoop)
    : input_(input), world_(frameLoop.world()) {
    handle_ = frameLoop.Add(stage::kPointerForward.phase, [this] { Feed(); }, kFeedOrder);
}

PointerInput InputPointerFeed::Convert(const input::PointerEvent& event) {
    using Type = input::PointerEvent::Type;
    PointerInput out;
    out.pointerId = event.pointerId;
    out.position = event.position;
    out.scrollDelta = event.scrollDelta;
    out.touch = event.pointerId != input::PointerEvent::kMouse;
    switch (event.type) {
    case Type::Down: out.phase = PointerInput::Phase::Down; break;
    case Type::Up: out.phase = PointerInput::Phase::Up; break;
    case Type::Move: out.phase = PointerInput::Phase::Move; break;
    case Type::Scroll: out.phase = PointerInput::Phase::Scroll; break;
    case Type::Cancel: out.phase = PointerInput::Phase::Cancel; break;
    }
    // Right and middle clicks do not press the interface; they still move the pointer.
    if (!out.touch && event.button != 0 && (event.type == Type::Down || event.type == Type::Up))
        out.phase = PointerInput::Phase::Move;
    return out;
}

void InputPointerFeed::Feed() {
    EventSystem* events = EventSystem::current(world_);
    // Without an EventSystem, this frame's input is not passed on.
    if (!events) return;
    // Pointer events are queued ahead of typing, whatever their order within the frame.
    for (const input::PointerEvent& event : input_.pointerEvents()) events->Enqueue(Convert(event));
    for (const input::TextEdit& edit : input_.textEdits()) events->EnqueueText(edit);
}

} // namespace platform::ui
