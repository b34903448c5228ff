/*
 * Races several tasks for one Task<int> by attaching the same callback to every core. The
 * callbacks share one CompletionSource, and its completed state is what tells a later finisher
 * that the race is over.
 */
#include "platform/task/WhenAny.h"

#include "platform/core/Log.h"

#include <stdexcept>

namespace task::detail {

Task<int> FirstOf(TaskCore* const* cores, size_t count) {
    if (count == 0) {
        platform::Log::Error("[Task] WhenAny of no tasks would never end");
        return FromException<int>(std::make_exception_ptr(std::invalid_argument("WhenAny needs at least one task")));
    }
    // All cores are checked before a callback is attached to any, so a refused call leaves nothing
    // hooked to the valid tasks.
    for (size_t i = 0; i < count; ++i) {
        if (!cores[i]) return FromException<int>(std::make_exception_ptr(std::invalid_argument("WhenAny got an empty task")));
    }
    CompletionSource<int> winner;
    for (size_t i = 0; i < count; ++i) {
        cores[i]->OnCompleted([winner, index = static_cast<int>(i)](TaskCore& ended) mutable {
            if (winner.task().IsCompleted()) return;
            if (ended.status() == TaskStatus::Succeeded) {
                winner.TrySetResult(index);
                return;
            }
            // The failure passes on to whoever awaits the race, so it counts as seen.
            if (ended.status() == TaskStatus::Faulted) ended.MarkObserved();
            winner.TrySetException(ended.error());
        });
    }
    return winner.task();
}

} // namespace task::detail
