/*
 * Implements the Tween handle, a thin front over a shared TweenCore. Setters write the core's
 * fields or call it and return the handle for chaining; getters read the core. Copies of a handle
 * share one core, so a change through one shows in all of them. On an empty handle setters and
 * controls do nothing, and getters give neutral values such as false, 0 or null.
 */
#include "platform/tween/Tween.h"

#include "platform/core/Log.h"
#include "platform/math/Color.h"
#include "platform/math/Vector.h"
#include "platform/tween/TweenCore.h"

namespace platform::tween {

namespace {

// Tween::id returns a reference, so an empty handle needs a string that outlives the call.
const std::string kNoId;

// From and ChangeEndValue carry their value untyped to the tween; this is
// where a value of the wrong type is caught.
bool SameKind(const detail::TweenCore& core, detail::ValueKind kind, const char* what) {
    // The core takes these values through an untyped pointer, so a Vector3 given to a float tween
    // has to be stopped before it gets there.
    if (core.valueKind() == kind) return true;
    Log::Error("[Tween] {}: the value's type does not match the tween's", what);
    return false;
}

} // namespace

Tween::Tween(std::shared_ptr<detail::TweenCore> core) : core_(std::move(core)) {}

Tween& Tween::SetDelay(float seconds) {
    if (core_) core_->delay = seconds < 0 ? 0 : seconds;
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    if (!core_) return *this;
    // SequenceCore::Insert has already counted this tween's full duration into its timeline, and
    // more loops now would not lengthen it.
    if (core_->isSequenced()) {
        Log::Warning("[Tween] Loops of a tween inside a sequence are fixed once the sequence is built");
        return *this;
    }
    // Every negative count becomes -1 and 0 becomes 1: -5 is endless, 0 plays once and 3 stays 3.
    core_->loops = loops < 0 ? -1 : (loops == 0 ? 1 : loops);
    core_->loopType = type;
    return *this;
}

Tween& Tween::SetEase(Ease ease) {
    if (!core_) return *this;
    core_->ease = ease;
    // A curve set earlier would otherwise remain beside the named ease just chosen.
    core_->customEase = nullptr;
    return *this;
}

Tween& Tween::SetEase(Ease ease, float overshootOrAmplitude) {
    SetEase(ease);
    // Overshoot and amplitude share one field; which of the two it means depends on the ease. The
    // overload with a period goes through here as well.
    if (core_) core_->overshoot = overshootOrAmplitude;
    return *this;
}

Tween& Tween::SetEase(Ease ease, float amplitude, float period) {
    SetEase(ease, amplitude);
    if (core_) core_->period = period;
    return *this;
}

Tween& Tween::SetEase(EaseFunction curve) {
    // The named ease is left as it was. A later SetEase with a named one removes the curve again.
    if (core_) core_->customEase = std::move(curve);
    return *this;
}

Tween& Tween::SetUpdate(bool unscaledTime) {
    if (core_) core_->unscaledTime = unscaledTime;
    return *this;
}

Tween& Tween::SetRelative(bool relative) {
    if (core_) core_->relative = relative;
    return *this;
}

Tween& Tween::From(float value) {
    // The pointer is to this call's own parameter, so it is good only until the call returns. The
    // other From overloads and ChangeEndValue pass theirs in the same way.
    if (core_ && SameKind(*core_, detail::ValueKind::Float, "From")) core_->SetFromValue(&value);
    return *this;
}

Tween& Tween::From(Vector2 value) {
    if (core_ && SameKind(*core_, detail::ValueKind::Vector2, "From")) core_->SetFromValue(&value);
    return *this;
}

Tween& Tween::From(Vector3 value) {
    if (core_ && SameKind(*core_, detail::ValueKind::Vector3, "From")) core_->SetFromValue(&value);
    return *this;
}

Tween& Tween::From(Color value) {
    if (core_ && SameKind(*core_, detail::ValueKind::Color, "From")) core_->SetFromValue(&value);
    return *this;
}

Tween& Tween::SetTarget(const void* target) {
    if (core_) core_->SetTarget(target);
    return *this;
}

Tween& Tween::SetId(std::string id) {
    if (core_) core_->id = std::move(id);
    return *this;
}

Tween& Tween::SetOwner(scene::Object* owner) {
    if (core_) core_->SetOwner(owner);
    return *this;
}

Tween& Tween::SetLink(scene::Node* node, LinkBehaviour behaviour) {
    if (core_) core_->SetLink(node, behaviour);
    return *this;
}

Tween& Tween::OnStart(Callback callback) {
    if (core_) detail::TweenCore::AddCallback(core_->onStart, std::move(callback));
    return *this;
}

Tween& Tween::OnUpdate(Callback callback) {
    if (core_) detail::TweenCore::AddCallback(core_->onUpdate, std::move(callback));
    return *this;
}

Tween& Tween::OnComplete(Callback callback) {
    if (core_) detail::TweenCore::AddCallback(core_->onComplete, std::move(callback));
    return *this;
}

Tween& Tween::OnKill(Callback callback) {
    if (core_) detail::TweenCore::AddCallback(core_->onKill, std::move(callback));
    return *this;
}

// Replaces whatever is there, including callbacks that came in through OnStart; an empty callback
// clears it. The other SetOn calls work the same way on their own events.
Tween& Tween::SetOnStart(Callback callback) {
    if (core_) core_->onStart = std::move(callback);
    return *this;
}

Tween& Tween::SetOnUpdate(Callback callback) {
    if (core_) core_->onUpdate = std::move(callback);
    return *this;
}

Tween& Tween::SetOnComplete(Callback callback) {
    if (core_) core_->onComplete = std::move(callback);
    return *this;
}

Tween& Tween::SetOnKill(Callback callback) {
    if (core_) core_->onKill = std::move(callback);
    return *this;
}

// These four return copies, so a caller can keep one, set another for a while and put the first
// back with the matching SetOn call.
Callback Tween::onStart() const { return core_ ? core_->onStart : Callback(); }
Callback Tween::onUpdate() const { return core_ ? core_->onUpdate : Callback(); }
Callback Tween::onComplete() const { return core_ ? core_->onComplete : Callback(); }
Callback Tween::onKill() const { return core_ ? core_->onKill : Callback(); }

void Tween::Pause() {
    // Only the flag changes, so elapsed time and loops stay where they are and Play goes on from
    // there. A killed tween ignores both calls.
    if (core_ && core_->active) core_->playing = false;
}

void Tween::Play() {
    if (core_ && core_->active) core_->playing = true;
}

void Tween::Restart() {
    if (core_) core_->Restart();
}

void Tween::Complete() {
    if (core_) core_->Complete();
}

void Tween::Kill(bool complete) {
    if (core_) core_->Kill(complete);
}

void Tween::ChangeEndValue(float end, bool snapStartValue) {
    if (core_ && SameKind(*core_, detail::ValueKind::Float, "ChangeEndValue")) core_->ChangeEnd(&end, snapStartValue);
}

void Tween::ChangeEndValue(Vector2 end, bool snapStartValue) {
    if (core_ && SameKind(*core_, detail::ValueKind::Vector2, "ChangeEndValue")) core_->ChangeEnd(&end, snapStartValue);
}

void Tween::ChangeEndValue(Vector3 end, bool snapStartValue) {
    if (core_ && SameKind(*core_, detail::ValueKind::Vector3, "ChangeEndValue")) core_->ChangeEnd(&end, snapStartValue);
}

void Tween::ChangeEndValue(Color end, bool snapStartValue) {
    if (core_ && SameKind(*core_, detail::ValueKind::Color, "ChangeEndValue")) core_->ChangeEnd(&end, snapStartValue);
}

bool Tween::IsActive() const { return core_ && core_->active; }
// Does not look at `active`, unlike IsPlaying, which needs the tween to be both alive and
// unpaused.
bool Tween::IsComplete() const { return core_ && core_->complete; }
bool Tween::IsPlaying() const { return core_ && core_->active && core_->playing; }
bool Tween::IsSequenced() const { return core_ && core_->isSequenced(); }
const void* Tween::target() const { return core_ ? core_->target() : nullptr; }
const std::string& Tween::id() const { return core_ ? core_->id : kNoId; }
float Tween::delay() const { return core_ ? core_->delay : 0.0f; }

// One loop of 0.5 seconds played 3 times gives 0.5 without loops and 1.5 with them. An endless
// tween has no total and gives -1, so check for that before adding durations up. The delay is not
// added here.
float Tween::Duration(bool includeLoops) const {
    if (!core_) return 0;
    if (!includeLoops) return static_cast<float>(core_->duration);
    if (core_->loops < 0) return -1;
    return static_cast<float>(core_->duration * core_->loops);
}

float Tween::Elapsed() const { return core_ ? static_cast<float>(core_->elapsed) : 0.0f; }
// A result of 0 can tell an empty handle apart, because SetLoops never stores 0.
int Tween::Loops() const { return core_ ? core_->loops : 0; }
int Tween::CompletedLoops() const { return core_ ? core_->completedLoops : 0; }

} // namespace platform::tween
