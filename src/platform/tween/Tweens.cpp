/*
 * Builds tweens over values reached through getter and setter functions. To, Punch and Shake each
 * settle on a manager, check the accessors, build a core, add it to the manager and return a
 * handle to that core. ToFollowing and Jump have no core type of their own: both go through To,
 * the first by attaching an end getter, the second by animating a 0..1 progress. A failed check
 * logs an error and gives an empty handle, so callers can test the result.
 */
#include "platform/tween/Tweens.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "platform/core/Log.h"
#include "platform/math/Color.h"
#include "platform/math/Vector.h"
#include "platform/tween/KeyframeTween.h"
#include "platform/tween/TweenManager.h"
#include "platform/tween/ValueTween.h"

namespace platform::tween {

namespace {

// A manager passed in wins over the one For() finds. Null comes back only after the error is
// logged, so callers just return an empty handle.
TweenManager* Resolve(TweenManager* manager) {
    if (manager) return manager;
    manager = TweenManager::For();
    if (!manager) Log::Error("[Tween] No frame loop to run a tween on");
    return manager;
}

} // namespace

template <TweenValue T>
Tween To(std::type_identity_t<std::function<T()>> getter, std::type_identity_t<std::function<void(T)>> setter,
         T endValue, float seconds, TweenManager* manager) {
    manager = Resolve(manager);
    if (!manager) return {};
    if (!getter || !setter) {
        Log::Error("[Tween] A tween needs both a getter and a setter");
        return {};
    }
    auto core = std::make_shared<detail::ValueTween<T>>(std::move(getter), std::move(setter), endValue, seconds);
    // Add comes before the move below, which leaves the local pointer empty.
    manager->Add(core);
    return Tween(std::move(core));
}

template <TweenValue T>
Tween ToFollowing(std::type_identity_t<std::function<T()>> getter, std::type_identity_t<std::function<void(T)>> setter,
                  std::type_identity_t<std::function<T()>> endGetter, float seconds, TweenManager* manager) {
    if (!endGetter) {
        Log::Error("[Tween] A following tween needs a getter for its end value");
        return {};
    }
    // T{} only fills the parameter: once endGetter is attached, ComputeEnd overwrites the stored
    // end value before it is used.
    Tween tween = To<T>(std::move(getter), std::move(setter), T{}, seconds, manager);
    // The cast holds because To<T> has just built a ValueTween of the same T. An empty handle has
    // no core and must be skipped.
    if (tween) static_cast<detail::ValueTween<T>&>(*tween.core()).FollowEnd(std::move(endGetter));
    return tween;
}

// The template bodies are in this .cpp, so other sources can link only to the types listed here
// and for To below. A type added to TweenValue needs a line in both lists.
template Tween ToFollowing<float>(std::function<float()>, std::function<void(float)>, std::function<float()>, float,
                                  TweenManager*);
template Tween ToFollowing<Vector2>(std::function<Vector2()>, std::function<void(Vector2)>, std::function<Vector2()>,
                                    float, TweenManager*);
template Tween ToFollowing<Vector3>(std::function<Vector3()>, std::function<void(Vector3)>, std::function<Vector3()>,
                                    float, TweenManager*);
template Tween ToFollowing<Color>(std::function<Color()>, std::function<void(Color)>, std::function<Color()>, float,
                                  TweenManager*);

template Tween To<float>(std::function<float()>, std::function<void(float)>, float, float, TweenManager*);
template Tween To<Vector2>(std::function<Vector2()>, std::function<void(Vector2)>, Vector2, float, TweenManager*);
template Tween To<Vector3>(std::function<Vector3()>, std::function<void(Vector3)>, Vector3, float, TweenManager*);
template Tween To<Color>(std::function<Color()>, std::function<void(Color)>, Color, float, TweenManager*);

Tween Punch(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 direction, float seconds,
            int vibrato, float elasticity, TweenManager* manager) {
    manager = Resolve(manager);
    if (!manager) return {};
    if (!getter || !setter) {
        Log::Error("[Tween] A punch needs both a getter and a setter");
        return {};
    }
    auto core = std::make_shared<detail::KeyframeTween>(std::move(getter), std::move(setter), seconds);
    core->BuildPunch(direction, vibrato, elasticity);
    manager->Add(core);
    return Tween(std::move(core));
}

Tween Shake(std::function<Vector3()> getter, std::function<void(Vector3)> setter, float seconds, Vector3 strength,
            int vibrato, float randomness, bool fadeOut, ShakeRandomness mode, TweenManager* manager) {
    manager = Resolve(manager);
    if (!manager) return {};
    if (!getter || !setter) {
        Log::Error("[Tween] A shake needs both a getter and a setter");
        return {};
    }
    auto core = std::make_shared<detail::KeyframeTween>(std::move(getter), std::move(setter), seconds);
    // The random source belongs to the resolved manager, so the null check has to come first.
    core->BuildShake(strength, vibrato, randomness, fadeOut, mode, manager->random());
    manager->Add(core);
    return Tween(std::move(core));
}

// Each arc is the parabola 4f(1 - f), which is 0 at both ends and 1 in the middle. With power 2
// and 2 jumps, t = 0.25 gives along = 0.5 and height 2, while t = 0.5 gives along = 1, f = 0 and
// height 0. Fewer than one jump counts as one.
float JumpHeight(float t, float power, int jumps) {
    jumps = std::max(jumps, 1);
    const float along = std::clamp(t, 0.0f, 1.0f) * static_cast<float>(jumps);
    float f = along - std::floor(along);
    if (along >= static_cast<float>(jumps)) f = 0;
    return power * 4 * f * (1 - f);
}

Tween Jump(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 end, float power, int jumps,
           float seconds, TweenManager* manager) {
    // This has to be checked here: To would see only the lambdas below, which are never empty.
    if (!getter || !setter) {
        Log::Error("[Tween] A jump needs both a getter and a setter");
        return {};
    }
    // The progress runs 0..1; the start is read as the tween starts (after its delay, again on a restart).
    auto start = std::make_shared<Vector3>();
    // The getter's real work is its side effect of storing the start position. Both lambdas hold
    // the same shared Vector3, so the setter sees what the getter stored.
    return To<float>(
        [start, getter = std::move(getter)] {
            *start = getter();
            return 0.0f;
        },
        [start, setter = std::move(setter), end, power, jumps](float t) {
            // Going from y = 0 to y = 10 with power 2 and one jump, t = 0.5 gives 5 on the line
            // plus 2 of height, so y = 7. A t outside 0..1 carries on along the line but adds no
            // height, because JumpHeight clamps it.
            Vector3 at = *start + (end - *start) * t;
            at.y += JumpHeight(t, power, jumps);
            setter(at);
        },
        1.0f, seconds, manager);
}

} // namespace platform::tween
