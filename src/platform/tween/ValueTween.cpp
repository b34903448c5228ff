/*
 * Moves one value from a start to an end and hands each step to the setter. Startup fixes the
 * start, ComputeEnd derives the end from the requested value, and Render blends the two by the
 * progress. The requested value is kept apart from the computed end, so the end can be worked out
 * again when the start or the target changes.
 */
#include "platform/tween/ValueTween.h"

#include "platform/core/Log.h"
#include "platform/math/Color.h"
#include "platform/math/Vector.h"

#include <type_traits>

namespace platform::tween::detail {

namespace {

// Colours have no arithmetic of their own; tweens treat them as four floats.
Color operator+(Color a, Color b) { return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a}; }
Color operator-(Color a, Color b) { return {a.r - b.r, a.g - b.g, a.b - b.b, a.a - b.a}; }
Color operator*(Color a, float s) { return {a.r * s, a.g * s, a.b * s, a.a * s}; }

// The last branch takes whatever is left, so a new value type needs a branch of its own or it
// reports Color.
template <typename T>
constexpr ValueKind KindOf() {
    if constexpr (std::is_same_v<T, float>) return ValueKind::Float;
    else if constexpr (std::is_same_v<T, Vector2>) return ValueKind::Vector2;
    else if constexpr (std::is_same_v<T, Vector3>) return ValueKind::Vector3;
    else return ValueKind::Color;
}

} // namespace

template <typename T>
ValueTween<T>::ValueTween(std::function<T()> getter, std::function<void(T)> setter, T endValue, double seconds)
    : getter_(std::move(getter)), setter_(std::move(setter)), endInput_(endValue) {
    duration = seconds < 0 ? 0 : seconds;
}

template <typename T>
ValueKind ValueTween<T>::valueKind() const {
    return KindOf<T>();
}

template <typename T>
void ValueTween<T>::SetFromValue(const void* value) {
    // By now a relative end has already been computed from the old start.
    if (started) {
        Log::Error("[Tween] From must be set before the tween starts");
        return;
    }
    start_ = *static_cast<const T*>(value);
    // Keeps Startup from replacing this start with the getter's value.
    hasFrom_ = true;
    // The target shows the start at once, also while a delay runs.
    if (setter_) setter_(start_);
}

// Rewinds the tween to play towards a new end. Before the start only the input is stored, and
// Startup computes the rest. With an end getter attached, ComputeEnd overwrites the new input
// again.
template <typename T>
void ValueTween<T>::ChangeEnd(const void* value, bool snapStartValue) {
    endInput_ = *static_cast<const T*>(value);
    if (started) {
        if (snapStartValue && getter_) start_ = getter_();
        ComputeEnd();
    }
    elapsed = 0;
    completedLoops = 0;
    complete = false;
}

// Clearing the functions frees what they captured; Render does nothing from then on.
template <typename T>
void ValueTween<T>::ReleaseResources() {
    TweenCore::ReleaseResources();
    getter_ = nullptr;
    setter_ = nullptr;
    endGetter_ = nullptr;
}

template <typename T>
void ValueTween<T>::ComputeEnd() {
    if (endGetter_) endInput_ = endGetter_();
    // With start 5 and input 3, a relative tween ends at 8 and an absolute one at 3.
    end_ = relative ? start_ + endInput_ : endInput_;
}

template <typename T>
void ValueTween<T>::Startup() {
    if (!hasFrom_ && getter_) start_ = getter_();
    ComputeEnd();
}

template <typename T>
void ValueTween<T>::Render(int loopIndex, double position) {
    if (!setter_) return;
    // A followed target may have moved since the last step.
    if (endGetter_) ComputeEnd();
    const T change = end_ - start_;
    T value = start_ + change * Progress(loopIndex, position);
    // Each finished loop shifts the value by the full change: from 0 to 10, loop index 2 at
    // progress 0.5 gives 5 + 20 = 25.
    if (loopType == LoopType::Incremental) value = value + change * static_cast<float>(loopIndex);
    setter_(value);
}

template class ValueTween<float>;
template class ValueTween<Vector2>;
template class ValueTween<Vector3>;
template class ValueTween<Color>;

} // namespace platform::tween::detail
