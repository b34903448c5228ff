/*
 * Steps playing, queued and fading entries through time and blends them into a skeleton's pose.
 * entries_ owns the entries; tracks_, next_ (what waits) and mixingFrom_ (what fades out) only
 * point to them. Changes to the links queue notices instead of calling out, and Drain delivers
 * these once the links are consistent. Ended entries stay allocated until FreeEnded runs in a
 * later Update, since notices still point to them. Apply only reads the entries that Update has
 * moved.
 */
#include "platform/skeleton/AnimationState.h"

#include "platform/core/Log.h"
#include "platform/skeleton/AnimationStateData.h"
#include "platform/skeleton/Skeleton.h"
#include "platform/skeleton/SkeletonData.h"

#include <algorithm>

namespace platform::skeleton {
namespace {

// Far more tracks than any view layers; a larger index is a bug, not a need.
constexpr int kMaxTracks = 64;

} // namespace

AnimationState::AnimationState(std::shared_ptr<const AnimationStateData> data) : data_(std::move(data)) {}

AnimationState::~AnimationState() {
    // Pending completions end canceled as their sources go; detach first so
    // a continuation that touches this state finds it empty.
    tracks_.clear();
    auto entries = std::move(entries_);
    entries.clear();
}

const Animation* AnimationState::FindAnimation(std::string_view name) const {
    return data_->skeletonData().FindAnimation(name);
}

// Bounds the growth of tracks_. Slot casts the index to size_t, so a negative one must be stopped
// here first.
bool AnimationState::CheckTrack(int track) const {
    if (track >= 0 && track < kMaxTracks) return true;
    Log::Error("[Skeleton] {}: track {} is out of range 0..{}", data_->skeletonData().name, track, kMaxTracks - 1);
    return false;
}

TrackEntry*& AnimationState::Slot(int track) {
    if (static_cast<size_t>(track) >= tracks_.size()) tracks_.resize(static_cast<size_t>(track) + 1, nullptr);
    return tracks_[static_cast<size_t>(track)];
}

TrackEntry* AnimationState::GetCurrent(int track) const {
    if (track < 0 || static_cast<size_t>(track) >= tracks_.size()) return nullptr;
    return tracks_[static_cast<size_t>(track)];
}

// The mix is looked up for the pair of `previous` and `animation`, so the entry ahead must be
// known now. The unique_ptr keeps the entry's address fixed when entries_ grows.
TrackEntry* AnimationState::NewEntry(int track, const Animation& animation, bool loop, const TrackEntry* previous) {
    const float mix = data_->GetMix(previous ? &previous->animation() : nullptr, &animation);
    entries_.push_back(std::unique_ptr<TrackEntry>(new TrackEntry(animation, track, loop, mix)));
    return entries_.back().get();
}

TrackEntry* AnimationState::SetAnimation(int track, std::string_view name, bool loop) {
    const Animation* animation = FindAnimation(name);
    if (!animation) {
        Log::Error("[Skeleton] {}: no animation \"{}\"", data_->skeletonData().name, name);
        return nullptr;
    }
    return SetAnimation(track, *animation, loop);
}

TrackEntry* AnimationState::SetAnimation(int track, const Animation& animation, bool loop) {
    if (!CheckTrack(track)) return nullptr;
    TrackEntry* current = Slot(track);
    TrackEntry* entry = NewEntry(track, animation, loop, current);
    if (current) EndQueue(*current);
    SetCurrent(track, entry);
    Drain();
    return entry;
}

TrackEntry* AnimationState::AddAnimation(int track, std::string_view name, bool loop, float delay) {
    const Animation* animation = FindAnimation(name);
    if (!animation) {
        Log::Error("[Skeleton] {}: no animation \"{}\"", data_->skeletonData().name, name);
        return nullptr;
    }
    return AddAnimation(track, *animation, loop, delay);
}

TrackEntry* AnimationState::AddAnimation(int track, const Animation& animation, bool loop, float delay) {
    if (!CheckTrack(track)) return nullptr;
    TrackEntry* last = Slot(track);
    while (last && last->next_) last = last->next_;
    TrackEntry* entry = NewEntry(track, animation, loop, last);
    if (!last) {
        SetCurrent(track, entry);
        // With no previous entry to count from, the delay is a plain wait, cut to 0 when negative.
        // The Start notice is only queued so far, so its callbacks see this value.
        entry->delay_ = std::max(delay, 0.0f);
    } else {
        last->next_ = entry;
        entry->delay_ = delay;
        // A positive delay counts from the previous entry's start, others back from its end; see
        // StartThreshold.
        entry->delayFromEnd_ = delay <= 0;
    }
    Drain();
    return entry;
}

TrackEntry* AnimationState::SetEmptyAnimation(int track, float mixDuration) {
    if (!CheckTrack(track)) return nullptr;
    TrackEntry* current = Slot(track);
    TrackEntry* entry = NewEntry(track, empty_, false, current);
    entry->mixDuration = mixDuration;
    if (current) EndQueue(*current);
    SetCurrent(track, entry);
    Drain();
    return entry;
}

TrackEntry* AnimationState::AddEmptyAnimation(int track, float mixDuration, float delay) {
    // Set before queueing: a delay <= 0 counts back from the previous end by this mix.
    draining_ = true;
    TrackEntry* entry = AddAnimation(track, empty_, false, delay);
    draining_ = false;
    // Example at time scale 1: after a 2 s animation, mix 0.5 and delay 0 start the fade at 1.5,
    // so it finishes at 2.
    if (entry) entry->mixDuration = mixDuration;
    Drain();
    return entry;
}

void AnimationState::ClearTrack(int track) {
    TrackEntry* current = GetCurrent(track);
    if (!current) return;
    // Emptied before Drain, so a callback that sets an animation here finds no old entry to mix
    // from.
    tracks_[static_cast<size_t>(track)] = nullptr;
    EndQueue(*current);
    EndMixingChain(*current);
    End(*current);
    Drain();
}

void AnimationState::ClearTracks() {
    // trackCount() is read afresh on each pass, as a callback may add tracks.
    for (int i = 0; i < trackCount(); ++i) ClearTrack(i);
}

void AnimationState::SetCurrent(int track, TrackEntry* entry) {
    TrackEntry* current = Slot(track);
    tracks_[static_cast<size_t>(track)] = entry;
    if (current) {
        Interrupt(*current);
        // Only an entry that has been updated becomes the source of a fade. With A playing,
        // setting B and then C before the next Update fades C from A and ends B.
        if (current->updated_) {
            entry->mixingFrom_ = current;
        } else {
            // Never shown: fade from what it was fading from instead.
            entry->mixingFrom_ = current->mixingFrom_;
            current->mixingFrom_ = nullptr;
            End(*current);
        }
        entry->mixTime = 0;
    }
    Queue(NoticeKind::Start, *entry);
}

void AnimationState::Update(float delta) {
    // Freed before anything moves, so entries that ended in the last Update stayed readable
    // through its callbacks and the Apply after it.
    FreeEnded();
    delta *= timeScale;
    for (int i = 0; i < trackCount(); ++i) UpdateTrack(i, delta);
    Drain();
}

void AnimationState::UpdateTrack(int track, float delta) {
    TrackEntry* current = tracks_[static_cast<size_t>(track)];
    if (!current) return;
    float seconds = delta;
    if (current->delay_ > 0) {
        current->delay_ -= seconds;
        if (current->delay_ > 0) return;
        // The part of the frame beyond the delay is still played: delay 0.1 and delta 0.25 leave
        // 0.15.
        seconds = -current->delay_;
        current->delay_ = 0;
    }
    const float target = current->trackTime + seconds * current->timeScale;
    if (TrackEntry* next = current->next_) {
        const float threshold = StartThreshold(*current, *next);
        if (target >= threshold) {
            StartNext(track, *current, threshold, seconds, target);
            return;
        }
    } else if (target >= current->trackEnd) {
        Advance(*current, current->trackEnd);
        tracks_[static_cast<size_t>(track)] = nullptr;
        EndMixingChain(*current);
        End(*current);
        return;
    }
    Advance(*current, target);
    current->updated_ = true;
    UpdateMixing(*current, seconds);
}

// `current` reached the start time of the entry queued after it: play it up
// to that point, then hand the rest of the frame to the next entry.
void AnimationState::StartNext(int track, TrackEntry& current, float threshold, float seconds, float target) {
    TrackEntry& next = *current.next_;
    // The threshold may already lie behind when the next entry was queued late; the current one is
    // not wound back for it.
    const float reached = std::max(threshold, current.trackTime);
    // Converts track time back to seconds: at timeScale 2, trackTime 0.9 and 0.1 s, target is 1.1,
    // and a threshold of 1.0 leaves 0.05 s for `next`. A scale of 0 cannot be divided by, so it
    // counts as 1.
    const float rate = current.timeScale > 0 ? current.timeScale : 1.0f;
    const float leftover = std::clamp((target - reached) / rate, 0.0f, seconds);
    Advance(current, reached);
    current.updated_ = true;
    UpdateMixing(current, seconds - leftover);
    current.next_ = nullptr;
    SetCurrent(track, &next);
    // While queued, delay_ was a position on the previous entry. Left set on a playing entry it
    // would be a wait, and Apply would skip the entry.
    next.delay_ = 0;
    next.delayFromEnd_ = false;
    Advance(next, leftover * next.timeScale);
    next.updated_ = true;
    UpdateMixing(next, leftover);
}

void AnimationState::UpdateMixing(TrackEntry& to, float delta) {
    TrackEntry* from = to.mixingFrom_;
    if (!from) return;
    UpdateMixing(*from, delta);
    // A fading entry moves without Advance, so it fires no events and completes no loops.
    from->trackTime += delta * from->timeScale;
    // The fade itself ignores both entries' timeScale. A mixDuration of 0 ends the whole chain on
    // the first update.
    to.mixTime += delta;
    if (to.mixDuration <= 0 || to.mixTime >= to.mixDuration) EndMixingChain(to);
}

float AnimationState::StartThreshold(const TrackEntry& previous, const TrackEntry& next) const {
    if (!next.delayFromEnd_) return next.delay_;
    // One pass of the previous entry, looping or not: length 2, delay 0 and mix 0.25 give 1.75.
    const float length = previous.animationEnd - previous.animationStart;
    return length + next.delay_ - std::max(next.mixDuration, 0.0f);
}

void AnimationState::Advance(TrackEntry& entry, float trackTime) {
    QueueEvents(entry, trackTime);
    entry.trackTime = trackTime;
}

// Fires keys from cursor_, the place reached in the current loop, up to `to`. With length 1, no
// loop completed, cursor_ 0.8 and `to` 2.3, a looping entry fires 0.8 to 1, completes, fires a
// whole loop, completes, and fires 0 to 0.3. The lower bound is excluded so that no key fires
// twice, except at a loop's start, where cursorAtStart_ lets keys at 0 through.
void AnimationState::QueueEvents(TrackEntry& entry, float to) {
    if (entry.interrupted_ || entry.ended_) return;
    const Animation& animation = entry.animation();
    const float start = entry.animationStart;
    const float length = entry.animationEnd - start;
    const auto fire = [&](float from, bool inclusive, float until) {
        for (const EventKey& key : animation.events) {
            const float t = key.time - start;
            if ((inclusive ? t >= from : t > from) && t <= until) Queue(NoticeKind::Event, entry, &key);
        }
    };
    if (length <= 0) {
        // Nothing to play through: keys at the start fire and it completes once.
        if (entry.completedLoops_ == 0 && to >= 0) {
            fire(0, true, 0);
            entry.completedLoops_ = 1;
            Queue(NoticeKind::Complete, entry);
        }
        return;
    }
    float local = to - static_cast<float>(entry.completedLoops_) * length;
    while (entry.loop || entry.completedLoops_ == 0) {
        if (local < length) {
            // Moving backwards fires nothing and leaves cursor_ where it is.
            if (local > entry.cursor_ || (entry.cursorAtStart_ && local >= entry.cursor_)) {
                fire(entry.cursor_, entry.cursorAtStart_, local);
                entry.cursor_ = local;
                entry.cursorAtStart_ = false;
            }
            return;
        }
        fire(entry.cursor_, entry.cursorAtStart_, length);
        ++entry.completedLoops_;
        Queue(NoticeKind::Complete, entry);
        entry.cursor_ = 0;
        entry.cursorAtStart_ = true;
        local -= length;
    }
}

void AnimationState::Interrupt(TrackEntry& entry) {
    if (entry.interrupted_ || entry.ended_) return;
    entry.interrupted_ = true;
    Queue(NoticeKind::Interrupt, entry);
}

void AnimationState::End(TrackEntry& entry) {
    if (entry.ended_) return;
    entry.ended_ = true;
    // Counted but not freed: the notice queued below still holds the pointer.
    ++endedEntries_;
    Queue(NoticeKind::End, entry);
}

void AnimationState::EndQueue(TrackEntry& entry) {
    TrackEntry* next = entry.next_;
    entry.next_ = nullptr;
    while (next) {
        TrackEntry* after = next->next_;
        next->next_ = nullptr;
        End(*next);
        next = after;
    }
}

void AnimationState::EndMixingChain(TrackEntry& entry) {
    TrackEntry* from = entry.mixingFrom_;
    entry.mixingFrom_ = nullptr;
    while (from) {
        TrackEntry* older = from->mixingFrom_;
        from->mixingFrom_ = nullptr;
        End(*from);
        from = older;
    }
}

void AnimationState::Queue(NoticeKind kind, TrackEntry& entry, const EventKey* event) {
    notices_.push_back({kind, &entry, event});
}

void AnimationState::Drain() {
    // A call from inside a callback returns here; the loop already running picks up its notices.
    if (draining_) return;
    draining_ = true;
    // Callbacks may queue more; they are delivered in this same pass.
    for (size_t i = 0; i < notices_.size(); ++i) Deliver(notices_[i]);
    notices_.clear();
    draining_ = false;
}

// `notice` must not be read after the first callback: callbacks may queue more and make notices_
// reallocate. So the entry reference and the event are taken beforehand.
void AnimationState::Deliver(const Notice& notice) {
    TrackEntry& entry = *notice.entry;
    // Copies: a callback may replace itself.
    const auto call = [&entry](std::function<void(TrackEntry&)> a, std::function<void(TrackEntry&)> b) {
        if (a) a(entry);
        if (b) b(entry);
    };
    switch (notice.kind) {
    case NoticeKind::Start: call(entry.onStart, onStart); break;
    case NoticeKind::Event: {
        const Event event{data_->skeletonData().events[static_cast<size_t>(notice.event->event)], *notice.event};
        if (auto cb = entry.onEvent) cb(entry, event);
        if (auto cb = onEvent) cb(entry, event);
        break;
    }
    case NoticeKind::Complete:
        call(entry.onComplete, onComplete);
        entry.ResolveComplete();
        break;
    case NoticeKind::Interrupt:
        call(entry.onInterrupt, onInterrupt);
        entry.ResolveInterrupted();
        break;
    case NoticeKind::End:
        call(entry.onEnd, onEnd);
        // Entries dropped from a queue end without an Interrupt notice, so this is resolved here
        // too.
        entry.ResolveInterrupted();
        break;
    }
}

void AnimationState::FreeEnded() {
    // Most frames end nothing: no walk over every entry then.
    if (draining_ || endedEntries_ == 0) return;
    // With draining_ false the notice list is empty, so no notice points to an erased entry.
    std::erase_if(entries_, [](const std::unique_ptr<TrackEntry>& e) { return e->ended_; });
    endedEntries_ = 0;
}

void AnimationState::Apply(Skeleton& skeleton) {
    const SkeletonData& data = data_->skeletonData();
    Pose& pose = skeleton.pose();
    pose.SetToSetup(data);
    for (TrackEntry* entry : tracks_) {
        if (!entry || entry->delay_ > 0) continue;
        size_t depth = 1;
        for (const TrackEntry* e = entry->mixingFrom_; e; e = e->mixingFrom_) ++depth;
        // Evaluate indexes scratch_ without growing it and needs one pose per entry in the fade
        // chain.
        if (scratch_.size() < depth) scratch_.resize(depth);
        Evaluate(*entry, pose, 0);
        if (entry->alpha >= 1) pose = scratch_[0];
        else Pose::Blend(pose, scratch_[0], std::max(entry->alpha, 0.0f), pose);
    }
}

// Poses `entry` over `base` into scratch_[depth], cross-faded from what it
// is mixing from (evaluated one level deeper).
void AnimationState::Evaluate(const TrackEntry& entry, const Pose& base, size_t depth) {
    const SkeletonData& data = data_->skeletonData();
    if (entry.mixingFrom_) Evaluate(*entry.mixingFrom_, base, depth + 1);
    Pose& out = scratch_[depth];
    // Starting from the layer below lets a property that only one entry keys fade to or from that
    // layer: rotation 50 in the old entry and 10 in `base` give 40 at weight 0.25.
    out = base;
    entry.animation().Apply(data, entry.AnimationTime(), out);
    if (entry.mixingFrom_) Pose::Blend(scratch_[depth + 1], out, entry.MixWeight(), out);
}

} // namespace platform::skeleton
