#pragma once
#include "flow/events/IGameEventsOrchestrator.h"
#include "flow/events/GameEventRequest.h"

#include "platform/core/FrameLoop.h"
#include "platform/di/IDisposable.h"
#include "platform/di/IInitializable.h"
#include "platform/di/Interfaces.h"
#include "platform/task/CompletionSource.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace Orchardy::Scripts::Flow::Events {

class GameEventRequest;

// Runs queued events back to back, one pass at a time, from the frame loop's
// Update phase. Created disabled with the pre-init hold on: gameplay enables
// it and lifts the hold once the story has launched.
class GameEventsOrchestrator final : public IGameEventsOrchestrator,
                                     public di::IInitializable,
                                     public di::IDisposable,
                                     public std::enable_shared_from_this<GameEventsOrchestrator> {
public:
    using Interfaces = di::Interfaces<IGameEventsOrchestrator>;

    // `loop` null: the current loop at initialisation.
    explicit GameEventsOrchestrator(platform::FrameLoop* loop = nullptr);
    ~GameEventsOrchestrator() override;

    void Initialize() override;
    void Dispose() override;

    void Enable() override { _isEnabled = true; }
    void Disable() override { _isEnabled = false; }
    bool isAnyEventInQueue() const override { return _isDirty; }
    task::Task<void> ShowAll() override;

    std::shared_ptr<IAwaitableRequest> EnqueueEvent(EGameEventType type, GameEventActivator activator, int orderOverride = -1,
                                                    std::optional<std::string> tag = std::nullopt,
                                                    std::optional<std::string> joinEventWithTag = std::nullopt,
                                                    bool isEnqueueBypassingInit = false,
                                                    GameEventActivator settleActivator = {}) override;
    std::shared_ptr<IAwaitableRequest> EnqueueStartWindow(EStartWindow kind, GameEventActivator activator,
                                                          GameEventActivator settleActivator = {},
                                                          std::function<void()> onDeferred = {}) override;
    void HandlePreInitEvents() override;
    std::shared_ptr<IAwaitableRequest> EnqueueNestedEvent(EGameEventType type, GameEventActivator activator,
                                                          std::shared_ptr<IAwaitableRequest>& nestedAwaiter) override;
    std::shared_ptr<IAwaitableRequest> EnqueueNestedEvent(const std::shared_ptr<IAwaitableRequest>& parent,
                                                          EGameEventType type, GameEventActivator activator,
                                                          std::shared_ptr<IAwaitableRequest>& nestedAwaiter) override;

    // How many windows a start shows before the player has the field.
    static constexpr int kMaxStartWindows = 2;

    // True from creation until the queue first runs dry after the pre-init
    // hold: the start, before the player has the field. Every start window,
    // and every plain window event queued before the hold is lifted, that
    // draws something takes one of the `kMaxStartWindows` places; a start
    // window whose turn comes when they are taken ends unshown and waits on
    // its badge, while a plain window (one that must show) still shows,
    // queued ahead of the start windows waiting.
    bool isStartOpen() const { return !_isStartOver; }
    int startWindowsShown() const { return _startWindowsShown; }

    // The top-level event now running, null between events.
    const std::shared_ptr<GameEventRequest>& runningRequest() const { return _runningGameEventRequest; }
    // The waiting events, next first; the running one is not among them.
    const std::vector<std::shared_ptr<GameEventRequest>>& eventQueue() const { return _eventQueue; }

private:
    void TickStart();
    void Defer(EStartWindow kind, const std::function<void()>& onDeferred);
    bool isPassRunning() const;
    GameEventActivator CountedAtStart(GameEventActivator activator);

    static task::Task<void> RunPass(std::shared_ptr<GameEventsOrchestrator> self, task::CompletionSource<void> pass);
    std::shared_ptr<IAwaitableRequest> Join(const GameEventActivator& activator);

    std::vector<std::shared_ptr<GameEventRequest>> _eventQueue;
    std::vector<std::shared_ptr<GameEventRequest>> _preInitEventQueue;
    bool _isEnabled = false;
    bool _isBlockPreInitEvents = true;
    bool _isDirty = false;
    // Disposed with the game: the events still queued are never shown.
    bool _isDisposed = false;
    std::optional<task::CompletionSource<void>> _showAllCompletionSource;
    bool _isStartOver = false;
    int _startWindowsShown = 0;
    std::shared_ptr<GameEventRequest> _runningGameEventRequest;
    platform::FrameLoop* _loop;
    platform::FrameLoop::Handle _tickSubscription;
};

} // namespace Orchardy::Scripts::Flow::Events
