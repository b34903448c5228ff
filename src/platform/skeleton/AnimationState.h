#pragma once
#include "platform/skeleton/Animation.h"
#include "platform/skeleton/Pose.h"
#include "platform/skeleton/TrackEntry.h"

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

namespace platform::skeleton {

class AnimationStateData;
class Skeleton;

// Plays animations on numbered tracks and poses a skeleton from them.
// Track 0 starts from the setup pose; each higher track is laid over the
// result of the tracks below, changing only what its animations key, with
// its entry's alpha. On one track a new entry cross-fades from the one it
// replaced over its mixDuration.
//
// Per frame: Update(delta) advances time and delivers notifications (entry
// callbacks first, then the state's), then Apply(skeleton). Callbacks may
// set, add and clear animations; what they queue is delivered in the same
// Update.
class AnimationState {
public:
    explicit AnimationState(std::shared_ptr<const AnimationStateData> data);
    ~AnimationState();
    AnimationState(const AnimationState&) = delete;
    AnimationState& operator=(const AnimationState&) = delete;

    const AnimationStateData& data() const { return *data_; }
    const Animation* FindAnimation(std::string_view name) const;

    // Replaces what the track plays (and drops what was queued on it). Null,
    // with a logged error, for an unknown name.
    TrackEntry* SetAnimation(int track, std::string_view name, bool loop);
    TrackEntry* SetAnimation(int track, const Animation& animation, bool loop);
    // Queues after the last entry of the track; see TrackEntry::delay().
    TrackEntry* AddAnimation(int track, std::string_view name, bool loop, float delay);
    TrackEntry* AddAnimation(int track, const Animation& animation, bool loop, float delay);
    // The empty animation keys nothing and lasts 0 s: mixing to it fades the
    // track out (track 0 back to the setup pose).
    TrackEntry* SetEmptyAnimation(int track, float mixDuration);
    TrackEntry* AddEmptyAnimation(int track, float mixDuration, float delay);
    // Ends everything on the track at once, without a fade.
    void ClearTrack(int track);
    void ClearTracks();

    // The entry playing on the track, null when it is empty.
    TrackEntry* GetCurrent(int track) const;
    int trackCount() const { return static_cast<int>(tracks_.size()); }

    float timeScale = 1;

    void Update(float delta);
    void Apply(Skeleton& skeleton);

    std::function<void(TrackEntry&)> onStart, onInterrupt, onEnd, onComplete;
    std::function<void(TrackEntry&, const Event&)> onEvent;

private:
    enum class NoticeKind { Start, Event, Complete, Interrupt, End };
    struct Notice {
        NoticeKind kind;
        TrackEntry* entry;
        const EventKey* event;
    };

    TrackEntry* NewEntry(int track, const Animation& animation, bool loop, const TrackEntry* previous);
    TrackEntry*& Slot(int track);
    bool CheckTrack(int track) const;
    void SetCurrent(int track, TrackEntry* entry);
    void UpdateTrack(int track, float delta);
    void StartNext(int track, TrackEntry& current, float threshold, float seconds, float target);
    void UpdateMixing(TrackEntry& to, float delta);
    void Advance(TrackEntry& entry, float trackTime);
    void QueueEvents(TrackEntry& entry, float to);
    float StartThreshold(const TrackEntry& previous, const TrackEntry& next) const;
    void Interrupt(TrackEntry& entry);
    void End(TrackEntry& entry);
    void EndQueue(TrackEntry& entry);
    void EndMixingChain(TrackEntry& entry);
    void Queue(NoticeKind kind, TrackEntry& entry, const EventKey* event = nullptr);
    void Drain();
    void Deliver(const Notice& notice);
    void FreeEnded();
    void Evaluate(const TrackEntry& entry, const Pose& base, size_t depth);

    std::shared_ptr<const AnimationStateData> data_;
    Animation empty_;
    std::vector<TrackEntry*> tracks_;
    std::vector<std::unique_ptr<TrackEntry>> entries_;
    std::vector<Notice> notices_;
    bool draining_ = false;
    size_t endedEntries_ = 0;
    std::vector<Pose> scratch_;
};

} // namespace platform::skeleton
