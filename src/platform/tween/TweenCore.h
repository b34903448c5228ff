#pragma once
#include "platform/scene/Ref.h"
#include "platform/task/CancellationRegistration.h"
#include "platform/tween/Ease.h"
#include "platform/tween/TweenTypes.h"

#include <memory>
#include <string>

namespace platform::scene {
class Node;
}

namespace platform::tween {
class TweenManager;
}

namespace platform::tween::detail {

class SequenceCore;

// Which value type a tween animates, so the type-erased handle can refuse a
// From or ChangeEndValue of the wrong type with a message instead of a cast.
enum class ValueKind { None, Float, Vector2, Vector3, Color };

// The state every tween shares: timing, loops, ease, links and callbacks,
// and the timeline walk that turns elapsed time into a loop and a position
// inside it. What the position means (a value, a path, the children of a
// sequence) is the subclass's business. Engine-internal: game code holds a
// Tween handle.
class TweenCore {
public:
    // Times within this of a loop end count as the end, so a sum of float
    // frame steps finishes on the frame it adds up to.
    static constexpr double kTimeEpsilon = 1e-6;

    virtual ~TweenCore();
    TweenCore(const TweenCore&) = delete;
    TweenCore& operator=(const TweenCore&) = delete;

    // ---- settings
    float delay = 0;
    double duration = 0;
    int loops = 1; // -1: endless
    LoopType loopType = LoopType::Restart;
    Ease ease = kDefaultEase;
    float overshoot = kDefaultOvershoot;
    float period = kDefaultPeriod;
    EaseFunction customEase;
    bool unscaledTime = false;
    bool relative = false;
    std::string id;

    // ---- callbacks (each slot may hold a chain; see AddCallback)
    Callback onStart, onUpdate, onComplete, onKill;
    // The engine's own hook, after OnKill: also when an owner's end drops
    // the callbacks above. `completed` says whether it reached its end.
    std::function<void(bool completed)> onEnded;

    // ---- state
    SequenceCore* parent = nullptr;
    bool active = true;
    bool playing = true;
    bool started = false;
    bool complete = false;
    bool delayDone = false;
    double elapsedDelay = 0;
    double elapsed = 0; // since the delay ended
    int completedLoops = 0;

    // What KillTweensOf matches; the manager indexes tweens by it.
    const void* target() const { return target_; }
    void SetTarget(const void* target);
    // The manager running the tween; set when it is added.
    TweenManager* manager = nullptr;
    // The manager's chain of its target's tweens (see TargetIndex).
    TweenCore* targetPrev = nullptr;
    TweenCore* targetNext = nullptr;
    bool indexed = false;

    void SetLink(scene::Node* node, LinkBehaviour behaviour);
    // Ties the tween to `owner`: once the owner is destroyed (or about to
    // be) the tween ends without running any callback, since those belong
    // to the owner; only onEnded still runs.
    void SetOwner(scene::Object* owner);
    // Kills the tween once `object` (a node or a component) is gone, so
    // nothing writes to freed memory.
    void SetGuard(scene::Object* object);

    // Advances a top-level tween by one frame.
    void Step(double scaledDelta, double unscaledDelta);
    // Moves a tween inside a sequence to `localTime`, its own delay included.
    void GotoLocal(double localTime);

    void Kill(bool complete);
    // Ends the tween now, without completing it: OnKill only. Also how a
    // sequence ends its children and how a link ends a tween.
    void KillNow();
    void Complete();
    void Restart();
    // Back to the start of the first loop without waiting for the delay again.
    void RewindPosition();

    // Delay plus every loop; an endless tween counts one loop (what it
    // occupies inside a sequence).
    double FullDuration() const;
    bool isSequenced() const { return parent != nullptr; }

    // Type-checked value changes, used through the handle.
    virtual ValueKind valueKind() const { return ValueKind::None; }
    virtual void SetFromValue(const void* value);
    virtual void ChangeEnd(const void* value, bool snapStartValue);
    // Drops getters, setters, callbacks and children once the tween is
    // dead, so captured objects and handles are freed and no cycle remains.
    virtual void ReleaseResources();
    // Drops every callback and accessor the owner gave, children's included.
    virtual void DropOwnedCallbacks();
    virtual bool isSequence() const { return false; }

    static void AddCallback(Callback& slot, Callback callback);

protected:
    TweenCore() = default;

    // Reads start values when the tween first plays (after its delay).
    virtual void Startup() = 0;
    // Shows the state at `position` (0..duration) inside loop `loopIndex`.
    virtual void Render(int loopIndex, double position) = 0;
    virtual void RenderStart() { Render(0, 0); }
    virtual void KillChildren() {}

    // Eased progress at `position` of `loopIndex`, yoyo loops played backwards.
    float Progress(int loopIndex, double position) const;
    bool targetGone() const;
    void Fire(const Callback& callback);

private:
    void GotoElapsed(double time);
    bool ownerGone() const;
    void EndWithOwner();

    const void* target_ = nullptr;
    bool owned_ = false;
    scene::Ref<scene::Object> owner_;
    task::CancellationRegistration ownerRegistration_;
    bool linked_ = false;
    LinkBehaviour linkBehaviour_ = LinkBehaviour::KillOnDestroy;
    scene::Ref<scene::Node> link_;
    bool guarded_ = false;
    scene::Ref<scene::Object> guard_;
};

} // namespace platform::tween::detail
