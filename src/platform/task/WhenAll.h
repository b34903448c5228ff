#pragma once
#include "platform/task/Task.h"

#include <array>
#include <cstddef>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

namespace task {

namespace detail {
// Throws the failure of the first faulted task (in argument order), else the
// cancellation of the first canceled one. Only the failure passed on counts
// as observed; any other failure still reaches the unobserved handler.
void ThrowFirstFailure(TaskCore* const* cores, size_t count);

template <typename T>
T TakeResult(TaskState<T>& state) {
    // Copies stay readable through other handles; move-only results move out.
    if constexpr (std::is_copy_constructible_v<T>) return *state.value;
    else return std::move(*state.value);
}
} // namespace detail

// Ends when every task has ended: with all results when all succeeded,
// otherwise with the first failure, or, without one, canceled.
template <typename T>
Task<std::vector<T>> WhenAll(std::vector<Task<T>> tasks) {
    std::vector<detail::TaskCore*> cores;
    cores.reserve(tasks.size());
    for (const auto& t : tasks) cores.push_back(t.state());
    for (auto* core : cores) co_await detail::Completion(core);
    detail::ThrowFirstFailure(cores.data(), cores.size());
    std::vector<T> results;
    results.reserve(tasks.size());
    for (const auto& t : tasks) results.push_back(detail::TakeResult(*t.state()));
    co_return results;
}

inline Task<void> WhenAll(std::vector<Task<void>> tasks) {
    std::vector<detail::TaskCore*> cores;
    cores.reserve(tasks.size());
    for (const auto& t : tasks) cores.push_back(t.state());
    for (auto* core : cores) co_await detail::Completion(core);
    detail::ThrowFirstFailure(cores.data(), cores.size());
}

// Variadic forms: all tasks void gives Task<void>, all with results gives a
// tuple of them.
template <typename... Ts>
    requires(sizeof...(Ts) > 0 && (std::is_void_v<Ts> && ...))
Task<void> WhenAll(Task<Ts>... tasks) {
    const std::array<detail::TaskCore*, sizeof...(Ts)> cores{tasks.state()...};
    for (auto* core : cores) co_await detail::Completion(core);
    detail::ThrowFirstFailure(cores.data(), cores.size());
}

template <typename... Ts>
    requires(sizeof...(Ts) > 0 && (!std::is_void_v<Ts> && ...))
Task<std::tuple<Ts...>> WhenAll(Task<Ts>... tasks) {
    const std::array<detail::TaskCore*, sizeof...(Ts)> cores{tasks.state()...};
    for (auto* core : cores) co_await detail::Completion(core);
    detail::ThrowFirstFailure(cores.data(), cores.size());
    co_return std::tuple<Ts...>(detail::TakeResult(*tasks.state())...);
}

} // namespace task
