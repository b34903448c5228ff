/*
 * Keeps a task's outcome, its reference count and the list of who waits on it, and resumes the
 * waiters when it ends. The outcome is set first; Finish then empties the lists and gives back one
 * awaiter, which goes to a ResumeChain loop or straight to the finishing coroutine's transfer.
 * Counts, lists and g_driver have no locking, so one thread must do all of this.
 */
#include "platform/task/TaskCore.h"

#include "platform/task/OperationCanceledException.h"
#include "platform/task/UnobservedExceptionHandler.h"

#include <algorithm>
#include <utility>

namespace task::detail {

// Only a Faulted task is reported; a canceled one goes silently. Destroy may free this object, so
// nothing may follow it.
void TaskCore::LastRelease() noexcept {
    if (status_ == TaskStatus::Faulted && !observed_) ReportUnobserved(error_);
    Destroy();
}

void TaskCore::ResetForReuse() noexcept {
    refs_ = 0;
    status_ = TaskStatus::Pending;
    observed_ = false;
    error_ = nullptr;
    awaiter_ = {};
    moreAwaiters_.clear();
    callbacks_.clear();
}

void TaskCore::RethrowIfFailed() {
    if (status_ == TaskStatus::Succeeded) return;
    observed_ = true;
    if (error_) std::rethrow_exception(error_);
}

void TaskCore::AddAwaiter(std::coroutine_handle<> awaiter) {
    if (!awaiter_) {
        awaiter_ = awaiter;
        return;
    }
    moreAwaiters_.push_back(awaiter);
}

void TaskCore::RemoveAwaiter(std::coroutine_handle<> awaiter) {
    // Emptying this slot does not move a later awaiter up, so Finish can return a null handle and
    // still resume the others itself.
    if (awaiter_ == awaiter) {
        awaiter_ = {};
        return;
    }
    moreAwaiters_.erase(std::remove(moreAwaiters_.begin(), moreAwaiters_.end(), awaiter), moreAwaiters_.end());
}

void TaskCore::OnCompleted(std::function<void(TaskCore&)> callback) {
    if (done()) {
        callback(*this);
        return;
    }
    callbacks_.push_back(std::move(callback));
}

void TaskCore::SetFailed(std::exception_ptr error) {
    error_ = std::move(error);
    try {
        // Rethrowing is how the type behind an exception_ptr is found; `error` must not be null.
        std::rethrow_exception(error_);
    } catch (const OperationCanceledException&) {
        status_ = TaskStatus::Canceled;
    } catch (...) {
        status_ = TaskStatus::Faulted;
    }
}

std::coroutine_handle<> TaskCore::Finish() noexcept {
    // Most tasks have one awaiter and nothing else.
    if (callbacks_.empty() && moreAwaiters_.empty()) return std::exchange(awaiter_, {});
    // Callbacks and resumed coroutines can reach this task again, so the loops run over locals.
    // With awaiters A, B and C added in that order, B and C resume here and A is returned to go
    // last.
    auto callbacks = std::move(callbacks_);
    auto more = std::move(moreAwaiters_);
    const auto awaiter = std::exchange(awaiter_, {});
    for (auto& callback : callbacks) {
        try {
            callback(*this);
        } catch (...) {
            // Finish is noexcept: an escaping exception would terminate the program and skip the
            // remaining waiters.
            ReportUnobserved(std::current_exception());
        }
    }
    for (auto handle : more) ResumeChain(handle);
    return awaiter;
}

void TaskCore::CompleteNow() noexcept {
    // Whoever resumes may drop the last handle to this task.
    AddRef();
    const auto next = Finish();
    Release();
    ResumeChain(next);
}

namespace {

struct ChainDriver {
    std::coroutine_handle<> running;
    std::coroutine_handle<> next;
    ChainDriver* outer = nullptr;
};

// Innermost running chain; chains nest when resumed code completes other tasks.
ChainDriver* g_driver = nullptr;

} // namespace

void ResumeChain(std::coroutine_handle<> first) noexcept {
    ChainDriver driver;
    driver.outer = g_driver;
    g_driver = &driver;
    for (auto handle = first; handle; handle = driver.next) {
        driver.running = handle;
        // Cleared before each resume, so a coroutine that merely suspends ends the loop. If A
        // awaits B and B awaits C, C's end stores B here, then B's end stores A, all at one stack
        // depth.
        driver.next = {};
        handle.resume();
    }
    g_driver = driver.outer;
}

std::coroutine_handle<> HandOff(std::coroutine_handle<> finishing, std::coroutine_handle<> next) noexcept {
    if (!next) return std::noop_coroutine();
    // No match means the innermost loop did not resume this coroutine, for example because it ran
    // to its end inside the call that started it.
    if (g_driver && g_driver->running == finishing) {
        g_driver->next = next;
        return std::noop_coroutine();
    }
    return next;
}

} // namespace task::detail

#include "platform/task/Task.h"

namespace task::detail {

void ThrowEmptyTask() { throw std::logic_error("awaited an empty task handle"); }
void ThrowOwnerEnded() { throw OwnerEnded{}; }

std::exception_ptr OutcomeOf(std::exception_ptr error, const CancellationToken& lifetime) noexcept {
    try {
        std::rethrow_exception(error);
    } catch (const OwnerEnded&) {
        // SetFailed later sorts this exception as Canceled.
        return std::make_exception_ptr(OperationCanceledException(lifetime));
    } catch (...) {
        return error;
    }
}
void ThrowPendingResult() { throw std::logic_error("asked for the result of a task that is still pending"); }

} // namespace task::detail
