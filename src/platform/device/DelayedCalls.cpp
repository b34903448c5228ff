/*
 * Queues calls with a due time and runs them from the frame loop's Update phase. Each Tick first
 * moves the due entries out of the queue, then runs them by due time, so a call may itself use
 * After or Clear.
 */
#include "platform/device/DelayedCalls.h"

#include <algorithm>

namespace platform::device {

DelayedCalls::DelayedCalls(FrameLoop& loop) : loop_(loop), alive_(std::make_shared<bool>(true)) {
    tick_ = loop_.Add(FramePhase::Update, [this] { Tick(); });
}

DelayedCalls::~DelayedCalls() { *alive_ = false; }

double DelayedCalls::now() const { return loop_.realtimeSinceStartup(); }

void DelayedCalls::After(double seconds, std::function<void()> call) {
    if (!call) return;
    Entry entry;
    entry.due = now() + std::max(0.0, seconds);
    entry.sequence = nextSequence_++;
    // Tick wants a later frame than this one, so a call with delay 0 queued in frame 10 runs in
    // frame 11 at the earliest.
    entry.queuedInFrame = loop_.frameCount();
    entry.call = std::move(call);
    entries_.push_back(std::move(entry));
}

void DelayedCalls::Clear() {
    entries_.clear();
    ++generation_;
}

void DelayedCalls::Tick() {
    const double t = now();
    const int64_t frame = loop_.frameCount();
    auto isDue = [&](const Entry& e) { return e.due <= t && e.queuedInFrame < frame; };
    auto firstDue = std::stable_partition(entries_.begin(), entries_.end(), [&](const Entry& e) { return !isDue(e); });
    if (firstDue == entries_.end()) return;
    std::vector<Entry> due(std::make_move_iterator(firstDue), std::make_move_iterator(entries_.end()));
    entries_.erase(firstDue, entries_.end());
    std::sort(due.begin(), due.end(), [](const Entry& a, const Entry& b) {
        // Calls due at the same moment run in the order they were queued.
        return a.due != b.due ? a.due < b.due : a.sequence < b.sequence;
    });
    auto alive = alive_;
    const uint64_t generation = generation_;
    for (auto& e : due) {
        e.call();
        // The flag must be tested first: if the call destroyed this object, generation_ can no
        // longer be read.
        if (!*alive || generation != generation_) return;
    }
}

} // namespace platform::device
