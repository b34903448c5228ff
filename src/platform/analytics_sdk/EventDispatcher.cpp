/*
 * Moves records from a bounded queue into batches, and from there to the recorder once their
 * latency has passed. Tick drives both steps every frame, delivering before it sends, so even a
 * batch with no latency waits for a later tick. Being offline or held stops the sending, but
 * batches already under way still arrive.
 */
#include "platform/analytics_sdk/EventDispatcher.h"

#include "platform/analytics_sdk/AnalyticsRecorder.h"
#include "platform/core/Log.h"

#include <utility>

namespace platform::analytics_sdk {

EventDispatcher::EventDispatcher(FrameLoop& loop, std::string logTag, DispatchSettings settings, AnalyticsRecorder& recorder)
    : loop_(loop), logTag_(std::move(logTag)), settings_(settings), recorder_(recorder), lastSend_(loop.unscaledTime()) {
    tick_ = loop_.Add(FramePhase::Update, [this] { Tick(); });
}

void EventDispatcher::Enqueue(AnalyticsRecord record) {
    queue_.push_back(std::move(record));
    if (queue_.size() <= settings_.maxQueue) return;
    queue_.pop_front();
    // The count is tested before it goes up, so only the first drop is logged.
    if (dropped_++ == 0) Log::Warning("[{}] queue full ({} records); dropping the oldest", logTag_, settings_.maxQueue);
}

void EventDispatcher::EnqueueFirst(AnalyticsRecord record) {
    queue_.push_front(std::move(record));
    // Gives up the newest record, as dropping from the front would remove the one just added.
    if (queue_.size() > settings_.maxQueue) queue_.pop_back();
}

size_t EventDispatcher::inFlightCount() const {
    size_t n = 0;
    for (const auto& b : inFlight_) n += b.records.size();
    return n;
}

void EventDispatcher::Tick() {
    const double now = loop_.unscaledTime();
    Deliver(now);
    if (faults_.offline) {
        wasOffline_ = true;
        return;
    }
    if (held_ || queue_.empty()) return;
    // Back online: everything that waited goes out at once, in batches.
    const bool reconnected = std::exchange(wasOffline_, false);
    const bool due = now - lastSend_ + 1e-9 >= settings_.flushIntervalMs / 1000.0;
    if (!(reconnected || flushRequested_ || due || queue_.size() >= settings_.batchSize)) return;
    // A full queue alone sends one batch per tick. With 45 records and a batch size of 20, a due
    // interval sends 20, 20 and 5 at once.
    const bool all = reconnected || flushRequested_ || due;
    flushRequested_ = false;
    do SendBatch(now);
    while (all && !queue_.empty());
}

// Latency and failure are fixed here, so later fault changes leave this batch alone. The batch
// size must be at least 1, or the loop in Tick would never empty the queue.
void EventDispatcher::SendBatch(double now) {
    Batch b;
    b.deliverAt = now + (settings_.latencyMs + faults_.slowMs) / 1000.0;
    b.failure = faults_.failWithError;
    while (!queue_.empty() && b.records.size() < settings_.batchSize) {
        b.records.push_back(std::move(queue_.front()));
        queue_.pop_front();
    }
    lastSend_ = now;
    inFlight_.push_back(std::move(b));
}

void EventDispatcher::Deliver(double now) {
    for (size_t i = 0; i < inFlight_.size();) {
        // The scan goes on past a waiting batch, since a later one sent with a smaller slowMs can
        // be due first.
        if (inFlight_[i].deliverAt > now + 1e-9) {
            ++i;
            continue;
        }
        Batch b = std::move(inFlight_[i]);
        inFlight_.erase(inFlight_.begin() + i);
        if (b.failure) {
            Log::Error("[{}] batch of {} records lost: {}", logTag_, b.records.size(), *b.failure);
            continue;
        }
        for (const auto& r : b.records) recorder_.Deliver(r);
    }
}

} // namespace platform::analytics_sdk
