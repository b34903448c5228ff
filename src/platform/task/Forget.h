#pragma once
#include "platform/task/Task.h"

namespace task {

namespace detail {
void ForgetCore(TaskCore* core);
}

// Lets a task run on with nobody awaiting it. A failure goes to the
// unobserved exception handler as soon as the task faults (at once when it
// already has); a cancellation is dropped silently.
template <typename T>
void Forget(const Task<T>& task) {
    detail::ForgetCore(task.state());
}

} // namespace task
