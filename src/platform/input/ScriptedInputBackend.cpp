/*
 * Builds input events from chained calls and hands them out one batch per Poll. Builder calls
 * append to open_, NextFrame moves open_ to the back of frames_, and Poll takes the front of
 * frames_ or, when there is none, open_ itself. The last mouse position and the positions of
 * fingers that are down are remembered, so releases and scrolls need no position from the script.
 */
#include "platform/input/ScriptedInputBackend.h"

#include <algorithm>

namespace platform::input {

using Type = InputEvent::Type;

ScriptedInputBackend& ScriptedInputBackend::Add(InputEvent event) {
    open_.push_back(event);
    return *this;
}

ScriptedInputBackend& ScriptedInputBackend::MoveTo(Vector2 position) {
    mouse_ = position;
    return Add(InputEvent::Of(Type::MouseMove, position));
}

ScriptedInputBackend& ScriptedInputBackend::PressAt(Vector2 position, MouseButton button) {
    // A press somewhere new records a move first, so the pointer arrives before the button goes
    // down.
    if (position != mouse_) MoveTo(position);
    InputEvent e = InputEvent::Of(Type::MouseDown, position);
    e.button = button;
    return Add(e);
}

ScriptedInputBackend& ScriptedInputBackend::Release(MouseButton button) {
    InputEvent e = InputEvent::Of(Type::MouseUp, mouse_);
    e.button = button;
    return Add(e);
}

ScriptedInputBackend& ScriptedInputBackend::Scroll(Vector2 notches) {
    InputEvent e = InputEvent::Of(Type::Scroll, mouse_);
    e.delta = notches;
    return Add(e);
}

ScriptedInputBackend& ScriptedInputBackend::TypeText(std::string text) {
    InputEvent e = InputEvent::Of(InputEvent::Type::TextInput);
    e.text = std::move(text);
    return Add(e);
}

ScriptedInputBackend& ScriptedInputBackend::KeyDown(Key key) {
    InputEvent e = InputEvent::Of(Type::KeyDown);
    e.key = key;
    return Add(e);
}

ScriptedInputBackend& ScriptedInputBackend::KeyUp(Key key) {
    InputEvent e = InputEvent::Of(Type::KeyUp);
    e.key = key;
    return Add(e);
}

ScriptedInputBackend& ScriptedInputBackend::FingerDown(int64_t finger, Vector2 position) {
    fingers_.emplace_back(finger, position);
    InputEvent e = InputEvent::Of(Type::FingerDown, position);
    e.finger = finger;
    return Add(e);
}

ScriptedInputBackend& ScriptedInputBackend::FingerMove(int64_t finger, Vector2 position) {
    for (auto& [id, at] : fingers_)
        if (id == finger) at = position;
    InputEvent e = InputEvent::Of(Type::FingerMove, position);
    e.finger = finger;
    return Add(e);
}

ScriptedInputBackend& ScriptedInputBackend::FingerUp(int64_t finger) {
    Vector2 at;
    for (const auto& [id, p] : fingers_)
        if (id == finger) at = p;
    // Drops every entry with this id, so a finger put down twice leaves no stale position after
    // one lift.
    std::erase_if(fingers_, [finger](const auto& f) { return f.first == finger; });
    InputEvent e = InputEvent::Of(Type::FingerUp, at);
    e.finger = finger;
    return Add(e);
}

ScriptedInputBackend& ScriptedInputBackend::Resize(Vector2 pixels) { return Add(InputEvent::Of(Type::Resize, pixels)); }

ScriptedInputBackend& ScriptedInputBackend::LoseFocus() { return Add(InputEvent::Of(Type::FocusLost)); }

ScriptedInputBackend& ScriptedInputBackend::NextFrame(int frames) {
    frames_.push_back(std::move(open_));
    // A moved-from vector is valid but not guaranteed empty, so it is cleared before the next
    // batch is written.
    open_.clear();
    // NextFrame(3) closes the batch and adds two empty ones; a count of 0 or less still closes it.
    for (int i = 1; i < frames; ++i) frames_.emplace_back();
    return *this;
}

void ScriptedInputBackend::Poll(std::vector<InputEvent>& out) {
    std::vector<InputEvent>* batch = nullptr;
    if (!frames_.empty()) batch = &frames_.front();
    else batch = &open_;
    out.insert(out.end(), batch->begin(), batch->end());
    // batch points into the container emptied here, so this has to follow the copy; frames_ is
    // unchanged since the first test, so both pick the same source.
    if (!frames_.empty()) frames_.pop_front();
    else open_.clear();
}

} // namespace platform::input
