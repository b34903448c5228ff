/*
 * Attaches a completion callback that reports a task's fault if nobody has observed it.
 */
#include "platform/task/Forget.h"

#include "platform/task/UnobservedExceptionHandler.h"

namespace task::detail {

void ForgetCore(TaskCore* core) {
    if (!core) return;
    core->OnCompleted([](TaskCore& ended) {
        if (ended.status() != TaskStatus::Faulted || ended.observed()) return;
        // Marked first, so forgetting the task twice reports once.
        ended.MarkObserved();
        ReportUnobserved(ended.error());
    });
}

} // namespace task::detail
