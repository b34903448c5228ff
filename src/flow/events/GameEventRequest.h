#pragma once
#include "flow/events/EGameEventType.h"
#include "flow/events/EStartWindow.h"
#include "flow/events/GameEventActivator.h"
#include "flow/events/IAwaitableRequest.h"

#include "platform/task/CompletionSource.h"

#include <deque>
#include <memory>
#include <optional>
#include <string>

namespace Orchardy::Scripts::Flow::Events {

// One queued or running event: its present step, the children nested into it
// while it runs, and an optional settle step during which late children still
// play. Its task ends once all of them are over.
class GameEventRequest final : public IAwaitableRequest {
public:
    // No tag: "GameEventRequest<Type>".
    GameEventRequest(EGameEventType type, GameEventActivator presentActivator, GameEventActivator settleActivator,
                     std::optional<std::string> tag);

    const EGameEventType type;
    const std::string tag;
    // Set for a feature's own window queued at a start: its place among the others.
    std::optional<EStartWindow> startWindow;

    task::Task<void> task() const override { return _completionSource.task(); }
    bool IsPending() const { return !task().IsCompleted(); }

    // Present, drain the children, settle. A failure fails the request,
    // cancels its waiting children and is raised to the caller.
    static task::Task<void> Activate(std::shared_ptr<GameEventRequest> request);

    // Queues `child` on the deepest request of this one's running chain, and
    // wakes a settle wait so it plays at once.
    void AddNested(std::shared_ptr<GameEventRequest> child);

    // Children still waiting end cancelled and never run.
    void CancelWaitingChildren();

    // Ends a request that has not started: it and its waiting children end
    // cancelled, and its steps (with whatever they hold) are let go.
    void Cancel();

private:
    static task::Task<void> DrainNested(std::shared_ptr<GameEventRequest> request);
    static task::Task<void> Settle(std::shared_ptr<GameEventRequest> request);
    void Fail(std::exception_ptr error);

    task::CompletionSource<void> _completionSource;
    GameEventActivator _presentActivator;
    GameEventActivator _settleActivator;
    std::deque<std::shared_ptr<GameEventRequest>> _nestedEvents;
    std::shared_ptr<GameEventRequest> _runningNestedGameEventRequest;
    std::optional<task::CompletionSource<void>> _nestedArrivedDuringSettling;
    bool _isSettling = false;
};

} // namespace Orchardy::Scripts::Flow::Events
