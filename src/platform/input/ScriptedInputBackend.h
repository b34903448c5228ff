#pragma once
#include "platform/input/IInputBackend.h"

#include <deque>
#include <string>
#include <vector>

namespace platform::input {

// Input written ahead as a script, one batch per frame: the input system's
// next update takes the next batch. Calls add to the batch being written
// until NextFrame closes it; an update with no closed batch left takes the
// open one. Positions are screen pixels, origin bottom-left.
class ScriptedInputBackend final : public IInputBackend {
public:
    ScriptedInputBackend& MoveTo(Vector2 position);
    ScriptedInputBackend& PressAt(Vector2 position, MouseButton button = MouseButton::Left);
    // At the last mouse position.
    ScriptedInputBackend& Release(MouseButton button = MouseButton::Left);
    ScriptedInputBackend& Scroll(Vector2 notches);
    ScriptedInputBackend& KeyDown(Key key);
    ScriptedInputBackend& KeyUp(Key key);
    // What a keyboard composes, UTF-8; editing keys are KeyDown/KeyUp.
    ScriptedInputBackend& TypeText(std::string text);
    ScriptedInputBackend& FingerDown(int64_t finger, Vector2 position);
    ScriptedInputBackend& FingerMove(int64_t finger, Vector2 position);
    ScriptedInputBackend& FingerUp(int64_t finger);
    ScriptedInputBackend& Resize(Vector2 pixels);
    ScriptedInputBackend& LoseFocus();
    // Closes the batch; `frames` > 1 adds empty frames after it.
    ScriptedInputBackend& NextFrame(int frames = 1);

    bool empty() const { return frames_.empty() && open_.empty(); }

    void Poll(std::vector<InputEvent>& out) override;

private:
    ScriptedInputBackend& Add(InputEvent event);

    std::deque<std::vector<InputEvent>> frames_;
    std::vector<InputEvent> open_;
    Vector2 mouse_;
    std::vector<std::pair<int64_t, Vector2>> fingers_;
};

} // namespace platform::input
