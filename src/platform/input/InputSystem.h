#pragma once
#include "platform/core/FrameLoop.h"
#include "platform/input/InputBinding.h"
#include "platform/input/InputEvent.h"
#include "platform/input/Key.h"
#include "platform/input/TextEdit.h"
#include "platform/input/Touch.h"

#include <array>
#include <bitset>
#include <span>
#include <vector>

namespace platform::input {

class IInputBackend;
class InputActionMap;

// Reads the backend once per frame, at the very start of the Early phase, and
// keeps the device state for that frame: mouse, keys, scroll, touches and
// the pointer events the interface reads. Action maps hear each control
// change in arrival order, so a press and release within one frame is still
// a press and a release.
//
// Touches: real fingers are touches; the mouse's left button is one more.
// With the pinch modifier (Ctrl unless changed) held, a left drag adds a
// second touch mirrored around the press point, and the wheel, with no button
// held, spreads or closes two touches around the pointer (first notch puts
// them down, later notches move them); releasing the modifier lifts them.
class InputSystem {
public:
    // Radius of the wheel pinch when it starts, its change per notch, its least.
    static constexpr float kWheelPinchRadius = 100;
    static constexpr float kWheelPinchStep = 10;
    static constexpr float kWheelPinchMinRadius = 5;
    // How far the drag must leave the press point before the mirrored finger
    // lands, so the two never start on the same spot.
    static constexpr float kMirrorMinOffset = 2;

    InputSystem(IInputBackend& backend, FrameLoop& loop, Vector2 screenSize);
    ~InputSystem();
    InputSystem(const InputSystem&) = delete;
    InputSystem& operator=(const InputSystem&) = delete;

    // The input system of `world`'s game (the one its frame loop drives), or
    // null: scene objects that build their own action maps find it here.
    static InputSystem* current(const WorldContext& world);

    Vector2 screenSize() const { return screenSize_; }
    Vector2 mousePosition() const { return mouse_; }
    // Where the device used last points: the mouse or the newest finger.
    Vector2 pointerPosition() const { return pointer_; }
    Vector2 scrollDelta() const { return scroll_; }
    bool IsMouseButtonDown(MouseButton button) const { return buttons_[Index(button)]; }
    bool WasMouseButtonPressedThisFrame(MouseButton button) const { return buttonPressed_[Index(button)]; }
    bool WasMouseButtonReleasedThisFrame(MouseButton button) const { return buttonReleased_[Index(button)]; }
    bool IsKeyDown(Key key) const { return keys_[Index(key)]; }
    bool WasKeyPressedThisFrame(Key key) const { return keyPressed_[Index(key)]; }
    bool WasKeyReleasedThisFrame(Key key) const { return keyReleased_[Index(key)]; }
    uint8_t modifiers() const;

    // Touches of this frame in the order they went down, ended ones included.
    std::span<const Touch> touches() const { return touches_; }
    // Touches still down.
    int activeTouchCount() const;
    const Touch* FindTouch(int id) const;
    std::span<const PointerEvent> pointerEvents() const { return pointerEvents_; }
    // Typed text and editing keys (Backspace, Delete, Enter, Escape, with
    // their repeats) of this frame, in arrival order.
    std::span<const TextEdit> textEdits() const { return textEdits_; }

    // ModNone turns the pinch emulation off.
    void SetPinchModifier(KeyModifier modifier) { pinchModifier_ = modifier; }
    KeyModifier pinchModifier() const { return pinchModifier_; }

    // The control's current value (x = 1/0 for buttons) and whether it is held.
    Vector2 ControlValue(const InputBinding& binding) const;
    bool ControlPressed(const InputBinding& binding) const;

    FrameLoop& frameLoop() const { return loop_; }

private:
    friend class InputActionMap;

    static size_t Index(MouseButton b) { return static_cast<size_t>(b); }
    static size_t Index(Key k) { return static_cast<size_t>(k); }

    void Attach(InputActionMap* map) { maps_.push_back(map); }
    void Detach(InputActionMap* map);

    void Update();
    void BeginFrame();
    void Apply(const InputEvent& event);
    void OnMouseButton(MouseButton button, bool down);
    void OnKey(Key key, bool down);
    void OnEditingKey(Key key);
    void OnScroll(Vector2 notches);
    void OnFinger(const InputEvent& event);
    void CancelEverything();

    Touch& BeginTouch(TouchSource source, Vector2 position);
    void MoveTouch(Touch& touch, Vector2 position);
    void EndTouch(int id, TouchPhase phase = TouchPhase::Ended);
    Touch* Active(int id);
    void UpdateMirroredFinger();
    void EndWheelPinch();
    bool PinchHeld() const;

    void NotifyChanges();
    void Notify(const InputBinding& binding, Vector2 value, bool pressed);

    IInputBackend& backend_;
    FrameLoop& loop_;
    FrameLoop::Handle tick_;
    std::vector<InputActionMap*> maps_;
    std::vector<InputEvent> events_;

    Vector2 screenSize_;
    Vector2 mouse_;
    Vector2 pointer_;
    Vector2 scroll_;
    bool scrolledLastFrame_ = false;
    std::array<bool, 3> buttons_{}, buttonPressed_{}, buttonReleased_{};
    std::bitset<static_cast<size_t>(Key::Count)> keys_, keyPressed_, keyReleased_;

    std::vector<Touch> touches_;
    std::vector<Vector2> frameStart_; // position of each touch when the frame began
    std::vector<int64_t> fingerOf_;   // device finger id of each touch; -1 otherwise
    std::vector<PointerEvent> pointerEvents_;
    std::vector<TextEdit> textEdits_;
    int nextTouchId_ = 1;
    int mouseTouch_ = 0;
    int mirrorTouch_ = 0;
    int wheelTouches_[2] = {0, 0};
    float wheelRadius_ = 0;
    Vector2 wheelCentre_;
    KeyModifier pinchModifier_ = ModCtrl;

    // Last values told to the maps, to tell only changes.
    std::array<Vector2, static_cast<size_t>(Control::Count)> told_{};
    std::array<bool, static_cast<size_t>(Control::Count)> toldPressed_{};
};

} // namespace platform::input
