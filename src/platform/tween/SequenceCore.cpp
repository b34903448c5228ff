/*
 * Keeps tweens and callbacks as entries on one timeline and plays them by moving a single position
 * over it. The building calls add entries and extend the duration until the sequence starts;
 * Startup then sorts them once. Render turns loop and position into a timeline position, plays out
 * any loops skipped since the last frame, and lets MoveTo go forwards or backwards through the
 * entries.
 */
#include "platform/tween/SequenceCore.h"

#include "platform/core/Log.h"

#include <algorithm>

namespace platform::tween::detail {

SequenceCore::SequenceCore() {
    // A sequence's own time runs evenly; its children bring their own eases.
    ease = Ease::Linear;
}

bool SequenceCore::Editable(const char* what) const {
    if (!active) {
        Log::Error("[Tween] {} on a sequence that was killed", what);
        return false;
    }
    if (started) {
        Log::Error("[Tween] {} on a sequence that already started; build sequences before they play", what);
        return false;
    }
    return true;
}

bool SequenceCore::Insert(double at, const std::shared_ptr<TweenCore>& child) {
    if (!Editable("Adding a tween")) return false;
    if (!child) {
        Log::Error("[Tween] An empty tween cannot go into a sequence");
        return false;
    }
    if (child.get() == this) {
        Log::Error("[Tween] A sequence cannot contain itself");
        return false;
    }
    // A child has one parent and must not have played yet, since from here on this timeline sets
    // its position.
    if (!child->active || child->started || child->parent) {
        Log::Error("[Tween] Only a new tween that is not in another sequence can go into a sequence");
        return false;
    }
    if (child->loops < 0) Log::Warning("[Tween] An endless tween inside a sequence plays one loop");
    at = std::max(0.0, at);
    child->parent = this;
    entries_.push_back({at, child, {}});
    // Only the part that sticks out lengthens the timeline: at a duration of 2, a tween of 1
    // second inserted at 1.5 makes it 2.5.
    duration = std::max(duration, at + child->FullDuration());
    lastStart_ = at;
    return true;
}

bool SequenceCore::InsertCallback(double at, Callback callback) {
    if (!Editable("Adding a callback")) return false;
    if (!callback) return false;
    at = std::max(0.0, at);
    entries_.push_back({at, nullptr, std::move(callback)});
    duration = std::max(duration, at);
    lastStart_ = at;
    return true;
}

bool SequenceCore::AppendInterval(double seconds) {
    if (!Editable("Appending an interval")) return false;
    // A Join after the interval starts together with the gap, an Append after it: at a duration of
    // 2, an interval of 1 puts them at 2 and 3.
    lastStart_ = duration;
    duration += std::max(0.0, seconds);
    return true;
}

bool SequenceCore::PrependInterval(double seconds) {
    if (!Editable("Prepending an interval")) return false;
    seconds = std::max(0.0, seconds);
    for (Entry& entry : entries_) entry.start += seconds;
    duration += seconds;
    // Shifted along with the entries, so a following Join still lines up with the entry added
    // last.
    lastStart_ += seconds;
    return true;
}

void SequenceCore::Startup() {
    // Stable, so entries with the same start keep the order they were added in and the later one
    // is applied last. Both Move loops depend on this order.
    std::stable_sort(entries_.begin(), entries_.end(),
                     [](const Entry& a, const Entry& b) { return a.start < b.start; });
}

double SequenceCore::TimelinePosition(int loopIndex, double position) const {
    // The usual linear timeline stays in double, so callbacks and children
    // start on the very frame their time is reached.
    if (ease == Ease::Linear && !customEase) {
        // Odd yoyo loops run from the end: with a duration of 3, position 1 of loop 1 is 2 on the
        // timeline.
        const bool backwards = loopType == LoopType::Yoyo && loopIndex % 2 == 1;
        return backwards ? duration - position : position;
    }
    return duration * Progress(loopIndex, position);
}

void SequenceCore::Render(int loopIndex, double position) {
    const double target = TimelinePosition(loopIndex, position);
    // A long frame can skip loops, and each is played to its end so that its callbacks fire. From
    // loop 0 to loop 2 of a yoyo of 3 seconds, the position goes to 3, back to 0, then to the
    // target.
    while (currentLoop_ < loopIndex) {
        const bool forward = !(loopType == LoopType::Yoyo && currentLoop_ % 2 == 1);
        MoveTo(forward ? duration : 0);
        // A callback fired on the way may have killed the sequence.
        if (!active) return;
        ++currentLoop_;
        if (loopType != LoopType::Yoyo) {
            // Restarting: children go back to their start values, newest first.
            MoveTo(0);
            // Before the start rather than at 0, so that callbacks placed at 0 fire again in the
            // new loop.
            lastPosition_ = -1;
        }
    }
    MoveTo(target);
}

void SequenceCore::RenderStart() {
    if (lastPosition_ > 0) MoveTo(0);
    lastPosition_ = -1;
    currentLoop_ = 0;
}

void SequenceCore::MoveTo(double to) {
    const double from = lastPosition_;
    // Stored before anything moves, so a callback that comes back into the sequence finds the new
    // position.
    lastPosition_ = to;
    if (to >= from) MoveForward(from, to);
    else MoveBackward(from, to);
}

void SequenceCore::MoveForward(double from, double to) {
    // Indices, not iterators: a callback may kill the sequence, which leaves
    // the entries in place until the manager releases them.
    for (size_t i = 0; i < entries_.size() && active; ++i) {
        Entry& entry = entries_[i];
        if (!entry.tween) {
            // The range leaves out `from` and takes in `to`, so a callback at 2 fires on the step
            // from 1.9 to 2 and not on the next one. It runs from a copy because
            // DropOwnedCallbacks may clear the entry meanwhile.
            if (from + kTimeEpsilon < entry.start && entry.start <= to + kTimeEpsilon) Fire(Callback(entry.callback));
            continue;
        }
        if (entry.start > to + kTimeEpsilon) continue;
        TweenCore& child = *entry.tween;
        const double full = child.FullDuration();
        // A child that ended before this step is left alone, or it would overwrite a later tween
        // of the same property.
        if (entry.start + full <= from && child.complete) continue;
        child.GotoLocal(std::min(to - entry.start, full));
    }
}

void SequenceCore::MoveBackward(double from, double to) {
    for (size_t i = entries_.size(); i-- > 0 && active;) {
        Entry& entry = entries_[i];
        // Callbacks do not fire backwards, and a child that was never reached has nothing to undo.
        if (!entry.tween || entry.start > from) continue;
        TweenCore& child = *entry.tween;
        if (entry.start + child.FullDuration() < to) continue;
        // Held at 0, which puts a child that starts after `to` back to its beginning.
        child.GotoLocal(std::max(0.0, to - entry.start));
    }
}

void SequenceCore::KillChildren() {
    for (Entry& entry : entries_)
        if (entry.tween) entry.tween->KillNow();
}

void SequenceCore::DropOwnedCallbacks() {
    TweenCore::DropOwnedCallbacks();
    for (Entry& entry : entries_) {
        entry.callback = nullptr;
        if (entry.tween) entry.tween->DropOwnedCallbacks();
    }
}

void SequenceCore::ReleaseResources() {
    TweenCore::ReleaseResources();
    // Handles elsewhere may keep a child alive, so each lets go of its resources before the
    // entries are dropped.
    for (Entry& entry : entries_)
        if (entry.tween) entry.tween->ReleaseResources();
    entries_.clear();
}

} // namespace platform::tween::detail
