#pragma once
#include "platform/task/Lifetime.h"
#include "platform/task/TaskCore.h"

#include <coroutine>
#include <exception>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <utility>

namespace task {

template <typename T = void>
class Task;

namespace detail {

template <typename T>
class TaskState : public TaskCore {
public:
    std::optional<T> value;
};

template <>
class TaskState<void> : public TaskCore {};

// A task that is not a coroutine: made complete, or completed from outside.
template <typename T>
class HeapTaskState final : public TaskState<T> {
protected:
    void Destroy() noexcept override { delete this; }
};

[[noreturn]] void ThrowEmptyTask();
[[noreturn]] void ThrowPendingResult();

template <typename Promise>
struct FinalAwaiter {
    bool await_ready() const noexcept { return false; }
    std::coroutine_handle<> await_suspend(std::coroutine_handle<Promise> handle) noexcept {
        auto& promise = handle.promise();
        promise.SetOutcome();
        const auto next = promise.Finish();
        // Drops the running coroutine's own reference: the frame goes now
        // unless a Task handle still holds it. `handle` is only compared after.
        promise.Release();
        return HandOff(handle, next);
    }
    void await_resume() const noexcept {}
};

template <typename T, bool MoveResult>
class GuardedTaskAwaiter;
class CompletionAwaiter;

// What an owned coroutine's awaits throw once its owner ended. No exception
// type, so code that catches cancellations or std::exception to carry on
// does not catch it; the coroutine's task still ends as a plain cancellation.
struct OwnerEnded {};
// A coroutine's failure as its task keeps it: OwnerEnded becomes the
// cancellation of `lifetime`.
std::exception_ptr OutcomeOf(std::exception_ptr error, const CancellationToken& lifetime) noexcept;
CompletionAwaiter Completion(TaskCore* core);

template <typename T>
struct IsTask : std::false_type {};
template <typename T>
struct IsTask<Task<T>> : std::true_type {};

template <typename T>
class PromiseBase : public TaskState<T> {
public:
    // Sees the coroutine's parameters: a Lifetime among them makes it owned.
    template <typename... Args>
    explicit PromiseBase(const Args&... args) {
        this->AddRef(); // held by the running coroutine until it ends
        (TakeLifetime(args), ...);
    }

    // Every co_await of a task goes through here, so an owned coroutine is
    // let go by whatever it waits on once its owner ends.
    template <typename U>
    GuardedTaskAwaiter<U, false> await_transform(const Task<U>& awaited) const noexcept {
        return GuardedTaskAwaiter<U, false>(awaited.state(), owner());
    }
    template <typename U>
    GuardedTaskAwaiter<U, true> await_transform(Task<U>&& awaited) const noexcept {
        return GuardedTaskAwaiter<U, true>(awaited.state(), owner());
    }
    template <typename U>
    GuardedTaskAwaiter<U, true> await_transform(const Task<U>&& awaited) const noexcept {
        return GuardedTaskAwaiter<U, true>(awaited.state(), owner());
    }
    // Combinators wait without observing; never owned, they end with their inputs.
    CompletionAwaiter await_transform(CompletionAwaiter&& awaiter) const noexcept;
    template <typename A>
        requires(!IsTask<std::remove_cvref_t<A>>::value && !std::is_same_v<std::remove_cvref_t<A>, CompletionAwaiter>)
    A&& await_transform(A&& awaitable) const noexcept {
        return std::forward<A>(awaitable);
    }

    std::suspend_never initial_suspend() const noexcept { return {}; }
    void unhandled_exception() noexcept { pendingError_ = OutcomeOf(std::current_exception(), lifetime_); }

    void SetOutcome() {
        if (pendingError_) this->SetFailed(std::move(pendingError_));
        else this->SetSucceeded();
    }

private:
    void TakeLifetime(const Lifetime& lifetime) { lifetime_ = lifetime.token(); }
    template <typename U>
    void TakeLifetime(const U&) {}
    const CancellationToken* owner() const noexcept { return lifetime_.CanBeCanceled() ? &lifetime_ : nullptr; }

