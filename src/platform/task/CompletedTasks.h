#pragma once
#include "platform/task/CancellationToken.h"
#include "platform/task/Task.h"

#include <exception>
#include <type_traits>
#include <utility>

namespace task {

namespace detail {
std::exception_ptr MakeCanceled(const CancellationToken& token);

template <typename T>
Task<T> MakeEnded(std::exception_ptr error) {
    auto* state = new HeapTaskState<T>();
    state->SetFailed(std::move(error));
    state->Finish();
    return Task<T>(state);
}
} // namespace detail

// Tasks that have already ended, for functions that sometimes have nothing to wait for.
template <typename T>
Task<std::decay_t<T>> FromResult(T&& value) {
    auto* state = new detail::HeapTaskState<std::decay_t<T>>();
    state->value.emplace(std::forward<T>(value));
    state->SetSucceeded();
    state->Finish();
    return Task<std::decay_t<T>>(state);
}

Task<void> CompletedTask();

// An OperationCanceledException makes the task Canceled rather than Faulted.
template <typename T = void>
Task<T> FromException(std::exception_ptr error) {
    return detail::MakeEnded<T>(std::move(error));
}

template <typename T = void>
Task<T> FromCanceled(const CancellationToken& token = CancellationToken::None()) {
    return detail::MakeEnded<T>(detail::MakeCanceled(token));
}

} // namespace task
