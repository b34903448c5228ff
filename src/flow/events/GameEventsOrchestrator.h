#pragma once
#include "flow/events/IGameEventsOrchestrator.h"

#include "platform/core/FrameLoop.h"
#include "platform/di/IDisposable.h"
#include "platform/di/IInitializable.h"
#include "platform/di/Interfaces.h"
#include "platform/task/CompletionSource.h"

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
    void HandlePreInitEvents() override;
    std::shared_ptr<IAwaitableRequest> EnqueueNestedEvent(EGameEventType type, GameEventActivator activator,
                                                          std::shared_ptr<IAwaitableRequest>& nestedAwaiter) override;
    std::shared_ptr<IAwaitableRequest> EnqueueNestedEvent(const std::shared_ptr<IAwaitableRequest>& parent,
                                                          EGameEventType type, GameEventActivator activator,
                                                          std::shared_ptr<IAwaitableRequest>& nestedAwaiter) override;

    // The waiting events, next first; the running one is not among them.
    const std::vector<std::shared_ptr<GameEventRequest>>& eventQueue() const { return _eventQueue; }

private:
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
    std::shared_ptr<GameEventRequest> _runningGameEventRequest;
    platform::FrameLoop* _loop;
    platform::FrameLoop::Handle _tickSubscription;
};

} // namespace Orchardy::Scripts::Flow::Events