    std::exception_ptr pendingError_;
    CancellationToken lifetime_;
};

template <typename T>
class Promise final : public PromiseBase<T> {
public:
    template <typename... Args>
    explicit Promise(const Args&... args) : PromiseBase<T>(args...) {}
    Task<T> get_return_object() noexcept;
    FinalAwaiter<Promise> final_suspend() const noexcept { return {}; }
    template <typename U>
    void return_value(U&& value) {
        this->value.emplace(std::forward<U>(value));
    }

protected:
    void Destroy() noexcept override { std::coroutine_handle<Promise>::from_promise(*this).destroy(); }
};

template <>
class Promise<void> final : public PromiseBase<void> {
public:
    template <typename... Args>
    explicit Promise(const Args&... args) : PromiseBase<void>(args...) {}
    Task<void> get_return_object() noexcept;
    FinalAwaiter<Promise> final_suspend() const noexcept { return {}; }
    void return_void() const noexcept {}

protected:
    void Destroy() noexcept override { std::coroutine_handle<Promise>::from_promise(*this).destroy(); }
};

// Suspends until a task ends without looking at its outcome, so waiting on a
// task does not count as observing its failure.
class CompletionAwaiter {
public:
    explicit CompletionAwaiter(TaskCore* core) : core_(core) {}
    CompletionAwaiter(const CompletionAwaiter&) = delete;
    CompletionAwaiter& operator=(const CompletionAwaiter&) = delete;
    ~CompletionAwaiter() {
        // Only when the waiting frame is destroyed while suspended.
        if (waiting_ && !core_->done()) core_->RemoveAwaiter(waiting_);
    }
    bool await_ready() const noexcept { return !core_ || core_->done(); }
    void await_suspend(std::coroutine_handle<> waiting) {
        waiting_ = waiting;
        core_->AddAwaiter(waiting);
    }
    void await_resume() noexcept { waiting_ = {}; }

    TaskCore* core() const { return core_; }

protected:
    TaskCore* core_;
    std::coroutine_handle<> waiting_;
};

template <typename T>
CompletionAwaiter PromiseBase<T>::await_transform(CompletionAwaiter&& awaiter) const noexcept {
    return CompletionAwaiter(awaiter.core());
}

// `co_await task`: an lvalue task hands out a reference to its result, a
// temporary one moves the result out.
template <typename T, bool MoveResult>
class TaskAwaiter : public CompletionAwaiter {
public:
    explicit TaskAwaiter(TaskState<T>* state) : CompletionAwaiter(state), state_(state) {}
    decltype(auto) await_resume() {
        waiting_ = {};
        if (!state_) ThrowEmptyTask();
        state_->MarkObserved();
        state_->RethrowIfFailed();
        if constexpr (std::is_void_v<T>) return;
        else if constexpr (MoveResult) return T(std::move(*state_->value));
        else return static_cast<T&>(*state_->value);
    }

private:
    TaskState<T>* state_;
};

[[noreturn]] void ThrowOwnerEnded();

// A task awaited by a coroutine, which may be owned: then the owner's end
// takes the coroutine off the task at once and it resumes by throwing the
// cancellation, whatever the task does later.
template <typename T, bool MoveResult>
class GuardedTaskAwaiter : public TaskAwaiter<T, MoveResult>, private CancellationHook {
public:
    GuardedTaskAwaiter(TaskState<T>* state, const CancellationToken* lifetime)
        : TaskAwaiter<T, MoveResult>(state), CancellationHook(&OnOwnerEnded), lifetime_(lifetime) {}
    ~GuardedTaskAwaiter() {
        // Only when the waiting frame is destroyed while suspended.
        if (relying_) this->core_->DropFallback(*this);
    }

