/*
 * Turns control changes and the passing of time into started, performed and canceled events.
 * OnControl stores the state of one binding and hands the change to OnValue or OnButton, which
 * move the phase on; Tick covers the interactions that depend on time while no control changes.
 * Events go out through Raise, and a disabled action ignores input until Enable puts it back to
 * waiting.
 */
#include "platform/input/InputAction.h"

namespace platform::input {

using Kind = Interaction::Kind;

// Frame times are sums of steps and interaction times are floats; a
// microsecond either way is the same moment.
constexpr double kTimeSlack = 1e-6;

InputAction::InputAction(std::string name, ActionType type, Interaction interaction)
    : name_(std::move(name)), type_(type), interaction_(interaction) {}

InputAction& InputAction::AddBinding(InputBinding binding) {
    // Both lists grow together, so a binding's index also finds its control state.
    bindings_.push_back(binding);
    state_.emplace_back();
    return *this;
}

void InputAction::Enable(double, int64_t frame) {
    if (phase_ != ActionPhase::Disabled) return;
    phase_ = ActionPhase::Waiting;
    frame_ = frame;
}

void InputAction::Disable(double now) {
    if (phase_ == ActionPhase::Disabled) return;
    // Canceled goes out before the value is cleared, so its context still carries the last one.
    Cancel(now);
    phase_ = ActionPhase::Disabled;
    pressed_ = false;
    value_ = {};
    for (auto& s : state_) s = {};
}

void InputAction::Raise(ActionPhase phase, double now) {
    // The phase and times are set before the event goes out, so handlers that query the action see
    // the new state.
    phase_ = phase;
    if (phase == ActionPhase::Started) startTime_ = now;
    if (phase == ActionPhase::Performed) performedFrame_ = frame_;
    const ActionContext context{*this, phase, now, startTime_, value_};
    if (phase == ActionPhase::Started) started.Emit(context);
    else if (phase == ActionPhase::Performed) performed.Emit(context);
    else if (phase == ActionPhase::Canceled) canceled.Emit(context);
}

void InputAction::Cancel(double now) {
    if (phase_ != ActionPhase::Started && phase_ != ActionPhase::Performed) return;
    Raise(ActionPhase::Canceled, now);
    phase_ = ActionPhase::Waiting;
    taps_ = 0;
    holdPerformed_ = false;
}

void InputAction::OnControl(size_t binding, Vector2 value, bool pressed, double now) {
    if (phase_ == ActionPhase::Disabled || binding >= state_.size()) return;
    state_[binding] = {value, pressed};
    if (type_ == ActionType::Value) {
        OnValue(value, now);
        return;
    }
    // The bindings act as one button: with two held, letting go of one changes nothing, and the
    // release comes with the last.
    bool any = false;
    for (const auto& s : state_) any = any || s.pressed;
    if (any != pressed_) OnButton(any, now);
}

void InputAction::OnValue(Vector2 value, double now) {
    const bool changed = value != value_;
    value_ = value;
    const bool nonZero = value.SqrLength() > 0;
    if (nonZero && !pressed_) pressedFrame_ = frame_;
    if (!nonZero && pressed_) releasedFrame_ = frame_;
    pressed_ = nonZero;
    if (!nonZero) {
        Cancel(now);
        return;
    }
    if (phase_ == ActionPhase::Waiting) Raise(ActionPhase::Started, now);
    // The first nonzero value raises Started and Performed together; after that only a changed
    // value performs again.
    if (changed || phase_ == ActionPhase::Started) Raise(ActionPhase::Performed, now);
}

void InputAction::OnButton(bool pressed, double now) {
    pressed_ = pressed;
    value_ = {pressed ? 1.0f : 0.0f, 0};
    if (pressed) {
        pressedFrame_ = frame_;
        pressTime_ = now;
    } else {
        releasedFrame_ = frame_;
    }

    switch (interaction_.kind) {
    case Kind::Default:
    case Kind::Press:
        if (pressed) {
            Raise(ActionPhase::Started, now);
            Raise(ActionPhase::Performed, now);
        } else {
            Cancel(now);
        }
        return;
    case Kind::Release:
        if (pressed) {
            Raise(ActionPhase::Started, now);
        } else if (phase_ == ActionPhase::Started) {
            Raise(ActionPhase::Performed, now);
            // Set directly rather than through Cancel, so a completed release raises no Canceled.
            phase_ = ActionPhase::Waiting;
        }
        return;
    case Kind::Hold:
        if (pressed) {
            holdPerformed_ = false;
            Raise(ActionPhase::Started, now);
            Tick(now); // a zero hold time performs at once
        } else {
            Cancel(now);
        }
        return;
    case Kind::MultiTap:
        if (pressed) {
            // A late press ends the old sequence here even if no Tick ran in between, and then
            // starts a new one below.
            if (phase_ == ActionPhase::Started && now - releaseTime_ > interaction_.tapDelay + kTimeSlack) Cancel(now);
            if (phase_ == ActionPhase::Waiting) {
                taps_ = 0;
                Raise(ActionPhase::Started, now);
            }
            return;
        }
        if (phase_ != ActionPhase::Started) return;
        if (now - pressTime_ > interaction_.tapTime + kTimeSlack) {
            Cancel(now);
            return;
        }
        releaseTime_ = now;
        // With tapCount 2, tapTime 0.2 and tapDelay 0.5, presses at 0 and 0.3 released at 0.1 and
        // 0.4 perform at 0.4.
        if (++taps_ >= interaction_.tapCount) {
            Raise(ActionPhase::Performed, now);
            phase_ = ActionPhase::Waiting;
            taps_ = 0;
        }
        return;
    }
}

void InputAction::Tick(double now) {
    if (phase_ != ActionPhase::Started || type_ != ActionType::Button) return;
    if (interaction_.kind == Kind::Hold) {
        // For a press at 10 and a duration of 0.5, the first call at about 10.5 or later performs;
        // the phase then leaves Started, so a press performs once.
        if (pressed_ && !holdPerformed_ && now - pressTime_ >= interaction_.duration - kTimeSlack) {
            holdPerformed_ = true;
            Raise(ActionPhase::Performed, now);
        }
        return;
    }
    if (interaction_.kind == Kind::MultiTap) {
        const bool heldTooLong = pressed_ && now - pressTime_ > interaction_.tapTime + kTimeSlack;
        const bool nextTooLate = !pressed_ && taps_ > 0 && now - releaseTime_ > interaction_.tapDelay + kTimeSlack;
        if (heldTooLong || nextTooLate) Cancel(now);
    }
}

} // namespace platform::input
