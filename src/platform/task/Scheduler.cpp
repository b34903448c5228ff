#include "platform/task/Scheduler.h"

#include "platform/core/Log.h"
#include "platform/task/CancellationState.h"
#include "platform/task/CompletedTasks.h"

#include <algorithm>
#include <utility>

namespace task {

namespace detail {

class WaitTask;

// Finished waits kept for the next ones, so waiting every frame allocates
// nothing once the pool holds as many as are pending at a time. Waits still
// held by a Task handle when the scheduler goes keep the pool until the last
// of them is freed.
struct WaitPool {
    static constexpr size_t kMaxSpare = 4096;
    std::vector<WaitTask*> spare;
    size_t users = 1; // the scheduler, plus every wait made and not freed
    bool closed = false;

    void Leave() {
        if (--users == 0) delete this;
    }
};

// One pending wait: the task handed to the waiting coroutine and the
// scheduler's entry for it in one object.
class WaitTask final : public TaskState<void>, public CancellationHook {
public:
    enum class Kind { NextTick, Frames, Time, Predicate };

    Kind kind = Kind::NextTick;
    DelayType clock = DelayType::Scaled;
    double targetTime = 0;
    int64_t targetFrame = 0;
    uint64_t sequence = 0;
    std::function<bool()> predicate;
    bool wanted = true;
    Scheduler* owner = nullptr;
    // The hook of the owned await that relies on this wait's (see EndsWithOwner).
    CancellationHook* fallback = nullptr;

    bool EndsWithOwner(const CancellationToken& lifetime, CancellationHook& hook) noexcept override {
        if (fallback || done() || !lifetime.IsWatchedBy(*this)) return false;
        fallback = &hook;
        return true;
    }
    void DropFallback(CancellationHook& hook) noexcept override {
        if (fallback == &hook) fallback = nullptr;
    }

    // Ending resumes the awaiter, whose await needs no watching after.
    void Succeed() {
        fallback = nullptr;
        Unlink();
        SetSucceeded();
        CompleteNow();
    }
    void Fail(std::exception_ptr error) {
        fallback = nullptr;
        Unlink();
        SetFailed(std::move(error));
        CompleteNow();
    }
    static void OnTokenCanceled(CancellationHook& hook, CancellationState& state) {
        auto& wait = static_cast<WaitTask&>(hook);
        if (wait.done()) return;
        wait.fallback = nullptr;
        wait.owner->NoteCanceled();
        wait.SetFailed(MakeCanceled(CancellationToken(state.shared_from_this())));
        wait.CompleteNow();
    }
    // The scheduler is going away and the waiting code's world with it.
    // An owned await relying on this wait watches its owner itself from now on.
    void Abandon() {
        CancellationState* state = watched();
        Unlink();
        if (fallback && state) state->Link(*std::exchange(fallback, nullptr));
        fallback = nullptr;
        owner = nullptr;
    }

    explicit WaitTask(WaitPool* from) : CancellationHook(&OnTokenCanceled), pool(from) { ++pool->users; }
    void Reuse() {
        ResetForReuse();
        predicate = nullptr;
        owner = nullptr;
        fallback = nullptr;
    }

    WaitPool* pool;

protected:
    void Destroy() noexcept override {
        WaitPool* from = pool;
        if (from->closed || from->spare.size() >= WaitPool::kMaxSpare) {
            delete this;
            from->Leave();
            return;
        }
        predicate = nullptr; // what it captured goes now, not at reuse
        Unlink();
        from->spare.push_back(this);
    }
};

} // namespace detail

namespace {

using detail::WaitTask;

struct Registry {
    std::vector<Scheduler*> live;
    std::vector<Scheduler*> owned;
    // The last answer of For, so waits in a loop do not search every time;
    // forgotten whenever a scheduler comes or goes.
    platform::FrameLoop* lastLoop = nullptr;
    Scheduler* lastScheduler = nullptr;

