#pragma once
#include "platform/input/InputAction.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform::input {

class InputSystem;

// A named group of actions switched on and off together (the game turns
// whole input groups off while its windows animate). Starts disabled.
// Disabling cancels every action that is in progress.
class InputActionMap {
public:
    InputActionMap(InputSystem& system, std::string name);
    ~InputActionMap();
    InputActionMap(const InputActionMap&) = delete;
    InputActionMap& operator=(const InputActionMap&) = delete;

    const std::string& name() const { return name_; }
    // Names are unique within a map; adding a taken name returns the existing action.
    InputAction& AddAction(std::string name, ActionType type = ActionType::Button, Interaction interaction = {});
    InputAction* FindAction(std::string_view name) const;
    const std::vector<std::unique_ptr<InputAction>>& actions() const { return actions_; }

    // Enabling reads the controls' current state: a value action whose
    // control already holds a value reports it at once, a button already held
    // counts as held (without a press this frame).
    void Enable();
    void Disable();
    bool enabled() const { return enabled_; }

private:
    friend class InputSystem;
    void BeginFrame(int64_t frame);
    void OnControl(const InputBinding& changed, Vector2 value, bool pressed, double now);
    void Tick(double now);

    InputSystem* system_;
    std::string name_;
    bool enabled_ = false;
    std::vector<std::unique_ptr<InputAction>> actions_;
};

} // namespace platform::input
