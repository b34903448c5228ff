#include "flow/events/GameEventsOrchestrator.h"

#include "flow/events/GameEventRequest.h"

#include "core/reporting/DebugExtension.h"

#include "platform/core/Log.h"
#include "platform/task/CompletedTasks.h"
#include "platform/task/Forget.h"

#include <algorithm>
#include <stdexcept>

namespace Orchardy::Scripts::Flow::Events {

GameEventsOrchestrator::GameEventsOrchestrator(platform::FrameLoop* loop) : _loop(loop) {}

GameEventsOrchestrator::~GameEventsOrchestrator() = default;

void GameEventsOrchestrator::Initialize() {
    platform::FrameLoop* loop = _loop ? _loop : platform::FrameLoop::Current();
    if (!loop) {
        platform::Log::Error("[GameEvents] no frame loop: events are queued but never shown");
        return;
    }
    // The callback holds `this`, not a weak pointer of its own: the handle it
    // is kept by goes with this orchestrator, so it never runs after it.
    _tickSubscription = loop->Add(platform::FramePhase::Update, [this] {
        auto self = weak_from_this().lock();
        if (!self || !self->_isEnabled) return;
        self->TickStart();
        task::Forget(self->ShowAll());
    });
}

void GameEventsOrchestrator::Dispose() {
    _tickSubscription = {};
    _isDisposed = true;
    // A waiting event's steps hold the services that queued it, and those
    // hold this orchestrator: the queues go now, or the container's teardown
    // leaves the whole ring alive.
    std::vector<std::shared_ptr<GameEventRequest>> waiting = std::move(_eventQueue);
    waiting.insert(waiting.end(), _preInitEventQueue.begin(), _preInitEventQueue.end());
    _eventQueue.clear();
    _preInitEventQueue.clear();
    for (const auto& request : waiting) request->Cancel();
}

task::Task<void> GameEventsOrchestrator::ShowAll() {
    if (!_isDirty) return task::CompletedTask();
    if (_showAllCompletionSource && !_showAllCompletionSource->task().IsCompleted()) return task::CompletedTask();
    _showAllCompletionSource.emplace();
    return RunPass(shared_from_this(), *_showAllCompletionSource);
}

task::Task<void> GameEventsOrchestrator::RunPass(std::shared_ptr<GameEventsOrchestrator> self,
                                                 task::CompletionSource<void> pass) {
    std::exception_ptr error;
    try {
        // An event that ends as the game goes down (its window destroyed with
        // the scenes) must not open the next one into a world being torn down.
        while (!self->_eventQueue.empty() && !self->_isDisposed) {
            std::shared_ptr<GameEventRequest> request = self->_eventQueue.front();
            self->_eventQueue.erase(self->_eventQueue.begin());
            self->_runningGameEventRequest = request;
            co_await GameEventRequest::Activate(request);
        }
        self->_isDirty = false;
    } catch (...) {
        error = std::current_exception();
    }
    self->_runningGameEventRequest.reset();
    if (!error) {
        pass.TrySetResult();
        co_return;
    }
    // The failure travels on through the returned task; the pass marker only
    // tells the next frame that this pass is over.
    pass.TrySetException(error);
    (void)pass.task().Exception();
    std::rethrow_exception(error);
}

std::shared_ptr<IAwaitableRequest> GameEventsOrchestrator::Join(const GameEventActivator& activator) {
    if (!activator) {
        Core::DebugExtension::LogError("Cannot join event with tag because activator is null");
        return nullptr;
    }
    try {
        Core::DebugExtension::ForgetWithReport(activator(), false);
    } catch (const std::exception& e) {
        Core::DebugExtension::ReportException(e);
    }
    return _runningGameEventRequest;
}

std::shared_ptr<IAwaitableRequest> GameEventsOrchestrator::EnqueueEvent(EGameEventType type, GameEventActivator activator,
                                                                        int orderOverride, std::optional<std::string> tag,
                                                                        std::optional<std::string> joinEventWithTag,
                                                                        bool isEnqueueBypassingInit,
                                                                        GameEventActivator settleActivator) {
    if (joinEventWithTag && _runningGameEventRequest && _runningGameEventRequest->tag == *joinEventWithTag)
        return Join(activator);

    auto& target = (isEnqueueBypassingInit || !_isBlockPreInitEvents) ? _eventQueue : _preInitEventQueue;
    // A window the start itself brings (an ended run paying what it owes) takes
    // a place of the start's windows all the same; one that the player's own
    // play brings once the hold is lifted (a level-up) does not.
    if (type == EGameEventType::Window && _isBlockPreInitEvents && activator) activator = CountedAtStart(std::move(activator));
    auto request = std::make_shared<GameEventRequest>(type, std::move(activator), std::move(settleActivator), std::move(tag));
    if (_isDisposed) {
        // Queued as the game goes down: it would never be shown.
        request->Cancel();
        return request;
    }
    if (orderOverride >= 0 && orderOverride < static_cast<int>(target.size()))
        target.insert(target.begin() + orderOverride, request);
    else if (type == EGameEventType::Window && isStartOpen())
        // What must show goes before the start windows still waiting, so that
        // they, not it, are the ones left to their badges.
        target.insert(std::find_if(target.begin(), target.end(),
                                   [](const std::shared_ptr<GameEventRequest>& waiting) { return waiting->startWindow.has_value(); }),
                      request);
    else
        target.push_back(request);
    _isDirty = true;
    return request;
}

bool GameEventsOrchestrator::isPassRunning() const {
    return _showAllCompletionSource && !_showAllCompletionSource->task().IsCompleted();
}

std::shared_ptr<IAwaitableRequest> GameEventsOrchestrator::EnqueueStartWindow(EStartWindow kind, GameEventActivator activator,
                                                                             GameEventActivator settleActivator,
                                                                             std::function<void()> onDeferred) {
    if (!isStartOpen())
        return EnqueueEvent(EGameEventType::Window, std::move(activator), -1, std::nullopt, std::nullopt, false,
                            std::move(settleActivator));
    std::weak_ptr<GameEventsOrchestrator> weak = weak_from_this();
    GameEventActivator atItsTurn = [weak, kind, onDeferred = std::move(onDeferred),
                                    activator = CountedAtStart(std::move(activator))]() -> task::Task<void> {
        auto self = weak.lock();
        if (self && self->isStartOpen() && self->_startWindowsShown >= kMaxStartWindows) {
            self->Defer(kind, onDeferred);
            return task::CompletedTask();
        }
        return activator();
    };
    auto request =
        std::make_shared<GameEventRequest>(EGameEventType::Window, std::move(atItsTurn), std::move(settleActivator), std::nullopt);
    request->startWindow = kind;
    if (_isDisposed) {
        request->Cancel();
        return request;
    }
    auto& target = _isBlockPreInitEvents ? _preInitEventQueue : _eventQueue;
    // Ahead of the less important start windows still waiting, behind everything else.
    auto at = std::find_if(target.begin(), target.end(), [kind](const std::shared_ptr<GameEventRequest>& waiting) {
        return waiting->startWindow && kind < *waiting->startWindow;
    });
    target.insert(at, request);
    _isDirty = true;
    return request;
}

GameEventActivator GameEventsOrchestrator::CountedAtStart(GameEventActivator activator) {
    // A present step still running when it returns is drawing something; one
    // that ends at once found nothing to show and leaves its place to the next.
    std::weak_ptr<GameEventsOrchestrator> weak = weak_from_this();
    return [activator = std::move(activator), weak]() -> task::Task<void> {
        if (!activator) throw std::invalid_argument("the event has no activator");
        task::Task<void> presented = activator();
        auto self = weak.lock();
        if (self && self->isStartOpen() && !presented.IsCompleted()) ++self->_startWindowsShown;
        return presented;
    };
}

void GameEventsOrchestrator::TickStart() {
    if (!isStartOpen() || _isBlockPreInitEvents) return;
    // The first time the queue runs dry after the hold the player has the field.
    if (_eventQueue.empty() && !isPassRunning()) _isStartOver = true;
}

void GameEventsOrchestrator::Defer(EStartWindow kind, const std::function<void()>& onDeferred) {
    platform::Log::Info("[GameEvents] {} waits on its badge: this start has shown its {} windows", ToName(kind),
                        kMaxStartWindows);
    if (!onDeferred) return;
    try {
        onDeferred();
    } catch (const std::exception& e) {
        Core::DebugExtension::ReportException(e);
    }
}

void GameEventsOrchestrator::HandlePreInitEvents() {
    _isBlockPreInitEvents = false;
    if (_preInitEventQueue.empty()) return;
    _eventQueue.insert(_eventQueue.end(), _preInitEventQueue.begin(), _preInitEventQueue.end());
    _preInitEventQueue.clear();
    _isDirty = true;
}

std::shared_ptr<IAwaitableRequest> GameEventsOrchestrator::EnqueueNestedEvent(
    EGameEventType type, GameEventActivator activator, std::shared_ptr<IAwaitableRequest>& nestedAwaiter) {
    return EnqueueNestedEvent(_runningGameEventRequest, type, std::move(activator), nestedAwaiter);
}

std::shared_ptr<IAwaitableRequest> GameEventsOrchestrator::EnqueueNestedEvent(
    const std::shared_ptr<IAwaitableRequest>& parent, EGameEventType type, GameEventActivator activator,
    std::shared_ptr<IAwaitableRequest>& nestedAwaiter) {
    nestedAwaiter.reset();
    if (!activator) {
        Core::DebugExtension::LogError("Cannot enqueue nested event because activator is null");
        return nullptr;
    }
    auto request = std::dynamic_pointer_cast<GameEventRequest>(parent);
    if (!request || !request->IsPending()) return EnqueueEvent(type, std::move(activator));
    auto child = std::make_shared<GameEventRequest>(type, std::move(activator), GameEventActivator{}, std::nullopt);
    request->AddNested(child);
    nestedAwaiter = child;
    return request;
}

} // namespace Orchardy::Scripts::Flow::Events