    void Forget() {
        lastLoop = nullptr;
        lastScheduler = nullptr;
    }
};

// Never destroyed: schedulers made on demand must not resume code during
// static destruction.
Registry& TheRegistry() {
    static auto* registry = new Registry;
    return *registry;
}

// Min-heap order: earliest target first, then the order the waits started.
struct LaterFrame {
    bool operator()(const WaitTask* a, const WaitTask* b) const {
        return a->targetFrame != b->targetFrame ? a->targetFrame > b->targetFrame : a->sequence > b->sequence;
    }
};
struct LaterTime {
    bool operator()(const WaitTask* a, const WaitTask* b) const {
        return a->targetTime != b->targetTime ? a->targetTime > b->targetTime : a->sequence > b->sequence;
    }
};

template <typename Later>
WaitTask* PopHeap(std::vector<WaitTask*>& heap) {
    std::pop_heap(heap.begin(), heap.end(), Later{});
    auto* wait = heap.back();
    heap.pop_back();
    return wait;
}

} // namespace

Scheduler::Scheduler(platform::FrameLoop& loop) : loop_(&loop), pool_(new detail::WaitPool) {
    tick_ = loop.Add(platform::FramePhase::Early, [this] { Tick(); }, kTickOrder);
    TheRegistry().live.push_back(this);
    TheRegistry().Forget();
}

Scheduler::~Scheduler() {
    if (ticking_) platform::Log::Error("[Task] A task scheduler was destroyed by a task it was resuming");
    // Code resumed by the cancellations below may wait again; it still finds
    // this scheduler, and those waits end canceled at once.
    ending_ = true;
    EndAll(!abandoned_);
    auto& live = TheRegistry().live;
    live.erase(std::remove(live.begin(), live.end(), this), live.end());
    TheRegistry().Forget();
    tick_.Reset();
    pool_->closed = true;
    for (auto* spare : pool_->spare) {
        delete spare;
        pool_->Leave();
    }
    pool_->spare.clear();
    pool_->Leave();
}

WaitTask* Scheduler::Acquire() {
    auto& spare = pool_->spare;
    if (spare.empty()) return new WaitTask(pool_);
    auto* wait = spare.back();
    spare.pop_back();
    wait->Reuse();
    return wait;
}

void Scheduler::EndPendingWaits() {
    if (ending_) return;
    ending_ = true;
    EndAll(true);
}

Scheduler* Scheduler::For(platform::FrameLoop* loop) {
    if (!loop) loop = platform::FrameLoop::Current();
    if (!loop) return nullptr;
    auto& registry = TheRegistry();
    if (loop == registry.lastLoop && registry.lastScheduler->tick_.active()) return registry.lastScheduler;
    // A loop that is gone leaves its made-on-demand scheduler behind; another
    // loop may even have its address now.
    for (auto it = registry.owned.begin(); it != registry.owned.end();) {
        if ((*it)->tick_.active()) {
            ++it;
            continue;
        }
        Scheduler* stale = *it;
        it = registry.owned.erase(it);
        if (stale->pendingCount() > 0)
            platform::Log::Warning("[Task] {} waits were left pending when their frame loop ended", stale->pendingCount());
        stale->abandoned_ = true;
        delete stale;
    }
    for (auto it = registry.live.rbegin(); it != registry.live.rend(); ++it) {
        if ((*it)->loop_ != loop || !(*it)->tick_.active()) continue;
        registry.lastLoop = loop;
        registry.lastScheduler = *it;
        return *it;
    }
    auto* made = new Scheduler(*loop);
    registry.owned.push_back(made);
    registry.lastLoop = loop;
    registry.lastScheduler = made;
    return made;
}

Task<void> Scheduler::NextTick(const CancellationToken& token) {
    auto* wait = Acquire();
    wait->kind = WaitTask::Kind::NextTick;
    return Start(wait, token);
}

Task<void> Scheduler::AfterFrames(int frames, const CancellationToken& token) {
    auto* wait = Acquire();
    wait->kind = WaitTask::Kind::Frames;
    wait->targetFrame = loop_->frameCount() + std::max(frames, 1);
    return Start(wait, token);
}

Task<void> Scheduler::AfterTime(double seconds, DelayType type, const CancellationToken& token) {
    auto* wait = Acquire();
    wait->kind = WaitTask::Kind::Time;
    wait->clock = type;
    wait->targetTime = Now(type) + std::max(seconds, 0.0);
    return Start(wait, token);
}

Task<void> Scheduler::WhenPredicate(std::function<bool()> predicate, bool wanted, const CancellationToken& token) {
    if (token.IsCancellationRequested()) return FromCanceled(token);
    if (!predicate) {
        platform::Log::Error("[Task] Waited on an empty predicate");
        return FromException(std::make_exception_ptr(std::invalid_argument("empty wait predicate")));
    }
    try {
        if (predicate() == wanted) return CompletedTask();
    } catch (...) {
        return FromException(std::current_exception());
    }
    auto* wait = Acquire();
    wait->kind = WaitTask::Kind::Predicate;
    wait->predicate = std::move(predicate);
    wait->wanted = wanted;
    return Start(wait, token);
}

Task<void> Scheduler::Start(WaitTask* wait, const CancellationToken& token) {
    if (token.IsCancellationRequested() || ending_) {
        Task<void> owned(wait); // hands the unused wait back to the pool
        return FromCanceled(token);
    }
    wait->owner = this;
    wait->sequence = nextSequence_++;
    Task<void> task(wait);
    wait->AddRef(); // the scheduler's own, dropped when the wait leaves its list
    ++live_;
    Insert(wait);
    token.Watch(*wait);
    return task;
}

void Scheduler::Insert(WaitTask* wait) {
    // The list of next ticks is set aside while it runs, so one started now
    // waits for the next frame without staging.
    if (wait->kind == WaitTask::Kind::NextTick) {
        nextTicks_.push_back(wait);
        return;
    }
    if (ticking_) {
        staged_.push_back(wait);
        return;
    }
    switch (wait->kind) {
    case WaitTask::Kind::NextTick: nextTicks_.push_back(wait); break;
    case WaitTask::Kind::Frames:
        frames_.push_back(wait);
        std::push_heap(frames_.begin(), frames_.end(), LaterFrame{});
        break;
    case WaitTask::Kind::Time: {
        auto& heap = timers_[static_cast<int>(wait->clock)];
        heap.push_back(wait);
        std::push_heap(heap.begin(), heap.end(), LaterTime{});
        break;
    }
    case WaitTask::Kind::Predicate: predicates_.push_back(wait); break;
    }
}

void Scheduler::NoteCanceled() {
    --live_;
    ++dead_;
}

double Scheduler::Now(DelayType type) const {
    switch (type) {
    case DelayType::Unscaled: return loop_->unscaledTime();
    case DelayType::Realtime: return loop_->realtimeSinceStartup();
    case DelayType::Scaled: break;
    }
    return loop_->time();
}

void Scheduler::Tick() {
    ticking_ = true;
    RunNextTicks();
    RunFrames();
    for (int type = 0; type < 3; ++type) RunTimers(timers_[type], Now(static_cast<DelayType>(type)));
    RunPredicates();
    ticking_ = false;
    MergeStaged();
    CompactIfSparse();
}

void Scheduler::Finish(detail::WaitTask* wait) {
    // A wait cancelled earlier is only counted out; a live one resumes its awaiter.
    if (wait->done()) {
        --dead_;
    } else {
        --live_;
        wait->Succeed();
    }
    wait->Release();
}

void Scheduler::RunNextTicks() {
    scratch_.swap(nextTicks_);
    for (auto* wait : scratch_) Finish(wait);
    scratch_.clear();
}

void Scheduler::RunFrames() {
    const int64_t frame = loop_->frameCount();
    while (!frames_.empty() && frames_.front()->targetFrame <= frame) {
        auto* wait = PopHeap<LaterFrame>(frames_);
        Finish(wait);
    }
}

void Scheduler::RunTimers(Heap& heap, double now) {
    while (!heap.empty() && heap.front()->targetTime <= now + kTimeEpsilon) {
        auto* wait = PopHeap<LaterTime>(heap);
        Finish(wait);
    }
}

void Scheduler::RunPredicates() {
    auto& kept = scratch_;
    kept.clear();
    // Nothing else touches the list while the scheduler runs: new waits are staged.
    for (size_t i = 0; i < predicates_.size(); ++i) {
        auto* wait = predicates_[i];
        if (wait->done()) {
            --dead_;
            wait->Release();
            continue;
        }
        bool met = false;
        try {
            met = wait->predicate() == wait->wanted;
        } catch (...) {
            --live_;
            wait->Fail(std::current_exception());
            wait->Release();
            continue;
        }
        if (!met) {
            kept.push_back(wait);
            continue;
        }
        --live_;
        wait->Succeed();
        wait->Release();
    }
    predicates_.swap(kept);
    kept.clear();
}

void Scheduler::MergeStaged() {
    scratch_.swap(staged_);
    for (auto* wait : scratch_) {
        if (!wait->done()) {
            Insert(wait);
            continue;
        }
        --dead_;
        wait->Release();
    }
    scratch_.clear();
}

void Scheduler::CompactIfSparse() {
    // Canceled waits stay in their lists until reached; sweep them once they
    // outnumber the live ones, so long canceled delays do not pile up.
    if (dead_ < 32 || dead_ < live_) return;
    auto sweep = [this](std::vector<WaitTask*>& list) {
        auto keep = std::partition(list.begin(), list.end(), [](const WaitTask* w) { return !w->done(); });
        for (auto it = keep; it != list.end(); ++it) {
            --dead_;
            (*it)->Release();
        }
        list.erase(keep, list.end());
    };
    sweep(nextTicks_);
    sweep(frames_);
    std::make_heap(frames_.begin(), frames_.end(), LaterFrame{});
    for (auto& heap : timers_) {
        sweep(heap);
        std::make_heap(heap.begin(), heap.end(), LaterTime{});
    }
    sweep(predicates_);
}

void Scheduler::EndAll(bool resume) {
    std::vector<WaitTask*> all;
    auto take = [&all](std::vector<WaitTask*>& list) {
        all.insert(all.end(), list.begin(), list.end());
        list.clear();
    };
    take(nextTicks_);
    take(frames_);
    for (auto& heap : timers_) take(heap);
    take(predicates_);
    take(staged_);
    // Start order, so the waits end in the order they were made.
    std::sort(all.begin(), all.end(), [](const WaitTask* a, const WaitTask* b) { return a->sequence < b->sequence; });
    for (auto* wait : all) {
        if (!wait->done()) {
            if (resume) {
                wait->owner = nullptr;
                wait->Fail(detail::MakeCanceled(CancellationToken::None()));
            } else {
                wait->Abandon();
            }
        }
        wait->Release();
    }
    live_ = 0;
    dead_ = 0;
}

} // namespace task