    bool await_ready() const noexcept {
        return (lifetime_ && lifetime_->IsCancellationRequested()) || TaskAwaiter<T, MoveResult>::await_ready();
    }
    void await_suspend(std::coroutine_handle<> waiting) {
        TaskAwaiter<T, MoveResult>::await_suspend(waiting);
        if (!lifetime_) return;
        // A wait on the owner's own token ends at the owner's end anyway.
        relying_ = this->core_->EndsWithOwner(*lifetime_, *this);
        if (!relying_) lifetime_->Watch(*this);
    }
    decltype(auto) await_resume() {
        // Whatever resumed this, the task it relied on let go of its hook.
        relying_ = false;
        Unlink();
        if (lifetime_ && lifetime_->IsCancellationRequested()) {
            this->waiting_ = {};
            ThrowOwnerEnded();
        }
        return TaskAwaiter<T, MoveResult>::await_resume();
    }

private:
    static void OnOwnerEnded(CancellationHook& hook, CancellationState&) {
        static_cast<GuardedTaskAwaiter&>(hook).LetGo();
    }
    void LetGo() {
        // A task that has ended is resuming its awaiters already, this one included.
        if (!this->waiting_ || this->core_->done()) return;
        this->core_->RemoveAwaiter(this->waiting_);
        ResumeChain(std::exchange(this->waiting_, {}));
    }

    const CancellationToken* lifetime_;
    bool relying_ = false;
};

} // namespace detail

// An operation that ends later: a coroutine (started at once, when called),
// a completion source's task, or a wait on the frame loop. Calling a task
// function starts the work whether or not anyone awaits it; dropping every
// Task handle does not stop it. Copies share one task, which any number of
// coroutines may await. Continuations run on the main thread, at the moment
// the task ends.
template <typename T>
class [[nodiscard]] Task {
public:
    using promise_type = detail::Promise<T>;
    using value_type = T;

    // An empty handle: no task; awaiting it throws std::logic_error.
    Task() = default;
    Task(const Task& other) noexcept : state_(other.state_) { Retain(); }
    Task(Task&& other) noexcept : state_(std::exchange(other.state_, nullptr)) {}
    Task& operator=(Task other) noexcept {
        std::swap(state_, other.state_);
        return *this;
    }
    ~Task() {
        if (state_) state_->Release();
    }

    bool valid() const { return state_ != nullptr; }
    TaskStatus Status() const { return state_ ? state_->status() : TaskStatus::Pending; }
    // True once the task ended, in any of the three ways.
    bool IsCompleted() const { return state_ && state_->done(); }
    bool IsCompletedSuccessfully() const { return Status() == TaskStatus::Succeeded; }
    bool IsFaulted() const { return Status() == TaskStatus::Faulted; }
    bool IsCanceled() const { return Status() == TaskStatus::Canceled; }

    // The result of a task that succeeded. Throws the failure (or the
    // OperationCanceledException) of one that did not, and std::logic_error
    // while it is still pending.
    decltype(auto) Result() const {
        if (!state_) detail::ThrowEmptyTask();
        if (!state_->done()) detail::ThrowPendingResult();
        state_->MarkObserved();
        state_->RethrowIfFailed();
        if constexpr (!std::is_void_v<T>) return static_cast<T&>(*state_->value);
    }
    // The failure or cancellation, null after success or while pending.
    // Looking at it counts as observing the failure.
    std::exception_ptr Exception() const {
        if (!state_) return nullptr;
        state_->MarkObserved();
        return state_->error();
    }

    detail::TaskAwaiter<T, false> operator co_await() const& noexcept { return detail::TaskAwaiter<T, false>(state_); }
    detail::TaskAwaiter<T, true> operator co_await() const&& noexcept { return detail::TaskAwaiter<T, true>(state_); }

    // Engine-internal access for combinators.
    detail::TaskState<T>* state() const { return state_; }
    explicit Task(detail::TaskState<T>* state) noexcept : state_(state) { Retain(); }

private:
    void Retain() {
        if (state_) state_->AddRef();
    }
    detail::TaskState<T>* state_ = nullptr;
};

namespace detail {

template <typename T>
Task<T> Promise<T>::get_return_object() noexcept {
    return Task<T>(this);
}

inline Task<void> Promise<void>::get_return_object() noexcept { return Task<void>(this); }

// A waiting coroutine that wants neither the result nor the failure.
inline CompletionAwaiter Completion(TaskCore* core) { return CompletionAwaiter(core); }

} // namespace detail
} // namespace task
