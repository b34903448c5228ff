#pragma once
#include "platform/analytics_sdk/AnalyticsRecord.h"
#include "platform/analytics_sdk/DispatchSettings.h"
#include "platform/analytics_sdk/FaultSwitch.h"
#include "platform/core/FrameLoop.h"

#include <deque>
#include <string>
#include <vector>

namespace platform::analytics_sdk {

class AnalyticsRecorder;

// The transport half of a local SDK: queues records, sends them in
// batches on the frame loop and delivers each batch to the recorder after
// the backend's latency, as a real SDK's network layer would.
class EventDispatcher {
public:
    EventDispatcher(FrameLoop& loop, std::string logTag, DispatchSettings settings, AnalyticsRecorder& recorder);
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;

    void Enqueue(AnalyticsRecord record);
    // Ahead of everything queued: a session start that opens what queued before it.
    void EnqueueFirst(AnalyticsRecord record);
    // A held dispatcher queues but sends nothing (an SDK not started yet).
    void SetHeld(bool held) { held_ = held; }
    // Sends everything queued at the next frame, regardless of the interval.
    void RequestFlush() { flushRequested_ = true; }

    size_t queuedCount() const { return queue_.size(); }
    size_t inFlightCount() const;
    FaultSwitch& faults() { return faults_; }

private:
    struct Batch {
        double deliverAt;
        std::vector<AnalyticsRecord> records;
        std::optional<std::string> failure;
    };
    void Tick();
    void SendBatch(double now);
    void Deliver(double now);

    FrameLoop& loop_;
    std::string logTag_;
    DispatchSettings settings_;
    AnalyticsRecorder& recorder_;
    FaultSwitch faults_;
    std::deque<AnalyticsRecord> queue_;
    std::vector<Batch> inFlight_;
    double lastSend_ = 0;
    bool held_ = false;
    bool flushRequested_ = false;
    bool wasOffline_ = false;
    size_t dropped_ = 0;
    FrameLoop::Handle tick_;
};

} // namespace platform::analytics_sdk
