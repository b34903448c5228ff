#pragma once
#include "platform/task/CompletionSource.h"

#include <functional>
#include <limits>
#include <optional>
#include <string>

namespace platform::skeleton {

class Animation;
struct EventData;
struct EventKey;

// An event key as it fires: the declared event and the key's values.
struct Event {
    const EventData& data;
    const EventKey& key;

    const std::string& name() const;
    float time() const;
    int intValue() const;
    float floatValue() const;
    const std::string& stringValue() const;
};

// One animation played on a track. Times are seconds. Track time runs at
// the state's time scale times this entry's `timeScale`; mix time runs at
// the state's time scale alone.
//
// Notifications, in order of a life: start (set on the track), event (each
// key as play passes it), complete (each time the animation reaches
// animationEnd: once per loop, or once for a one-shot), interrupt (another
// entry replaced it), end (it is no longer applied: its mix-out finished,
// its track was cleared, or it reached trackEnd). Interrupted entries fire
// no more events.
//
// The state owns entries; a pointer stays valid until the Update after the
// one that delivered its end.
class TrackEntry {
public:
    TrackEntry(const TrackEntry&) = delete;
    TrackEntry& operator=(const TrackEntry&) = delete;

    const Animation& animation() const { return *animation_; }
    int trackIndex() const { return trackIndex_; }
    bool IsEmptyAnimation() const;

    bool loop = false;
    // Cross-fade from the entry this one replaces. Negative values are kept
    // as set (callers read them back) and mix like 0.
    float mixDuration = 0;
    float mixTime = 0;
    float timeScale = 1;
    // How much of this track shows over the tracks below it.
    float alpha = 1;
    float trackTime = 0;
    // Reaching it removes the entry from its track (end), unless another is queued.
    float trackEnd = std::numeric_limits<float>::infinity();
    // The part of the animation that plays; animationEnd starts as its duration.
    float animationStart = 0;
    float animationEnd = 0;

    // For a queued entry: seconds of the previous entry's track time after its
    // start, or, when the entry was added with a delay <= 0, after its end
    // (first loop) minus this entry's mix, plus the delay. For an entry added
    // to an empty track: seconds before it starts.
    float delay() const { return delay_; }

    // Time within the animation that the pose shows now.
    float AnimationTime() const;
    // True once play reached animationEnd at least once.
    bool IsComplete() const { return completedLoops_ > 0; }
    int completedLoops() const { return completedLoops_; }
    TrackEntry* mixingFrom() const { return mixingFrom_; }
    TrackEntry* next() const { return next_; }
    // 0..1 progress of the cross-fade into this entry; 1 when there is none.
    float MixWeight() const;

    std::function<void(TrackEntry&)> onStart, onInterrupt, onEnd, onComplete;
    std::function<void(TrackEntry&, const Event&)> onEvent;

    // Succeeds the first time the entry completes (a looping one: after its
    // first loop); canceled when it is interrupted or ends before that.
    task::Task<void> WhenComplete();

private:
    friend class AnimationState;
    TrackEntry(const Animation& animation, int trackIndex, bool loop, float mix);
    void ResolveComplete();
    void ResolveInterrupted();

    const Animation* animation_;
    int trackIndex_;
    float delay_ = 0;
    bool delayFromEnd_ = false;
    bool updated_ = false;
    bool interrupted_ = false;
    bool ended_ = false;
    int completedLoops_ = 0;
    // Animation-local time up to which events fired; `cursorAtStart_` means
    // a key at animationStart is still due.
    float cursor_ = 0;
    bool cursorAtStart_ = true;
    TrackEntry* mixingFrom_ = nullptr;
    TrackEntry* next_ = nullptr;
    std::optional<task::CompletionSource<void>> completion_;
};

} // namespace platform::skeleton
