#pragma once
#include "platform/task/CompletionSource.h"
#include "platform/task/Task.h"

#include <cstddef>
#include <vector>

namespace task {

namespace detail {
// Settles `winner` from the first of `cores` to end; the rest run on.
Task<int> FirstOf(TaskCore* const* cores, size_t count);
}

// Ends as soon as one task ends, like that task: with its index when it
// succeeded, with its failure or cancellation otherwise. The other tasks
// keep running; their failures, if nobody looks, reach the unobserved
// handler. An empty list gives a faulted task (std::invalid_argument).
template <typename T>
Task<int> WhenAny(const std::vector<Task<T>>& tasks) {
    std::vector<detail::TaskCore*> cores;
    cores.reserve(tasks.size());
    for (const auto& t : tasks) cores.push_back(t.state());
    return detail::FirstOf(cores.data(), cores.size());
}

template <typename... Ts>
    requires(sizeof...(Ts) > 0)
Task<int> WhenAny(const Task<Ts>&... tasks) {
    detail::TaskCore* const cores[] = {tasks.state()...};
    return detail::FirstOf(cores, sizeof...(Ts));
}

} // namespace task
