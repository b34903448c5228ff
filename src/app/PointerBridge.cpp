/*
 * Copies each frame's pointer events and text edits from the input system into the current event
 * system's queue. The constructor hooks Forward into the frame loop, and nothing is kept between
 * frames.
 */
#include "app/PointerBridge.h"

#include "platform/core/FrameStages.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/PointerInput.h"

namespace app {
namespace {

using platform::input::PointerEvent;
using platform::ui::PointerInput;

// Move leaves the switch and shares the final return, which also covers a value outside the enum.
PointerInput::Phase PhaseOf(PointerEvent::Type type) {
    switch (type) {
    case PointerEvent::Type::Down: return PointerInput::Phase::Down;
    case PointerEvent::Type::Up: return PointerInput::Phase::Up;
    case PointerEvent::Type::Scroll: return PointerInput::Phase::Scroll;
    case PointerEvent::Type::Cancel: return PointerInput::Phase::Cancel;
    case PointerEvent::Type::Move: break;
    }
    return PointerInput::Phase::Move;
}

} // namespace

// The hook captures this, so the bridge must stay at one address while handle_ is registered.
PointerBridge::PointerBridge(platform::FrameLoop& loop, platform::input::InputSystem& input)
    : input_(input), world_(loop.world()) {
    // After input read its backend, before the event system dispatches.
    handle_ = loop.Add(platform::stage::kPointerForward.phase, [this] { Forward(); }, platform::stage::kPointerForward.order);
}

void PointerBridge::Forward() {
    // Looked up anew each frame, so a replaced event system is picked up; with none, this frame's
    // events are not forwarded.
    platform::ui::EventSystem* events = platform::ui::EventSystem::current(world_);
    if (!events) return;
    for (const PointerEvent& e : input_.pointerEvents()) {
        // Only the primary mouse button presses the interface.
        if (e.pointerId == PointerEvent::kMouse && (e.type == PointerEvent::Type::Down || e.type == PointerEvent::Type::Up) &&
            e.button != 0)
            continue;
        PointerInput in;
        // The two layers have their own mouse constants, so that id is translated; finger ids pass
        // unchanged.
        in.pointerId = e.pointerId == PointerEvent::kMouse ? PointerInput::kMouse : e.pointerId;
        in.phase = PhaseOf(e.type);
        in.position = e.position;
        in.scrollDelta = e.scrollDelta;
        in.touch = e.pointerId != PointerEvent::kMouse;
        events->Enqueue(in);
    }
    // Typed text goes to whichever field holds the keyboard.
    for (const platform::input::TextEdit& edit : input_.textEdits()) events->EnqueueText(edit);
}

} // namespace app
