#pragma once
#include <exception>
#include <functional>

namespace task {

// Receives every task failure nobody awaited: forgotten tasks that fault,
// faulted tasks dropped without being looked at, and throwing cancellation
// callbacks. Cancellations never reach it.
using UnobservedExceptionHandler = std::function<void(std::exception_ptr)>;

// Installs the process-wide handler and returns the one it replaces. An empty
// handler restores the default, which logs the failure as an error.
UnobservedExceptionHandler SetUnobservedExceptionHandler(UnobservedExceptionHandler handler);

namespace detail {
void ReportUnobserved(std::exception_ptr error) noexcept;
}

} // namespace task
