/*
 * Turns frame deltas, or a sequence's local time, into a loop index and a position, and carries a
 * tween from its first frame to its end. Step drives a top-level tween and GotoLocal one inside a
 * sequence; both take off the delay and meet in GotoElapsed, which starts the tween, calls the
 * subclass's Render and fires the callbacks. Ending goes through KillNow. Callbacks can kill the
 * tween they belong to, so active is tested again after they run.
 */
#include "platform/tween/TweenCore.h"

#include "platform/core/Log.h"
#include "platform/scene/Node.h"
#include "platform/tween/TweenManager.h"

#include <algorithm>
#include <cmath>

namespace platform::tween::detail {

// The registered callback captures a raw this, so it must not outlive the tween.
TweenCore::~TweenCore() { ownerRegistration_.Dispose(); }

void TweenCore::SetTarget(const void* target) {
    if (target == target_) return;
    const void* previous = target_;
    target_ = target;
    if (manager) manager->Reindex(*this, previous);
}

void TweenCore::SetOwner(scene::Object* owner) {
    ownerRegistration_.Dispose();
    // Tells a destroyed owner (owned_ set, owner_ null) from no owner at all; linked_ and guarded_
    // do the same for their references.
    owned_ = owner != nullptr;
    owner_ = owner;
    if (!owner) return;
    // Runs at once for an owner already gone.
    ownerRegistration_ = owner->destroyCancellationToken().Register([this] { EndWithOwner(); });
}

bool TweenCore::ownerGone() const {
    if (!owned_) return false;
    const scene::Object* owner = owner_.get();
    return !owner || owner->destroyPending();
}

void TweenCore::EndWithOwner() {
    if (!active) return;
    // Must come before KillNow, which would otherwise fire onKill into the dying owner.
    DropOwnedCallbacks();
    KillNow();
}

void TweenCore::DropOwnedCallbacks() {
    onStart = nullptr;
    onUpdate = nullptr;
    onComplete = nullptr;
    onKill = nullptr;
}

void TweenCore::AddCallback(Callback& slot, Callback callback) {
    // An empty function in the chain would throw when called.
    if (!callback) return;
    if (!slot) {
        slot = std::move(callback);
        return;
    }
    // Earlier hooks run first, so a helper added later can rely on what the
    // owner's own callback did.
    slot = [first = std::move(slot), second = std::move(callback)] {
        first();
        second();
    };
}

void TweenCore::SetLink(scene::Node* node, LinkBehaviour behaviour) {
    linked_ = node != nullptr;
    link_ = node;
    linkBehaviour_ = behaviour;
}

void TweenCore::SetGuard(scene::Object* object) {
    guarded_ = object != nullptr;
    guard_ = object;
}

bool TweenCore::targetGone() const {
    if (!guarded_) return false;
    const scene::Object* object = guard_.get();
    return !object || object->destroyPending();
}

void TweenCore::Fire(const Callback& callback) {
    if (callback) callback();
}

// Delay 0.5, duration 2 and 3 loops give 6.5; with endless loops, 2.5.
double TweenCore::FullDuration() const {
    const int counted = loops < 0 ? 1 : loops;
    return delay + duration * counted;
}

float TweenCore::Progress(int loopIndex, double position) const {
    float t = duration > 0 ? static_cast<float>(position / duration) : 1.0f;
    t = std::clamp(t, 0.0f, 1.0f);
    // Flipped before easing, so the way back retraces the same curve: a quarter into loop 1, t
    // goes from 0.25 to 0.75.
    if (loopType == LoopType::Yoyo && loopIndex % 2 == 1) t = 1 - t;
    if (customEase) return customEase(t);
    return EvaluateEase(ease, t, overshoot, period);
}

void TweenCore::Step(double scaledDelta, double unscaledDelta) {
    if (!active || !playing || parent) return;
    // Checked before the target, because an owner's end is silent while a lost target or link
    // still fires onKill.
    if (ownerGone()) {
        EndWithOwner();
        return;
    }
    if (targetGone()) {
        KillNow();
        return;
    }
    if (linked_) {
        const scene::Node* node = link_.get();
        if (!node || node->destroyPending()) {
            KillNow();
            return;
        }
        // Returns before the delay is counted, so the delay is held too.
        if (linkBehaviour_ == LinkBehaviour::PauseOnInactive && !node->activeInHierarchy()) return;
    }
    double delta = unscaledTime ? unscaledDelta : scaledDelta;
    if (!delayDone) {
        elapsedDelay += delta;
        if (elapsedDelay + kTimeEpsilon < delay) return;
        delayDone = true;
        // The frame's surplus goes into the tween: delay 0.5 reached at 0.53 plays 0.03 at once.
        delta = std::max(0.0, elapsedDelay - delay);
    }
    GotoElapsed(elapsed + delta);
}

void TweenCore::GotoLocal(double localTime) {
    if (localTime + kTimeEpsilon < delay) {
        // Back inside the delay: a tween that has played shows its start again.
        if (!started) return;
        elapsed = 0;
        completedLoops = 0;
        complete = false;
        RenderStart();
        return;
    }
    GotoElapsed(std::max(0.0, localTime - delay));
}

void TweenCore::GotoElapsed(double time) {
    if (!started) {
        started = true;
        if (loops < 0 && duration <= 0) {
            Log::Warning("[Tween] An endless tween needs a duration; it plays once");
            loops = 1;
        }
        Startup();
        // Runs a copy, so the callback can replace or clear its own slot without destroying the
        // function being executed.
        Fire(Callback(onStart));
        if (!active) return;
    }
    const bool finite = loops >= 0;
    const double total = finite ? duration * loops : 0;
    const bool finished = finite && time + kTimeEpsilon >= total;
    int loopIndex = 0;
    double position = 0;
    if (finished) {
        // Stays on the last loop's end: 3 loops of 2 finish as loop 2, position 2, not loop 3,
        // position 0.
        loopIndex = std::max(loops - 1, 0);
        position = duration;
        elapsed = total;
        completedLoops = loops;
    } else {
        loopIndex = static_cast<int>(std::floor((time + kTimeEpsilon) / duration));
        // With duration 2, time 5 is loop 2, position 1. The epsilon can round up to a loop that
        // has not quite begun, making the difference slightly negative, hence the clamp.
        position = std::clamp(time - loopIndex * duration, 0.0, duration);
        elapsed = time;
        completedLoops = loopIndex;
        complete = false;
    }
    if (!targetGone()) Render(loopIndex, position);
    if (!active) return;
    Fire(onUpdate);
    // A sequence may move a child past its end repeatedly; complete keeps onComplete to one call
    // until the child is moved back.
    if (!active || !finished || complete) return;
    complete = true;
    Fire(Callback(onComplete));
    // A tween inside a sequence lives as long as its sequence does.
    if (!parent && active) KillNow();
}

void TweenCore::KillNow() {
    if (!active) return;
    // Cleared before any callback runs, so a nested kill returns at once and onKill fires once.
    active = false;
    playing = false;
    ownerRegistration_.Dispose();
    KillChildren();
    Fire(Callback(onKill));
    if (!onEnded) return;
    const auto ended = onEnded; // a copy: it may release this tween
    ended(complete);
}

void TweenCore::Kill(bool completeFirst) {
    if (!active) return;
    if (parent) {
        Log::Warning("[Tween] A tween inside a sequence is controlled by the sequence; kill the sequence instead");
        return;
    }
    if (completeFirst) {
        Complete();
        return; // completing kills it
    }
    KillNow();
}

void TweenCore::Complete() {
    if (!active) return;
    if (parent) {
        Log::Warning("[Tween] A tween inside a sequence is controlled by the sequence; complete the sequence instead");
        return;
    }
    // An endless tween ends with the loop it is in.
    if (loops < 0) loops = completedLoops + 1;
    delayDone = true;
    GotoElapsed(duration * loops);
    KillNow();
}

void TweenCore::RewindPosition() {
    elapsed = 0;
    completedLoops = 0;
    complete = false;
    if (started) RenderStart();
}

void TweenCore::Restart() {
    if (!active) return;
    if (parent) {
        Log::Warning("[Tween] A tween inside a sequence is controlled by the sequence; restart the sequence instead");
        return;
    }
    RewindPosition();
    elapsedDelay = 0;
    // started stays set, so a restart neither reads the start values again nor repeats onStart.
    delayDone = delay <= 0;
    playing = true;
}

void TweenCore::SetFromValue(const void*) {
    Log::Error("[Tween] From needs a value tween of the same value type");
}

void TweenCore::ChangeEnd(const void*, bool) {
    Log::Error("[Tween] ChangeEndValue needs a value tween of the same value type");
}

void TweenCore::ReleaseResources() {
    onStart = nullptr;
    onUpdate = nullptr;
    onComplete = nullptr;
    onKill = nullptr;
    // Clears onEnded without calling it, so a normal end must have gone through KillNow first.
    onEnded = nullptr;
    customEase = nullptr;
    ownerRegistration_.Dispose();
}

} // namespace platform::tween::detail
