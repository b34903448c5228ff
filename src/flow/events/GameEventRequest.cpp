/*
 * Runs one event through its present step, its nested children and its optional settle step, then
 * completes the task that producers wait on. Activate drives that sequence and recurses through
 * DrainNested, so a child goes through the same steps as its parent. A failure at any depth climbs
 * back through each enclosing Activate, failing that request and cancelling its waiting children.
 */
#include "flow/events/GameEventRequest.h"

#include "core/reporting/DebugExtension.h"

#include "platform/core/Log.h"
#include "platform/task/OperationCanceledException.h"
#include "platform/task/WhenAny.h"

#include <fmt/format.h>

#include <stdexcept>

namespace Orchardy::Scripts::Flow::Events {

namespace {

std::string DefaultTag(EGameEventType type) { return fmt::format("GameEventRequest<{}>", ToName(type)); }

// Rethrowing is how the stored exception's type is recovered; `error` must not be null.
std::string Describe(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const task::OperationCanceledException&) {
        return "cancelled";
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "unknown failure";
    }
}

bool IsCancellation(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const task::OperationCanceledException&) {
        return true;
    } catch (...) {
        return false;
    }
}

} // namespace

GameEventRequest::GameEventRequest(EGameEventType type, GameEventActivator presentActivator,
                                   GameEventActivator settleActivator, std::optional<std::string> tag)
    : type(type),
      tag(tag ? std::move(*tag) : DefaultTag(type)),
      _presentActivator(std::move(presentActivator)),
      _settleActivator(std::move(settleActivator)) {}

// Static with an owning pointer, so the coroutine keeps the request alive across its suspensions
// even if every other holder lets go.
task::Task<void> GameEventRequest::Activate(std::shared_ptr<GameEventRequest> request) {
    if (!request->IsPending()) {
        Core::DebugExtension::LogError(
            fmt::format("GameEventRequest for {} is already completed. This should not happen.", ToName(request->type)));
        co_return;
    }
    std::exception_ptr error;
    try {
        // Thrown inside the try, so a missing activator fails the request like any other error and
        // its waiters are released.
        if (!request->_presentActivator) throw std::invalid_argument("the event has no activator");
        co_await request->_presentActivator();
        co_await DrainNested(request);
        if (request->_settleActivator) co_await Settle(request);
    } catch (...) {
        error = std::current_exception();
    }
    if (error) {
        request->Fail(error);
        std::rethrow_exception(error);
    }
    request->_completionSource.TrySetResult();
}

void GameEventRequest::Fail(std::exception_ptr error) {
    // A cancelled event was ended by whoever owned it (most often the quit):
    // nothing went wrong, so it ends with a debug line instead of an error.
    if (IsCancellation(error))
        platform::Log::Debug("[GameEvents] {} ended: cancelled", tag);
    else
        platform::Log::Error("[GameEvents] {} failed: {}", tag, Describe(error));
    _runningNestedGameEventRequest.reset();
    CancelWaitingChildren();
    if (!_completionSource.TrySetException(error)) return;
    // Logged here and raised to the pass; a producer that dropped its handle
    // must not report it a second time.
    (void)task().Exception();
}

task::Task<void> GameEventRequest::DrainNested(std::shared_ptr<GameEventRequest> request) {
    // The queue is read afresh each round, so children added while another plays are run too.
    while (!request->_nestedEvents.empty()) {
        std::shared_ptr<GameEventRequest> child = request->_nestedEvents.front();
        request->_nestedEvents.pop_front();
        // Set before the child starts, so that whatever its present step nests goes into the child
        // and plays ahead of its waiting siblings.
        request->_runningNestedGameEventRequest = child;
        co_await Activate(child);
    }
    request->_runningNestedGameEventRequest.reset();
}

task::Task<void> GameEventRequest::Settle(std::shared_ptr<GameEventRequest> request) {
    // Started once; the loop below waits on this same task again after each batch of late
    // children, and it keeps running while they play.
    task::Task<void> settle = request->_settleActivator();
    while (true) {
        request->_isSettling = true;
        // A completion source ends only once, so each round needs a new one to be woken again.
        request->_nestedArrivedDuringSettling.emplace();
        task::Task<void> arrived = request->_nestedArrivedDuringSettling->task();
        try {
            co_await task::WhenAny(settle, arrived);
        } catch (...) {
            // The settle step's own failure is raised just below, from its task.
        }
        // Awaiting a failed or cancelled settle rethrows its error, which leaves the loop for
        // Activate's handler.
        if (settle.IsCompleted() && !settle.IsCompletedSuccessfully()) co_await settle;
        request->_isSettling = false;
        // Both must hold: a child may arrive just as settle ends, and it still has to play before
        // the request completes.
        if (settle.IsCompletedSuccessfully() && request->_nestedEvents.empty()) break;
        if (!request->_nestedEvents.empty()) co_await DrainNested(request);
    }
    request->_nestedArrivedDuringSettling.reset();
}

void GameEventRequest::AddNested(std::shared_ptr<GameEventRequest> child) {
    GameEventRequest* target = this;
    // If A is running B and B is running C, a child added to A lands in C's queue; once C is over,
    // it lands in B's.
    while (target->_runningNestedGameEventRequest && target->_runningNestedGameEventRequest->IsPending())
        target = target->_runningNestedGameEventRequest.get();
    target->_nestedEvents.push_back(std::move(child));
    if (target->_isSettling && target->_nestedArrivedDuringSettling) target->_nestedArrivedDuringSettling->TrySetResult();
}

void GameEventRequest::Cancel() {
    CancelWaitingChildren();
    _presentActivator = {};
    _settleActivator = {};
    _completionSource.TrySetCanceled();
}

void GameEventRequest::CancelWaitingChildren() {
    while (!_nestedEvents.empty()) {
        std::shared_ptr<GameEventRequest> child = _nestedEvents.front();
        _nestedEvents.pop_front();
        child->_completionSource.TrySetCanceled();
    }
}

} // namespace Orchardy::Scripts::Flow::Events
