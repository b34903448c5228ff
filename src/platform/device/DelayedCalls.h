#pragma once
#include "platform/core/FrameLoop.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace platform::device {

// The latency of the local stand-ins: a real SDK answers a frame or more
// later, never inside the call, and the game's code must cope with that. Calls
// run in the Update phase of the first frame whose real time (unscaled, so a
// paused game still hears from its store) has reached the due time, and never
// in the frame they were queued, even with no delay.
class DelayedCalls {
public:
    explicit DelayedCalls(FrameLoop& loop);
    ~DelayedCalls();
    DelayedCalls(const DelayedCalls&) = delete;
    DelayedCalls& operator=(const DelayedCalls&) = delete;

    void After(double seconds, std::function<void()> call);
    // Drops every queued call without running it, also those due this frame.
    void Clear();
    size_t pending() const { return entries_.size(); }
    double now() const;
    FrameLoop& loop() const { return loop_; }

private:
    struct Entry {
        double due = 0;
        uint64_t sequence = 0;
        int64_t queuedInFrame = 0;
        std::function<void()> call;
    };
    void Tick();

    FrameLoop& loop_;
    FrameLoop::Handle tick_;
    std::vector<Entry> entries_;
    uint64_t nextSequence_ = 0;
    // Bumped by Clear, so calls already due in this frame are dropped too.
    uint64_t generation_ = 0;
    // Lets a running call destroy the owner without the loop touching freed memory.
    std::shared_ptr<bool> alive_;
};

} // namespace platform::device
