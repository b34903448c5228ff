#pragma once
#include "platform/tween/Tween.h"
#include "platform/tween/TweenTypes.h"

#include <concepts>
#include <functional>
#include <type_traits>

namespace platform::tween {

class TweenManager;

// The value types a getter/setter tween can animate.
template <typename T>
concept TweenValue =
    std::same_as<T, float> || std::same_as<T, Vector2> || std::same_as<T, Vector3> || std::same_as<T, Color>;

// A tween from the getter's value (read when the tween starts, after its
// delay) to `endValue` over `seconds`, written through the setter. The value
// type comes from `endValue`:
//
//   To([&] { return alpha; }, [&](float a) { alpha = a; }, 0.0f, 0.25f);
//
// Starts playing on the next frame. Null manager: that of FrameLoop::Current().
template <TweenValue T>
Tween To(std::type_identity_t<std::function<T()>> getter, std::type_identity_t<std::function<void(T)>> setter,
         T endValue, float seconds, TweenManager* manager = nullptr);

// The same, owned by `owner` (see Tween::SetOwner), so the getter, setter
// and callbacks may use the owner freely: none of them runs once it is gone.
//
//   To(this, [this] { return _fill; }, [this](float f) { SetFill(f); }, 1.0f, 0.4f);
template <TweenValue T>
Tween To(scene::Object* owner, std::type_identity_t<std::function<T()>> getter,
         std::type_identity_t<std::function<void(T)>> setter, T endValue, float seconds,
         TweenManager* manager = nullptr) {
    Tween tween = To<T>(std::move(getter), std::move(setter), endValue, seconds, manager);
    tween.SetOwner(owner);
    return tween;
}

// A tween whose end value is read from `endGetter` on every step, so a
// flight towards something that moves lands where it is at the end. With
// SetRelative the read value is an offset from the start. The value type is
// named: ToFollowing<Vector3>(...).
template <TweenValue T>
Tween ToFollowing(std::type_identity_t<std::function<T()>> getter, std::type_identity_t<std::function<void(T)>> setter,
                  std::type_identity_t<std::function<T()>> endGetter, float seconds, TweenManager* manager = nullptr);

// A punch of the value by `direction`: out to the full offset and back in
// `vibrato` swings per second, each smaller, ending where it started.
// `elasticity` 0..1: how far the swings go past the start.
Tween Punch(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 direction, float seconds,
            int vibrato = 10, float elasticity = 1, TweenManager* manager = nullptr);

// A shake of the value by up to `strength` on x and y, `vibrato` swings per
// second in directions turned by up to `randomness` degrees from straight
// back; ends where it started. Directions come from the manager's seeded
// random, drawn when the shake is made.
Tween Shake(std::function<Vector3()> getter, std::function<void(Vector3)> setter, float seconds, Vector3 strength,
            int vibrato = 10, float randomness = 90, bool fadeOut = true,
            ShakeRandomness mode = ShakeRandomness::Full, TweenManager* manager = nullptr);

// A jump from the value when the tween starts to `end`: `jumps` arcs, each
// rising `power` above the straight line between them (along +y), landing on
// the line at each arc's end and exactly on `end` at the last. The ease
// shapes the progress along the whole jump.
Tween Jump(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 end, float power, int jumps,
           float seconds, TweenManager* manager = nullptr);

// Height above the straight line at progress `t` (0..1) of a `jumps`-arc jump of `power`.
float JumpHeight(float t, float power, int jumps);

} // namespace platform::tween
