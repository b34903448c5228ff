/*
 * Feeds control changes from an input system to a group of actions that go on and off as one. The
 * map registers with the system when built; the system then calls in to mark each frame, pass on
 * changes and run timers, and nulls the map's back pointer if it is destroyed first. Enabling
 * seeds the actions from the controls' present state, since changes are not delivered to a
 * disabled map.
 */
#include "platform/input/InputActionMap.h"

#include "platform/core/Log.h"
#include "platform/input/InputSystem.h"

namespace platform::input {

InputActionMap::InputActionMap(InputSystem& system, std::string name) : system_(&system), name_(std::move(name)) {
    system.Attach(this);
}

InputActionMap::~InputActionMap() {
    if (system_) system_->Detach(this);
}

InputAction& InputActionMap::AddAction(std::string name, ActionType type, Interaction interaction) {
    if (InputAction* existing = FindAction(name)) {
        Log::Warning("[Input] map '{}' already has an action '{}'", name_, name);
        return *existing;
    }
    // Each action sits in its own allocation, so references handed out earlier stay valid when the
    // vector grows.
    actions_.push_back(std::make_unique<InputAction>(std::move(name), type, interaction));
    if (enabled_ && system_) actions_.back()->Enable(system_->frameLoop().unscaledTime(), system_->frameLoop().frameCount());
    return *actions_.back();
}

InputAction* InputActionMap::FindAction(std::string_view name) const {
    for (const auto& action : actions_)
        if (action->name() == name) return action.get();
    return nullptr;
}

void InputActionMap::Enable() {
    if (enabled_ || !system_) return;
    enabled_ = true;
    const double now = system_->frameLoop().unscaledTime();
    const int64_t frame = system_->frameLoop().frameCount();
    for (const auto& action : actions_) {
        action->Enable(now, frame);
        for (size_t i = 0; i < action->bindings().size(); ++i) {
            const InputBinding& b = action->bindings()[i];
            const bool pressed = system_->ControlPressed(b);
            if (action->type() == ActionType::Value) {
                // Scroll is a per-event delta, not a state to pick up.
                if (b.control != Control::Scroll && pressed)
                    action->OnControl(i, Vector2::Scale(system_->ControlValue(b), b.scale), true, now);
            } else if (pressed) {
                // Already held: counts as held, but it was not pressed now.
                action->state_[i].pressed = true;
                // Writing the fields instead of calling OnControl() raises no callback. The
                // binding's own flag matters as well: without it OnControl() below would drop the
                // later key release.
                action->pressed_ = true;
            }
        }
    }
}

void InputActionMap::Disable() {
    if (!enabled_) return;
    enabled_ = false;
    const double now = system_ ? system_->frameLoop().unscaledTime() : 0.0;
    for (const auto& action : actions_) action->Disable(now);
}

void InputActionMap::BeginFrame(int64_t frame) {
    for (const auto& action : actions_) action->BeginFrame(frame);
}

void InputActionMap::OnControl(const InputBinding& changed, Vector2 value, bool pressed, double now) {
    const uint8_t mods = system_ ? system_->modifiers() : uint8_t{ModNone};
    for (const auto& action : actions_) {
        for (size_t i = 0; i < action->bindings().size(); ++i) {
            const InputBinding& b = action->bindings()[i];
            if (b.control != changed.control) continue;
            if (b.control == Control::Key) {
                if (b.key != changed.key) continue;
                // A modified binding only takes presses made with its modifiers.
                const bool down = pressed && (mods & b.modifiers) == b.modifiers;
                // Drops a press made without the modifiers, but lets a release through if the
                // binding counts as held. With Ctrl+S held, letting go of Ctrl first changes
                // nothing here; releasing S then still ends it.
                if (!down && !action->state_[i].pressed) continue;
                action->OnControl(i, {down ? 1.0f : 0.0f, 0}, down, now);
                continue;
            }
            action->OnControl(i, Vector2::Scale(value, b.scale), pressed, now);
        }
    }
}

void InputActionMap::Tick(double now) {
    // The system ticks disabled maps too, so the check is made here.
    if (!enabled_) return;
    for (const auto& action : actions_) action->Tick(now);
}

} // namespace platform::input
