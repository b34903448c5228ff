#pragma once
#include "flow/events/EGameEventType.h"
#include "flow/events/EStartWindow.h"
#include "flow/events/GameEventActivator.h"
#include "flow/events/IAwaitableRequest.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace Orchardy::Scripts::Flow::Events {

// The one queue through which windows, chapters, reward presentations and
// unlock flows reach the screen, one at a time.
class IGameEventsOrchestrator {
public:
    virtual ~IGameEventsOrchestrator() = default;

    virtual void Enable() = 0;
    virtual void Disable() = 0;
    // True from an enqueue until a pass finds the main queue empty.
    virtual bool isAnyEventInQueue() const = 0;
    // Starts a pass when one is due; ends when that pass ends, at once otherwise.
    virtual task::Task<void> ShowAll() = 0;

    // `orderOverride` 0 runs next, -1 (or past the end) appends. A
    // `joinEventWithTag` equal to the running event's tag runs the activator
    // at once inside that event and returns it (null when the activator is
    // missing). Events marked `isEnqueueBypassingInit` skip the pre-init hold.
    virtual std::shared_ptr<IAwaitableRequest> EnqueueEvent(EGameEventType type, GameEventActivator activator,
                                                            int orderOverride = -1,
                                                            std::optional<std::string> tag = std::nullopt,
                                                            std::optional<std::string> joinEventWithTag = std::nullopt,
                                                            bool isEnqueueBypassingInit = false,
                                                            GameEventActivator settleActivator = {}) = 0;

    // A window a feature opens by itself. At a start, before the player has
    // the field, at most two such windows are shown, the most important by
    // `kind`; the others end unshown (`onDeferred` runs, the activator never)
    // and wait on their feature's badge. Once the start's windows are over it
    // is a plain `Window` event. A queue without a start rule (a test's fake)
    // keeps it plain.
    virtual std::shared_ptr<IAwaitableRequest> EnqueueStartWindow(EStartWindow kind, GameEventActivator activator,
                                                                  GameEventActivator settleActivator = {},
                                                                  std::function<void()> onDeferred = {}) {
        (void)kind;
        (void)onDeferred;
        return EnqueueEvent(EGameEventType::Window, std::move(activator), -1, std::nullopt, std::nullopt, false,
                            std::move(settleActivator));
    }

    // Lifts the pre-init hold; held events follow those already queued.
    virtual void HandlePreInitEvents() = 0;

    // Nests a child into the running event (or into `parent`) and returns the
    // parent with `nestedAwaiter` set to the child. When the parent is gone or
    // over, the child becomes a plain event, which is returned, and
    // `nestedAwaiter` stays null. Null when `activator` is missing.
    virtual std::shared_ptr<IAwaitableRequest> EnqueueNestedEvent(EGameEventType type, GameEventActivator activator,
                                                                  std::shared_ptr<IAwaitableRequest>& nestedAwaiter) = 0;
    virtual std::shared_ptr<IAwaitableRequest> EnqueueNestedEvent(const std::shared_ptr<IAwaitableRequest>& parent,
                                                                  EGameEventType type, GameEventActivator activator,
                                                                  std::shared_ptr<IAwaitableRequest>& nestedAwaiter) = 0;
};

} // namespace Orchardy::Scripts::Flow::Events
