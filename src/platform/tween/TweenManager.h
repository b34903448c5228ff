#pragma once
#include "platform/core/FrameStages.h"
#include "platform/core/Random.h"
#include "platform/tween/TargetIndex.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace platform::tween {

namespace detail {
class TweenCore;
}

// Runs every tween of one frame loop, in its Update phase after the
// components (order kUpdateOrder), so a tween started in a component's Update
// moves in that same frame. A tween made while the manager runs first moves
// in the next frame. Dead tweens are dropped after each frame; the lists keep
// their capacity, so a steady number of tweens allocates nothing per frame.
//
// Make one next to the loop (after it, so it goes first). Destroying it ends
// its tweens silently: no callback runs, and an awaiting task ends canceled.
class TweenManager {
public:
    static constexpr int kUpdateOrder = stage::kTweens.order;

    // Null means FrameLoop::Current().
    explicit TweenManager(FrameLoop* loop = nullptr);
    ~TweenManager();
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    // The manager of `loop` (of FrameLoop::Current() when null), made on
    // first use when none was made; null only when there is no loop at all.
    // Tween factories use this.
    static TweenManager* For(FrameLoop* loop = nullptr);

    FrameLoop& loop() const { return *loop_; }
    // Where shakes draw their directions; seed it for repeatable runs.
    Random& random() { return random_; }

    // Top-level tweens and sequences still alive (playing, paused or
    // waiting for their delay); tweens inside sequences are not counted.
    size_t activeCount() const;
    // Whether the last frame moved a tween that will end (one past its delay,
    // playing, with a number of loops): something on screen is on its way
    // somewhere, as against endless loops that only keep the scene alive.
    bool movedFiniteTween() const { return movedFinite_; }

    // Kill every top-level tween whose target (or id) matches; returns how
    // many were killed. Tweens inside a sequence go with their sequence.
    size_t KillTweensOf(const void* target, bool complete = false);
    // Whether a live top-level tween has this target.
    bool HasTweensOf(const void* target) const;
    size_t KillTweensWithId(std::string_view id, bool complete = false);
    void KillAll(bool complete = false);

    // Engine-internal: registers a new tween.
    void Add(std::shared_ptr<detail::TweenCore> tween);
    // Engine-internal: the tween's target changed from `previous`.
    void Reindex(detail::TweenCore& tween, const void* previous);

private:
    void Unindex(detail::TweenCore& tween, const void* target);
    void Update();
    void MergeAdded();
    void DropDead();
    template <typename Match>
    size_t KillMatching(Match match, bool complete);

    FrameLoop* loop_;
    FrameLoop::Handle update_;
    Random random_;
    bool updating_ = false;
    bool movedFinite_ = false;
    std::vector<std::shared_ptr<detail::TweenCore>> tweens_;
    std::vector<std::shared_ptr<detail::TweenCore>> added_;
    // Live tweens by target, in the order they got it, so killing one
    // target's tweens costs what that target has, not what the manager has.
    detail::TargetIndex byTarget_;
};

} // namespace platform::tween
