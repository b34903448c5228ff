/*
 * Builds an already successful task and the exception that canceled tasks carry.
 */
#include "platform/task/CompletedTasks.h"

#include "platform/task/OperationCanceledException.h"

namespace task {

namespace detail {
std::exception_ptr MakeCanceled(const CancellationToken& token) {
    return std::make_exception_ptr(OperationCanceledException(token));
}
} // namespace detail

Task<void> CompletedTask() {
    auto* state = new detail::HeapTaskState<void>();
    // The outcome is set before finishing, so the returned handle refers to an ended task.
    state->SetSucceeded();
    state->Finish();
    return Task<void>(state);
}

} // namespace task
