#include "platform/core/FrameLoop.h"

#include "platform/core/Clock.h"
#include "platform/core/Log.h"

#include <algorithm>

namespace platform {

struct FrameLoop::Handle::Entry {
    std::function<void()> callback;
    std::function<void(bool)> eventHandler;
    int eventKind = -1;
    int order = 0;
    uint64_t sequence = 0;
    int64_t firstFrame = 0;
    bool alive = true;
    // Calls of `callback` under way (a frame run from inside one nests them).
    int running = 0;
};

namespace {
FrameLoop* g_current = nullptr;
}

FrameLoop::Handle::Handle(Handle&& other) noexcept : entry_(std::move(other.entry_)) {}

FrameLoop::Handle& FrameLoop::Handle::operator=(Handle&& other) noexcept {
    if (this != &other) {
        Reset();
        entry_ = std::move(other.entry_);
    }
    return *this;
}

FrameLoop::Handle::~Handle() { Reset(); }

void FrameLoop::Handle::Reset() {
    if (entry_) {
        entry_->alive = false;
        // Dropping the callback frees what it captured now, not at the next
        // compaction; one removed from inside its own call goes once it returns.
        if (entry_->running == 0) entry_->callback = nullptr;
        entry_->eventHandler = nullptr;
        entry_.reset();
    }
}

bool FrameLoop::Handle::active() const { return entry_ && entry_->alive; }

FrameLoop::FrameLoop(const IMonotonicClock* monotonic) : monotonic_(monotonic) {
    if (monotonic_) startMonotonicNs_ = monotonic_->SinceBoot().count();
    if (g_current == nullptr) g_current = this;
}

FrameLoop::~FrameLoop() {
    if (g_current == this) g_current = nullptr;
    for (auto& list : phases_)
        for (auto& e : list) e->alive = false;
    for (auto& e : events_) e->alive = false;
}

FrameLoop* FrameLoop::Current() { return g_current; }
void FrameLoop::SetCurrent(FrameLoop* loop) { g_current = loop; }

double FrameLoop::realtimeSinceStartup() const {
    if (!monotonic_) return unscaledTime_;
    return static_cast<double>(monotonic_->SinceBoot().count() - startMonotonicNs_) * 1e-9;
}

std::vector<std::shared_ptr<FrameLoop::Handle::Entry>>& FrameLoop::ListFor(FramePhase phase) {
    return phases_[static_cast<int>(phase)];
}

FrameLoop::Handle FrameLoop::Add(FramePhase phase, std::function<void()> callback, int order) {
    auto entry = std::make_shared<Handle::Entry>();
    entry->callback = std::move(callback);
    entry->order = order;
    entry->sequence = nextSequence_++;
    entry->firstFrame = frameCount_ + 1;
    auto& list = ListFor(phase);
    // Keep the list sorted by (order, sequence) so a phase is one linear pass.
    auto pos = std::upper_bound(list.begin(), list.end(), entry, [](const auto& a, const auto& b) {
        return a->order != b->order ? a->order < b->order : a->sequence < b->sequence;
    });
    list.insert(pos, entry);
    return Handle(entry);
}

FrameLoop::Handle FrameLoop::AddEvent(EventKind kind, std::function<void(bool)> handler) {
    auto entry = std::make_shared<Handle::Entry>();
    entry->eventHandler = std::move(handler);
    entry->eventKind = static_cast<int>(kind);
    entry->sequence = nextSequence_++;
    events_.push_back(entry);
    return Handle(entry);
}

FrameLoop::Handle FrameLoop::OnFocus(std::function<void(bool)> handler) { return AddEvent(EventKind::Focus, std::move(handler)); }
FrameLoop::Handle FrameLoop::OnPause(std::function<void(bool)> handler) { return AddEvent(EventKind::Pause, std::move(handler)); }
FrameLoop::Handle FrameLoop::OnQuit(std::function<void()> handler) {
    return AddEvent(EventKind::Quit, [h = std::move(handler)](bool) { h(); });
}

void FrameLoop::RaiseEvent(EventKind kind, bool value) {
    // Index loop: handlers may add handlers; those hear the next event.
    const size_t count = events_.size();
    for (size_t i = 0; i < count; ++i) {
        auto entry = events_[i];
        if (entry->alive && entry->eventKind == static_cast<int>(kind) && entry->eventHandler) {
            auto handler = entry->eventHandler;
            Guarded([&] { handler(value); });
        }
    }
    Compact(events_);
}

void FrameLoop::SetFocus(bool hasFocus) {
    if (hasFocus_ == hasFocus) return;
    hasFocus_ = hasFocus;
    RaiseEvent(EventKind::Focus, hasFocus);
}

void FrameLoop::SetPaused(bool paused) {
    if (paused_ == paused) return;
    paused_ = paused;
    RaiseEvent(EventKind::Pause, paused);
}

void FrameLoop::RequestQuit() {
    if (quitRequested_) return;
    quitRequested_ = true;
    RaiseEvent(EventKind::Quit, true);
}

void FrameLoop::Compact(std::vector<std::shared_ptr<Handle::Entry>>& list) {
    list.erase(std::remove_if(list.begin(), list.end(), [](const auto& e) { return !e->alive; }), list.end());
}

void FrameLoop::RunPhase(FramePhase phase) {
    auto& list = ListFor(phase);
    // Snapshot: callbacks may add or remove entries (and so reallocate the list).
    // The buffer is reused, so a frame allocates nothing once it has grown; a
    // frame run from inside a callback (tests do) takes a buffer of its own.
    std::vector<std::shared_ptr<Handle::Entry>> nested;
    std::vector<std::shared_ptr<Handle::Entry>>& snapshot = runningPhase_ ? nested : snapshot_;
    const bool outer = !runningPhase_;
    runningPhase_ = true;
    snapshot.assign(list.begin(), list.end());
    // Each callable runs in place rather than from a copy: a copy of one that
    // captures more than a pointer or two is an allocation, every frame.
    struct Running {
        Handle::Entry& entry;
        explicit Running(Handle::Entry& e) : entry(e) { ++entry.running; }
        ~Running() {
            if (--entry.running == 0 && !entry.alive) entry.callback = nullptr;
        }
    };
    for (const auto& entry : snapshot) {
        if (!entry->alive || entry->firstFrame > frameCount_ || !entry->callback) continue;
        const Running running(*entry);
        Guarded(entry->callback);
    }
    snapshot.clear();
    if (outer) runningPhase_ = false;
    Compact(ListFor(phase));
}

void FrameLoop::SetExceptionHandler(std::function<void(std::exception_ptr)> handler) {
    exceptionHandler_ = std::move(handler);
}

void FrameLoop::Guarded(const std::function<void()>& call) {
    try {
        call();
    } catch (...) {
        if (exceptionHandler_) {
            exceptionHandler_(std::current_exception());
            return;
        }
        try {
            throw;
        } catch (const std::exception& e) {
            Log::Error("[FrameLoop] frame {}: a callback failed: {}", frameCount_, e.what());
        } catch (...) {
            Log::Error("[FrameLoop] frame {}: a callback failed with a non-standard exception", frameCount_);
        }
    }
}

void FrameLoop::RunFrame(double unscaledDelta) {
    unscaledDelta = std::clamp(unscaledDelta, 0.0, kMaxDelta);
    ++frameCount_;
    unscaledDeltaTime_ = unscaledDelta;
    deltaTime_ = unscaledDelta * timeScale_;
    unscaledTime_ += unscaledDelta;
    time_ += deltaTime_;
    for (int p = 0; p < 4; ++p) RunPhase(static_cast<FramePhase>(p));
}

void FrameLoop::Step(int frames, double delta) {
    for (int i = 0; i < frames && !quitRequested_; ++i) RunFrame(delta);
}

} // namespace platform
