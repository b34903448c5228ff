#include "flow/events/GameEventsOrchestrator.h"

#include "flow/events/GameEventRequest.h"

#include "ui/reporting/DebugExtension.h"

#include "platform/core/Log.h"
#include "platform/task/CompletedTasks.h"
#include "platform/task/Forget.h"

namespace Orchardy::Scripts::Flow::Events {

GameEventsOrchestrator::GameEventsOrchestrator(platform::FrameLoop* loop) : _loop(loop) {}

GameEventsOrchestrator::~GameEventsOrchestrator() = default;

void GameEventsOrchestrator::Initialize() {
    platform::FrameLoop* loop = _loop ? _loop : platform::FrameLoop::Current();
    if (!loop) {
        platform::Log::Error("[GameEvents] no frame loop: events are queued but never shown");
        return;
    }
    std::weak_ptr<GameEventsOrchestrator> weak = weak_from_this();
    _tickSubscription = loop->Add(platform::FramePhase::Update, [weak] {
        auto self = weak.lock();
        if (self && self->_isEnabled) task::Forget(self->ShowAll());
    });
}

void GameEventsOrchestrator::Dispose() {
    _tickSubscription = {};
    _isDisposed = true;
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
    auto request = std::make_shared<GameEventRequest>(type, std::move(activator), std::move(settleActivator), std::move(tag));
    if (orderOverride >= 0 && orderOverride < static_cast<int>(target.size()))
        target.insert(target.begin() + orderOverride, request);
    else
        target.push_back(request);
    _isDirty = true;
    return request;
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
