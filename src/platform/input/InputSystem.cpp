/*
 * Turns the backend's raw events into the device state of one frame and tells action maps what
 * changed. Update() first clears the one-frame data and ages the touches, then applies the polled
 * events one by one, then ticks the maps. Keys and scroll are told to the maps by their own
 * handlers; the other controls are derived from the state and compared with the last told values
 * after each event. touches_, frameStart_ and fingerOf_ share one index, so entries must be added
 * and removed in all three together.
 */
#include "platform/input/InputSystem.h"

#include "platform/core/FrameStages.h"
#include "platform/core/Log.h"
#include "platform/render/OutputSize.h"
#include "platform/input/IInputBackend.h"
#include "platform/input/InputActionMap.h"

#include <algorithm>

namespace platform::input {

using Type = InputEvent::Type;

namespace {
// The world's slot naming its input system.
struct CurrentInputSystem {
    InputSystem* system = nullptr;
};
} // namespace

InputSystem* InputSystem::current(const WorldContext& world) {
    const CurrentInputSystem* slot = world.Find<CurrentInputSystem>();
    return slot ? slot->system : nullptr;
}

InputSystem::InputSystem(IInputBackend& backend, FrameLoop& loop, Vector2 screenSize)
    : backend_(backend), loop_(loop), screenSize_(screenSize) {
    // First thing in the frame: tasks, UI and game logic all see this frame's input.
    tick_ = loop_.Add(stage::kInput.phase, [this] { Update(); }, stage::kInput.order);
    loop_.world().Get<CurrentInputSystem>().system = this;
}

InputSystem::~InputSystem() {
    CurrentInputSystem& slot = loop_.world().Get<CurrentInputSystem>();
    if (slot.system == this) slot.system = nullptr;
    // Maps may outlive the system. With a null pointer they skip Detach() and can no longer be
    // enabled.
    for (InputActionMap* map : maps_) map->system_ = nullptr;
}

void InputSystem::Detach(InputActionMap* map) { std::erase(maps_, map); }

uint8_t InputSystem::modifiers() const {
    uint8_t mods = ModNone;
    for (const Key k : {Key::LeftShift, Key::RightShift, Key::LeftCtrl, Key::RightCtrl, Key::LeftAlt, Key::RightAlt})
        if (keys_[Index(k)]) mods |= ModifierOf(k);
    return mods;
}

int InputSystem::activeTouchCount() const {
    return static_cast<int>(std::count_if(touches_.begin(), touches_.end(), [](const Touch& t) { return t.active(); }));
}

const Touch* InputSystem::FindTouch(int id) const {
    for (const Touch& t : touches_)
        if (t.id == id) return &t;
    return nullptr;
}

Touch* InputSystem::Active(int id) {
    // Touch ids start at 1, so 0 in mouseTouch_, mirrorTouch_ and wheelTouches_ means no touch.
    // The returned pointer goes stale once BeginTouch() or BeginFrame() changes the list.
    if (id == 0) return nullptr;
    for (Touch& t : touches_)
        if (t.id == id && t.active()) return &t;
    return nullptr;
}

// ---- frame

void InputSystem::Update() {
    BeginFrame();
    events_.clear();
    backend_.Poll(events_);
    for (const InputEvent& e : events_) Apply(e);
    const double now = loop_.unscaledTime();
    // Callbacks may create or destroy maps, which changes maps_. The loop runs over a copy and
    // looks each map up again, so one destroyed meanwhile is skipped and a new one waits for the
    // next frame.
    const auto maps = maps_;
    for (InputActionMap* map : maps)
        if (std::find(maps_.begin(), maps_.end(), map) != maps_.end()) map->Tick(now);
}

void InputSystem::BeginFrame() {
    for (InputActionMap* map : maps_) map->BeginFrame(loop_.frameCount());
    // Walks backwards so that an erase does not shift entries still to be visited: with ended,
    // active, ended it removes index 2, then 0.
    for (size_t i = touches_.size(); i-- > 0;) {
        if (touches_[i].active()) continue;
        touches_.erase(touches_.begin() + static_cast<std::ptrdiff_t>(i));
        frameStart_.erase(frameStart_.begin() + static_cast<std::ptrdiff_t>(i));
        fingerOf_.erase(fingerOf_.begin() + static_cast<std::ptrdiff_t>(i));
    }
    for (size_t i = 0; i < touches_.size(); ++i) {
        touches_[i].phase = TouchPhase::Stationary;
        touches_[i].delta = {};
        frameStart_[i] = touches_[i].position;
    }
    buttonPressed_.fill(false);
    buttonReleased_.fill(false);
    keyPressed_.reset();
    keyReleased_.reset();
    pointerEvents_.clear();
    textEdits_.clear();
    scroll_ = {};
    // The wheel sends no event when it stops, so the frame after a scroll reports zero and a
    // scroll action can cancel. This comes before the new events, so a wheel that keeps turning
    // also drops to zero between frames.
    if (scrolledLastFrame_) {
        scrolledLastFrame_ = false;
        Notify(InputBinding::ScrollWheel(), {}, false);
    }
    // Touches that ended last frame no longer count as primary/secondary.
    NotifyChanges();
}

void InputSystem::Apply(const InputEvent& e) {
    switch (e.type) {
    case Type::MouseMove:
        mouse_ = pointer_ = e.position;
        pointerEvents_.push_back(PointerEvent::Of(PointerEvent::Type::Move, PointerEvent::kMouse, e.position));
        if (Touch* t = Active(mouseTouch_)) MoveTouch(*t, e.position);
        UpdateMirroredFinger();
        break;
    case Type::MouseDown:
    case Type::MouseUp:
        mouse_ = pointer_ = e.position;
        OnMouseButton(e.button, e.type == Type::MouseDown);
        break;
    case Type::Scroll: OnScroll(e.delta); break;
    case Type::KeyDown:
        // Comes before the repeat check in OnKey(), so a held Backspace goes on deleting while the
        // key state changes once.
        OnEditingKey(e.key);
        OnKey(e.key, true);
        break;
    case Type::KeyUp: OnKey(e.key, false); break;
    case Type::TextInput:
        if (!e.text.empty()) textEdits_.push_back({TextEdit::Kind::Insert, e.text});
        break;
    case Type::FingerDown:
    case Type::FingerMove:
    case Type::FingerUp: OnFinger(e); break;
    case Type::Resize:
        screenSize_ = e.position;
        // The game's one output size: cameras and canvases follow this frame, before anything lays out.
        render::OutputSize::Of(loop_.world()).Set(e.position);
        break;
    case Type::FocusLost: CancelEverything(); break;
    }
    // Compares after each event, not once per frame: a finger that lands and lifts in one poll
    // would otherwise end at the old value and go unreported.
    NotifyChanges();
}

// ---- mouse and keys

void InputSystem::OnMouseButton(MouseButton button, bool down) {
    const size_t i = Index(button);
    if (buttons_[i] == down) return;
    buttons_[i] = down;
    (down ? buttonPressed_ : buttonReleased_)[i] = true;
    PointerEvent pe = PointerEvent::Of(down ? PointerEvent::Type::Down : PointerEvent::Type::Up, PointerEvent::kMouse, mouse_);
    pe.button = static_cast<int>(button);
    pointerEvents_.push_back(pe);
    if (button != MouseButton::Left) return;
    if (down) {
        // Lifts the wheel's two touches first, so they do not come before the mouse touch when
        // controls pick the first and second active ones.
        EndWheelPinch();
        mouseTouch_ = BeginTouch(TouchSource::Mouse, mouse_).id;
        UpdateMirroredFinger();
    } else {
        EndTouch(mirrorTouch_);
        mirrorTouch_ = 0;
        EndTouch(mouseTouch_);
        mouseTouch_ = 0;
    }
}

void InputSystem::OnKey(Key key, bool down) {
    if (key == Key::None || key >= Key::Count) return;
    const size_t i = Index(key);
    if (keys_[i] == down) return; // key repeat
    keys_[i] = down;
    (down ? keyPressed_ : keyReleased_)[i] = true;
    // Told directly because told_ has a single slot for Control::Key and could not hold the state
    // of each key. keys_ is already updated, so modifiers() includes this key.
    Notify(InputBinding::KeyPress(key), {down ? 1.0f : 0.0f, 0}, down);
    if (ModifierOf(key) == ModNone) return;
    UpdateMirroredFinger();
    if (!PinchHeld()) EndWheelPinch();
}

void InputSystem::OnEditingKey(Key key) {
    switch (key) {
    case Key::Backspace: textEdits_.push_back({TextEdit::Kind::Backspace, {}}); break;
    case Key::Delete: textEdits_.push_back({TextEdit::Kind::Delete, {}}); break;
    case Key::Enter: textEdits_.push_back({TextEdit::Kind::Submit, {}}); break;
    case Key::Escape: textEdits_.push_back({TextEdit::Kind::Cancel, {}}); break;
    default: break;
    }
}

void InputSystem::OnScroll(Vector2 notches) {
    scroll_ += notches;
    scrolledLastFrame_ = true;
    PointerEvent pe = PointerEvent::Of(PointerEvent::Type::Scroll, PointerEvent::kMouse, mouse_);
    pe.scrollDelta = notches;
    pointerEvents_.push_back(pe);
    Notify(InputBinding::ScrollWheel(), notches, notches.SqrLength() > 0);
    if (!PinchHeld() || buttons_[Index(MouseButton::Left)]) return;
    if (!Active(wheelTouches_[0])) {
        // The first notch only places the touches: with the pointer at {400, 300} they land at
        // {300, 300} and {500, 300}. The centre stays fixed until the pinch ends, wherever the
        // pointer goes.
        wheelCentre_ = mouse_;
        wheelRadius_ = kWheelPinchRadius;
        wheelTouches_[0] = BeginTouch(TouchSource::Emulated, wheelCentre_ - Vector2{wheelRadius_, 0}).id;
        wheelTouches_[1] = BeginTouch(TouchSource::Emulated, wheelCentre_ + Vector2{wheelRadius_, 0}).id;
        return;
    }
    // One notch away from the user takes 100 to 110; ten at once towards the user stop at 5, not
    // 0, so the two touches never meet or swap sides.
    wheelRadius_ = std::max(kWheelPinchMinRadius, wheelRadius_ + notches.y * kWheelPinchStep);
    if (Touch* a = Active(wheelTouches_[0])) MoveTouch(*a, wheelCentre_ - Vector2{wheelRadius_, 0});
    if (Touch* b = Active(wheelTouches_[1])) MoveTouch(*b, wheelCentre_ + Vector2{wheelRadius_, 0});
}

// ---- touches

void InputSystem::OnFinger(const InputEvent& e) {
    pointer_ = e.position;
    const auto found = std::find(fingerOf_.begin(), fingerOf_.end(), e.finger);
    Touch* touch = nullptr;
    if (found != fingerOf_.end() && touches_[size_t(found - fingerOf_.begin())].active())
        touch = &touches_[size_t(found - fingerOf_.begin())];
    if (e.type == Type::FingerDown) {
        if (touch) return;
        Touch& t = BeginTouch(TouchSource::Finger, e.position);
        fingerOf_.back() = e.finger;
        pointerEvents_.push_back(PointerEvent::Of(PointerEvent::Type::Down, t.id, e.position));
        return;
    }
    // Moves and lifts of a finger that is not down are dropped, such as those still arriving after
    // a focus loss cancelled it.
    if (!touch) return;
    const int id = touch->id;
    if (e.type == Type::FingerMove) {
        MoveTouch(*touch, e.position);
        pointerEvents_.push_back(PointerEvent::Of(PointerEvent::Type::Move, id, e.position));
    } else {
        // The move must come before EndTouch(): MoveTouch() would turn an ended phase back into
        // Moved, and the touch would count as down again.
        MoveTouch(*touch, e.position);
        EndTouch(id);
        pointerEvents_.push_back(PointerEvent::Of(PointerEvent::Type::Up, id, e.position));
    }
}

Touch& InputSystem::BeginTouch(TouchSource source, Vector2 position) {
    Touch t;
    t.id = nextTouchId_++;
    t.phase = TouchPhase::Began;
    t.source = source;
    t.position = t.startPosition = position;
    t.startTime = loop_.unscaledTime();
    touches_.push_back(t);
    frameStart_.push_back(position);
    fingerOf_.push_back(-1);
    return touches_.back();
}

void InputSystem::MoveTouch(Touch& touch, Vector2 position) {
    if (touch.position == position) return;
    // Finds the index from the address, so `touch` must be the element inside touches_, not a
    // copy.
    const size_t i = size_t(&touch - touches_.data());
    touch.position = position;
    // Measured from the start of the frame, so several moves add up: from x = 10 to 14 and then 20
    // gives 10, not 6.
    touch.delta = position - frameStart_[i];
    // A touch that lands and moves in one frame stays Began, or readers would miss its start.
    if (touch.phase != TouchPhase::Began) touch.phase = TouchPhase::Moved;
}

void InputSystem::EndTouch(int id, TouchPhase phase) {
    if (Touch* t = Active(id)) t->phase = phase;
}

bool InputSystem::PinchHeld() const { return pinchModifier_ != ModNone && (modifiers() & pinchModifier_) != 0; }

void InputSystem::UpdateMirroredFinger() {
    const Touch* primary = Active(mouseTouch_);
    if (!primary || !PinchHeld()) {
        EndTouch(mirrorTouch_);
        mirrorTouch_ = 0;
        return;
    }
    const Vector2 anchor = primary->startPosition;
    // Reflects the mouse through the press point: pressed at {200, 200} and now at {230, 210}, the
    // mirror is at {170, 190}.
    const Vector2 mirrored = anchor * 2.0f - mouse_;
    if (Touch* mirror = Active(mirrorTouch_)) {
        MoveTouch(*mirror, mirrored);
        return;
    }
    // The distance only gates the landing; a mirror already down follows the mouse even back to
    // the press point.
    if (Vector2::Distance(mouse_, anchor) >= kMirrorMinOffset) mirrorTouch_ = BeginTouch(TouchSource::Emulated, mirrored).id;
}

void InputSystem::EndWheelPinch() {
    EndTouch(wheelTouches_[0]);
    EndTouch(wheelTouches_[1]);
    wheelTouches_[0] = wheelTouches_[1] = 0;
}

void InputSystem::CancelEverything() {
    Log::Debug("[Input] focus lost: touches cancelled, buttons and keys released");
    for (Touch& t : touches_) {
        if (!t.active()) continue;
        t.phase = TouchPhase::Canceled;
        if (t.source == TouchSource::Finger) pointerEvents_.push_back(PointerEvent::Of(PointerEvent::Type::Cancel, t.id, t.position));
    }
    mouseTouch_ = mirrorTouch_ = 0;
    wheelTouches_[0] = wheelTouches_[1] = 0;
    for (const MouseButton b : {MouseButton::Left, MouseButton::Right, MouseButton::Middle})
        if (buttons_[Index(b)]) {
            buttons_[Index(b)] = false;
            buttonReleased_[Index(b)] = true;
        }
    // OnKey() sets the release flags and tells the maps. Touches must be cancelled before this,
    // since releasing the pinch modifier would otherwise mark the emulated ones Ended.
    for (size_t k = 0; k < keys_.size(); ++k)
        if (keys_[k]) OnKey(static_cast<Key>(k), false);
}

// ---- controls

Vector2 InputSystem::ControlValue(const InputBinding& binding) const {
    const auto nthActive = [this](int n) -> const Touch* {
        // Counts live touches in landing order. When the first of two fingers lifts, the second
        // becomes primary: PrimaryTouchPress stays 1 and SecondaryTouchPress falls to 0.
        for (const Touch& t : touches_)
            if (t.active() && n-- == 0) return &t;
        return nullptr;
    };
    const auto button = [](bool on) { return Vector2{on ? 1.0f : 0.0f, 0}; };
    switch (binding.control) {
    case Control::MousePosition: return mouse_;
    case Control::MouseLeft: return button(buttons_[0]);
    case Control::MouseRight: return button(buttons_[1]);
    case Control::MouseMiddle: return button(buttons_[2]);
    case Control::Scroll: return Vector2::Scale(scroll_, binding.scale);
    case Control::PrimaryTouchPress: return button(nthActive(0) != nullptr);
    case Control::SecondaryTouchPress: return button(nthActive(1) != nullptr);
    case Control::AnyTouchPress: return button(activeTouchCount() > 0);
    case Control::PrimaryTouchPosition: {
        const Touch* t = nthActive(0);
        // With no touch down the last told position is kept, so a lift does not look like a jump
        // to the origin.
        return t ? t->position : told_[size_t(Control::PrimaryTouchPosition)];
    }
    case Control::SecondaryTouchPosition: {
        const Touch* t = nthActive(1);
        return t ? t->position : told_[size_t(Control::SecondaryTouchPosition)];
    }
    case Control::Key: return button(keys_[Index(binding.key)]);
    case Control::Count: break;
    }
    return {};
}

bool InputSystem::ControlPressed(const InputBinding& binding) const {
    if (binding.control == Control::Key)
        return keys_[Index(binding.key)] && (modifiers() & binding.modifiers) == binding.modifiers;
    if (!binding.isButton()) return ControlValue(binding).SqrLength() > 0;
    return ControlValue(binding).x >= 0.5f;
}

void InputSystem::NotifyChanges() {
    for (size_t c = 0; c < size_t(Control::Count); ++c) {
        const auto control = static_cast<Control>(c);
        if (control == Control::Key || control == Control::Scroll) continue;
        const InputBinding binding{control};
        const Vector2 value = ControlValue(binding);
        const bool pressed = binding.isButton() && value.x >= 0.5f;
        if (value == told_[c] && pressed == toldPressed_[c]) continue;
        // All maps share this record, and it moves on while a map is disabled; such a map catches
        // up in InputActionMap::Enable().
        told_[c] = value;
        toldPressed_[c] = pressed;
        Notify(binding, value, pressed);
    }
}

void InputSystem::Notify(const InputBinding& binding, Vector2 value, bool pressed) {
    const double now = loop_.unscaledTime();
    const auto maps = maps_;
    for (InputActionMap* map : maps)
        if (map->enabled() && std::find(maps_.begin(), maps_.end(), map) != maps_.end())
            map->OnControl(binding, value, pressed, now);
}

} // namespace platform::input
