/*
 * Picks the one exception a combined wait throws, in separate passes: an empty handle outranks any
 * failure, and a failure outranks a cancellation that stands earlier in the array.
 */
#include "platform/task/WhenAll.h"

namespace task::detail {

void ThrowFirstFailure(TaskCore* const* cores, size_t count) {
    for (size_t i = 0; i < count; ++i) {
        if (!cores[i]) ThrowEmptyTask();
    }
    for (size_t i = 0; i < count; ++i) {
        if (cores[i]->status() != TaskStatus::Faulted) continue;
        cores[i]->MarkObserved();
        std::rethrow_exception(cores[i]->error());
    }
    for (size_t i = 0; i < count; ++i) {
        if (cores[i]->status() == TaskStatus::Canceled) std::rethrow_exception(cores[i]->error());
    }
}

} // namespace task::detail
