#pragma once
#include "platform/core/FrameStages.h"
#include "platform/task/CancellationToken.h"
#include "platform/task/Task.h"
#include "platform/task/TaskStatus.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

namespace task {

namespace detail {
class WaitTask;
struct WaitPool;
}

// Resumes the tasks waiting on one frame loop, once per frame in the Early
// phase: first those waiting for the next frame, then frame counts, then
// timers (scaled, unscaled, real time), then predicates. Waits started
// while it runs are first checked on the next frame, so every wait lasts at
// least one frame and a task that waits in a loop cannot spin a frame.
//
// Make one next to the loop (after it, so it goes first) for a clean end:
// destroying it ends every pending wait as canceled. Code that asks for the
// scheduler of a loop that has none gets one made on first use; such a
// scheduler lives until its loop is gone, and its leftover waits then simply
// never resume.
class Scheduler {
public:
    static constexpr int kTickOrder = platform::stage::kTaskResume.order;
    // Timed waits end when their clock is within this of the target, so sums
    // of float frame steps end on the frame they add up to.
    static constexpr double kTimeEpsilon = 1e-6;

    explicit Scheduler(platform::FrameLoop& loop);
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // The scheduler of `loop` (of FrameLoop::Current() when null); null only
    // when there is no loop at all.
    static Scheduler* For(platform::FrameLoop* loop = nullptr);

    platform::FrameLoop& loop() const { return *loop_; }
    // Waits not yet resumed or canceled.
    size_t pendingCount() const { return live_; }

    Task<void> NextTick(const CancellationToken& token);
    Task<void> AfterFrames(int frames, const CancellationToken& token);
    Task<void> AfterTime(double seconds, DelayType type, const CancellationToken& token);
    // Ends on the first frame `predicate` returns `wanted`; checked at once first.
    Task<void> WhenPredicate(std::function<bool()> predicate, bool wanted, const CancellationToken& token);

    // Engine-internal: a wait ended by its token.
    void NoteCanceled();
    // Ends every pending wait canceled, and every later one at once. The app
    // calls it at quit while the objects the waiting code uses are still alive,
    // rather than leaving it to the destructor, which runs after they are gone.
    void EndPendingWaits();

private:
    friend class detail::WaitTask;
    using Heap = std::vector<detail::WaitTask*>;

    detail::WaitTask* Acquire();
    Task<void> Start(detail::WaitTask* wait, const CancellationToken& token);
    void Insert(detail::WaitTask* wait);
    void Tick();
    void Finish(detail::WaitTask* wait);
    void RunNextTicks();
    void RunFrames();
    void RunTimers(Heap& heap, double now);
    void RunPredicates();
    void MergeStaged();
    void CompactIfSparse();
    double Now(DelayType type) const;
    // Ends (canceled) or drops every wait; used when the scheduler goes away.
    void EndAll(bool resume);

    platform::FrameLoop* loop_;
    platform::FrameLoop::Handle tick_;
    bool ticking_ = false;
    bool abandoned_ = false;
    bool ending_ = false;
    uint64_t nextSequence_ = 0;
    size_t live_ = 0;
    size_t dead_ = 0;
    std::vector<detail::WaitTask*> nextTicks_;
    Heap frames_;
    Heap timers_[3];
    std::vector<detail::WaitTask*> predicates_;
    std::vector<detail::WaitTask*> staged_;
    // Swapped with the lists above while they are walked, so a steady number
    // of waits reuses the same storage every frame.
    std::vector<detail::WaitTask*> scratch_;
    detail::WaitPool* pool_;
};

} // namespace task
