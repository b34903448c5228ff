#pragma once
#include "platform/core/WorldContext.h"

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <vector>

namespace platform {

class IMonotonicClock;

// Phases of one frame, run in this order. Awaitable tasks resume in Early,
// game logic ticks in Update, layout and cameras settle in LateUpdate, and
// deferred destruction and rendering happen in EndOfFrame. FrameStages.h
// lists every stage the engine runs in them.
enum class FramePhase { Early = 0, Update = 1, LateUpdate = 2, EndOfFrame = 3 };

// The engine's frame loop: the one place time advances. The app drives it
// from SDL at 60 fps; tests and headless runs call Step, so nothing ever
// sleeps and every run with the same inputs is the same run.
class FrameLoop {
public:
    static constexpr double kDefaultStep = 1.0 / 60.0;
    // A frame longer than this (a breakpoint, a suspended laptop) is counted
    // as this long, so timers do not leap.
    static constexpr double kMaxDelta = 1.0 / 3.0;

    // Removes its callback when destroyed or reset; safe to outlive the loop.
    class Handle {
    public:
        Handle() = default;
        Handle(Handle&& other) noexcept;
        Handle& operator=(Handle&& other) noexcept;
        Handle(const Handle&) = delete;
        Handle& operator=(const Handle&) = delete;
        ~Handle();
        void Reset();
        bool active() const;

    private:
        friend class FrameLoop;
        struct Entry;
        explicit Handle(std::shared_ptr<Entry> entry) : entry_(std::move(entry)) {}
        std::shared_ptr<Entry> entry_;
    };

    // `monotonic`, when given, feeds realtimeSinceStartup; without it realtime
    // is the sum of unscaled deltas, which keeps stepped runs deterministic.
    explicit FrameLoop(const IMonotonicClock* monotonic = nullptr);
    ~FrameLoop();
    FrameLoop(const FrameLoop&) = delete;
    FrameLoop& operator=(const FrameLoop&) = delete;

    // The loop that tasks and timed stream operators use when given none. The
    // first loop constructed becomes current until it is destroyed.
    static FrameLoop* Current();
    static void SetCurrent(FrameLoop* loop);

    // What the game this loop drives shares between its parts (colliders,
    // drawables, cameras, the output size, the interface).
    WorldContext& world() { return world_; }
    const WorldContext& world() const { return world_; }

    // Number of the frame being run; 0 before the first frame.
    int64_t frameCount() const { return frameCount_; }
    double deltaTime() const { return deltaTime_; }
    double unscaledDeltaTime() const { return unscaledDeltaTime_; }
    double timeScale() const { return timeScale_; }
    void setTimeScale(double scale) { timeScale_ = scale < 0 ? 0 : scale; }
    // Scaled and unscaled time since the first frame, in seconds.
    double time() const { return time_; }
    double unscaledTime() const { return unscaledTime_; }
    double realtimeSinceStartup() const;

    // Callbacks added while a frame runs start with the next frame; removed
    // ones are never called again, even later in the same frame. Lower order
    // runs first within a phase; equal orders run in the order added.
    [[nodiscard]] Handle Add(FramePhase phase, std::function<void()> callback, int order = 0);

    // Application events. Handlers are told only of changes.
    [[nodiscard]] Handle OnFocus(std::function<void(bool hasFocus)> handler);
    [[nodiscard]] Handle OnPause(std::function<void(bool paused)> handler);
    [[nodiscard]] Handle OnQuit(std::function<void()> handler);
    bool hasFocus() const { return hasFocus_; }
    bool isPaused() const { return paused_; }
    void SetFocus(bool hasFocus);
    void SetPaused(bool paused);
    // Tells the quit handlers once; the driver stops after the current frame.
    void RequestQuit();
    bool quitRequested() const { return quitRequested_; }

    // A callback or handler that throws is handed here and the frame goes on
    // with the next one, so one broken feature does not stop the game. The
    // default logs the error; the game installs its crash reporting.
    void SetExceptionHandler(std::function<void(std::exception_ptr)> handler);

    // Runs one frame of `unscaledDelta` seconds (clamped to [0, kMaxDelta]).
    void RunFrame(double unscaledDelta);
    // Runs `frames` frames of `delta` seconds each; stops early on quit.
    void Step(int frames, double delta = kDefaultStep);

private:
    enum class EventKind { Focus, Pause, Quit };
    struct Callback;
    std::vector<std::shared_ptr<Handle::Entry>>& ListFor(FramePhase phase);
    Handle AddEvent(EventKind kind, std::function<void(bool)> handler);
    void RaiseEvent(EventKind kind, bool value);
    void RunPhase(FramePhase phase);
    static void Compact(std::vector<std::shared_ptr<Handle::Entry>>& list);
    void Guarded(const std::function<void()>& call);

    // First, so it goes last: whatever the callbacks' owners left in it stays readable until they are gone.
    WorldContext world_;
    const IMonotonicClock* monotonic_;
    int64_t startMonotonicNs_ = 0;
    int64_t frameCount_ = 0;
    double deltaTime_ = 0;
    double unscaledDeltaTime_ = 0;
    double timeScale_ = 1;
    double time_ = 0;
    double unscaledTime_ = 0;
    bool hasFocus_ = true;
    bool paused_ = false;
    bool quitRequested_ = false;
    uint64_t nextSequence_ = 0;
    std::vector<std::shared_ptr<Handle::Entry>> phases_[4];
    std::vector<std::shared_ptr<Handle::Entry>> events_;
    std::vector<std::shared_ptr<Handle::Entry>> snapshot_;
    bool runningPhase_ = false;
    std::function<void(std::exception_ptr)> exceptionHandler_;
};

} // namespace platform
