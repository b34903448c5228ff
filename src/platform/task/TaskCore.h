#pragma once
#include "platform/task/TaskStatus.h"

#include <coroutine>
#include <exception>
#include <functional>
#include <vector>

namespace task {
class CancellationToken;
}

namespace task::detail {

class CancellationHook;

// The untyped part of every task: status, failure, who waits, and the
// reference count that keeps it alive. A coroutine's own frame is a TaskCore
// (its promise), so a running coroutine costs one allocation; tasks made by
// completion sources and waits live on the heap. Engine-internal.
class TaskCore {
public:
    TaskCore(const TaskCore&) = delete;
    TaskCore& operator=(const TaskCore&) = delete;

    void AddRef() noexcept { ++refs_; }
    // The last release reports a failure nobody looked at, then frees the task.
    void Release() noexcept {
        if (--refs_ > 0) return;
        LastRelease();
    }

    TaskStatus status() const { return status_; }
    bool done() const { return status_ != TaskStatus::Pending; }
    // The failure of a Faulted task or the cancellation of a Canceled one.
    const std::exception_ptr& error() const { return error_; }
    bool observed() const { return observed_; }
    void MarkObserved() { observed_ = true; }
    // Marks the failure as seen and throws it; does nothing after success.
    void RethrowIfFailed();

    // A coroutine suspended on this task; resumed when it ends. The first one
    // is resumed by symmetric transfer, so long chains never deepen the stack.
    void AddAwaiter(std::coroutine_handle<> awaiter);
    void RemoveAwaiter(std::coroutine_handle<> awaiter);
    // Runs `callback` when the task ends, or at once when it already has.
    void OnCompleted(std::function<void(TaskCore&)> callback);

    // Sets the outcome; an OperationCanceledException makes the task Canceled.
    void SetSucceeded() { status_ = TaskStatus::Succeeded; }
    void SetFailed(std::exception_ptr error);
    // Runs callbacks and other awaiters; returns the one awaiter left to
    // resume (or a null handle). Call once, after setting the outcome.
    std::coroutine_handle<> Finish() noexcept;
    // Finish and resume, for tasks that are not coroutines.
    void CompleteNow() noexcept;

    // For an owned coroutine's await: true when this task ends, canceled, at
    // the moment `owner` is canceled, so the await need not watch the owner
    // as well. The task keeps `fallback` (the await's own hook) and links it
    // to the owner in its place should it stop watching while still pending;
    // the await drops it with DropFallback if it goes first.
    virtual bool EndsWithOwner(const CancellationToken& /*owner*/, CancellationHook& /*fallback*/) noexcept {
        return false;
    }
    virtual void DropFallback(CancellationHook& /*fallback*/) noexcept {}

protected:
    TaskCore() = default;
    virtual ~TaskCore() = default;
    virtual void Destroy() noexcept = 0;
    // Back to a fresh pending task for a pooled state; lists keep their capacity.
    void ResetForReuse() noexcept;

private:
    void LastRelease() noexcept;

    int refs_ = 0;
    TaskStatus status_ = TaskStatus::Pending;
    bool observed_ = false;
    std::exception_ptr error_;
    std::coroutine_handle<> awaiter_;
    std::vector<std::coroutine_handle<>> moreAwaiters_;
    std::vector<std::function<void(TaskCore&)>> callbacks_;
};

// Resumes `first`, then each awaiter a finishing coroutine hands back, in a
// loop from this one stack frame. Symmetric transfer alone would do the same
// but only when the compiler turns it into a tail call, which unoptimised
// builds do not.
void ResumeChain(std::coroutine_handle<> first) noexcept;
// For a coroutine at its final suspension: what to transfer to. The chain
// that is running `finishing` takes `next` itself and a no-op comes back.
std::coroutine_handle<> HandOff(std::coroutine_handle<> finishing, std::coroutine_handle<> next) noexcept;

} // namespace task::detail
