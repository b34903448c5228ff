#pragma once
#include "platform/tween/Ease.h"
#include "platform/tween/TweenTypes.h"

#include <memory>
#include <string>

namespace platform {
struct Vector2;
struct Vector3;
struct Color;
}
namespace platform::scene {
class Node;
class Object;
}

namespace platform::tween {

namespace detail {
class TweenCore;
}

// A handle to a running tween or sequence. Copies share the tween; holding
// one after the tween ended is safe (it then reports !IsActive() and ignores
// commands). An empty handle does the same. Setters return the handle so
// options chain:
//
//   DOLocalMove(node, {0, 40}, 0.3f).SetEase(Ease::OutBack).SetDelay(0.1f).OnComplete(done);
//
// Callbacks: On* adds a hook that runs after the ones already there (several
// helpers can listen to one tween); SetOn* replaces the whole chain, and
// onUpdate() etc. return the current chain so a helper can wrap it.
class Tween {
public:
    Tween() = default;
    explicit Tween(std::shared_ptr<detail::TweenCore> core);

    bool valid() const { return core_ != nullptr; }
    explicit operator bool() const { return valid(); }

    // ---- options (before the tween starts, unless said otherwise)
    Tween& SetDelay(float seconds);
    // `loops` -1 repeats forever; 0 counts as 1.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    Tween& SetEase(Ease ease);
    // Overshoot for Back, amplitude for Elastic.
    Tween& SetEase(Ease ease, float overshootOrAmplitude);
    Tween& SetEase(Ease ease, float amplitude, float period);
    Tween& SetEase(EaseFunction curve);
    // True: runs on unscaled time, so it plays through a time scale of 0.
    Tween& SetUpdate(bool unscaledTime);
    // The end value is an offset from the start value.
    Tween& SetRelative(bool relative = true);
    // Starts from `value` instead of the current value, and shows it at once.
    Tween& From(float value);
    Tween& From(Vector2 value);
    Tween& From(Vector3 value);
    Tween& From(Color value);
    // What KillTweensOf matches; node shortcuts set their node.
    Tween& SetTarget(const void* target);
    Tween& SetId(std::string id);
    // Ties the tween to `node`: killed (OnKill) when it is destroyed; with
    // PauseOnInactive also held while the node is inactive.
    Tween& SetLink(scene::Node* node, LinkBehaviour behaviour = LinkBehaviour::KillOnDestroy);
    // Ties the tween to the object (a component or node) whose code its
    // getter, setter and callbacks run: once the owner is destroyed, or
    // about to be, the tween ends and none of its callbacks runs again. A
    // task awaiting it ends canceled. Also for a sequence and its tweens.
    Tween& SetOwner(scene::Object* owner);

    // ---- callbacks
    // OnStart: the first time it plays, after its delay.
    Tween& OnStart(Callback callback);
    // OnUpdate: after every change of the value.
    Tween& OnUpdate(Callback callback);
    // OnComplete: when it reached its end (through play, Complete or Kill(true)); OnKill follows.
    Tween& OnComplete(Callback callback);
    // OnKill: once, when it dies in any way (completed, killed, link or target destroyed).
    Tween& OnKill(Callback callback);
    Tween& SetOnStart(Callback callback);
    Tween& SetOnUpdate(Callback callback);
    Tween& SetOnComplete(Callback callback);
    Tween& SetOnKill(Callback callback);
    Callback onStart() const;
    Callback onUpdate() const;
    Callback onComplete() const;
    Callback onKill() const;

    // ---- control
    void Pause();
    void Play();
    // Back to the start values; waits for the delay again and plays.
    void Restart();
    // Jumps to the end value, fires OnComplete, then OnKill. An endless
    // tween ends with the loop it is in.
    void Complete();
    // Without `complete`: stops where it is and fires OnKill only. With it:
    // like Complete().
    void Kill(bool complete = false);
    // New end value; the tween rewinds to its start and plays on. With
    // `snapStartValue` the start becomes the target's current value.
    void ChangeEndValue(float end, bool snapStartValue = false);
    void ChangeEndValue(Vector2 end, bool snapStartValue = false);
    void ChangeEndValue(Vector3 end, bool snapStartValue = false);
    void ChangeEndValue(Color end, bool snapStartValue = false);

    // ---- state
    // Alive: not killed and not completed.
    bool IsActive() const;
    bool IsComplete() const;
    bool IsPlaying() const;
    // Inside a sequence, which controls it.
    bool IsSequenced() const;
    const void* target() const;
    const std::string& id() const;
    float delay() const;
    // One loop, or all loops (-1 for endless) without the delay.
    float Duration(bool includeLoops = true) const;
    // Time played since the delay, over all loops.
    float Elapsed() const;
    int Loops() const;
    int CompletedLoops() const;

    // Engine-internal: the shared state.
    const std::shared_ptr<detail::TweenCore>& core() const { return core_; }

protected:
    std::shared_ptr<detail::TweenCore> core_;
};

} // namespace platform::tween
