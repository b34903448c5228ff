#pragma once
#include "platform/input/InputBinding.h"
#include "platform/math/Vector.h"
#include "platform/scene/Signal.h"

#include <cstdint>
#include <string>
#include <vector>

namespace platform::input {

class InputAction;
class InputActionMap;

// Button: pressed while any bound button control is. Value: follows the
// bound control that changed last (positions, scroll).
enum class ActionType { Button, Value };

enum class ActionPhase { Disabled, Waiting, Started, Performed, Canceled };

// How a button action turns presses into phases:
//   Default   press: started + performed; release: canceled.
//   Press     the same (a press reported the moment the contact goes down).
//   Release   press: started; release: performed.
//   Hold      press: started; held `duration`: performed; release: canceled.
//   MultiTap  `tapCount` taps, each released within `tapTime` and the next
//             pressed within `tapDelay` of the last release: started at the
//             first press, performed on the last release, canceled when a
//             tap takes too long or the next one does not come.
// Value actions ignore the interaction: started + performed when the value
// leaves zero, performed on each change, canceled when it returns to zero.
struct Interaction {
    enum class Kind { Default, Press, Release, Hold, MultiTap };
    Kind kind = Kind::Default;
    float duration = 0.4f;
    int tapCount = 2;
    float tapTime = 0.2f;
    float tapDelay = 0.5f;

    static Interaction Press() { return {Kind::Press}; }
    static Interaction Release() { return {Kind::Release}; }
    static Interaction Hold(float seconds = 0.4f) { return {Kind::Hold, seconds}; }
    static Interaction MultiTap(int count, float tapDelay = 0.5f, float tapTime = 0.2f) {
        return {Kind::MultiTap, 0.4f, count, tapTime, tapDelay};
    }
};

// What a callback is told.
struct ActionContext {
    const InputAction& action;
    ActionPhase phase;
    // Unscaled frame-loop time of the change and of the interaction's start.
    double time;
    double startTime;
    Vector2 value;
    template <typename T>
    T ReadValue() const;
};

// A named action with its bindings. Owned by its map.
class InputAction {
public:
    InputAction(std::string name, ActionType type, Interaction interaction);

    const std::string& name() const { return name_; }
    ActionType type() const { return type_; }
    const Interaction& interaction() const { return interaction_; }
    const std::vector<InputBinding>& bindings() const { return bindings_; }
    InputAction& AddBinding(InputBinding binding);

    scene::Signal<const ActionContext&> started;
    scene::Signal<const ActionContext&> performed;
    scene::Signal<const ActionContext&> canceled;

    ActionPhase phase() const { return phase_; }
    bool enabled() const { return phase_ != ActionPhase::Disabled; }
    // Bound controls held (buttons) or a non-zero value.
    bool IsPressed() const { return pressed_; }
    bool WasPressedThisFrame() const { return pressedFrame_ == frame_; }
    bool WasReleasedThisFrame() const { return releasedFrame_ == frame_; }
    bool WasPerformedThisFrame() const { return performedFrame_ == frame_; }
    // float: x (1 or 0 for buttons); bool: pressed; Vector2: the value.
    template <typename T>
    T ReadValue() const;

private:
    friend class InputActionMap;
    struct BindingState {
        Vector2 value;
        bool pressed = false;
    };

    void Enable(double now, int64_t frame);
    void Disable(double now);
    void BeginFrame(int64_t frame) { frame_ = frame; }
    void OnControl(size_t binding, Vector2 value, bool pressed, double now);
    void Tick(double now);

    void OnButton(bool pressed, double now);
    void OnValue(Vector2 value, double now);
    void Raise(ActionPhase phase, double now);
    void Cancel(double now);

    std::string name_;
    ActionType type_;
    Interaction interaction_;
    std::vector<InputBinding> bindings_;
    std::vector<BindingState> state_;

    ActionPhase phase_ = ActionPhase::Disabled;
    bool pressed_ = false;
    Vector2 value_;
    double startTime_ = 0;
    double pressTime_ = 0;
    double releaseTime_ = 0;
    int taps_ = 0;
    bool holdPerformed_ = false;
    int64_t frame_ = 0;
    int64_t pressedFrame_ = -1;
    int64_t releasedFrame_ = -1;
    int64_t performedFrame_ = -1;
};

template <> inline float InputAction::ReadValue<float>() const { return value_.x; }
template <> inline bool InputAction::ReadValue<bool>() const { return pressed_; }
template <> inline Vector2 InputAction::ReadValue<Vector2>() const { return value_; }
template <> inline float ActionContext::ReadValue<float>() const { return value.x; }
template <> inline bool ActionContext::ReadValue<bool>() const { return value.x >= 0.5f; }
template <> inline Vector2 ActionContext::ReadValue<Vector2>() const { return value; }

} // namespace platform::input
